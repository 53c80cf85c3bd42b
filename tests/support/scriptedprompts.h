#ifndef SCRIPTEDPROMPTS_H
#define SCRIPTEDPROMPTS_H

// A UserPrompts for tests: records every prompt and answers from a script instead of showing a dialog.
// Installs itself on construction and restores the real dialogs on destruction.

#include "src/ui/userprompts.h"

#include <QList>
#include <QQueue>

class ScriptedPrompts : public UserPrompts
{
public:
    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
        // For message boxes: the buttons offered and the one Enter would press (NoButton: left to the
        // dialog, which picks the first accepting button, Yes or Ok).
        QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Answers handed out in order; when a queue is empty, a message gets its default button (else the first
    // button offered), text input is cancelled and file dialogs return an empty name.
    QQueue<QMessageBox::StandardButton> buttons;
    QQueue<QString> texts;
    QQueue<QString> fileNames;

    QList<Shown> shown;

    QMessageBox::StandardButton message(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttonsOffered,
                                        QMessageBox::StandardButton defaultButton) override;
    QString text(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode echo,
                 const QString &initial, bool *ok) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    // Answered from fileNames as well.
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;

    // Texts of everything shown so far, for readable failure messages.
    QStringList shownTexts() const;
};

#endif // SCRIPTEDPROMPTS_H
