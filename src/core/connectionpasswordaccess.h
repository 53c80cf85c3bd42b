#ifndef CONNECTIONPASSWORDACCESS_H
#define CONNECTIONPASSWORDACCESS_H

#include <QObject>
#include <QString>
#include <QThreadPool>

// Reads and saves the connection password for a screen without holding up its thread: the keyring may take up
// to its time limit to answer. Calls run one at a time, in the order they were made, so a read made after a
// save sees the saved password. Results come back as signals in the object's own thread.
class ConnectionPasswordAccess : public QObject
{
    Q_OBJECT
public:
    explicit ConnectionPasswordAccess(QObject *parent = nullptr);
    // Waits for the calls under way: a password being saved is not lost when its screen closes.
    ~ConnectionPasswordAccess() override;

    void read();
    void save(const QString &password);
    // Calls made whose result has not been reported yet.
    int pending() const { return m_pending; }

signals:
    void passwordRead(const QString &password);
    void passwordSaved();

private:
    template<class Work, class Report> void run(Work work, Report report);

    QThreadPool m_pool;
    int m_pending = 0;
};

#endif // CONNECTIONPASSWORDACCESS_H
