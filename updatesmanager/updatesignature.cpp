#include "updatesignature.h"

#include <gcrypt.h>

#include <mutex>

namespace {

constexpr int seedSize = 32;
constexpr int halfSignature = UpdateSignature::signatureSize / 2;

// libgcrypt must be initialised once per process before use. Another library of the process (the keyring's
// libsecret) may have done so already; then its settings stay. Secure memory is not used: the program only
// verifies, and the publisher's tool writes the private key to a file anyway.
void initialise()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P))
            return;
        gcry_check_version(nullptr);
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    });
}

// Owns one S-expression.
class Sexp
{
public:
    Sexp() = default;
    ~Sexp() { gcry_sexp_release(m_sexp); }
    Sexp(const Sexp &) = delete;
    Sexp &operator=(const Sexp &) = delete;

    gcry_sexp_t *out() { return &m_sexp; }
    gcry_sexp_t get() const { return m_sexp; }

    // The data of the first sub-list named token, e.g. the bytes of "(q ...)".
    QByteArray token(const char *name) const
    {
        gcry_sexp_t found = m_sexp ? gcry_sexp_find_token(m_sexp, name, 0) : nullptr;
        if (!found)
            return QByteArray();
        size_t size = 0;
        const char *data = gcry_sexp_nth_data(found, 1, &size);
        const QByteArray bytes = data ? QByteArray(data, int(size)) : QByteArray();
        gcry_sexp_release(found);
        return bytes;
    }

private:
    gcry_sexp_t m_sexp = nullptr;
};

QString errorText(gcry_error_t error)
{
    return QStringLiteral("%1: %2").arg(QString::fromUtf8(gcry_strsource(error)),
                                        QString::fromUtf8(gcry_strerror(error)));
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The library may give a point in its prefixed form (0x40 followed by the 32 bytes).
QByteArray plainPoint(const QByteArray &q)
{
    if (q.size() == UpdateSignature::publicKeySize + 1 && q.at(0) == 0x40)
        return q.mid(1);
    return q;
}

// What the Ed25519 signature covers: the SHA-512 digest of the message, not the message itself, because
// libgcrypt's S-expressions hold no datum of 64 KiB or more (a longer one corrupts them and aborts the
// process). Signing the digest is how minisign signs files too; OpenSSL checks such a signature with
// "openssl dgst -sha512 -binary FILE | openssl pkeyutl -verify -rawin -pubin -inkey KEY -sigfile SIG".
bool buildData(Sexp *data, const QByteArray &message)
{
    QByteArray digest(gcry_md_get_algo_dlen(GCRY_MD_SHA512), '\0');
    gcry_md_hash_buffer(GCRY_MD_SHA512, digest.data(), message.constData(), size_t(message.size()));
    return gcry_sexp_build(data->out(), nullptr, "(data (flags eddsa) (hash-algo sha512) (value %b))",
                           int(digest.size()), digest.constData()) == 0;
}

} // namespace

bool UpdateSignature::generateKeyPair(QByteArray *privateKey, QByteArray *publicKey, QString *error)
{
    initialise();
    Sexp parameters;
    Sexp key;
    gcry_error_t result = gcry_sexp_build(parameters.out(), nullptr, "(genkey (ecc (curve Ed25519) (flags eddsa)))");
    if (result == 0)
        result = gcry_pk_genkey(key.out(), parameters.get());
    if (result != 0)
        return fail(error, errorText(result));
    const QByteArray seed = key.token("d");
    const QByteArray point = plainPoint(key.token("q"));
    if (seed.size() != seedSize || point.size() != publicKeySize)
        return fail(error, QStringLiteral("unexpected key layout from libgcrypt"));
    *privateKey = seed + point;
    *publicKey = point;
    return true;
}

QByteArray UpdateSignature::sign(const QByteArray &message, const QByteArray &privateKey, QString *error)
{
    initialise();
    if (privateKey.size() != privateKeySize) {
        fail(error, QStringLiteral("a private key has %1 bytes").arg(privateKeySize));
        return QByteArray();
    }
    const QByteArray seed = privateKey.left(seedSize);
    const QByteArray point = privateKey.mid(seedSize);
    Sexp key;
    Sexp data;
    Sexp signature;
    gcry_error_t result =
        gcry_sexp_build(key.out(), nullptr, "(private-key (ecc (curve Ed25519) (flags eddsa) (q %b) (d %b)))",
                        int(point.size()), point.constData(), int(seed.size()), seed.constData());
    if (result == 0 && !buildData(&data, message))
        result = GPG_ERR_GENERAL;
    if (result == 0)
        result = gcry_pk_sign(signature.out(), data.get(), key.get());
    if (result != 0) {
        fail(error, errorText(result));
        return QByteArray();
    }
    const QByteArray r = signature.token("r");
    const QByteArray s = signature.token("s");
    if (r.size() != halfSignature || s.size() != halfSignature) {
        fail(error, QStringLiteral("unexpected signature layout from libgcrypt"));
        return QByteArray();
    }
    // A private key whose public half does not belong to its seed signs with the wrong point; such a
    // signature verifies with nothing, so it is refused here rather than published.
    if (!verify(message, r + s, point)) {
        fail(error, QStringLiteral("the private key's public half does not match its secret"));
        return QByteArray();
    }
    return r + s;
}

bool UpdateSignature::verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    if (signature.size() != signatureSize || publicKey.size() != publicKeySize)
        return false;
    initialise();
    Sexp key;
    Sexp data;
    Sexp value;
    if (gcry_sexp_build(key.out(), nullptr, "(public-key (ecc (curve Ed25519) (flags eddsa) (q %b)))",
                        int(publicKey.size()), publicKey.constData()) != 0)
        return false;
    if (!buildData(&data, message))
        return false;
    if (gcry_sexp_build(value.out(), nullptr, "(sig-val (eddsa (r %b) (s %b)))", halfSignature, signature.constData(),
                        halfSignature, signature.constData() + halfSignature) != 0)
        return false;
    return gcry_pk_verify(value.get(), data.get(), key.get()) == 0;
}

int UpdateSignature::signingKey(const QByteArray &message, const QByteArray &signatureText,
                                const QByteArrayList &keyTexts)
{
    const QByteArray signature = decodeBase64(signatureText, signatureSize);
    if (signature.isEmpty())
        return -1;
    for (int i = 0; i < keyTexts.size(); ++i) {
        if (verify(message, signature, decodeBase64(keyTexts.at(i), publicKeySize)))
            return i;
    }
    return -1;
}

QByteArray UpdateSignature::decodeBase64(const QByteArray &text, int expectedSize)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::Base64Encoding |
                                                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != expectedSize)
        return QByteArray();
    return decoded.decoded;
}
