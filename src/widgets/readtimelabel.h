#ifndef READTIMELABEL_H
#define READTIMELABEL_H

#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QPointer>

// Tells when the values of a page were last read from the register, so that nobody takes old figures for
// the register's present ones. A label serves one page, or several pages of a tab widget: it keeps the time
// of each and shows the current page's (its owner names the page shown with showPage()).
class ReadTimeLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ReadTimeLabel(QWidget *parent = nullptr);

    // The page's values were read just now (or at `at`); shown when `page` is the page shown.
    void markRead(QObject *page, const QDateTime &at = QDateTime::currentDateTime());
    // Shows the time of `page`, or nothing when its values were never read.
    void showPage(QObject *page);
    QDateTime readTime(QObject *page) const { return m_times.value(page); }

    static QString text(const QDateTime &at);

protected:
    void changeEvent(QEvent *event) override;

private:
    QHash<QObject *, QDateTime> m_times;
    QPointer<QObject> m_shown;
};

#endif // READTIMELABEL_H
