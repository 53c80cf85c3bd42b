/*
 * Reads a zip through KZip and flattens its directory tree into a map from the slash-joined inner
 * path to the file's bytes. An unreadable zip gives an empty map.
 */
#ifndef ZIPFILES_H
#define ZIPFILES_H

#include <KZip>

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

// Every file of a zip, by its path inside ("logs/x.log"); empty when the zip cannot be read.
inline QMap<QString, QByteArray> zipFiles(const QString &path)
{
    QMap<QString, QByteArray> out;
    KZip zip(path);
    if (!zip.open(QIODevice::ReadOnly))
        return out;
    // A std::function lets the lambda call itself. Each directory level appends its name and a
    // slash to the prefix, so nested folders build keys such as "a/b/c.txt".
    std::function<void(const KArchiveDirectory *, const QString &)> walk = [&](const KArchiveDirectory *dir,
                                                                               const QString &prefix) {
        for (const QString &name : dir->entries()) {
            const KArchiveEntry *entry = dir->entry(name);
            if (entry->isDirectory())
                walk(static_cast<const KArchiveDirectory *>(entry), prefix + name + QLatin1Char('/'));
            else
                out.insert(prefix + name, static_cast<const KArchiveFile *>(entry)->data());
        }
    };
    walk(zip.directory(), QString());
    return out;
}

#endif // ZIPFILES_H
