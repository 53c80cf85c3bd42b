// Sending requisite groups against the register simulator: every record in the register, the first
// refusal ending the group, stalled groups given up after three repeats, values the register cannot hold
// refused before anything is sent.
#include "simulator/simbcd.h"
#include "src/core/intervals.h"
#include "src/protocol/frfieldcodec.h"
#include "src/protocol/frrequisitesender.h"
#include "tests/support/simlinkfixture.h"

#include <QTest>

namespace {

struct Finished
{
    int count = 0;
    int group = 0;
    QList<quint16> missing;
    FrRequisiteRefusals refused;
    QList<int> rounds;
};

void watch(FrRequisiteSender &sender, Finished &out)
{
    QObject::connect(&sender, &FrRequisiteSender::finished,
                     [&out](int group, QList<quint16> missing, FrRequisiteRefusals refused) {
                         ++out.count;
                         out.group = group;
                         out.missing = missing;
                         out.refused = refused;
                     });
    QObject::connect(&sender, &FrRequisiteSender::repeating, [&out](int round) { out.rounds << round; });
}

FrRequisite text(quint16 tag, const QString &value)
{
    return FrRequisite(tag, FrFieldCodec::cp866(value, FrRequisite::maxValueBytes).data());
}

// A receipt group as the cash page builds it: a byte, texts and a composite of two texts.
QList<FrRequisite> receiptGroup()
{
    return {FrRequisite(1055, QByteArray(1, char(1))), text(1008, QStringLiteral("buyer@example.com")),
            FrRequisite::composite(1084, {text(1085, QStringLiteral("Стол")), text(1086, QStringLiteral("7"))}),
            text(1192, QStringLiteral("Доп. реквизит"))};
}

const int quietMs = 200;

} // namespace

Q_DECLARE_METATYPE(QList<FrRequisite>)

class TestFrRequisiteSender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Intervals::setScale(0.1); // poll 300 ms, resend 200 ms
        Intervals::setOverride(Intervals::requisiteQuiet, quietMs);
    }

    void groupArrives_data();
    void groupArrives();
    void firstRefusalEndsTheGroup_data();
    void firstRefusalEndsTheGroup();
    void stalledGroupIsGivenUpAfterThreeRepeats();
    void oversizedValuesAreRefusedBeforeSending_data();
    void oversizedValuesAreRefusedBeforeSending();
};

void TestFrRequisiteSender::groupArrives_data()
{
    QTest::addColumn<bool>("inReceipt"); // an open receipt in registration mode, else the FN access mode
    QTest::newRow("for the registration") << false;
    QTest::newRow("into an open receipt") << true;
}

void TestFrRequisiteSender::groupArrives()
{
    QFETCH(bool, inReceipt);
    SimState state = SimState::defaults();
    state.mode = inReceipt ? 1 : 6;
    state.receipt.open = inReceipt;
    state.receipt.kind = 1;
    SimLinkFixture sim(state);
    QVERIFY(sim.ready());
    FrRequisiteSender sender(sim.controller(), Intervals::requisiteQuiet);
    Finished out;
    watch(sender, out);
    QVERIFY(sender.send(23, receiptGroup()));
    QCOMPARE(sender.group(), 23);
    QVERIFY(QTest::qWaitFor([&] { return out.count > 0; }, 10000));

    QCOMPARE(out.count, 1);
    QCOMPARE(out.group, 23);
    QVERIFY(out.missing.isEmpty());
    QVERIFY(out.refused.isEmpty());
    QVERIFY(out.rounds.isEmpty());
    QCOMPARE(sim.commands(), QList<quint8>({0xE8, 0xE8, 0xE8, 0xE8}));
    QMap<quint16, QByteArray> stored;
    if (inReceipt) {
        for (const SimTlv &tlv : sim.reg().state().receipt.requisites)
            stored.insert(tlv.first, tlv.second);
    } else {
        stored = sim.reg().state().pendingRequisites;
    }
    QCOMPARE(stored.keys(), QList<quint16>({1008, 1055, 1084, 1192}));
    QCOMPARE(stored.value(1055), QByteArray(1, char(1)));
    QCOMPARE(FrFieldCodec::fromCp866(stored.value(1192)), QStringLiteral("Доп. реквизит"));
    // The composite carries its parts as nested records: tag, length, value each.
    QCOMPARE(stored.value(1084).toHex(' '), QByteArray("3d 04 04 00 91 e2 ae ab 3e 04 01 00 37"));
}

void TestFrRequisiteSender::firstRefusalEndsTheGroup_data()
{
    QTest::addColumn<bool>("asResults"); // the refusal comes inside a finished task's answer
    QTest::newRow("refused task") << false;
    QTest::newRow("refusal in the answer") << true;
}

