/*
 * Tests TessaroSettings, UpdatesSettings and FrPortSettings against the store they share. The
 * cases cover the defaults of an empty store, the sample products, values kept as compact JSON
 * strings, broken JSON, the numbered reference history and writes from several threads at once.
 * init() clears the raw store before every case, and rawStore() opens the same store directly so a
 * test can plant or inspect the text behind the settings classes.
 */
#include "src/core/frportsettings.h"
#include "src/core/tessarosettings.h"
#include "src/core/updatessettings.h"

#include <QLocale>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace {

QSettings *rawStore()
{
    // The caller owns the returned object; every use wraps it in unique_ptr.
    return new QSettings(AbstractSettingsClass::storeFormat(), QSettings::UserScope, QStringLiteral("Norvanta"),
                         QStringLiteral("Tessaro"));
}

// Creates all threads before starting any, and passes each its index. It then waits up to 60 s for
// each thread, and a timeout is recorded as a test failure.
void runInThreads(int count, const std::function<void(int)> &work)
{
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back(QThread::create(work, i));
    for (auto &thread : threads)
        thread->start();
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
}

} // namespace

class TstTessaroSettings : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each case starts from an empty store.
    void init()
    {
        std::unique_ptr<QSettings> raw(rawStore());
        raw->clear();
    }

    void freshStoreDefaults()
    {
        TessaroSettings settings;
        QCOMPARE(settings.locale(), QLocale::system().name());
        QCOMPARE(settings.positionAgentKind(), 0);
        QCOMPARE(settings.positionAgentData(), QVariantMap());
        QCOMPARE(settings.positionProviderData(), QVariantMap());
        QCOMPARE(settings.rekvHistory(1197), QString());

        UpdatesSettings updates;
        QCOMPARE(updates.filename(), QString());
        QCOMPARE(updates.checksumm(), QString());
    }

    void emptyDirectoryReadsSampleProducts()
    {
        TessaroSettings settings;
        const QVariantList samples = settings.productItems();
        // Six samples, each with a name, a unit and a positive price.
        QCOMPARE(samples.size(), 6);
        for (const QVariant &item : samples) {
            const QVariantMap product = item.toMap();
            QVERIFY(!product.value(QStringLiteral("name")).toString().isEmpty());
            const double price = product.value(QStringLiteral("price")).toDouble();
            QVERIFY(price > 0);
            // Rounding to cents must leave the price unchanged, so no price has more than two
            // decimals.
            QCOMPARE(qRound64(price * 100) / 100.0, price);
            QCOMPARE(product.value(QStringLiteral("edinica")).toString(), QStringLiteral("шт."));
        }

        // Saving an empty list gives the samples back, and the samples are never written to the store.
        settings.setProductItems({});
        // A fresh object still reads the samples after an empty list was saved.
        QCOMPARE(TessaroSettings().productItems(), samples);
        std::unique_ptr<QSettings> raw(rawStore());
        QCOMPARE(raw->value(QStringLiteral("TESSARO/tessaroProductItems")).toString(), QStringLiteral("[]"));
    }

    void jsonKeysRoundTrip()
    {
        const QVariantList products{
            QVariantMap{{"name", QStringLiteral("Кабель USB")}, {"price", 150.5}, {"edinica", QStringLiteral("м")}}};
        const QVariantMap agent{{"payAgentPhone", "+79001234567"},
                                {"payOperatorName", QStringLiteral("ООО «Ромашка»")}};
        const QVariantMap provider{{"name", QStringLiteral("Поставщик")},
                                   {"providerId", 42},
                                   {"payDetails", QVariantMap{{"account", "40817810"}}}};
        {
            // Values are set on one object and read by a fresh one, so the checks see what the
            // store returned, including the map nested in provider.
            TessaroSettings settings;
            settings.setProductItems(products);
            settings.setPositionAgentData(agent);
            settings.setPositionProviderData(provider);
            settings.setPositionAgentKind(0x24);
        }
        TessaroSettings settings;
        QCOMPARE(settings.productItems(), products);
        QCOMPARE(settings.positionAgentData(), agent);
        QCOMPARE(settings.positionProviderData(), provider);
        QCOMPARE(settings.positionAgentKind(), 0x24);

        // Stored as one compact UTF-8 JSON string.
        std::unique_ptr<QSettings> raw(rawStore());
        const QString text = raw->value(QStringLiteral("TESSARO/positionAgentData")).toString();
        QVERIFY(text.contains(QStringLiteral("\"payOperatorName\":\"ООО «Ромашка»\"")));
        QVERIFY(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1String(": ")));
    }

    void unparsableJsonReadsEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("truncated") << QStringLiteral("{\"name\":");
        QTest::newRow("not json") << QStringLiteral("hello");
        QTest::newRow("wrong shape") << QStringLiteral("[1,2,3]");
    }

    // Truncated text, non-JSON and JSON of the wrong shape all read as empty, and product items
    // fall back to the samples.
    void unparsableJsonReadsEmpty()
    {
        QFETCH(QString, text);
        {
            std::unique_ptr<QSettings> raw(rawStore());
            for (const char *key : {"positionAgentData", "positionProviderData", "rekvHistory"})
                raw->setValue(QStringLiteral("TESSARO/") + QLatin1String(key), text);
            raw->setValue(QStringLiteral("TESSARO/tessaroProductItems"), text);
        }
        TessaroSettings settings;
        QCOMPARE(settings.positionAgentData(), QVariantMap());
        QCOMPARE(settings.positionProviderData(), QVariantMap());
        QCOMPARE(settings.rekvHistory(1), QString());
        QCOMPARE(settings.productItems(), TessaroSettings::sampleProductItems());
    }

    // Stored keys are reference numbers as text, and a key with leading zeros still matches its
    // number.
    void rekvHistoryByNumber()
    {
        {
            std::unique_ptr<QSettings> raw(rawStore());
            raw->setValue(QStringLiteral("TESSARO/rekvHistory"),
                          QStringLiteral("{\"0012\":\"old\",\"1008\":\"a@b.ru\"}"));
        }
        TessaroSettings settings;
        QCOMPARE(settings.rekvHistory(12), QStringLiteral("old"));
        QCOMPARE(settings.rekvHistory(1008), QStringLiteral("a@b.ru"));
        QCOMPARE(settings.rekvHistory(1009), QString());

        // Replacing a value drops the old spelling of the key, so the new value is the one read back.
        settings.setRekvHistory(12, QStringLiteral("new"));
        settings.setRekvHistory(1197, QStringLiteral("кг"));
        QCOMPARE(TessaroSettings().rekvHistory(12), QStringLiteral("new"));
        QCOMPARE(TessaroSettings().rekvHistory(1197), QStringLiteral("кг"));
        QCOMPARE(TessaroSettings().rekvHistory(1008), QStringLiteral("a@b.ru"));
        std::unique_ptr<QSettings> raw(rawStore());
        // After the writes the keys are in plain spelling and sorted as text, so 12 comes after
        // 1197.
        QCOMPARE(raw->value(QStringLiteral("TESSARO/rekvHistory")).toString(),
                 QStringLiteral("{\"1008\":\"a@b.ru\",\"1197\":\"кг\",\"12\":\"new\"}"));
    }

    // Four threads each run 25 rounds with fresh settings objects. Each round writes a key no
    // other round writes and reads other values in between. Afterwards each of the 100 history
    // entries and each of the 100 port values must hold what was written.
    void concurrentThreadsLoseNoWrite()
    {
        constexpr int threads = 4;
        constexpr int rounds = 25;
        runInThreads(threads, [](int t) {
            for (int i = 0; i < rounds; ++i) {
                TessaroSettings settings;
                settings.setRekvHistory(t * 1000 + i, QStringLiteral("v%1-%2").arg(t).arg(i));
                FrPortSettings port;
                port.setValue(QStringLiteral("CONCURRENCY"), QStringLiteral("k%1_%2").arg(t).arg(i), i);
                // These reads are mixed with the writes to load the store from several threads at
                // once.
                port.tcpPort();
                TessaroSettings().rekvHistory(i);
            }
        });

        TessaroSettings settings;
        FrPortSettings port;
        for (int t = 0; t < threads; ++t) {
            for (int i = 0; i < rounds; ++i) {
                // Key t * 1000 + i is distinct for every thread and round, so a lost write shows
                // up as a missing value.
                QCOMPARE(settings.rekvHistory(t * 1000 + i), QStringLiteral("v%1-%2").arg(t).arg(i));
                QCOMPARE(port.value(QStringLiteral("CONCURRENCY"), QStringLiteral("k%1_%2").arg(t).arg(i)).toInt(), i);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstTessaroSettings)
#include "tst_tessarosettings.moc"
