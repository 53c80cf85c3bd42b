/*
 * Tests the helper that reads, checks and stores update information: it covers version parsing and
 * ordering, validation of single entries, parsing of a whole document, the signed local copy on
 * disk and the mapping of download URLs to local files. initTestCase points TMPDIR at a private
 * temporary directory once, so the updates directory and every file the helper writes lie under
 * it. init then deletes that tree and resets the accepted build before each test function, so no
 * test sees files or a newest accepted build left by another. Most checks are data-driven, and
 * each `_data` function supplies rows to the slot of the same name.
 */
#include "src/core/updatessettings.h"
#include "tests/support/updatestestdata.h"
#include "updatesmanager/updateshelper.h"
#include "updatesmanager/updatesignature.h"

#include <QtTest>

#include <atomic>
#include <thread>

using UpdatesTestData::document;
using UpdatesTestData::entry;
using UpdatesTestData::signatureFile;

namespace {

// Saves a document signed by the test key, as the loader does with what the server gives.
bool saveSigned(UpdatesHelper &helper, const QByteArray &data)
{
    // The signature is made over exactly these bytes with the test key, so the helper receives a
    // pair that matches.
    return helper.saveUpdateInfo(data, signatureFile(data));
}

// The object is taken by value, so the caller's entry stays unchanged; tests use this to set which
// entry's build is the newest in a document.
QJsonObject builtAt(QJsonObject object, const QString &build)
{
    object.insert(QStringLiteral("build"), build);
    return object;
}

// Truncate lets shorter content fully replace a longer file, and a short write counts as failure;
// tests use this to put files on disk without going through the helper's checks.
bool writeFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

class TestUpdatesHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void parsesVersions_data();
    void parsesVersions();
    void comparesVersions_data();
    void comparesVersions();
    void checksVersion_data();
    void checksVersion();
    void readsEntryFields();

    void parsesDocument_data();
    void parsesDocument();
    void reportsAvailableUpdates();
    void savesAndLoadsLocalCopy();
    void localCopyIsCheckedWhenRead_data();
    void localCopyIsCheckedWhenRead();
    void reportsFileErrors();
    void localCopyIsNeverSeenHalfWritten();
    void mapsUrlsIntoUpdatesDirectory_data();
    void mapsUrlsIntoUpdatesDirectory();

private:
    // Lives as long as the test object; its path becomes TMPDIR, and all helper paths are checked
    // against it.
    QTemporaryDir m_tmp;
    // Fixed current build passed to checkVersion and availableUpdates, so results do not depend on
    // when the test runs.
    const QDateTime m_build = QDateTime(QDate(2026, 10, 1), QTime(12, 0));
};

void TestUpdatesHelper::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    // Must be set before anything asks for updatesDirectory; the next line proves the redirect
    // took effect, so later tests write only under the temporary directory.
    qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    QVERIFY(UpdatesHelper::updatesDirectory().startsWith(m_tmp.path()));
}

void TestUpdatesHelper::init()
{
    // Both a directory and a plain file are removed, because reportsFileErrors leaves either a
    // file named like the directory or a directory named like the info file.
    QDir(m_tmp.path() + "/tessaro").removeRecursively();
    QFile::remove(m_tmp.path() + "/tessaro");
    // Clearing the accepted build stops a newer build accepted in an earlier test from making
    // later saves count as older.
    UpdatesSettings().setAcceptedInfoBuild(QDateTime());
}

