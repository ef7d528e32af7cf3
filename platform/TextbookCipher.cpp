#include "platform/TextbookCipher.h"

#include "platform/SettingKeys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#ifndef TESSERIN_TEXTBOOK_KEY_DEFAULT
#define TESSERIN_TEXTBOOK_KEY_DEFAULT ""
#endif

namespace {

constexpr char kMagic[] = {'T', 'X', 'B', 'K', '\x01'};
constexpr int kMagicSize = 5;
constexpr int kIterationsSize = 4;
constexpr int kSaltSize = 16;
constexpr int kNonceSize = 12;
constexpr int kCheckSize = 8;
constexpr int kTagSize = 16;
constexpr int kHeaderSize = kMagicSize + kIterationsSize + kSaltSize + kNonceSize + kCheckSize;
constexpr int kKeySize = 32;
// Deciphering runs on every jump; this keeps it well under a second while
// making a guessed key expensive to try.
constexpr quint32 kIterations = 200000;
// A file may ask for more work than this only if it was made to stall us.
constexpr quint32 kMaxIterations = 10000000;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Cipher key and key check, derived together from the key text.
struct DerivedKey {
    unsigned char key[kKeySize];
    unsigned char check[kCheckSize];
    ~DerivedKey() { OPENSSL_cleanse(this, sizeof(*this)); }
};

bool deriveKey(const QString &keyText, const unsigned char *salt, quint32 iterations, DerivedKey *out)
{
    const QByteArray secret = keyText.toUtf8();
    unsigned char material[kKeySize + kCheckSize];
    const bool ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), salt, kSaltSize, int(iterations),
                                      EVP_sha256(), int(sizeof(material)), material) == 1;
    if (ok) {
        std::copy(material, material + kKeySize, out->key);
        std::copy(material + kKeySize, material + kKeySize + kCheckSize, out->check);
    }
    OPENSSL_cleanse(material, sizeof(material));
    return ok;
}

const unsigned char *bytes(const QByteArray &data, int offset = 0)
{
    return reinterpret_cast<const unsigned char *>(data.constData()) + offset;
}

} // namespace

QString builtInTextbookKey() { return QStringLiteral(TESSERIN_TEXTBOOK_KEY_DEFAULT); }

QString textbookKey()
{
    const QString stored = readSetting(Key::TextbookKey);
    return stored.isEmpty() ? builtInTextbookKey() : stored;
}

QByteArray encipherTextbook(const QByteArray &plain, const QString &key)
{
    QByteArray header(kHeaderSize, '\0');
    unsigned char *h = reinterpret_cast<unsigned char *>(header.data());
    std::copy(kMagic, kMagic + kMagicSize, h);
    for (int i = 0; i < kIterationsSize; ++i)
        h[kMagicSize + i] = static_cast<unsigned char>(kIterations >> (8 * (kIterationsSize - 1 - i)));
    unsigned char *salt = h + kMagicSize + kIterationsSize;
    unsigned char *nonce = salt + kSaltSize;
    unsigned char *check = nonce + kNonceSize;
    if (RAND_bytes(salt, kSaltSize) != 1 || RAND_bytes(nonce, kNonceSize) != 1)
        return QByteArray();
    DerivedKey derived;
    if (!deriveKey(key, salt, kIterations, &derived))
        return QByteArray();
    std::copy(derived.check, derived.check + kCheckSize, check);

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, derived.key, nonce) != 1)
        return QByteArray();
    int len = 0;
    if (EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(header), kHeaderSize) != 1)
        return QByteArray();
    QByteArray out = header;
    out.resize(kHeaderSize + plain.size() + kTagSize);
    unsigned char *body = reinterpret_cast<unsigned char *>(out.data()) + kHeaderSize;
    if (!plain.isEmpty() && EVP_EncryptUpdate(ctx.get(), body, &len, bytes(plain), int(plain.size())) != 1)
        return QByteArray();
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), body + plain.size(), &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) != 1)
        return QByteArray();
    return out;
}

QByteArray decipherTextbook(const QByteArray &data, const QString &key, TextbookCipherError *error)
{
    TextbookCipherError dummy;
    TextbookCipherError &err = error ? *error : dummy;
    err = TextbookCipherError::None;
    if (data.size() < kHeaderSize + kTagSize || !data.startsWith(QByteArray(kMagic, kMagicSize))) {
        err = TextbookCipherError::NotATextbook;
        return QByteArray();
    }
    const unsigned char *h = bytes(data);
    quint32 iterations = 0;
    for (int i = 0; i < kIterationsSize; ++i)
        iterations = (iterations << 8) | h[kMagicSize + i];
    if (iterations == 0 || iterations > kMaxIterations) {
        err = TextbookCipherError::Damaged;
        return QByteArray();
    }
    const unsigned char *salt = h + kMagicSize + kIterationsSize;
    const unsigned char *nonce = salt + kSaltSize;
    const unsigned char *check = nonce + kNonceSize;
    DerivedKey derived;
    if (!deriveKey(key, salt, iterations, &derived)) {
        err = TextbookCipherError::CipherFailed;
        return QByteArray();
    }
    if (CRYPTO_memcmp(derived.check, check, kCheckSize) != 0) {
        err = TextbookCipherError::WrongKey;
        return QByteArray();
    }

    const int bodySize = int(data.size()) - kHeaderSize - kTagSize;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, derived.key, nonce) != 1) {
        err = TextbookCipherError::CipherFailed;
        return QByteArray();
    }
    int len = 0;
    QByteArray plain(bodySize, '\0');
    unsigned char *out = reinterpret_cast<unsigned char *>(plain.data());
    QByteArray tag = data.right(kTagSize);
    if (EVP_DecryptUpdate(ctx.get(), nullptr, &len, h, kHeaderSize) != 1 ||
        (bodySize > 0 && EVP_DecryptUpdate(ctx.get(), out, &len, bytes(data, kHeaderSize), bodySize) != 1) ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1) {
        err = TextbookCipherError::CipherFailed;
        return QByteArray();
    }
    int tail = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), out + bodySize, &tail) != 1) {
        // Never hand out content whose tag does not match.
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        err = TextbookCipherError::Damaged;
        return QByteArray();
    }
    return plain;
}
