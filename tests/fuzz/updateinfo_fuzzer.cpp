// libFuzzer entry for the update information the update server publishes. Every update accepted must be
// complete, its version order consistent, and the local file its URL names must stay inside the updates
// directory.

#include "fuzzsupport.h"

#include "updatesmanager/updateshelper.h"

#include <QDir>
#include <QUrl>

namespace {

// Checks that compareVersions gives only -1, 0 or 1, that swapping its arguments flips the sign,
// and that a version equals itself; it is called for every ordered pair, a version with itself
// included, so n parsed versions make n² calls.
void checkOrder(const UpdateInfo::Version &a, const UpdateInfo::Version &b)
{
    const int ab = UpdateInfo::compareVersions(a, b);
    FUZZ_CHECK(ab >= -1 && ab <= 1);
    FUZZ_CHECK(UpdateInfo::compareVersions(b, a) == -ab);
    FUZZ_CHECK(UpdateInfo::compareVersions(a, a) == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    FuzzSupport::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    UpdatesHelper helper;
    // A document that is rejected must leave no updates behind and must give a reason.
    if (!helper.parseUpdateInfo(FuzzSupport::view(data, size))) {
        FUZZ_CHECK(helper.updates().isEmpty());
        FUZZ_CHECK(!helper.lastError().isEmpty());
        return 0;
    }
    const QList<UpdateInfo> updates = helper.updates();
    FUZZ_CHECK(!updates.isEmpty());
    // The cleaned path is compared by prefix with a slash appended, so a sibling such as
    // "updates2" does not pass as lying inside "updates".
    const QString directory = QDir::cleanPath(UpdatesHelper::updatesDirectory());
    QList<UpdateInfo::Version> versions;
    for (const UpdateInfo &info : updates) {
        FUZZ_CHECK(info.isValid());
        FUZZ_CHECK(info.sha1.size() == UpdateInfo::sha1Size);
        FUZZ_CHECK(info.fileSize > 0);
        const QString local = UpdatesHelper::localFileForUrl(QUrl(info.file));
        // An empty result is not checked; any other must name a plain file directly inside the
        // directory, with no further slash and neither "." nor "..".
        if (!local.isEmpty()) {
            FUZZ_CHECK(local.startsWith(directory + QLatin1Char('/')));
            const QString name = local.mid(directory.size() + 1);
            FUZZ_CHECK(!name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String("..") &&
                       name != QLatin1String("."));
        }
        UpdateInfo::Version version;
        // Versions that do not parse stay out of the order checks.
        if (UpdateInfo::parseVersion(info.version, &version))
            versions << version;
        // Its result is not checked: the call only runs the name lookup on whatever resource type
        // was read.
        UpdateInfo::resourceTypeName(info.resourceType);
    }
    for (const UpdateInfo::Version &a : qAsConst(versions))
        for (const UpdateInfo::Version &b : qAsConst(versions))
            checkOrder(a, b);
    // A fixed build time keeps the offers for one input the same on every run.
    const QDateTime build(QDate(2026, 1, 1), QTime(12, 0));
    // "0.0.0" lets nearly any update count as newer, and "2.1.0rc1" carries a suffix that
    // parseVersion must accept, as checked below.
    for (const QString &current : {QStringLiteral("1.0.20"), QStringLiteral("0.0.0"), QStringLiteral("2.1.0rc1")}) {
        const QList<UpdateInfo> offered = helper.availableUpdates(current, build);
        FUZZ_CHECK(offered.size() <= updates.size());
        UpdateInfo::Version running;
        FUZZ_CHECK(UpdateInfo::parseVersion(current, &running));
        for (const UpdateInfo &info : offered) {
            // Only a newer version is ever offered.
            UpdateInfo::Version version;
            FUZZ_CHECK(UpdateInfo::parseVersion(info.version, &version));
            FUZZ_CHECK(UpdateInfo::compareVersions(version, running) > 0);
        }
    }
    return 0;
}