void TestUpdatesHelper::parsesVersions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qulonglong>("patch");
    QTest::addColumn<QString>("suffix");

    // Each row gives the text, whether it parses, and the expected patch and suffix; major and
    // minor are not checked here.
    QTest::newRow("plain") << "1.0.20" << true << 20ULL << "";
    QTest::newRow("white space") << "  1.0.20 \n" << true << 20ULL << "";
    QTest::newRow("rc") << "1.0.21rc1" << true << 21ULL << "rc1";
    // The suffix is stored lower-cased, so RC2 reads as rc2.
    QTest::newRow("upper case rc") << "1.0.21RC2" << true << 21ULL << "rc2";
    QTest::newRow("alpha") << "1.0.21a" << true << 21ULL << "a";
    QTest::newRow("beta") << "1.0.21b3" << true << 21ULL << "b3";
    // Letters after the patch need not be a single known suffix: "ab" is kept whole.
    QTest::newRow("a found before b") << "2.1.7ab" << true << 7ULL << "ab";
    QTest::newRow("two parts") << "1.0" << false << 0ULL << "";
    QTest::newRow("four parts") << "1.0.20.1" << false << 0ULL << "";
    QTest::newRow("letters in major") << "x.0.20" << false << 0ULL << "";
    // Only the a, b and rc suffixes shown above are accepted; "x" makes the whole version fail.
    QTest::newRow("unknown suffix") << "1.0.20x" << false << 0ULL << "";
    QTest::newRow("suffix without patch") << "1.0.rc1" << false << 0ULL << "";
    QTest::newRow("sign") << "1.0.-1" << false << 0ULL << "";
    QTest::newRow("empty part") << "1..20" << false << 0ULL << "";
    // A number too large for its field fails the parse instead of wrapping.
    QTest::newRow("overflow") << "99999999999999999999999.0.0" << false << 0ULL << "";
    QTest::newRow("empty") << "" << false << 0ULL << "";
}

void TestUpdatesHelper::parsesVersions()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qulonglong, patch);
    QFETCH(QString, suffix);
    UpdateInfo::Version version;
    QCOMPARE(UpdateInfo::parseVersion(text, &version), ok);
    // On failure the fields are left unchecked, since their content is not specified.
    if (ok) {
        QCOMPARE(version.patch, patch);
        QCOMPARE(version.suffix, suffix);
    }
}

void TestUpdatesHelper::comparesVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("patch newer") << "1.0.21"
                                 << "1.0.20" << 1;
    QTest::newRow("equal") << "1.0.20"
                           << "1.0.20" << 0;
    QTest::newRow("minor beats patch") << "1.1.0"
                                       << "1.0.99" << 1;
    QTest::newRow("major beats minor") << "1.9.9"
                                       << "2.0.0" << -1;
    QTest::newRow("numbers, not text") << "1.10.0"
                                       << "1.9.0" << 1;
    QTest::newRow("rc older than release") << "1.0.21rc1"
                                           << "1.0.21" << -1;
    QTest::newRow("release newer than rc") << "1.0.21"
                                           << "1.0.21rc1" << 1;
    QTest::newRow("b older than rc") << "1.0.21b"
                                     << "1.0.21rc" << -1;
    QTest::newRow("rc2 newer than rc1") << "1.0.21rc2"
                                        << "1.0.21rc1" << 1;
    // Suffixes compare case-insensitively, as parsing lowers them.
    QTest::newRow("same suffix") << "1.0.21rc1"
                                 << "1.0.21RC1" << 0;
    // The patch number decides before the suffix does, so 1.0.22rc1 is still newer than 1.0.21.
    QTest::newRow("rc of next beats release") << "1.0.22rc1"
                                              << "1.0.21" << 1;
}

// Each row is compared both ways, which also checks that swapping the arguments negates the
// result.
void TestUpdatesHelper::comparesVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    UpdateInfo::Version va;
    UpdateInfo::Version vb;
    QVERIFY(UpdateInfo::parseVersion(a, &va));
    QVERIFY(UpdateInfo::parseVersion(b, &vb));
    QCOMPARE(UpdateInfo::compareVersions(va, vb), order);
    QCOMPARE(UpdateInfo::compareVersions(vb, va), -order);
}

