#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

// Collects every log record written while it lives (and still hands each on to the handler before it), so that
// a test can look for a record, or for what must never be logged. withDebug turns on every category's debug
// records for its lifetime.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogCapture
{
public:
    explicit LogCapture(bool withDebug = false)
        : m_withDebug(withDebug)
    {
        s_lines.clear();
        if (m_withDebug)
            QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handler);
        s_previous = m_previous;
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_previous = nullptr;
        if (m_withDebug)
            QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The records of the capture that lives now, or of the last one.
    static QStringList lines() { return s_lines; }
    QString text() const { return s_lines.join(QLatin1Char('\n')); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        s_lines << message;
        if (s_previous)
            s_previous(type, context, message);
    }

    bool m_withDebug = false;
    QtMessageHandler m_previous = nullptr;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

#endif // LOGCAPTURE_H
