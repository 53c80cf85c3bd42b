/*
 * Exercises the update check panel and the updates dialog against a local nginx server. publish
 * writes update information, installers and change logs into the server's document root, signed by
 * the test key or spoiled in one of the Fault ways, and each test then builds a panel or dialog
 * that fetches it. ScriptedPrompts records each prompt's title and text and answers from its
 * queue; LogCapture and the server's access log show what was logged and requested. init empties
 * the update directory, the document root and the stored update settings before every test, and
 * initTestCase pins the running version to 1.0.20. The last test reruns this executable with
 * --download-first-update, which main sends into the program's own start-up.
 */
#include "src/app/tessaroroot.h"
#include "src/app/updatescheckdialog.h"
#include "src/app/updatesdialog.h"
#include "src/core/intervals.h"
#include "src/core/updatessettings.h"
#include "tests/support/childprocess.h"
#include "tests/support/logcapture.h"
#include "tests/support/nginxserver.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/updatestestdata.h"
#include "updatesmanager/updateshelper.h"
#include "updatesmanager/updatesignature.h"
#include "updatesmanager/updatesmodel.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>
#include <QTranslator>
#include <QtTest>

namespace {

// Where publish puts the information and, with ".sig" added, its signature; init stores its URL in
// the settings, so every panel and dialog built afterwards fetches from it.
const QString infoPath = QStringLiteral("/tessaro/updates/tessaro-update-info.json");

template<typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// Shows what the prompts recorded, as "title|text" lines.
QStringList prompts(const ScriptedPrompts &scripted)
{
    // One "title|text" line per prompt in the order shown, so a QCOMPARE against a QStringList
    // prints every prompt on failure.
    QStringList lines;
    for (const auto &shown : scripted.shown)
        lines << shown.title + '|' + shown.text;
    return lines;
}

} // namespace

class TestUpdatesDialogs : public QObject
{
    Q_OBJECT
public:
    // One server for the whole run: its document root is emptied before each test, but its access
    // log keeps growing, so tests note its size first and read only the later requests.
    NginxServer nginx;

    // What a publication gets wrong, to show what the program refuses.
    enum class Fault {
        None,
        InstallerChanged,    // the installer served differs from the one announced
        OldEntryChanged,     // the same, for entries without a SHA-256 (checked by their SHA-1)
        Sha256Only,          // the installer matches the SHA-1, but not the SHA-256 announced
        Unsigned,            // no signature beside the information
        OtherKey,            // signed by a key the program does not carry
        ChangedAfterSigning, // one byte of an installer URL changed after signing
    };
    // Publishes update information for the given versions ("1.0.21" full, "i1.1.0" incremental) with their
    // change logs and installers (every one the same script), built at `build`, signed by the test key.
    void publish(const QStringList &versions, Fault fault = Fault::None,
                 const QString &build = QStringLiteral("2026-11-30T10:15:00"));

private slots:
    void initTestCase();
    void init();

    void panelShowsItselfAndTimesOut_data();
    void panelShowsItselfAndTimesOut();
    void panelTellsAFailedCheck();
    void panelReportsCheckResult_data();
    void panelReportsCheckResult();
    void panelOffersNothingRefused_data();
    void panelOffersNothingRefused();
    void panelSkipAsksFirst_data();
    void panelSkipAsksFirst();
    void panelUpdateOpensDialog();

    void dialogColumnsShowTheirHeaders_data();
    void dialogColumnsShowTheirHeaders();
    void dialogFetchesEachChangelogOnce();
    void dialogRefusesIncrementalUpdates();
    void dialogReportsAnEmptyList();
    void dialogRefusesAnInstallerNotAsAnnounced_data();
    void dialogRefusesAnInstallerNotAsAnnounced();
    void downloadedInstallerStartsAfterShutdown();

private:
    void applyIntervals();

    // Serves as TMPDIR for this process and, through the environment, for the programs it starts;
    // it is removed with the test object.
    QTemporaryDir m_tmp;
};