void TestUpdatesHelper::checksVersion_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<bool>("applies");

    // Columns: installed version, entry version, resource type, minimum version, and whether the
    // entry applies.
    QTest::newRow("full newer") << "1.0.20"
                                << "1.0.21"
                                << "full"
                                << "any" << true;
    QTest::newRow("full same") << "1.0.20"
                               << "1.0.20"
                               << "full"
                               << "any" << false;
    QTest::newRow("full older") << "1.0.20"
                                << "1.0.19"
                                << "full"
                                << "any" << false;
    // A full update applies whenever it is newer; its minimum version is not consulted.
    QTest::newRow("full ignores minimum") << "1.0.20"
                                          << "1.0.21"
                                          << "full"
                                          << "1.0.25" << true;
    QTest::newRow("release over own rc") << "1.0.21rc1"
                                         << "1.0.21"
                                         << "full"
                                         << "any" << true;
    // Same patch number, but the rc ranks below the release, so it is not offered.
    QTest::newRow("rc does not replace release") << "1.0.21"
                                                 << "1.0.21rc1"
                                                 << "full"
                                                 << "any" << false;
    QTest::newRow("incremental below minimum") << "1.0.20"
                                               << "1.1.0"
                                               << "incremental"
                                               << "1.0.25" << false;
    QTest::newRow("incremental any") << "1.0.20"
                                     << "1.1.0"
                                     << "incremental"
                                     << "any" << true;
    // The minimum is inclusive: current 1.0.25 with minimum 1.0.25 applies.
    QTest::newRow("incremental at minimum") << "1.0.25"
                                            << "1.1.0"
                                            << "incremental"
                                            << "1.0.25" << true;
    QTest::newRow("incremental above minimum") << "1.0.30"
                                               << "1.1.0"
                                               << "incremental"
                                               << "1.0.25" << true;
    // A minimum that does not parse as a three-part version makes an incremental entry never
    // apply.
    QTest::newRow("incremental bad minimum") << "1.0.20"
                                             << "1.1.0"
                                             << "incremental"
                                             << "1.0" << false;
    QTest::newRow("two-part update") << "1.0.20"
                                     << "1.1"
                                     << "full"
                                     << "any" << false;
    QTest::newRow("two-part current") << "1.0"
                                      << "1.0.21"
                                      << "full"
                                      << "any" << false;
    QTest::newRow("empty current") << ""
                                   << "1.0.21"
                                   << "full"
                                   << "any" << false;
    // "patch" is not a known resource type, so fromJson leaves the type invalid and nothing
    // applies.
    QTest::newRow("invalid type") << "1.0.20"
                                  << "1.0.21"
                                  << "patch"
                                  << "any" << false;
}

void TestUpdatesHelper::checksVersion()
{
    QFETCH(QString, current);
    QFETCH(QString, version);
    QFETCH(QString, type);
    QFETCH(QString, minimum);
    QFETCH(bool, applies);
    // entry builds a complete, valid entry from the test data; only version, type and minimum vary
    // per row.
    const UpdateInfo info = UpdateInfo::fromJson(entry(version, type, minimum));
    QCOMPARE(info.checkVersion(current, m_build), applies);
}

