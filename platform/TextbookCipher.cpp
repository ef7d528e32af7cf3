/*
 * Turns textbook content into a self-describing enciphered file and back. encipherTextbook writes
 * a 61-byte header (magic, big-endian iteration count, random salt and nonce, key check, header
 * checksum), derives a 32-byte AES-256-GCM key and an 8-byte key check from the key text with
 * PBKDF2-HMAC-SHA256, authenticates the whole header as additional data and puts the 16-byte tag
 * after the body. decipherTextbook goes the other way in a fixed order: readHeader checks
 * everything it can without the key, the derived check then separates WrongKey from Damaged, and
 * decipherContent streams the body in 64 KiB pieces, trusting nothing until the tag matches.
 * g_derivations counts derivations for textbookKeyDerivations.
 */
#include "platform/TextbookCipher.h"

#include "platform/SettingKeys.h"

#include <QBuffer>
#include <QIODevice>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <vector>

#ifndef TESSERIN_TEXTBOOK_KEY_DEFAULT
#define TESSERIN_TEXTBOOK_KEY_DEFAULT ""
#endif

namespace {

constexpr char kMagic[] = {'T', 'X', 'B', 'K', '\x02'};
constexpr int kMagicSize = 5;
constexpr int kIterationsSize = 4;
constexpr int kSaltSize = 16;
constexpr int kNonceSize = 12;
constexpr int kCheckSize = 8;
constexpr int kChecksumSize = 16;
constexpr int kTagSize = 16;
// Header offsets: salt at 9, nonce at 25, key check at 37, checksum at 45, so kHeaderSize is 61.
constexpr int kSaltAt = kMagicSize + kIterationsSize;
constexpr int kNonceAt = kSaltAt + kSaltSize;
constexpr int kCheckAt = kNonceAt + kNonceSize;
constexpr int kChecksumAt = kCheckAt + kCheckSize;
constexpr int kHeaderSize = kChecksumAt + kChecksumSize;
constexpr int kKeySize = 32;
// Deciphering runs on every jump; this keeps it well under a second while
// making a guessed key expensive to try.
constexpr quint32 kIterations = 200000;
// The counts a textbook of ours may carry. Anything else was changed on the
// way, or made to stall us for seconds before the key is known to be wrong.
constexpr quint32 kMinIterations = 100000;
// readHeader rejects counts outside this range before any derivation runs, so a file cannot ask
// for unbounded PBKDF2 work.
constexpr quint32 kMaxIterations = 1000000;
// The piece read, deciphered and written at a time.
constexpr int kPieceSize = 64 * 1024;

// Raised on every deriveKey call, successful or not; only textbookKeyDerivations reads it.
int g_derivations = 0;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Cipher key and key check, derived together from the key text.
struct DerivedKey {
    unsigned char key[kKeySize];
    unsigned char check[kCheckSize];
    // Wipes key and check whenever the object ends, including the early returns in the callers.
    ~DerivedKey() { OPENSSL_cleanse(this, sizeof(*this)); }
};

// A buffer that is wiped before it is given back: it holds plain content.
struct Piece {
    explicit Piece(size_t size) : bytes(size) {}
    ~Piece() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    unsigned char *data() { return bytes.data(); }
    std::vector<unsigned char> bytes;
};

// One PBKDF2 run yields 40 bytes: the first 32 become the cipher key and the last 8 the key check,
// so a matching check implies the same key. out is filled only on success; the raw material is
// wiped either way.
bool deriveKey(const QString &keyText, const unsigned char *salt, quint32 iterations, DerivedKey *out)
{
    ++g_derivations;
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

// The checksum of a header: the first bytes of SHA-256 over all that comes
// before it.
bool headerChecksum(const unsigned char *header, unsigned char *sum)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The checksum covers bytes 0 to 44 (all fields before it); the 32-byte SHA-256 digest is cut
    // to its first 16 bytes.
    if (EVP_Digest(header, kChecksumAt, digest, &length, EVP_sha256(), nullptr) != 1 ||
        length < unsigned(kChecksumSize))
        return false;
    std::copy(digest, digest + kChecksumSize, sum);
    return true;
}

// Big-endian read of bytes 5 to 8; for example 200000 is stored as 00 03 0D 40.
quint32 iterationsOf(const unsigned char *header)
{
    quint32 iterations = 0;
    for (int i = 0; i < kIterationsSize; ++i)
        iterations = (iterations << 8) | header[kMagicSize + i];
    return iterations;
}

// Reads up to size bytes; fewer only at the end of the data. -1 on a read error.
qint64 readFully(QIODevice &in, unsigned char *to, qint64 size)
{
    qint64 done = 0;
    // QIODevice::read may return fewer bytes than asked, so this loops until size is met, the data
    // ends (0) or an error occurs (negative).
    while (done < size) {
        const qint64 n = in.read(reinterpret_cast<char *>(to) + done, size - done);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

const unsigned char *bytes(const QByteArray &data, int offset = 0)
{
    return reinterpret_cast<const unsigned char *>(data.constData()) + offset;
}

// Reads and checks the header: everything that can be told without the key.
TextbookCipherError readHeader(QIODevice &in, qint64 total, unsigned char *h)
{
    const qint64 got = readFully(in, h, kHeaderSize);
    if (got < 0)
        return TextbookCipherError::ReadFailed;
    // Too few bytes for the magic, or a different magic, reads as NotATextbook rather than
    // Damaged.
    if (got < kMagicSize || !std::equal(kMagic, kMagic + kMagicSize, reinterpret_cast<const char *>(h)))
        return TextbookCipherError::NotATextbook;
    // The smallest sound file is 77 bytes, a header and a tag around empty content.
    if (got < kHeaderSize || total < kHeaderSize + kTagSize)
        return TextbookCipherError::Damaged;
    unsigned char sum[kChecksumSize];
    if (!headerChecksum(h, sum))
        return TextbookCipherError::CipherFailed;
    if (CRYPTO_memcmp(sum, h + kChecksumAt, kChecksumSize) != 0)
        return TextbookCipherError::Damaged;
    const quint32 iterations = iterationsOf(h);
    // Checked only after the checksum matches, so a count here is the one the file was written
    // with.
    if (iterations < kMinIterations || iterations > kMaxIterations)
        return TextbookCipherError::Damaged;
    return TextbookCipherError::None;
}

// Deciphers `length` bytes of content after the header, then checks the tag.
TextbookCipherError decipherContent(EVP_CIPHER_CTX *ctx, QIODevice &in, qint64 length, QIODevice &out)
{
    Piece enciphered(kPieceSize);
    // EVP_MAX_BLOCK_LENGTH of extra room lets DecryptUpdate write more than it was given.
    Piece plain(kPieceSize + EVP_MAX_BLOCK_LENGTH);
    for (qint64 left = length; left > 0;) {
        const qint64 want = std::min<qint64>(left, kPieceSize);
        const qint64 got = readFully(in, enciphered.data(), want);
        if (got < 0)
            return TextbookCipherError::ReadFailed;
        // length was worked out from the device size, so a short read means the data shrank
        // meanwhile.
        if (got < want) // the file got shorter while we read it
            return TextbookCipherError::Damaged;
        int len = 0;
        if (EVP_DecryptUpdate(ctx, plain.data(), &len, enciphered.data(), int(got)) != 1)
            return TextbookCipherError::CipherFailed;
        // Plain bytes reach out before the tag is checked; out holds unverified content until this
        // returns None.
        if (len > 0 && out.write(reinterpret_cast<const char *>(plain.data()), len) != len)
            return TextbookCipherError::WriteFailed;
        left -= got;
    }
    unsigned char tag[kTagSize];
    const qint64 got = readFully(in, tag, kTagSize);
    if (got < 0)
        return TextbookCipherError::ReadFailed;
    if (got < kTagSize)
        return TextbookCipherError::Damaged;
    if (EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1)
        return TextbookCipherError::CipherFailed;
    int tail = 0;
    // GCM gives no tail bytes here; failure means the tag did not match, so header or content was
    // altered.
    if (EVP_DecryptFinal_ex(ctx, plain.data(), &tail) != 1)
        return TextbookCipherError::Damaged;
    return TextbookCipherError::None;
}

} // namespace

QString builtInTextbookKey() { return QStringLiteral(TESSERIN_TEXTBOOK_KEY_DEFAULT); }

// A non-empty stored key takes the place of the built-in one.
QString textbookKey()
{
    const QString stored = readSetting(Key::TextbookKey);
    return stored.isEmpty() ? builtInTextbookKey() : stored;
}

int textbookKeyDerivations() { return g_derivations; }

QByteArray encipherTextbook(const QByteArray &plain, const QString &key)
{
    // A file over kMaxTextbookFileSize would be refused by decipherTextbook, so none is made.
    if (qint64(kHeaderSize) + plain.size() + kTagSize > kMaxTextbookFileSize)
        return QByteArray();
    QByteArray header(kHeaderSize, '\0');
    unsigned char *h = reinterpret_cast<unsigned char *>(header.data());
    std::copy(kMagic, kMagic + kMagicSize, h);
    for (int i = 0; i < kIterationsSize; ++i)
        h[kMagicSize + i] = static_cast<unsigned char>(kIterations >> (8 * (kIterationsSize - 1 - i)));
    if (RAND_bytes(h + kSaltAt, kSaltSize) != 1 || RAND_bytes(h + kNonceAt, kNonceSize) != 1)
        return QByteArray();
    DerivedKey derived;
    if (!deriveKey(key, h + kSaltAt, kIterations, &derived))
        return QByteArray();
    // The check is placed before the checksum is taken, so the checksum covers it.
    std::copy(derived.check, derived.check + kCheckSize, h + kCheckAt);
    if (!headerChecksum(h, h + kChecksumAt))
        return QByteArray();

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, derived.key, h + kNonceAt) != 1)
        return QByteArray();
    int len = 0;
    // With no output buffer this feeds the finished header, checksum included, as additional data:
    // changing any header byte makes the tag fail.
    if (EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(header), kHeaderSize) != 1)
        return QByteArray();
    QByteArray out = header;
    // GCM output is as long as its input, so the body takes exactly plain.size() bytes and the tag
    // starts right after it.
    out.resize(kHeaderSize + plain.size() + kTagSize);
    unsigned char *body = reinterpret_cast<unsigned char *>(out.data()) + kHeaderSize;
    // Skipped for empty content, which gives a file of header and tag only.
    if (!plain.isEmpty() && EVP_EncryptUpdate(ctx.get(), body, &len, bytes(plain), int(plain.size())) != 1)
        return QByteArray();
    int tail = 0;
    // Final writes no bytes in GCM; the tag then fills the last 16 bytes at the same spot.
    if (EVP_EncryptFinal_ex(ctx.get(), body + plain.size(), &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) != 1)
        return QByteArray();
    return out;
}

