#include "connectionpasswordaccess.h"

#include "frportsettings.h"

ConnectionPasswordAccess::ConnectionPasswordAccess(QObject *parent)
    : QObject(parent)
{
    // One thread keeps the calls in order.
    m_pool.setMaxThreadCount(1);
}

ConnectionPasswordAccess::~ConnectionPasswordAccess()
{
    // No call may post to this object once it is gone; results posted meanwhile are discarded with it.
    m_pool.waitForDone();
}

template<class Work, class Report> void ConnectionPasswordAccess::run(Work work, Report report)
{
    ++m_pending;
    m_pool.start([this, work, report] {
        auto result = work();
        QMetaObject::invokeMethod(
            this,
            [this, report, result] {
                --m_pending;
                report(result);
            },
            Qt::QueuedConnection);
    });
}

void ConnectionPasswordAccess::read()
{
    run([] { return FrPortSettings().connectionPassword(); },
        [this](const QString &password) { emit passwordRead(password); });
}

void ConnectionPasswordAccess::save(const QString &password)
{
    run(
        [password] {
            FrPortSettings().setConnectionPassword(password);
            return true;
        },
        [this](bool) { emit passwordSaved(); });
}