// QVERIFY here returns from publish only, leaving the caller's test marked failed but running.
// Each version gets an installer, a change log and an entry, and the whole information is signed
// once over all entries.
void TestUpdatesDialogs::publish(const QStringList &versions, Fault fault, const QString &build)
{
    QList<QJsonObject> entries;
    for (QString version : versions) {
        // A leading 'i' marks an incremental entry and is dropped from the version, so "i1.1.0"
        // serves tessaro-setup-1.1.0.exe and changelog-1.1.0.html.
        const bool incremental = version.startsWith('i');
        if (incremental)
            version.remove(0, 1);
        const QString file = QStringLiteral("/tessaro/updates/tessaro-setup-%1.exe").arg(version);
        const QByteArray content = UpdatesTestData::installerScript();
        // The installer served gets extra bytes while the entry below is still built from the
        // unchanged script, so the announced checksums describe a file the server does not give.
        const bool changed = fault == Fault::InstallerChanged || fault == Fault::OldEntryChanged;
        QVERIFY(nginx.publish(file, changed ? content + "tampered" : content));
        QJsonObject object =
            UpdatesTestData::entry(version, incremental ? "incremental" : "full", "any", nginx.url(file), content);
        object.insert("build", build);
        // Without "sha256" the entry keeps only its SHA-1, which the changed installer no longer
        // matches.
        if (fault == Fault::OldEntryChanged)
            object.remove("sha256");
        // The installer served is the true one here, so the entry's SHA-1 still matches, but its
        // SHA-256 is replaced by that of the changed bytes.
        if (fault == Fault::Sha256Only)
            object.insert("sha256", QString::fromLatin1(UpdatesTestData::sha256Hex(content + "tampered")));
        // Each change log reads "Changes in <version>" as plain text, which is what the dialog
        // tests wait for.
        const QString changelog = QStringLiteral("/tessaro/updates/changelog-%1.html").arg(version);
        QVERIFY(nginx.publish(changelog, QStringLiteral("<p>Changes in %1</p>").arg(version).toUtf8()));
        object.insert("changelog", nginx.url(changelog));
        entries << object;
    }
    const QByteArray info = UpdatesTestData::document(entries);
    // The signature always covers the information as built, before any change made to the served
    // copy below.
    QByteArray signature = UpdatesTestData::signatureFile(info);
    if (fault == Fault::OtherKey) {
        QByteArray privateKey, publicKey;
        // A key pair made on the spot signs in place of the test key.
        QVERIFY(UpdateSignature::generateKeyPair(&privateKey, &publicKey));
        signature = UpdatesTestData::signatureFile(info, privateKey);
    }
    QByteArray served = info;
    if (fault == Fault::ChangedAfterSigning) {
        // The first "tessaro-setup-" lies inside the first entry's installer URL; its leading 't'
        // becomes 'T', so the bytes served no longer match the bytes signed.
        const int at = served.indexOf("tessaro-setup-");
        QVERIFY(at > 0);
        served[at] = 'T';
    }
    QVERIFY(nginx.publish(infoPath, served));
    // With Unsigned only the .sig is held back; the information itself is published as usual.
    if (fault != Fault::Unsigned)
        QVERIFY(nginx.publish(infoPath + ".sig", signature));
}

void TestUpdatesDialogs::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    // QSKIP in initTestCase skips every test of the run when nginx is absent.
    if (NginxServer::executable().isEmpty())
        QSKIP("nginx is not installed");
    QString error;
    QVERIFY2(nginx.start(&error), qPrintable(error));
    applyIntervals();
    // The versions the tests publish are written against this one, not against the release being built.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.20"));
}

void TestUpdatesDialogs::applyIntervals()
{
    // Only the panel's own request fetches the information; the loader's own first check stays away.
    Intervals::setOverride(Intervals::updatesFirstCheck, 600000);
    // 10 ms: the panel's first request goes out almost at once, while the loader's first check
    // waits ten minutes.
    Intervals::setOverride(Intervals::updatesPanelStartDelay, 10);
}