void TestUpdatesHelper::readsEntryFields()
{
    // Upper-case version, type and minimum test that fromJson lower-cases them before storing.
    QJsonObject object = entry(QStringLiteral("1.0.21RC1"), QStringLiteral("INCREMENTAL"), QStringLiteral("ANY"));
    // A fractional size is accepted and rounded: 1234.6 becomes 1235, as the check below shows.
    object.insert(QStringLiteral("fileSize"), 1234.6);
    object.insert(QStringLiteral("sha1"), QStringLiteral("00112233445566778899AABBCCDDEEFF00112233"));
    const UpdateInfo info = UpdateInfo::fromJson(object);
    QVERIFY(info.isValid());
    QCOMPARE(info.version, QStringLiteral("1.0.21rc1"));
    QCOMPARE(info.minimumVersion, QStringLiteral("any"));
    QCOMPARE(info.resourceType, UpdateInfo::Incremental);
    // This build comes from the default entry data, since the test sets none.
    QCOMPARE(info.build, QDateTime(QDate(2026, 11, 30), QTime(10, 15)));
    QCOMPARE(info.fileSize, qint64(1235));
    // Hex is read case-insensitively and kept as raw bytes, so toHex returns it in lower case.
    QCOMPARE(info.sha1.toHex(), QByteArray("00112233445566778899aabbccddeeff00112233"));
    // resourceTypeName gives a capitalised display name, while resourceTypeKey gives the
    // lower-case key used in documents.
    QCOMPARE(UpdateInfo::resourceTypeName(info.resourceType), QStringLiteral("Incremental"));
    QCOMPARE(UpdateInfo::resourceTypeKey(UpdateInfo::Full), QStringLiteral("full"));
    QCOMPARE(UpdateInfo::resourceTypeKey(UpdateInfo::Invalid), QStringLiteral("invalid"));

    // The SHA-256 is what the file is checked against when the entry has one; an old entry has only the SHA-1.
    QCOMPARE(info.sha256.toHex(), UpdatesTestData::sha256Hex("installer"));
    // checksum returns the SHA-256 when the entry has one.
    QCOMPARE(info.checksum(), info.sha256);
    QJsonObject old = entry(QStringLiteral("1.0.21"));
    old.remove(QStringLiteral("sha256"));
    QVERIFY(UpdateInfo::fromJson(old).isValid());
    // With the sha256 key removed, checksum falls back to the SHA-1 from the entry.
    QCOMPARE(UpdateInfo::fromJson(old).checksum().toHex(), UpdatesTestData::sha1Hex("installer"));
    // A SHA-256 that is there but unreadable does not fall back to the SHA-1: the entry is dropped.
    for (const QJsonValue &bad :
         {QJsonValue("xyz"), QJsonValue(QString(64, 'g')), QJsonValue("0011"),
          QJsonValue(QString::fromLatin1(UpdatesTestData::sha1Hex("installer"))), QJsonValue(7)}) {
        // Bad values are: non-hex text, 64 non-hex characters, too few digits, a valid SHA-1 that
        // is too short for SHA-256, and a number.
        QJsonObject broken = entry(QStringLiteral("1.0.21"));
        broken.insert(QStringLiteral("sha256"), bad);
        QVERIFY2(!UpdateInfo::fromJson(broken).isValid(), qPrintable(bad.toVariant().toString()));
    }

    // The current build must be a real date-time.
    QVERIFY(!UpdateInfo::fromJson(entry(QStringLiteral("1.0.21"))).checkVersion(QStringLiteral("1.0.20"), {}));

    // Each broken key alone makes the entry invalid.
    const QList<QPair<QString, QJsonValue>> breakers = {
        {"version", QJsonValue(121)},          {"minimumVersion", QJsonValue("")}, {"build", QJsonValue("yesterday")},
        {"resourceType", QJsonValue("delta")}, {"changelog", QJsonValue()},        {"file", QJsonValue(QJsonArray())},
        {"sha1", QJsonValue("xyz")},           {"sha1", QJsonValue("0011")},       {"fileSize", QJsonValue(0)},
        {"fileSize", QJsonValue("100")},       {"fileSize", QJsonValue(-5)},       {"fileSize", QJsonValue(1e300)},
    };
    // Each key is tested twice, once with a bad value and once removed, so every listed key is
    // both required and type-checked; note that removing sha1 fails even though the entry still
    // has a sha256.
    for (const auto &breaker : breakers) {
        QJsonObject broken = entry(QStringLiteral("1.0.21"));
        broken.insert(breaker.first, breaker.second);
        QVERIFY2(!UpdateInfo::fromJson(broken).isValid(), qPrintable(breaker.first));
        broken.remove(breaker.first);
        QVERIFY2(!UpdateInfo::fromJson(broken).isValid(), qPrintable(breaker.first));
    }
}

// Columns: raw document bytes, parse result, expected start of lastError, and number of entries
// kept.
void TestUpdatesHelper::parsesDocument_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("count");

    // Without sha1 the entry is invalid, as readsEntryFields shows, even though its sha256 is
    // still there.
    QJsonObject noSha = entry(QStringLiteral("1.0.21"));
    noSha.remove(QStringLiteral("sha1"));
    QJsonObject zeroSize = entry(QStringLiteral("1.0.22"));
    zeroSize.insert(QStringLiteral("fileSize"), 0);
    const QString noUpdates = QStringLiteral("There are not updates for your operating system");

    QTest::newRow("two valid") << document({entry("1.0.21"), entry("1.1.0", "incremental")}) << true << "" << 2;
    // Invalid entries are skipped one by one rather than failing the document: only 1.0.23
    // remains.
    QTest::newRow("invalid entries dropped") << document({noSha, entry("1.0.23"), zeroSize}) << true << "" << 1;
    // When the array exists but nothing in it is valid, the error differs from the one for a
    // missing array.
    QTest::newRow("only invalid entries")
        << document({noSha, zeroSize}) << false << "There are not valid updates for your operating system" << 0;
    QTest::newRow("entries are not objects")
        << QByteArray("{\"" + UpdatesHelper::operatingSystemKey().toLatin1() + "\": [1, \"x\", null]}") << false
        << "There are not valid updates for your operating system" << 0;
    // The entries sit under another operating system's key, so the current system has no array at
    // all.
    QTest::newRow("other operating system")
        << document({entry("1.0.21")}, QStringLiteral("Q_OS_SOLARIS")) << false << noUpdates << 0;
    QTest::newRow("empty array") << document({}) << false << noUpdates << 0;
    QTest::newRow("key is not an array") << QByteArray("{\"" + UpdatesHelper::operatingSystemKey().toLatin1() +
                                                       "\": {\"version\": \"1.0.21\"}}")
                                         << false << noUpdates << 0;
    QTest::newRow("top level array") << QByteArray("[1, 2]") << false << noUpdates << 0;
    // The key here is only text; parsing fails before any operating system key is looked up.
    QTest::newRow("malformed") << QByteArray("{\"Q_OS_LINUX\": [") << false << "Invalid data format: [" << 0;
    // Only the message prefix is compared; the rest of the text is whatever follows it.
    QTest::newRow("empty body") << QByteArray() << false << "Invalid data format: [0] " << 0;
    // The explicit length keeps the bytes after the embedded zero byte, which the plain
    // constructor would cut off.
    QTest::newRow("binary garbage") << QByteArray("\x1f\x8b\x08\x00garbage", 12) << false << "Invalid data format: ["
                                    << 0;
}

