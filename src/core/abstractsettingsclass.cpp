#include "abstractsettingsclass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRecursiveMutex>

namespace {
QString g_applicationName = QStringLiteral("Tessaro");
QSettings::Scope g_scope = QSettings::UserScope;
} // namespace

QRecursiveMutex &AbstractSettingsClass::mutex()
{
    static QRecursiveMutex instance;
    return instance;
}

QSettings::Format AbstractSettingsClass::storeFormat()
{
#ifdef Q_OS_WIN
    // Not the registry: %APPDATA%\Norvanta\Tessaro.ini. It roams with the user's profile as the registry key
    // would, export and import read and write it like any other store, and a test run or a second profile gets
    // a folder of its own through APPDATA, as XDG_CONFIG_HOME gives one on Linux. Windows sets APPDATA for every
    // session; without it the toolkit's own roaming application data folder is used.
    const QString appData = qEnvironmentVariable("APPDATA");
    if (!appData.isEmpty())
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, appData);
    return QSettings::IniFormat;
#else
    return QSettings::NativeFormat;
#endif
}

AbstractSettingsClass::AbstractSettingsClass()
{
    QMutexLocker lock(&mutex());
    m_settings = std::make_unique<QSettings>(storeFormat(), g_scope, organizationName(), g_applicationName);
    if (m_settings->format() == QSettings::IniFormat)
        QDir().mkpath(QFileInfo(m_settings->fileName()).absolutePath());
}

AbstractSettingsClass::~AbstractSettingsClass()
{
    QMutexLocker lock(&mutex());
    m_settings.reset();
}

QString AbstractSettingsClass::baseDir() const
{
    return QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()) + QLatin1Char('/');
}

QVariant AbstractSettingsClass::value(const QString &group, const QString &key, const QVariant &defaultValue) const
{
    QMutexLocker lock(&mutex());
    m_settings->beginGroup(group);
    const QVariant result = m_settings->value(key, defaultValue);
    m_settings->endGroup();
    return result;
}

void AbstractSettingsClass::setValue(const QString &group, const QString &key, const QVariant &value)
{
    QMutexLocker lock(&mutex());
    m_settings->beginGroup(group);
    m_settings->setValue(key, value);
    m_settings->endGroup();
}

void AbstractSettingsClass::removeValue(const QString &group, const QString &key)
{
    QMutexLocker lock(&mutex());
    m_settings->beginGroup(group);
    m_settings->remove(key);
    m_settings->endGroup();
}

void AbstractSettingsClass::restrictToOwner()
{
    QMutexLocker lock(&mutex());
    m_settings->sync();
    const QString path = m_settings->fileName();
    if (QFileInfo(path).isFile())
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QVariantMap AbstractSettingsClass::allValues() const
{
    QMutexLocker lock(&mutex());
    QVariantMap out;
    for (const QString &key : m_settings->allKeys())
        out.insert(key, m_settings->value(key));
    return out;
}

QString AbstractSettingsClass::storeFileName() const
{
    QMutexLocker lock(&mutex());
    return m_settings->fileName();
}

void AbstractSettingsClass::setApplicationName(const QString &name)
{
    QMutexLocker lock(&mutex());
    g_applicationName = name;
}

QString AbstractSettingsClass::applicationName()
{
    QMutexLocker lock(&mutex());
    return g_applicationName;
}

void AbstractSettingsClass::setScope(QSettings::Scope scope)
{
    QMutexLocker lock(&mutex());
    g_scope = scope;
}

QSettings::Scope AbstractSettingsClass::scope()
{
    QMutexLocker lock(&mutex());
    return g_scope;
}

QString AbstractSettingsClass::organizationName()
{
    return QStringLiteral("Norvanta");
}