void TestUpdatesDialogs::init()
{
    // The update directory and document root are emptied so nothing downloaded or served in an
    // earlier test remains.
    QDir(UpdatesHelper::updatesDirectory()).removeRecursively();
    QDir(nginx.documentRoot()).removeRecursively();
    UpdatesSettings settings;
    // The stored settings are reset too, so a filename, checksum or accepted build one test leaves
    // (the replayed-file row sets an accepted build) does not reach the next.
    settings.setUpdateInfoUrl(nginx.url(infoPath));
    settings.setFilename(QString());
    settings.setChecksumm(QString());
    settings.setAcceptedInfoBuild(QDateTime());
}

void TestUpdatesDialogs::panelShowsItselfAndTimesOut_data()
{
    QTest::addColumn<bool>("autoHide");
    QTest::newRow("auto-hide") << true;
    QTest::newRow("stays") << false;
}

void TestUpdatesDialogs::panelShowsItselfAndTimesOut()
{
    QFETCH(bool, autoHide);
    // No server answers; the ticks are driven by hand.
    UpdatesSettings().setUpdateInfoUrl(QStringLiteral("http://127.0.0.1:1/none"));
    // Ten-minute tick and start-delay overrides keep the panel's own timers from firing, so every
    // tick comes from the calls below.
    Intervals::setOverride(Intervals::updatesPanelTick, 600000);
    Intervals::setOverride(Intervals::updatesPanelStartDelay, 600000);
    UpdatesCheckDialog panel(autoHide);
    QSignalSpy noUpdates(&panel, &UpdatesCheckDialog::noUpdates);
    auto *label = child<QLabel>(&panel, "lInfo");
    auto *bar = child<QProgressBar>(&panel, "progressBar");
    QCOMPARE(label->text(), QStringLiteral("Program check updates..."));

    // Eight ticks leave the panel hidden and the ninth shows it; after the sixtieth the bar reads
    // 59 and the check is still running.
    for (int tick = 1; tick <= 8; ++tick)
        panel.checkTimerTimeout();
    QVERIFY(!panel.isVisible());
    panel.checkTimerTimeout();
    QVERIFY(panel.isVisible());
    for (int tick = 10; tick <= 60; ++tick)
        panel.checkTimerTimeout();
    QCOMPARE(bar->value(), 59);
    QCOMPARE(label->text(), QStringLiteral("Program check updates..."));
    QCOMPARE(noUpdates.size(), 0);

    // A check that ran out of time is told quietly in the panel's line, which stays until it is closed.
    panel.checkTimerTimeout();
    // The sixty-first tick ends the check as failed; noUpdates stays unemitted in both rows.
    QCOMPARE(label->text(), QStringLiteral("Update check failed"));
    QCOMPARE(label->toolTip(), QStringLiteral("Check finished by timeout"));
    QVERIFY(panel.checkFailed());
    QVERIFY(panel.isVisible());
    QCOMPARE(noUpdates.size(), 0);
    // The suite's own intervals are set again so the following tests run with them.
    Intervals::clearOverrides();
    applyIntervals();
}

void TestUpdatesDialogs::panelTellsAFailedCheck()
{
    // The server answers, but not with the update information.
    UpdatesSettings().setUpdateInfoUrl(nginx.url(QStringLiteral("/tessaro/updates/missing.json")));
    ScriptedPrompts scripted;
    UpdatesCheckDialog panel(true);
    QSignalSpy noUpdates(&panel, &UpdatesCheckDialog::noUpdates);
    auto *label = child<QLabel>(&panel, "lInfo");
    // The panel fetches on its own after its start delay; the compare retries for up to ten
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("Update check failed"), 10000);
    QVERIFY(!label->toolTip().isEmpty());
    // Auto-hide is on, yet after a failed check the panel stays visible, without the Update
    // button.
    QVERIFY(panel.isVisible());
    QVERIFY(child<QPushButton>(&panel, "pbUpdate")->isHidden());
    QCOMPARE(noUpdates.size(), 0);
    QVERIFY2(scripted.shown.isEmpty(), qPrintable(prompts(scripted).join('\n')));
    // Closing the line asks nothing: there is no update to recommend.
    QCOMPARE(child<QPushButton>(&panel, "pbSkip")->text(), QStringLiteral("Close"));
    child<QPushButton>(&panel, "pbSkip")->click();
    QCOMPARE(noUpdates.size(), 1);
    QVERIFY(scripted.shown.isEmpty());
}

