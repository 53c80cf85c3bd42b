/*
 * Finds the program's translations in a directory by file-name prefix and installs one QTranslator
 * for each prefix that loads, either for the locale or for the English fallback. It then adds Qt's
 * own qtbase translation in the language of the first translator that loaded. remove() takes out
 * and deletes exactly what install() returned.
 */
#include "translationloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QLocale TranslationLoader::fallbackLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QStringList TranslationLoader::prefixes(const QString &dir)
{
    // Both suffix cases are listed; "app_ru.qm" and "app_de.qm" yield the single prefix "app".
    const QStringList names =
        QDir(dir).entryList({QStringLiteral("*.QM"), QStringLiteral("*.qm")}, QDir::Files, QDir::Unsorted);
    QStringList out;
    for (const QString &name : names) {
        const QString prefix = name.section(QLatin1Char('_'), 0, 0);
        if (!out.contains(prefix))
            out << prefix;
    }
    return out;
}

TranslationLoader::Installed TranslationLoader::install(const QLocale &locale, const QString &dir, QObject *parent)
{
    Installed installed;
    QString language;
    for (const QString &prefix : prefixes(dir)) {
        auto *translator = new QTranslator(parent);
        const auto load = [&](const QLocale &l) {
            return translator->load(l, prefix, QStringLiteral("_"), dir, QStringLiteral(".qm"));
        };
        // The requested locale is tried first, then en_US; when both fail, the translator is not
        // installed and stays owned by parent.
        if (!load(locale) && !load(fallbackLocale()))
            continue;
        QCoreApplication::installTranslator(translator);
        installed.translators.append(translator);
        if (language.isEmpty())
            language = translator->language();
    }
    // When no program translation loaded, Qt's translation is not installed either.
    if (language.isEmpty())
        return installed;

    auto *qt = new QTranslator(parent);
    if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::location(QLibraryInfo::TranslationsPath), QStringLiteral(".qm"))) {
        QCoreApplication::installTranslator(qt);
        installed.qtTranslator = qt;
    } else {
        delete qt;
    }
    return installed;
}

void TranslationLoader::remove(Installed &installed)
{
    for (QTranslator *translator : qAsConst(installed.translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    if (installed.qtTranslator) {
        QCoreApplication::removeTranslator(installed.qtTranslator);
        delete installed.qtTranslator;
    }
    // Resetting the struct makes a second remove() on the same value do nothing.
    installed = Installed();
}
