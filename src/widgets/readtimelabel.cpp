/*
 * Keeps one read time for each page object and shows the time of the page last passed to showPage,
 * formatted by the static text(). On a language change the text is rebuilt, so that tr() picks up
 * the new translation.
 */
#include "readtimelabel.h"

#include <QEvent>

ReadTimeLabel::ReadTimeLabel(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("lbReadTime"));
}

QString ReadTimeLabel::text(const QDateTime &at)
{
    return at.isValid() ? tr("Прочитано из ККТ: %1").arg(at.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")))
                        : QString();
}

void ReadTimeLabel::markRead(QObject *page, const QDateTime &at)
{
    if (!m_times.contains(page))
        connect(page, &QObject::destroyed, this, [this, page] { m_times.remove(page); });
    m_times.insert(page, at);
    if (page == m_shown)
        showPage(page);
}

void ReadTimeLabel::showPage(QObject *page)
{
    m_shown = page;
    setText(text(m_times.value(page)));
}

void ReadTimeLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setText(text(m_times.value(m_shown)));
    QLabel::changeEvent(event);
}
