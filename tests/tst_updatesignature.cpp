/*
 * Checks the Ed25519 update-signature code from both sides. Signatures made outside this code must
 * come out of UpdateSignature::sign and pass verify. Altered messages, signatures and keys must
 * fail verify and make signingKey return -1. Generated key pairs are checked for their sizes and
 * for the public key sitting in the private key's second half, and the trusted key list must hold
 * the test key. A last test runs the publisher's command-line tool as a child process through
 * generate-key, sign and verify, judging it by its exit codes and the files it writes.
 */
#include "tests/support/childprocess.h"
#include "tests/support/updatestestdata.h"
#include "updatesmanager/updatekeys.h"
#include "updatesmanager/updatesignature.h"

#include <QtTest>

namespace {

// Decodes the hex literals below into the raw bytes the signing API takes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// RFC 8032, section 7.1, TEST 1: a secret key and its public key.
const QByteArray rfcSeed = hex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
// The private key that sign takes is these two joined, the 32-byte seed followed by the 32-byte
// public key, 64 bytes in all, as the sign call in signsKnownVectors and the mid(32) checks show.
const QByteArray rfcPublic = hex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");

// Result of one tool run. exitCode stays -1 when the tool times out or does not exit normally, so
// a crash never matches an expected 0, 1 or 2.
struct Tool
{
    int exitCode = -1;
    QByteArray out;
};

// Runs the tool whose path the build gives in a macro and waits up to 30 seconds. Standard output
// is read only after the process has finished. On timeout the untouched result, with -1 and empty
// output, is returned.
Tool runTool(const QStringList &arguments)
{
    ChildProcess process;
    process.start(QStringLiteral(TESSARO_UPDATE_SIGN_TOOL), arguments);
    Tool result;
    if (!process.waitForFinished(30000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    return result;
}

QByteArray readAll(const QString &name)
{
    QFile file(name);
    // An empty array stands for both a missing file and an empty one, so such failures show up
    // later, in a decode or comparison, not here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    // Truncate matters because a document is rewritten in place with new content; success needs
    // every byte written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

class TestUpdateSignature : public QObject
{
    Q_OBJECT
private slots:
    void signsKnownVectors_data();
    void signsKnownVectors();
    void refusesWhatTheKeyDidNotSign_data();
    void refusesWhatTheKeyDidNotSign();
    void generatedKeysSignAndOnlyTheirOwn();
    void testKeyIsTrustedOnlyByTests();
    void publisherToolMakesKeysSignsAndVerifies();
};

void TestUpdateSignature::signsKnownVectors_data()
{
    // Ed25519 signatures of the messages' SHA-512 digests by the secret key of RFC 8032, TEST 1, made with
    // OpenSSL 3 ("openssl dgst -sha512 -binary | openssl pkeyutl -sign -rawin"), so that the signatures owe
    // nothing to the code they check.
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("signature");
    // Each row pairs a message with its 64-byte expected signature, written as two adjacent
    // literals that the compiler joins.
    QTest::newRow("empty") << QByteArray()
                           << hex("05c196543fe1a1b445bd94f767f284042541d821ca060267db80145c24411f9f"
                                  "a8f760044c1e5aa98ff72e29ca2334f72189d2ba78db22a05683daba9cad3d07");
    QTest::newRow("hello") << QByteArray("hello")
                           << hex("7ab21fdfd5edccd463f7e5b328923c1c2105e69b4628ed948a8f7934f5cf1a36"
                                  "07526f7f6b5fd609f4ad92763514de2b9765b43abafb83599754f06538a38b0c");
    // Longer than the 64 KiB a libgcrypt S-expression can hold.
    QTest::newRow("100000 bytes") << QByteArray(100000, 'x')
                                  << hex("b672362b463f5dc032f4517649d9a2e5ed9a281a93ed2ce4a44123e6b9024888"
                                         "f2de939089d77363ddb320a7a53502dbd0d8d8a700fb382dc03746a33dbf120f");
}

void TestUpdateSignature::signsKnownVectors()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, signature);
    QString error;
    // Compared as hex so that a failure prints readable bytes. Passing the error pointer also
    // checks that a successful sign leaves it empty.
    QCOMPARE(UpdateSignature::sign(message, rfcSeed + rfcPublic, &error).toHex(), signature.toHex());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Verification needs only the 32-byte public half to accept the same signature.
    QVERIFY(UpdateSignature::verify(message, signature, rfcPublic));
}

void TestUpdateSignature::refusesWhatTheKeyDidNotSign_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("key");

    const QByteArray message("{\"Q_OS_WIN32\": [{\"file\": \"http://updates.example/setup.exe\"}]}");
    const QByteArray good = UpdateSignature::sign(message, rfcSeed + rfcPublic);
    // The good triple is checked first, so that each row below fails only through its own single
    // change of message, signature or key.
    QVERIFY(UpdateSignature::verify(message, good, rfcPublic));
    QByteArray otherPrivate;
    QByteArray otherPublic;
    QVERIFY(UpdateSignature::generateKeyPair(&otherPrivate, &otherPublic));

    QByteArray changed = message;
    // Turns the first letter of "setup" in the URL into 'S', a one-byte change that keeps the JSON
    // valid.
    changed[changed.indexOf("setup")] = 'S';
    QByteArray flipped = good;
    // Flips the lowest bit of byte 40, which lies in the second 32-byte half of the 64-byte
    // signature.
    flipped[40] = char(flipped[40] ^ 0x01);

    QTest::newRow("message changed") << changed << good << rfcPublic;
    QTest::newRow("signature changed") << message << flipped << rfcPublic;
    QTest::newRow("another key") << message << good << otherPublic;
    QTest::newRow("signed by another key") << message << UpdateSignature::sign(message, otherPrivate) << rfcPublic;
    // 63 and 31 bytes are one short of the signature and public key sizes.
    QTest::newRow("signature cut short") << message << good.left(63) << rfcPublic;
    QTest::newRow("no signature") << message << QByteArray() << rfcPublic;
    QTest::newRow("key cut short") << message << good << rfcPublic.left(31);
    QTest::newRow("no key") << message << good << QByteArray();
    QTest::newRow("key that is no curve point") << message << good << QByteArray(32, '\xff');
}

void TestUpdateSignature::refusesWhatTheKeyDidNotSign()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, key);
    QVERIFY(!UpdateSignature::verify(message, signature, key));
    // signingKey takes base64 text for the signature and each key, and returns the index of the
    // key that made the signature, or -1. Every row here must give -1, just as verify gave false.
    QCOMPARE(UpdateSignature::signingKey(message, signature.toBase64(), {key.toBase64()}), -1);
}