void TestFrRequisiteSender::firstRefusalEndsTheGroup()
{
    QFETCH(bool, asResults);
    SimState state = SimState::defaults();
    state.mode = 6;
    SimConfig config;
    config.buffer.errorsAsResults = asResults;
    config.refusals << SimRefusal{SimCommandRule::forTag(0xE8, 1008), 0xE7};
    SimLinkFixture sim(state, config);
    QVERIFY(sim.ready());
    FrRequisiteSender sender(sim.controller(), Intervals::requisiteQuiet);
    Finished out;
    watch(sender, out);
    QVERIFY(sender.send(22, receiptGroup()));
    QVERIFY(QTest::qWaitFor([&] { return out.count > 0; }, 10000));
    QTest::qWait(quietMs * 2);

    QCOMPARE(out.count, 1);
    QCOMPARE(out.refused.keys(), QList<quint16>{1008});
    QCOMPARE(out.refused.value(1008).describe(), QStringLiteral("Некорректное значение параметров команды ФН (0xe7)"));
    // The rest of the group never reached the register: taken out of the queue, named as missing.
    QCOMPARE(out.missing, QList<quint16>({1084, 1192}));
    QCOMPARE(sim.reg().state().pendingRequisites.keys(), QList<quint16>{1055});
    QCOMPARE(sim.commands(), QList<quint8>({0xE8, 0xE8}));
    QVERIFY(out.rounds.isEmpty());
    QVERIFY(!sender.isRunning());
}

void TestFrRequisiteSender::stalledGroupIsGivenUpAfterThreeRepeats()
{
    SimState state = SimState::defaults();
    state.mode = 6;
    SimConfig stall;
    stall.buffer.stalls << SimCommandRule::forTag(0xE8, 1008);
    SimLinkFixture sim(state, stall);
    QVERIFY(sim.ready());
    FrRequisiteSender sender(sim.controller(), Intervals::requisiteQuiet);
    Finished out;
    watch(sender, out);
    QVERIFY(sender.send(22, receiptGroup()));
    QVERIFY(QTest::qWaitFor([&] { return out.count > 0; }, 15000));
    QCOMPARE(out.rounds, QList<int>({1, 2, 3}));
    QCOMPARE(out.missing, QList<quint16>({1008, 1084, 1192}));
    QVERIFY(out.refused.isEmpty());
    // 1008 is on the register for good; the two behind it were held back and are withdrawn.
    QCOMPARE(sim.commands(), QList<quint8>({0xE8, 0xE8}));
    QCOMPARE(sim.reg().state().pendingRequisites.keys(), QList<quint16>{1055});
}

void TestFrRequisiteSender::oversizedValuesAreRefusedBeforeSending_data()
{
    QTest::addColumn<QList<FrRequisite>>("group");
    const FrRequisite longest(1009, QByteArray(255, 'a'));
    QTest::newRow("one value over 255 bytes") << QList<FrRequisite>{longest, FrRequisite(1187, QByteArray(256, 'b'))};
    QTest::newRow("a part of a composite over 255 bytes")
        << QList<FrRequisite>{FrRequisite::composite(1084, {FrRequisite(1085, QByteArray(256, 'n'))})};
    // Each part fits, but with their headers the composite does not.
    QTest::newRow("a composite over 255 bytes") << QList<FrRequisite>{FrRequisite::composite(
        1084, {FrRequisite(1085, QByteArray(200, 'n')), FrRequisite(1086, QByteArray(50, 'v'))})};
    QTest::newRow("no requisites") << QList<FrRequisite>();
    // Each tag's own length in the fiscal data format, and no empty record.
    QTest::newRow("buyer contact over 64 bytes")
        << QList<FrRequisite>{FrRequisite(1055, QByteArray(1, char(1))), FrRequisite(1008, QByteArray(65, 'a'))};
    QTest::newRow("empty supplier INN") << QList<FrRequisite>{FrRequisite(1226, QByteArray())};
    QTest::newRow("phone over 19 bytes in a composite")
        << QList<FrRequisite>{FrRequisite::composite(1224, {FrRequisite(1171, QByteArray(20, '7'))})};
}

void TestFrRequisiteSender::oversizedValuesAreRefusedBeforeSending()
{
    QFETCH(QList<FrRequisite>, group);
    SimLinkFixture sim;
    QVERIFY(sim.ready());
    FrRequisiteSender sender(sim.controller(), Intervals::requisiteQuiet);
    Finished out;
    watch(sender, out);
    QVERIFY(!sender.send(24, group));
    QVERIFY(!sender.error().isEmpty());
    QVERIFY(!sender.isRunning());
    QTest::qWait(quietMs);
    QCOMPARE(out.count, 0);
    QVERIFY(sim.commands().isEmpty());
}

QTEST_GUILESS_MAIN(TestFrRequisiteSender)
#include "tst_frrequisitesender.moc"