void TestUpdatesHelper::parsesDocument()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(int, count);
    UpdatesHelper helper;
    // A failed parse must leave no entries, which is why count is 0 on every failing row.
    QCOMPARE(helper.parseUpdateInfo(data), ok);
    QCOMPARE(helper.updates().size(), count);
    if (ok)
        QVERIFY(helper.lastError().isEmpty());
    else
        QVERIFY2(helper.lastError().startsWith(error), qPrintable(helper.lastError()));
}

void TestUpdatesHelper::reportsAvailableUpdates()
{
    UpdatesHelper helper;
    // With nothing parsed yet, availableUpdates reports the same "no updates" error as a document
    // without this system's key.
    QVERIFY(helper.availableUpdates(QStringLiteral("1.0.20"), m_build).isEmpty());
    QCOMPARE(helper.lastError(), QStringLiteral("There are not updates for your operating system"));

    QVERIFY(
        helper.parseUpdateInfo(document({entry("1.0.19"), entry("1.0.21"), entry("1.1.0", "incremental", "1.0.25")})));
    const QList<UpdateInfo> available = helper.availableUpdates(QStringLiteral("1.0.20"), m_build);
    QCOMPARE(available.size(), 1);
    QCOMPARE(available.first().version, QStringLiteral("1.0.21"));
    QVERIFY(helper.lastError().isEmpty());

    // When nothing applies to a version that parses, the error states that the program is up to
    // date.
    QVERIFY(helper.availableUpdates(QStringLiteral("1.0.21"), m_build).isEmpty());
    QCOMPARE(helper.lastError(), QStringLiteral("You have the last program version"));

    // clear resets both the entries and the error message.
    helper.clear();
    QVERIFY(helper.updates().isEmpty());
    QVERIFY(helper.lastError().isEmpty());
}

