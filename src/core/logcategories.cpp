/*
 * Defines the logging categories declared in the header, one name for each subsystem.
 */
#include "logcategories.h"

Q_LOGGING_CATEGORY(lcLink, "tessaro.link")
Q_LOGGING_CATEGORY(lcProtocol, "tessaro.protocol")
Q_LOGGING_CATEGORY(lcScreens, "tessaro.screens")
Q_LOGGING_CATEGORY(lcUpdates, "tessaro.updates")
Q_LOGGING_CATEGORY(lcLogger, "tessaro.logger")
Q_LOGGING_CATEGORY(lcSettings, "tessaro.settings")
