/*
 * Constructs the session holder; its members start at their default values.
 */
#include "sessionmanager.h"

SessionManager::SessionManager(QObject *parent)
    : QObject(parent)
{}