void TestUpdateSignature::generatedKeysSignAndOnlyTheirOwn()
{
    QByteArray privateA, publicA, privateB, publicB;
    QVERIFY(UpdateSignature::generateKeyPair(&privateA, &publicA));
    QVERIFY(UpdateSignature::generateKeyPair(&privateB, &publicB));
    // Both sizes are the class's own constants: privateKeySize for seed plus public half,
    // publicKeySize for the 32-byte public key.
    QCOMPARE(privateA.size(), UpdateSignature::privateKeySize);
    QCOMPARE(publicA.size(), UpdateSignature::publicKeySize);
    QVERIFY(publicA != publicB);
    // Same layout as rfcSeed + rfcPublic: the public key is the private key's second half.
    QCOMPARE(privateA.mid(32), publicA);

    const QByteArray message = UpdatesTestData::document({UpdatesTestData::entry("1.0.21")});
    const QByteArray signature = UpdateSignature::sign(message, privateA);
    QCOMPARE(signature.size(), UpdateSignature::signatureSize);
    // The signing key is found among several, in any place; base64 text with a line end is how files hold it.
    QCOMPARE(
        UpdateSignature::signingKey(message, signature.toBase64() + "\n", {publicB.toBase64(), publicA.toBase64()}), 1);
    QCOMPARE(UpdateSignature::signingKey(message, signature.toBase64(), {publicB.toBase64()}), -1);
    // Text that is not base64 is refused, not decoded into partial bytes.
    QCOMPARE(UpdateSignature::signingKey(message, "not base64!", {publicA.toBase64()}), -1);

    // A private key whose public half belongs to another seed makes no signature at all.
    QString error;
    QVERIFY(UpdateSignature::sign(message, privateA.left(32) + publicB, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    // A 63-byte private key is refused as well. error still holds the text of the previous call,
    // so only the empty result is checked.
    QVERIFY(UpdateSignature::sign(message, privateA.left(63), &error).isEmpty());

    // decodeBase64 accepts surrounding spaces and a CRLF, then demands exactly the asked size. The
    // same 32 bytes asked as 64 give an empty result, and leading '@' characters make the text
    // invalid.
    QCOMPARE(UpdateSignature::decodeBase64(" " + publicA.toBase64() + "\r\n", 32), publicA);
    QVERIFY(UpdateSignature::decodeBase64(publicA.toBase64(), 64).isEmpty());
    QVERIFY(UpdateSignature::decodeBase64("@@" + publicA.toBase64(), 32).isEmpty());
}

void TestUpdateSignature::testKeyIsTrustedOnlyByTests()
{
    // This test program trusts the test key beside the publisher's; the publisher's tool (built like the
    // configurator) does not, which the tool's test below shows from the outside.
    const QByteArray testKey = readAll(QStringLiteral(TESSARO_SOURCE_DIR "/tests/data/update-test-key.pub")).trimmed();
    QVERIFY(UpdateKeys::trusted().contains(testKey));
    // At least two entries: the test key and the publisher's.
    QVERIFY(UpdateKeys::trusted().size() >= 2);
    for (const QByteArray &key : UpdateKeys::trusted())
        QVERIFY2(!UpdateSignature::decodeBase64(key, UpdateSignature::publicKeySize).isEmpty(), key.constData());
    const QByteArray privateKey = UpdatesTestData::testPrivateKey();
    // The private key that UpdatesTestData signs with must be the partner of the .pub file's key.
    QCOMPARE(privateKey.mid(32).toBase64(), testKey);
}

void TestUpdateSignature::publisherToolMakesKeysSignsAndVerifies()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // generate-key writes its public key beside the private one as key + ".pub", and sign writes
    // info + ".sig". All of them live in the temporary directory, which goes away with the test.
    const QString key = dir.filePath("publisher.key");
    const QString info = dir.filePath("tessaro-update-info.json");
    const QByteArray document = UpdatesTestData::document({UpdatesTestData::entry("1.0.21")});
    QVERIFY(writeFile(info, document));

    const Tool generated = runTool({"generate-key", key});
    QCOMPARE(generated.exitCode, 0);
    // The private key is for its owner's eyes only.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Of the group, other and owner-read bits, only owner-read may be set. Owner write and execute
    // are not looked at.
    QCOMPARE(QFileInfo(key).permissions() & (others | QFileDevice::ReadOwner), QFileDevice::ReadOwner);
    const QByteArray privateKey = UpdateSignature::decodeBase64(readAll(key), UpdateSignature::privateKeySize);
    const QByteArray publicKey = UpdateSignature::decodeBase64(readAll(key + ".pub"), UpdateSignature::publicKeySize);
    QVERIFY(!privateKey.isEmpty());
    QCOMPARE(privateKey.mid(32), publicKey);
    // The tool also prints the new public key in base64 on standard output.
    QCOMPARE(generated.out.trimmed(), publicKey.toBase64());
    // An existing key is never overwritten.
    QCOMPARE(runTool({"generate-key", key}).exitCode, 2);
    QCOMPARE(UpdateSignature::decodeBase64(readAll(key), UpdateSignature::privateKeySize), privateKey);

    // Exit code 0 means success. The signature must check out with this code's own verify, not
    // only with the tool's.
    QCOMPARE(runTool({"sign", key, info}).exitCode, 0);
    const QByteArray signature = UpdateSignature::decodeBase64(readAll(info + ".sig"), UpdateSignature::signatureSize);
    QVERIFY(UpdateSignature::verify(document, signature, publicKey));

    // --key makes the tool trust the named public key file instead of its built-in ones.
    QCOMPARE(runTool({"verify", info, "--key", key + ".pub"}).exitCode, 0);
    // The tool trusts the configurator's own keys only, not the one just made (nor the test key).
    QCOMPARE(runTool({"verify", info}).exitCode, 1);
    // signatureFile signs with the test key. The tool refuses that signature until the test key's
    // .pub is named with --key.
    QVERIFY(writeFile(info + ".test.sig", UpdatesTestData::signatureFile(document)));
    QCOMPARE(runTool({"verify", info, "--signature", info + ".test.sig"}).exitCode, 1);
    QCOMPARE(runTool({"verify", info, "--key", QStringLiteral(TESSARO_SOURCE_DIR "/tests/data/update-test-key.pub"),
                      "--signature", info + ".test.sig"})
                 .exitCode,
             0);

    // Changing one byte of the document after signing makes the existing .sig fail, exit code 1.
    // Code 2 is seen for a missing document, a public key given where sign needs the private one,
    // and an unknown command.
    QByteArray changed = document;
    changed.replace("setup.bin", "setup.bim");
    QVERIFY(writeFile(info, changed));
    QCOMPARE(runTool({"verify", info, "--key", key + ".pub"}).exitCode, 1);
    QCOMPARE(runTool({"verify", dir.filePath("missing.json"), "--key", key + ".pub"}).exitCode, 2);
    QCOMPARE(runTool({"sign", key + ".pub", info}).exitCode, 2);
    QCOMPARE(runTool({"frobnicate"}).exitCode, 2);
}

QTEST_GUILESS_MAIN(TestUpdateSignature)
#include "tst_updatesignature.moc"