TextbookCipherError decipherTextbook(QIODevice &in, QIODevice &out, const QString &key)
{
    // Told from the size alone, before anything is read.
    const qint64 total = in.size() - in.pos();
    // total counts from the current position, so a header may start mid-device; the size limit is
    // checked before reading.
    if (total > kMaxTextbookFileSize)
        return TextbookCipherError::Damaged;

    unsigned char h[kHeaderSize];
    const TextbookCipherError header = readHeader(in, total, h);
    if (header != TextbookCipherError::None)
        return header;

    DerivedKey derived;
    // The iteration count comes from the header that readHeader already range-checked.
    if (!deriveKey(key, h + kSaltAt, iterationsOf(h), &derived))
        return TextbookCipherError::CipherFailed;
    // The header is sound, so a key check that does not match means the key.
    if (CRYPTO_memcmp(derived.check, h + kCheckAt, kCheckSize) != 0)
        return TextbookCipherError::WrongKey;

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, derived.key, h + kNonceAt) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, h, kHeaderSize) != 1)
        return TextbookCipherError::CipherFailed;
    // Content length is what lies between header and tag: total minus 61 minus 16.
    return decipherContent(ctx.get(), in, total - kHeaderSize - kTagSize, out);
}

QByteArray decipherTextbook(const QByteArray &data, const QString &key, TextbookCipherError *error)
{
    QBuffer in;
    in.setData(data);
    in.open(QIODevice::ReadOnly);
    QByteArray plain;
    // Reserves the expected plain size; negative for data shorter than 77 bytes, hence the clamp
    // at 0.
    plain.reserve(std::max<qsizetype>(0, data.size() - kHeaderSize - kTagSize));
    QBuffer out(&plain);
    out.open(QIODevice::WriteOnly);
    const TextbookCipherError result = decipherTextbook(in, out, key);
    out.close();
    if (error)
        *error = result;
    if (result != TextbookCipherError::None) {
        // Never hand out content whose tag does not match.
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        return QByteArray();
    }
    return plain;
}
