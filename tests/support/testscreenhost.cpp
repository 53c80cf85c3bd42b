/*
 * Gives screens a host whose controller is a child of this object and whose wait message is only
 * recorded. The constructor sets the settings name and scope before any screen reads settings.
 */
#include "testscreenhost.h"

#include "src/core/abstractsettingsclass.h"
#include "src/protocol/frcommandscontroller.h"

#include <QCoreApplication>

TestScreenHost::TestScreenHost()
    : m_controller(new FrCommandsController(this))
    , m_scope(this)
{
    AbstractSettingsClass::setApplicationName(QStringLiteral("Tessaro"));
    AbstractSettingsClass::setScope(QSettings::UserScope);
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
}

TestScreenHost::~TestScreenHost()
{
    m_controller->stop();
}

void TestScreenHost::showWaitMessage(const QString &text)
{
    m_waitShown = true;
    m_waitText = text;
}

void TestScreenHost::hideWaitMessage()
{
    m_waitShown = false;
}

void TestScreenHost::startConnection()
{
    // A controller with worker threads left from an earlier start is stopped before it starts
    // again.
    if (m_controller->threadCount() > 0)
        m_controller->stop();
    m_controller->start();
}

void TestScreenHost::stopConnection()
{
    m_controller->stop();
}

void TestScreenHost::showLinkSettings()
{
    emit linkSettingsRequested();
}
