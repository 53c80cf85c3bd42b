#ifndef CLIOPTIONS_H
#define CLIOPTIONS_H

#include <QString>
#include <QStringList>

// The options that stand before (or among) the command's words: how to reach the register, the mode
// password, the output form, the time limit and the fleet run.
struct CliOptions
{
    enum class Link { Saved, Tcp, Serial };

    Link link = Link::Saved;
    QString host;
    int port = 0;
    QString device;
    int baud = 115200;
    bool baudGiven = false;
    QString password; // empty: the saved one (or --password-file, or TESSARO_PASSWORD)
    bool json = false;
    bool quiet = false;
    bool yes = false;     // what cannot be undone runs without asking
    bool help = false;    // --help or -h: the help of the command named, or the command list
    bool version = false; // --version
    QString completion;   // --completion SHELL: print the completion script
    int timeoutSec = 60;
    QString hostsFile;
    int parallel = 8;
    bool parallelGiven = false;
    bool verbose = false;
    bool dryRun = false;
    bool failFast = false;
    QStringList command; // the command's words and its own arguments; "--" among them ends their options

    // Environment variable that gives the mode password without showing it in the process list.
    static const char *passwordVariable;
    // Environment variables that name the register's link when no option does.
    static const char *tcpVariable;
    static const char *serialVariable;
    // The options tessaro-cli itself takes, and those of them that take a value (for the completion script).
    static QStringList optionNames();
    static QStringList optionsWithValue();

    // False with a reason for any option or value that is not understood.
    static bool parse(const QStringList &args, CliOptions *out, QString *error);
    // "HOST:PORT" with a port of 1..65535 (IPv6 addresses in brackets).
    static bool parseHostPort(const QString &text, QString *host, int *port);

    // Makes this process reach the register as the options say: the serial and password options shadow the
    // saved settings for this process only (a TCP endpoint goes to the controller itself). False when neither
    // the options nor the saved settings name a register.
    bool applyLink(QString *error) const;
    // The password option alone, for the registers of a fleet.
    void applyPassword() const;
    // "127.0.0.1:5000", "/dev/ttyUSB0" or the saved link in the same form.
    QString linkText() const;

    static QString usage();
};

#endif // CLIOPTIONS_H
