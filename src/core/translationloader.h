#ifndef TRANSLATIONLOADER_H
#define TRANSLATIONLOADER_H

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

class QObject;
class QTranslator;

// Installs the program's translations for a locale; the window and the command-line client load them alike.
// Every "*.qm" file of a directory names a translation by the part of its name before the first "_"; each
// such prefix is loaded for the locale's UI languages, from the most to the least specific. A locale that has
// no file of its own reads English. Qt's own texts (standard buttons) follow in the chosen language when Qt's
// translation of it is installed.
class TranslationLoader
{
public:
    // The translators installed by the last install(); the application's translators are not touched.
    struct Installed
    {
        QList<QTranslator *> translators; // one per prefix of the directory
        QTranslator *qtTranslator = nullptr;
    };

    // Translators are created with the given parent; one that loads nothing is left to it.
    static Installed install(const QLocale &locale, const QString &dir, QObject *parent);
    // Removes and deletes what install() put in.
    static void remove(Installed &installed);

    static QStringList prefixes(const QString &dir);
    // The language shown when a locale has no translation of its own.
    static QLocale fallbackLocale();
};

#endif // TRANSLATIONLOADER_H
