#ifndef SESSIONMANAGER_H
#define SESSIONMANAGER_H

// What the program knows about the current work session with the register. Created by the application root
// and handed to the main window.

#include "src/protocol/franswers.h"

#include <QDateTime>
#include <QObject>

class SessionManager : public QObject
{
    Q_OBJECT
public:
    explicit SessionManager(QObject *parent = nullptr);

private:
    FrStateCommandAnswer m_frState;
    QDateTime m_dateTime;
};

#endif // SESSIONMANAGER_H
