#ifndef UPDATESSETTINGS_H
#define UPDATESSETTINGS_H

// The downloaded update handed from the update dialog to the next start: its file and its expected SHA-1.

#include "abstractsettingsclass.h"

class UpdatesSettings : public AbstractSettingsClass
{
public:
    UpdatesSettings() = default;

    QString filename() const;
    void setFilename(const QString &filename);
    // SHA-1 of the file, hexadecimal.
    QString checksumm() const;
    void setChecksumm(const QString &checksumm);
    // Where the update information is fetched from; a site with its own mirror points this elsewhere.
    QString updateInfoUrl() const;
    void setUpdateInfoUrl(const QString &url);

    static const QString defaultUpdateInfoUrl;

    static const QString group;
};

#endif // UPDATESSETTINGS_H
