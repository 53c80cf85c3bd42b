// tessaro-update-sign: the publisher's tool for signed update information.
//
//   tessaro-update-sign generate-key KEY_FILE
//       makes a new key pair: the private key in KEY_FILE (readable by its owner only), the public key in
//       KEY_FILE.pub. Existing files are never overwritten.
//   tessaro-update-sign sign KEY_FILE INFO_FILE
//       writes the signature of INFO_FILE to INFO_FILE.sig, to be published beside it.
//   tessaro-update-sign verify INFO_FILE [--key PUBLIC_KEY_FILE] [--signature SIGNATURE_FILE]
//       checks the signature (by default INFO_FILE.sig) with the given public key or, without --key, with the
//       keys built into the configurator. Exit code 0 when it is valid, 1 when not, 2 for a usage or file error.
//
// Key and signature files hold one line of base64 (see updatesmanager/updatesignature.h for the layouts).

#include "updatesmanager/updatekeys.h"
#include "updatesmanager/updatesignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

enum ExitCode { Ok = 0, Invalid = 1, Usage = 2 };

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage()
{
    err() << "usage: tessaro-update-sign generate-key KEY_FILE\n"
             "       tessaro-update-sign sign KEY_FILE INFO_FILE\n"
             "       tessaro-update-sign verify INFO_FILE [--key PUBLIC_KEY_FILE] [--signature SIGNATURE_FILE]\n";
    return Usage;
}

bool readFile(const QString &name, QByteArray *content)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << name << ": " << file.errorString() << "\n";
        return false;
    }
    *content = file.readAll();
    return true;
}

// A new file only, so that no key or signature is lost by a slip of the command line.
bool writeNewFile(const QString &name, const QByteArray &content, bool ownerOnly)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        err() << name << ": " << file.errorString() << "\n";
        return false;
    }
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        err() << name << ": " << file.errorString() << "\n";
        file.remove();
        return false;
    }
    if (file.write(content) != content.size() || !file.flush()) {
        err() << name << ": " << file.errorString() << "\n";
        file.remove();
        return false;
    }
    return true;
}

// Replaces an older signature: signing the same file again is the normal way to publish a changed one.
bool writeFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
        !file.flush()) {
        err() << name << ": " << file.errorString() << "\n";
        return false;
    }
    return true;
}

int generateKey(const QString &keyFile)
{
    QByteArray privateKey;
    QByteArray publicKey;
    QString error;
    if (!UpdateSignature::generateKeyPair(&privateKey, &publicKey, &error)) {
        err() << "key generation failed: " << error << "\n";
        return Usage;
    }
    const QString publicFile = keyFile + QStringLiteral(".pub");
    if (QFile::exists(publicFile)) {
        err() << publicFile << ": exists already\n";
        return Usage;
    }
    if (!writeNewFile(keyFile, privateKey.toBase64() + '\n', true))
        return Usage;
    if (!writeNewFile(publicFile, publicKey.toBase64() + '\n', false)) {
        QFile::remove(keyFile);
        return Usage;
    }
    QTextStream(stdout) << publicKey.toBase64() << "\n";
    return Ok;
}

int sign(const QString &keyFile, const QString &infoFile)
{
    QByteArray keyText;
    QByteArray info;
    if (!readFile(keyFile, &keyText) || !readFile(infoFile, &info))
        return Usage;
    const QByteArray privateKey = UpdateSignature::decodeBase64(keyText, UpdateSignature::privateKeySize);
    if (privateKey.isEmpty()) {
        err() << keyFile << ": not a private key of this tool\n";
        return Usage;
    }
    QString error;
    const QByteArray signature = UpdateSignature::sign(info, privateKey, &error);
    if (signature.isEmpty()) {
        err() << "signing failed: " << error << "\n";
        return Usage;
    }
    return writeFile(infoFile + QStringLiteral(".sig"), signature.toBase64() + '\n') ? Ok : Usage;
}

int verify(const QStringList &arguments)
{
    QString infoFile;
    QString keyFile;
    QString signatureFile;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if ((argument == QLatin1String("--key") || argument == QLatin1String("--signature")) &&
            i + 1 < arguments.size())
            (argument == QLatin1String("--key") ? keyFile : signatureFile) = arguments.at(++i);
        else if (infoFile.isEmpty() && !argument.startsWith(QLatin1Char('-')))
            infoFile = argument;
        else
            return usage();
    }
    if (infoFile.isEmpty())
        return usage();
    if (signatureFile.isEmpty())
        signatureFile = infoFile + QStringLiteral(".sig");

    QByteArray info;
    QByteArray signatureText;
    if (!readFile(infoFile, &info) || !readFile(signatureFile, &signatureText))
        return Usage;
    QByteArrayList keys;
    if (keyFile.isEmpty()) {
        keys = UpdateKeys::trusted();
    } else {
        QByteArray keyText;
        if (!readFile(keyFile, &keyText))
            return Usage;
        keys << keyText;
    }
    const int signer = UpdateSignature::signingKey(info, signatureText, keys);
    if (signer >= 0) {
        QTextStream(stdout) << "valid signature by " << keys.at(signer).trimmed() << "\n";
        return Ok;
    }
    QTextStream(stdout) << "NOT a valid signature\n";
    return Invalid;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == QLatin1String("generate-key") && arguments.size() == 1)
        return generateKey(arguments.at(0));
    if (command == QLatin1String("sign") && arguments.size() == 2)
        return sign(arguments.at(0), arguments.at(1));
    if (command == QLatin1String("verify"))
        return verify(arguments);
    return usage();
}