void TestUpdatesDialogs::panelReportsCheckResult_data()
{
    QTest::addColumn<QStringList>("versions");
    QTest::addColumn<bool>("autoHide");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("noUpdates");

    // Read against the running 1.0.20: 1.0.21 is newer and offered, 1.0.19 and 1.0.20 are not.
    // With auto-hide a check that finds nothing emits noUpdates once; without it the panel only
    // shows its text.
    QTest::newRow("newer version") << QStringList{"1.0.19", "1.0.21"} << true << "Updates found" << 0;
    QTest::newRow("nothing newer") << QStringList{"1.0.19", "1.0.20"} << true << "No available updates" << 1;
    QTest::newRow("nothing newer, no auto-hide") << QStringList{"1.0.20"} << false << "No available updates" << 0;
}

void TestUpdatesDialogs::panelReportsCheckResult()
{
    QFETCH(QStringList, versions);
    QFETCH(bool, autoHide);
    QFETCH(QString, label);
    QFETCH(int, noUpdates);
    publish(versions);
    UpdatesCheckDialog panel(autoHide);
    QSignalSpy spy(&panel, &UpdatesCheckDialog::noUpdates);
    auto *info = child<QLabel>(&panel, "lInfo");
    QTRY_COMPARE_WITH_TIMEOUT(info->text(), label, 10000);
    QCOMPARE(spy.size(), noUpdates);
    QCOMPARE(panel.updatesFound(), label == QLatin1String("Updates found"));
    if (panel.updatesFound())
        QVERIFY(panel.isVisible());
    // "Update" is offered only when there is something to install.
    QCOMPARE(child<QPushButton>(&panel, "pbUpdate")->isHidden(), !panel.updatesFound());
}

void TestUpdatesDialogs::panelOffersNothingRefused_data()
{
    QTest::addColumn<QStringList>("versions");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("accepted"); // the newest build accepted before; empty: none
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("reason"); // the line's tool tip and the log's record

    const QString failed = QStringLiteral("Update check failed");
    const QString notValid = QStringLiteral("The update information signature is not valid");
    QTest::newRow("no signature") << QStringList{"1.0.21"} << int(Fault::Unsigned) << "" << failed
                                  << "The update information is not signed";
    QTest::newRow("signed by another key") << QStringList{"1.0.21"} << int(Fault::OtherKey) << "" << failed << notValid;
    QTest::newRow("URL changed after signing")
        << QStringList{"1.0.21"} << int(Fault::ChangedAfterSigning) << "" << failed << notValid;
    // The information is correctly signed, but the accepted build set below is later than the
    // build publish stamps by default, so it reads as older.
    QTest::newRow("replayed older signed file")
        << QStringList{"1.0.21"} << int(Fault::None) << "2026-12-05T00:00:00" << failed
        << "The update information is older than the one already accepted";
    // No fault and nothing newer: the line reads "No available updates" with an empty tool tip,
    // and no log record is required.
    QTest::newRow("same version") << QStringList{"1.0.20"} << int(Fault::None) << ""
                                  << "No available updates"
                                  << "";
    QTest::newRow("older version") << QStringList{"1.0.19"} << int(Fault::None) << ""
                                   << "No available updates"
                                   << "";
}

void TestUpdatesDialogs::panelOffersNothingRefused()
{
    QFETCH(QStringList, versions);
    QFETCH(int, fault);
    QFETCH(QString, accepted);
    QFETCH(QString, label);
    QFETCH(QString, reason);
    publish(versions, Fault(fault));
    if (!accepted.isEmpty())
        UpdatesSettings().setAcceptedInfoBuild(QDateTime::fromString(accepted, Qt::ISODate));
    const int earlierRequests = nginx.accessLog().size();
    LogCapture log;
    ScriptedPrompts scripted;
    // Without auto-hide, so the panel stays to be read in every row.
    UpdatesCheckDialog panel(false);
    auto *info = child<QLabel>(&panel, "lInfo");
    QTRY_COMPARE_WITH_TIMEOUT(info->text(), label, 10000);
    QCOMPARE(info->toolTip(), reason);
    if (!reason.isEmpty())
        QVERIFY2(log.text().contains(reason), qPrintable(log.text()));
    // Quietly: nothing is asked, nothing offered, nothing fetched beyond the information itself.
    QVERIFY2(scripted.shown.isEmpty(), qPrintable(prompts(scripted).join('\n')));
    QVERIFY(!panel.updatesFound());
    QVERIFY(child<QPushButton>(&panel, "pbUpdate")->isHidden());
    // A short wait lets any late installer request reach the server's log before it is counted.
    QTest::qWait(100);
    QCOMPARE(nginx.accessLog().mid(earlierRequests).filter("tessaro-setup").size(), 0);
    // A fresh helper loading the stored information on its own also finds nothing to install for
    // the running version and build.
    UpdatesHelper helper;
    helper.load();
    QVERIFY(helper.availableUpdates(UpdatesHelper::runningVersion(), UpdatesHelper::runningBuild()).isEmpty());
}