void TestUpdatesHelper::savesAndLoadsLocalCopy()
{
    UpdatesHelper helper;
    // Without a local copy, load fails with its own message instead of a parse error.
    QVERIFY(!helper.load());
    QCOMPARE(helper.lastError(), QStringLiteral("There is not updates information"));

    // Bad data is neither accepted nor written, even when signed.
    QVERIFY(!saveSigned(helper, "{broken"));
    // The data is parsed before anything is written, so the file must not exist afterwards.
    QVERIFY(helper.lastError().startsWith(QLatin1String("Invalid data format: [")));
    QVERIFY(!QFile::exists(UpdatesHelper::localInfoFileName()));

    const QByteArray data =
        document({builtAt(entry("1.0.21"), "2026-11-30T10:15:00"), builtAt(entry("1.0.22"), "2026-12-02T08:00:00")});
    QVERIFY(saveSigned(helper, data));
    QCOMPARE(UpdatesHelper::localInfoFileName(), m_tmp.path() + "/tessaro/updates/tessaro-update-info.json");
    QFile file(UpdatesHelper::localInfoFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The local copy holds exactly the saved bytes, not a re-serialised document.
    QCOMPARE(file.readAll(), data);
    // The newest entry's build is the newest accepted; the same file again is accepted as it is.
    QCOMPARE(UpdatesSettings().acceptedInfoBuild(), QDateTime(QDate(2026, 12, 2), QTime(8, 0)));
    // Saving the same document again works because a build equal to the accepted one does not
    // count as older.
    QVERIFY(saveSigned(helper, data));

    // A separate instance proves the entries come from disk, not from the writer's memory.
    UpdatesHelper reader;
    QVERIFY(reader.load());
    QCOMPARE(reader.updates().size(), 2);

    // A shorter, newer document replaces the longer one completely.
    QVERIFY(saveSigned(helper, document({builtAt(entry("1.0.23"), "2026-12-03T08:00:00")})));
    QVERIFY(reader.load());
    QCOMPARE(reader.updates().size(), 1);
    QCOMPARE(reader.updates().first().version, QStringLiteral("1.0.23"));
}

void TestUpdatesHelper::localCopyIsCheckedWhenRead_data()
{
    // What lies on disk after a signed document was accepted, and why reading it back is refused.
    QTest::addColumn<QByteArray>("info");
    // The signature is written as its own file, next to the info file.
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QString>("error");

    // Each row overwrites the copy that the test function first saves with build 2026-12-01.
    const QByteArray accepted = document({builtAt(entry("1.0.21"), "2026-12-01T00:00:00")});
    const QByteArray older = document({builtAt(entry("1.0.19"), "2026-11-01T00:00:00")});
    QByteArray changed = accepted;
    // Assumes the test entry's URL contains "setup.bin"; a one-letter change is enough to break
    // the signature.
    changed.replace("setup.bin", "setup.bim");
    QByteArray otherPrivate;
    QByteArray otherPublic;
    // A second key pair, used to show that a correct signature made with another key is still
    // refused.
    QVERIFY(UpdateSignature::generateKeyPair(&otherPrivate, &otherPublic));

    QTest::newRow("as accepted") << accepted << signatureFile(accepted) << "";
    QTest::newRow("one byte of a URL changed")
        << changed << signatureFile(accepted) << "The update information signature is not valid";
    QTest::newRow("signature removed") << accepted << QByteArray() << "The update information is not signed";
    // The changed document is correctly signed, but only signatures from the test key are
    // accepted.
    QTest::newRow("signed by another key")
        << changed << signatureFile(changed, otherPrivate) << "The update information signature is not valid";
    QTest::newRow("signature not base64")
        << accepted << QByteArray("not a signature") << "The update information signature is not valid";
    // Properly signed but built before the accepted 2026-12-01, so load rejects it as a rollback.
    QTest::newRow("older signed copy put back")
        << older << signatureFile(older) << "The update information is older than the one already accepted";
}

void TestUpdatesHelper::localCopyIsCheckedWhenRead()
{
    QFETCH(QByteArray, info);
    QFETCH(QByteArray, signature);
    QFETCH(QString, error);
    UpdatesHelper helper;
    // This first save records 2026-12-01 as the accepted build, which the "older" row depends on.
    QVERIFY(saveSigned(helper, document({builtAt(entry("1.0.21"), "2026-12-01T00:00:00")})));
    // Both files are then replaced directly, bypassing saveUpdateInfo and its checks.
    QVERIFY(writeFile(UpdatesHelper::localInfoFileName(), info));
    QVERIFY(writeFile(UpdatesHelper::localSignatureFileName(), signature));

    UpdatesHelper reader;
    QCOMPARE(reader.load(), error.isEmpty());
    QCOMPARE(reader.lastError(), error);
    // A refused copy leaves no entries, so availableUpdates finds nothing either.
    QCOMPARE(reader.updates().isEmpty(), !error.isEmpty());
    QCOMPARE(reader.availableUpdates(QStringLiteral("1.0.20"), m_build).isEmpty(), !error.isEmpty());
}

void TestUpdatesHelper::reportsFileErrors()
{
    // The updates directory cannot be made when a plain file stands where it should be.
    QFile blocker(m_tmp.path() + "/tessaro");
    // Creating an empty file named like the application directory makes the updates path
    // impossible to create.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    UpdatesHelper helper;
    QVERIFY(!saveSigned(helper, document({entry("1.0.21")})));
    // The message names the full updates directory that could not be made.
    QCOMPARE(helper.lastError(), "Invalid updates path: " + UpdatesHelper::updatesDirectory());
    QVERIFY(!helper.load());
    QCOMPARE(helper.lastError(), QStringLiteral("There is not updates information"));
    // Removed so the second case can create the directory tree normally.
    QFile::remove(blocker.fileName());

    // The local copy's name taken by a directory: neither writable nor readable as a file.
    QVERIFY(QDir().mkpath(UpdatesHelper::localInfoFileName()));
    QVERIFY(!saveSigned(helper, document({entry("1.0.21")})));
    QVERIFY2(helper.lastError().startsWith(QLatin1String("File opening error: ")), qPrintable(helper.lastError()));
    QVERIFY(!helper.load());
    // Only a non-empty error is required here; its exact text is not fixed.
    QVERIFY(!helper.lastError().isEmpty());
    QVERIFY(helper.updates().isEmpty());
}

void TestUpdatesHelper::localCopyIsNeverSeenHalfWritten()
{
    QList<QJsonObject> many;
    // 300 entries make the document large enough that writing it takes a while, so reads can
    // overlap writes.
    for (int i = 0; i < 300; ++i)
        many.append(entry(QStringLiteral("1.0.%1").arg(21 + i)));
    const QByteArray big = document(many);
    UpdatesHelper writer;
    QVERIFY(saveSigned(writer, big));

    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    // The reader has its own UpdatesHelper and loads again and again until the writer is done; a
    // failed load or a different count means it saw an incomplete or mismatched pair of files.
    std::thread reader([&] {
        UpdatesHelper helper;
        while (!done) {
            if (!helper.load() || helper.updates().size() != many.size())
                ++failures;
        }
    });
    // Signed once outside the loop; every save writes the same bytes and the same signature.
    const QByteArray signature = signatureFile(big);
    for (int i = 0; i < 50; ++i)
        QVERIFY(writer.saveUpdateInfo(big, signature));
    // Atomic, so the reader thread sees the change and leaves its loop before join.
    done = true;
    reader.join();
    // Failures are counted in the thread and checked here, after join, in the main test thread.
    QCOMPARE(failures.load(), 0);
}

void TestUpdatesHelper::mapsUrlsIntoUpdatesDirectory_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("fileName");

    // Only the last path segment is kept, placed in the updates directory.
    QTest::newRow("usual layout") << "http://h/tessaro/updates/tessaro-setup-1.0.21.exe"
                                  << "tessaro-setup-1.0.21.exe";
    // Query and fragment are dropped from the name.
    QTest::newRow("flat path") << "http://h/setup.bin?x=1#frag"
                               << "setup.bin";
    // Encoded slashes are decoded before the last segment is taken, so the result is still a plain
    // name inside the updates directory.
    QTest::newRow("encoded slashes stay inside") << "http://h/a/..%2F..%2F..%2Fetc%2Fpasswd"
                                                 << "passwd";
    // Percent-encoding in the name is decoded.
    QTest::newRow("encoded name") << "http://h/files/my%20setup.exe"
                                  << "my setup.exe";
    // No name can be taken from the URL, so the result is empty.
    QTest::newRow("no path") << "http://h"
                             << "";
    QTest::newRow("directory") << "http://h/tessaro/updates/"
                               << "";
    // A decoded ".." is refused rather than mapped.
    QTest::newRow("dot dot") << "http://h/a/%2E%2E"
                             << "";
    // A name containing a backslash after decoding is refused.
    QTest::newRow("backslash") << "http://h/x%5C..%5C..%5Cevil.exe"
                               << "";
}

void TestUpdatesHelper::mapsUrlsIntoUpdatesDirectory()
{
    QFETCH(QString, url);
    QFETCH(QString, fileName);
    const QString local = UpdatesHelper::localFileForUrl(QUrl(url));
    // An empty result means the URL was refused, so this is checked first.
    if (fileName.isEmpty())
        QVERIFY2(local.isEmpty(), qPrintable(local));
    else
        QCOMPARE(local, m_tmp.path() + "/tessaro/updates/" + fileName);
}

// Runs the tests with a core application only, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestUpdatesHelper)
#include "tst_updateshelper.moc"
