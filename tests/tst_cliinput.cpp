// The client's input files: a key given twice anywhere in a JSON object is found (QJsonDocument keeps the last
// one silently), and a file is refused by its size before it is read whole.
#include "cli/cliinput.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

class TestCliInput : public QObject
{
    Q_OBJECT

private slots:
    void duplicateKey_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("duplicate");
        // An empty QString means no duplicate is expected; "kind" appears at the top and in each
        // array element, yet the row expects none, so keys are compared only within one object.
        QTest::newRow("none") << QByteArray("{\"kind\": 1, \"items\": [{\"kind\": 2}, {\"kind\": 3}]}") << QString();
        QTest::newRow("top level") << QByteArray("{\"kind\":1,\"kind\":2}") << "kind";
        // The path joins object keys with dots, and the empty object {} between the two "b" keys
        // must not end the outer object's key set.
        QTest::newRow("nested object") << QByteArray("{\"a\": {\"b\": 1, \"c\": {}, \"b\": 2}}") << "a.b";
        // Array elements are named by a zero-based index in brackets: the second element gives
        // items[1].
        QTest::newRow("object in an array")
            << QByteArray("{\"items\": [{\"name\": \"x\"}, {\"name\": \"y\", \"price\": 1, \"name\": \"z\"}]}")
            << "items[1].name";
        QTest::newRow("same key after escapes") << QByteArray("{\"kind\": 1, \"k\\u0069nd\": 2}") << "kind";
        // Braces, brackets, commas and escaped quotes inside string values must not be read as
        // structure, or the second "a" would be missed.
        QTest::newRow("escaped quote and braces in values")
            << QByteArray("{\"a\": \"}\\\",{\\\"a\\\":\", \"b\": [\"]\", \"{\"], \"a\": null}") << "a";
        // Key comparison is exact: a trailing space or a different case makes a different key.
        QTest::newRow("keys that only look alike") << QByteArray("{\"a\": 1, \"a \": 2, \"A\": 3}") << QString();
        QTest::newRow("whitespace everywhere")
            << QByteArray("{ \"x\" :\n[ 1 , { \"y\" : true ,\t\"y\" : false } ] }") << "x[1].y";
    }
    void duplicateKey()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, duplicate);
        // Each row must first parse as valid JSON, so a failure here means bad test data, not a
        // missed duplicate; QJsonDocument accepts repeated keys without complaint.
        QVERIFY2(!QJsonDocument::fromJson(json).isNull(), json.constData());
        QCOMPARE(CliInput::duplicateKey(json), duplicate);
    }

    // What a file is refused for, and that a good one is read.
    void readJsonObject_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("reason");
        QTest::newRow("object") << QByteArray("{\"port\": 7001}") << true << QString();
        // Each reason only has to appear somewhere inside the error text.
        QTest::newRow("array") << QByteArray("[1, 2]") << false << QStringLiteral("массив");
        QTest::newRow("not JSON") << QByteArray("{port: 1") << false << QStringLiteral("не JSON");
        QTest::newRow("key twice") << QByteArray("{\"port\": 1, \"port\": 2}") << false << QStringLiteral("\"port\"");
        // The wrapper {"a": " is 7 bytes and "} is 2, so maxFileBytes - 8 x's make a file of
        // maxFileBytes + 1 bytes, which is refused by size.
        QTest::newRow("one byte over the limit")
            << QByteArray("{\"a\": \"" + QByteArray(int(CliInput::maxFileBytes) - 8, 'x') + "\"}") << false
            << QStringLiteral("1024 КиБ");
        // With maxFileBytes - 9 x's the file is exactly maxFileBytes bytes and is still read.
        QTest::newRow("at the limit") << QByteArray("{\"a\": \"" + QByteArray(int(CliInput::maxFileBytes) - 9, 'x') +
                                                    "\"}")
                                      << true << QString();
    }
    void readJsonObject()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, accepted);
        QFETCH(QString, reason);
        // The temporary directory is removed when the test function returns, so every row writes a
        // fresh file.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("input.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QJsonObject object;
        QString error;
        // The return value says whether the file was accepted; the object and the error text come
        // back through the pointers.
        QCOMPARE(CliInput::readJsonObject(path, &object, &error), accepted);
        if (accepted)
            QVERIFY(!object.isEmpty());
        else
            QVERIFY2(error.contains(reason) && error.contains(path), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestCliInput)
#include "tst_cliinput.moc"