void TestUpdatesDialogs::panelSkipAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("noUpdates");
    QTest::newRow("yes") << int(QMessageBox::Yes) << 1;
    QTest::newRow("no") << int(QMessageBox::No) << 0;
}

void TestUpdatesDialogs::panelSkipAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, noUpdates);
    ScriptedPrompts scripted;
    // The answer is queued before the panel exists. Skip is pressed before any event is processed,
    // so the panel's first request has not yet gone out; Yes emits noUpdates once, No leaves it
    // unemitted.
    scripted.buttons.enqueue(QMessageBox::StandardButton(answer));
    UpdatesCheckDialog panel(false);
    QSignalSpy spy(&panel, &UpdatesCheckDialog::noUpdates);
    child<QPushButton>(&panel, "pbSkip")->click();
    QCOMPARE(prompts(scripted), QStringList{"Warning|We recommend do updates. Continue to skip updates?"});
    QCOMPARE(spy.size(), noUpdates);
}

void TestUpdatesDialogs::panelUpdateOpensDialog()
{
    publish({"1.0.21"});
    ScriptedPrompts scripted;
    UpdatesCheckDialog panel(true);
    QString seen;
    // Queued before the click: the click opens a modal dialog whose own event loop fires this
    // timer, which records the active modal's title and class and rejects it so the click can
    // return; with no modal dialog, seen stays empty and the compare fails.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        seen = modal ? modal->windowTitle() + '|' + modal->metaObject()->className() : QString();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
    child<QPushButton>(&panel, "pbUpdate")->click();
    QCOMPARE(seen, QStringLiteral("Updates|UpdatesDialog"));
}

void TestUpdatesDialogs::dialogColumnsShowTheirHeaders_data()
{
    QTest::addColumn<QString>("translation");
    QTest::newRow("source texts") << QString();
    QTest::newRow("Russian") << QStringLiteral(TESSARO_BINARY_DIR "/translations/tessaro_ru.qm");
}

void TestUpdatesDialogs::dialogColumnsShowTheirHeaders()
{
    QFETCH(QString, translation);
    // The "source texts" row installs no translator and so reads the texts as written.
    QTranslator translator; // removes itself from the application when it goes
    if (!translation.isEmpty()) {
        QVERIFY2(translator.load(translation), qPrintable(translation));
        QCoreApplication::installTranslator(&translator);
    }
    publish({"1.0.21"});
    ScriptedPrompts scripted;
    UpdatesDialog dialog;
    dialog.show();
    auto *table = child<QTableView>(&dialog, "tvUpdates");
    // Waiting for the row means the information has loaded and the columns are sized before they
    // are measured.
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 1, 10000);
    QHeaderView *header = table->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // The description column takes the rest of the width; every other one is at least as wide as its text.
    for (int column = 0; column < UpdatesModel::DescriptionColumn; ++column) {
        const QString text = table->model()->headerData(column, Qt::Horizontal).toString();
        // Each section must be wider than its header text in the header's font; the Russian row
        // measures the translated headers.
        QVERIFY2(header->sectionSize(column) > metrics.horizontalAdvance(text),
                 qPrintable(QStringLiteral("%1: %2 px").arg(text).arg(header->sectionSize(column))));
    }
    if (!translation.isEmpty()) {
        QCOMPARE(table->model()->headerData(UpdatesModel::UpdateTypeColumn, Qt::Horizontal).toString(),
                 QStringLiteral("Тип обновления"));
    }
    QVERIFY(scripted.shown.isEmpty());
}

