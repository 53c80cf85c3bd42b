/*
 * Stands in for the dialogs while an instance lives. Each prompt method appends a Shown entry and
 * answers from its queue, with a fixed fallback once that queue is empty. Installing in the
 * constructor and clearing the installation in the destructor ties the replacement to the object's
 * lifetime.
 */
#include "scriptedprompts.h"

ScriptedPrompts::ScriptedPrompts()
{
    UserPrompts::install(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    UserPrompts::install(nullptr);
}

QMessageBox::StandardButton ScriptedPrompts::message(Kind kind, QWidget *, const QString &title, const QString &text,
                                                     QMessageBox::StandardButtons buttonsOffered,
                                                     QMessageBox::StandardButton defaultButton)
{
    shown.append({kind, title, text, buttonsOffered, defaultButton});
    if (!buttons.isEmpty())
        return buttons.dequeue();
    // The fallback order is the scripted button, then the caller's default, then the lowest
    // offered button bit.
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    // Bits are walked from low to high, so with Ok|Cancel offered and no default, Ok is returned
    // because its bit is lower.
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttonsOffered.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    return QMessageBox::NoButton;
}

QString ScriptedPrompts::text(QWidget *, const QString &title, const QString &label, QLineEdit::EchoMode,
                              const QString &, bool *ok)
{
    // Text input is logged as a Question, with the label as its text.
    shown.append({Kind::Question, title, label});
    const bool have = !texts.isEmpty();
    // An empty queue reports a cancel through ok and returns an empty string.
    if (ok)
        *ok = have;
    return have ? texts.dequeue() : QString();
}

QString ScriptedPrompts::openFileName(QWidget *, const QString &caption, const QString &, const QString &)
{
    // File and directory prompts share the fileNames queue, so their answers must be queued in the
    // order the prompts occur.
    shown.append({Kind::Question, caption, QString()});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedPrompts::saveFileName(QWidget *, const QString &caption, const QString &, const QString &)
{
    shown.append({Kind::Question, caption, QString()});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedPrompts::existingDirectory(QWidget *, const QString &caption, const QString &)
{
    shown.append({Kind::Question, caption, QString()});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QStringList ScriptedPrompts::shownTexts() const
{
    QStringList out;
    for (const auto &s : shown)
        out << s.title + QLatin1String(": ") + s.text;
    return out;
}
