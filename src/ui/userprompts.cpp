/*
 * Sends every question the program puts to the user through one replaceable object. The shortcut
 * methods all end in the virtual message(). instance() returns whatever install() registered last
 * or, when nothing is installed, a DialogUserPrompts built on first use. DialogUserPrompts hands
 * each call to the matching static QMessageBox, QInputDialog or QFileDialog function, so the real
 * prompts are modal and block until they are answered.
 */
#include "userprompts.h"

#include <QFileDialog>
#include <QInputDialog>

namespace {
// Not owned. install() sets and clears it, and instance() prefers it to the real dialogs whenever
// it is non-null.
UserPrompts *g_installed = nullptr;

// A function-local static: the real dialogs object is built on the first fallback call and reused
// after that.
DialogUserPrompts &dialogs()
{
    static DialogUserPrompts real;
    return real;
}
} // namespace

void UserPrompts::information(QWidget *parent, const QString &title, const QString &text)
{
    message(Kind::Information, parent, title, text);
}

void UserPrompts::warning(QWidget *parent, const QString &title, const QString &text)
{
    message(Kind::Warning, parent, title, text);
}

void UserPrompts::critical(QWidget *parent, const QString &title, const QString &text)
{
    message(Kind::Critical, parent, title, text);
}

QMessageBox::StandardButton UserPrompts::question(QWidget *parent, const QString &title, const QString &text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    return message(Kind::Question, parent, title, text, buttons, defaultButton);
}

bool UserPrompts::confirmIrreversible(QWidget *parent, const QString &title, const QString &text)
{
    // Only an explicit Yes gives true; every other answer gives false, and No is the default
    // button.
    return question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

UserPrompts &UserPrompts::instance()
{
    // The last installed implementation wins; after install(nullptr) this returns the real dialogs
    // again.
    return g_installed ? *g_installed : dialogs();
}

void UserPrompts::install(UserPrompts *prompts)
{
    g_installed = prompts;
}

QMessageBox::StandardButton DialogUserPrompts::message(Kind kind, QWidget *parent, const QString &title,
                                                       const QString &text, QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton)
{
    switch (kind) {
    case Kind::Information:
        return QMessageBox::information(parent, title, text, buttons, defaultButton);
    case Kind::Warning:
        return QMessageBox::warning(parent, title, text, buttons, defaultButton);
    case Kind::Critical:
        return QMessageBox::critical(parent, title, text, buttons, defaultButton);
    case Kind::Question:
        return QMessageBox::question(parent, title, text, buttons, defaultButton);
    }
    // Reached only for a kind outside the four enumerators; NoButton tells the caller that nothing
    // was pressed.
    return QMessageBox::NoButton;
}

QString DialogUserPrompts::text(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode echo,
                                const QString &initial, bool *ok)
{
    // If the dialog is rejected, QInputDialog sets ok to false and returns an empty string.
    return QInputDialog::getText(parent, title, label, echo, initial, ok);
}

QString DialogUserPrompts::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter)
{
    // Returns an empty string when the user cancels; the save and directory variants below do the
    // same.
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DialogUserPrompts::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString DialogUserPrompts::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}
