#ifndef UPDATESTESTDATA_H
#define UPDATESTESTDATA_H

// Building blocks for update tests: compressed bodies, update information documents and their signatures.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace UpdatesTestData {

enum class Wrapper { Gzip, Zlib };

QByteArray compress(const QByteArray &data, Wrapper wrapper = Wrapper::Gzip);
// A gzip stream of `size` zero bytes, built without holding the input in memory.
QByteArray gzipOfZeros(qint64 size);

// One update entry with every key valid, "sha256" included; callers remove or replace keys to break it.
QJsonObject entry(const QString &version, const QString &resourceType = QStringLiteral("full"),
                  const QString &minimumVersion = QStringLiteral("any"),
                  const QString &file = QStringLiteral("http://localhost/tessaro/updates/setup.bin"),
                  const QByteArray &content = QByteArrayLiteral("installer"));
// The document the server publishes: the entries under the given operating-system key.
QByteArray document(const QList<QJsonObject> &entries, const QString &osKey = QString());

QByteArray sha1Hex(const QByteArray &content);
QByteArray sha256Hex(const QByteArray &content);

// The private half of the test update key (tests/data/update-test-key), which the test programs trust.
QByteArray testPrivateKey();
// The signature file's content for a document: base64 of its Ed25519 signature, by the test key by default.
QByteArray signatureFile(const QByteArray &document, const QByteArray &privateKey = testPrivateKey());

// An installer of 470122 bytes: a shell script that writes a file "installed" into its working directory and
// exits, followed by filler lines it never reads. Large enough that its checksum spans many reads of a file.
QByteArray installerScript();
// The SHA-1 of installerScript(), computed once with sha1sum over the file it gives, so that it owes nothing to
// the hashing code it checks.
inline constexpr char installerScriptSha1[] = "223574afc8dee36bb398a164b3a46ee327e582de";
// Its SHA-256, computed the same way with sha256sum.
inline constexpr char installerScriptSha256[] = "775336332dcaf1bf972a14c110f7942fde1afaa05121d91d321282989a8c1dd8";

} // namespace UpdatesTestData

#endif // UPDATESTESTDATA_H
