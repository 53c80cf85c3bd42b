#ifndef USERPROMPTS_H
#define USERPROMPTS_H

// The one door through which the program asks the user anything: message boxes, questions, text input and
// file dialogs. Screens call UserPrompts::instance(); tests install a scripted implementation that records
// what was shown and answers from a script, so no test ever waits on a real modal dialog.

#include <QLineEdit>
#include <QMessageBox>
#include <QString>

class QWidget;

class UserPrompts
{
public:
    enum class Kind { Information, Warning, Critical, Question };

    virtual ~UserPrompts() = default;

    // A message box with the given buttons; returns the button pressed.
    virtual QMessageBox::StandardButton message(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;
    // A line of text; ok tells whether the user accepted.
    virtual QString text(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode echo,
                         const QString &initial, bool *ok) = 0;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    // An existing directory; empty when cancelled.
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;

    // Shortcuts for the common cases.
    void information(QWidget *parent, const QString &title, const QString &text);
    void warning(QWidget *parent, const QString &title, const QString &text);
    void critical(QWidget *parent, const QString &title, const QString &text);
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // A question about something that cannot be undone (a fiscal document, a clearing, a closing): Yes and
    // No with No as the default button, so that Enter or a stray key never confirms it. True only on Yes.
    bool confirmIrreversible(QWidget *parent, const QString &title, const QString &text);

    static UserPrompts &instance();
    // Replaces the implementation (not owned); nullptr restores the real dialogs.
    static void install(UserPrompts *prompts);
};

// The real dialogs.
class DialogUserPrompts : public UserPrompts
{
public:
    QMessageBox::StandardButton message(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString text(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode echo,
                 const QString &initial, bool *ok) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
};

#endif // USERPROMPTS_H
