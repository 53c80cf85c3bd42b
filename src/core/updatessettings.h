#ifndef UPDATESSETTINGS_H
#define UPDATESSETTINGS_H

// The downloaded update handed from the update dialog to the next start (its file and the checksum the signed
// update information gave for it), and how new the newest accepted update information was. Settings import
// knows none of these keys, so an imported file cannot change them.

#include "abstractsettingsclass.h"

#include <QDateTime>

class UpdatesSettings : public AbstractSettingsClass
{
public:
    UpdatesSettings() = default;

    QString filename() const;
    void setFilename(const QString &filename);
    // SHA-256 of the file, or SHA-1 for an entry that has no SHA-256, hexadecimal.
    QString checksumm() const;
    void setChecksumm(const QString &checksumm);
    // The newest build date-time of the update information accepted so far (invalid: none yet). Update
    // information older than this is refused, so that a replayed old file cannot offer an old version again.
    QDateTime acceptedInfoBuild() const;
    void setAcceptedInfoBuild(const QDateTime &build);
    // Where the update information is fetched from; a site with its own mirror points this elsewhere.
    QString updateInfoUrl() const;
    void setUpdateInfoUrl(const QString &url);

    static const QString defaultUpdateInfoUrl;

    static const QString group;
};

#endif // UPDATESSETTINGS_H