void TestUpdatesDialogs::dialogFetchesEachChangelogOnce()
{
    publish({"1.0.21", "1.0.22"});
    // The server's log holds the requests of earlier tests too.
    const int earlierRequests = nginx.accessLog().size();
    ScriptedPrompts scripted;
    UpdatesDialog dialog;
    dialog.show();
    auto *table = child<QTableView>(&dialog, "tvUpdates");
    auto *text = child<QTextBrowser>(&dialog, "tbChangelog");
    // The first entry's change log appears without any selection being made here.
    QTRY_COMPARE_WITH_TIMEOUT(text->toPlainText(), QStringLiteral("Changes in 1.0.21"), 10000);
    QVERIFY(dialog.isEnabled());
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->headerData(UpdatesModel::FileSizeColumn, Qt::Horizontal).toString(),
             QStringLiteral("File size, bytes"));
    QCOMPARE(table->model()->index(1, UpdatesModel::VersionColumn).data().toString(), QStringLiteral("1.0.22"));
    QCOMPARE(table->model()->index(1, UpdatesModel::UpdateTypeColumn).data().toString(), QStringLiteral("Full"));

    // Selecting the second row fetches its change log; going back to the first shows the one
    // fetched before.
    table->selectRow(1);
    QTRY_COMPARE_WITH_TIMEOUT(text->toPlainText(), QStringLiteral("Changes in 1.0.22"), 10000);
    table->selectRow(0);
    // Known change logs are shown at once, without a request.
    QCOMPARE(text->toPlainText(), QStringLiteral("Changes in 1.0.21"));
    QVERIFY(dialog.isEnabled());
    QTest::qWait(100);
    const QStringList requests = nginx.accessLog().mid(earlierRequests);
    // Counting only this test's requests, each change log was fetched exactly once.
    QCOMPARE(requests.filter("changelog-1.0.21").size(), 1);
    QCOMPARE(requests.filter("changelog-1.0.22").size(), 1);
    QVERIFY(scripted.shown.isEmpty());
}

void TestUpdatesDialogs::dialogRefusesIncrementalUpdates()
{
    publish({"i1.1.0"});
    const int earlierRequests = nginx.accessLog().size();
    ScriptedPrompts scripted;
    UpdatesDialog dialog;
    dialog.show();
    auto *text = child<QTextBrowser>(&dialog, "tbChangelog");
    QTRY_COMPARE_WITH_TIMEOUT(text->toPlainText(), QStringLiteral("Changes in 1.1.0"), 10000);
    // Waiting for the change log means the entry is loaded before Download is pressed; the
    // incremental type is refused with one prompt and no installer request.
    child<QPushButton>(&dialog, "pbDownload")->click();
    QCOMPARE(prompts(scripted), QStringList{"Updates|Unsupported update file type!"});
    QVERIFY(dialog.isEnabled());
    QTest::qWait(100);
    QCOMPARE(nginx.accessLog().mid(earlierRequests).filter("tessaro-setup").size(), 0);
}

void TestUpdatesDialogs::dialogReportsAnEmptyList()
{
    // Only 1.0.19, older than the running 1.0.20, so the dialog, never shown, reports through a
    // prompt and disables its table.
    publish({"1.0.19"});
    ScriptedPrompts scripted;
    UpdatesDialog dialog;
    QTRY_VERIFY_WITH_TIMEOUT(!scripted.shown.isEmpty(), 10000);
    QCOMPARE(prompts(scripted), QStringList{"Updates|You have the last program version"});
    QVERIFY(!child<QTableView>(&dialog, "tvUpdates")->isEnabled());
}

void TestUpdatesDialogs::dialogRefusesAnInstallerNotAsAnnounced_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("installer differs from its SHA-256") << int(Fault::InstallerChanged);
    QTest::newRow("installer matches the SHA-1 only") << int(Fault::Sha256Only);
    QTest::newRow("old entry, installer differs from its SHA-1") << int(Fault::OldEntryChanged);
}

