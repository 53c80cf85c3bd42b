#ifndef UPDATESIGNATURE_H
#define UPDATESIGNATURE_H

// Ed25519 (RFC 8032) signatures of the update information, the way trusted desktop updaters sign their update
// lists (Sparkle and WinSparkle "EdDSA" signatures: raw 32-byte keys, 64-byte signatures, base64 in text).
// The signature covers the SHA-512 digest of the signed bytes (as minisign's signatures of files do), so a
// file of any size can be signed. This class is the program's only use of a cryptographic library
// (libgcrypt); nothing here is hand-written cryptography.
//
// Key formats, as the publisher's tool writes them:
//   public key   32 bytes, the encoded curve point;
//   private key  64 bytes, the 32-byte secret seed followed by the public key (the NaCl/libsodium layout).
// Public keys are trusted input (built in, or the publisher's own file): libgcrypt 1.10 aborts the process on
// a few degenerate points, such as all zero bytes.

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

class UpdateSignature
{
public:
    static constexpr int publicKeySize = 32;
    static constexpr int privateKeySize = 64;
    static constexpr int signatureSize = 64;

    // A new key pair from the library's strong random source; false (with a reason) when the library fails.
    static bool generateKeyPair(QByteArray *privateKey, QByteArray *publicKey, QString *error = nullptr);
    // The signature of message, or an empty array (with a reason) for a malformed key or a library failure.
    static QByteArray sign(const QByteArray &message, const QByteArray &privateKey, QString *error = nullptr);
    // True only when signature is a valid signature of message by publicKey.
    static bool verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

    // Which of the keys (base64 texts) made the signature (base64 text) of message: its index, or -1 when
    // none did or the signature text is malformed.
    static int signingKey(const QByteArray &message, const QByteArray &signatureText, const QByteArrayList &keyTexts);

    // Base64 text as the key and signature files hold it: surrounding white space is ignored, anything else
    // that is not base64 or that decodes to another length than expected gives an empty array.
    static QByteArray decodeBase64(const QByteArray &text, int expectedSize);
};

#endif // UPDATESIGNATURE_H