void TestUpdatesDialogs::dialogRefusesAnInstallerNotAsAnnounced()
{
    QFETCH(int, fault);
    publish({"1.0.21"}, Fault(fault));
    ScriptedPrompts scripted;
    UpdatesDialog dialog;
    auto *text = child<QTextBrowser>(&dialog, "tbChangelog");
    QTRY_COMPARE_WITH_TIMEOUT(text->toPlainText(), QStringLiteral("Changes in 1.0.21"), 10000);
    // Called directly rather than through a button; the dialog disables itself at once and is
    // enabled again only after the error prompt.
    dialog.downloadAndUpdate();
    QVERIFY(!dialog.isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!scripted.shown.isEmpty(), 10000);
    QCOMPARE(prompts(scripted), QStringList{"Dowload error|Invalid file checksumm"});
    QVERIFY(dialog.isEnabled());
    // The stored filename stays empty and no installer file remains in the update directory, the
    // same end for all three rows.
    QCOMPARE(UpdatesSettings().filename(), QString());
    QCOMPARE(QDir(UpdatesHelper::updatesDirectory()).entryList({"tessaro-setup*"}, QDir::Files), QStringList());
}

void TestUpdatesDialogs::downloadedInstallerStartsAfterShutdown()
{
    publish({"1.0.21"});
    // This same executable runs as a child with --download-first-update, which main hands to
    // downloadFirstUpdate; ForwardedChannels puts its output into this test's output.
    ChildProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--download-first-update")});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Masked to its low eight bits, the part of an exit code a parent receives on POSIX systems.
    QCOMPARE(program.exitCode(), UpdatesDialog::installExitCode & 0xff);

    const QString fileName = UpdatesHelper::updatesDirectory() + "tessaro-setup-1.0.21.exe";
    UpdatesSettings settings;
    QCOMPARE(settings.filename(), fileName);
    // The SHA-256 the signed information gave, which the start-up checked before it ran the file.
    QCOMPARE(settings.checksumm(), QString::fromLatin1(UpdatesTestData::installerScriptSha256));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), UpdatesTestData::installerScript());
    // After the shutdown the program checked the stored checksum and started the installer in its directory.
    const QString mark = UpdatesHelper::updatesDirectory() + "installed";
    // The installer runs after the child has exited, so its mark file is waited for for up to ten
    // seconds.
    QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(mark); }, 10000), "the installer was not started");
}

// The program side of downloadedInstallerStartsAfterShutdown: the program's own start-up with the update
// dialog open beside the main window; it downloads the first update once its change log is shown. Returns
// what the start-up returns, after its hand-over to the installer.
static int downloadFirstUpdate(char *program)
{
    // The first check is pushed ten minutes out, so only the dialog's own request fetches the
    // information.
    Intervals::setOverride(Intervals::updatesFirstCheck, 600000);
    ScriptedPrompts scripted;
    UpdatesDialog dialog;
    dialog.show();
    auto *text = child<QTextBrowser>(&dialog, "tbChangelog");
    QTimer poll;
    // Every 20 ms: any prompt ends the start-up with code 1 and prints its texts; once the dialog
    // is enabled with a change log shown, polling stops and the download begins.
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (!scripted.shown.isEmpty()) {
            qWarning() << scripted.shownTexts();
            QCoreApplication::exit(1);
        } else if (dialog.isEnabled() && !text->toPlainText().isEmpty()) {
            poll.stop();
            dialog.downloadAndUpdate();
        }
    });
    poll.start(20);
    // After twenty seconds the start-up ends with code 2, which the parent's exit-code compare
    // then rejects.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
    // The flag is left out of the arguments the start-up sees; argv ends with a null pointer as a
    // C argument list does.
    int argc = 1;
    char *argv[] = {program, nullptr};
    return TessaroRoot::start(argc, argv);
}

// Its own main in place of QTEST_MAIN, so one binary is both the test and the program it starts;
// the QApplication is made once, before either branch.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--download-first-update") == 0)
        return downloadFirstUpdate(argv[0]);
    TestUpdatesDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_updatesdialogs.moc"
