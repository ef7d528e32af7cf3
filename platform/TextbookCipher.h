#pragma once
// The enciphered textbook "bt" of an edition: a PDF enciphered with an
// authenticated cipher (AES-256-GCM) under a key derived from the key text
// (PBKDF2-HMAC-SHA256 with a random salt kept in the file's header).
//
// Layout: "TXBK" 0x02 | iterations (4 bytes, big-endian) | salt (16) |
// nonce (12) | key check (8) | header checksum (16) | ciphertext | tag (16).
// The header checksum (the first 16 bytes of SHA-256 over the header before
// it) needs no key, so a damaged header is told as damage at once, before
// the costly key derivation; the iteration count must lie within
// 100,000-1,000,000 and the file within 256 MiB, else the file is damaged
// too. Only a sound header whose key check does not match blames the key.
// The header is authenticated with the content, so no byte of the file can
// change unnoticed.
#include <QByteArray>
#include <QString>

class QIODevice;

// The key the program deciphers with: the setting TextbookKey, or the key
// configured when the program was built when the setting is absent.
QString textbookKey();
// The key configured when the program was built.
QString builtInTextbookKey();

// The largest textbook file there is; a bigger one is damaged.
constexpr qint64 kMaxTextbookFileSize = qint64(256) * 1024 * 1024;

enum class TextbookCipherError {
    None,
    NotATextbook, // too short for a header or no header of ours
    WrongKey,     // a sound header whose key check does not match
    Damaged,      // the header, the size or the content is not what we write
    CipherFailed, // the cipher library refused (no memory, no algorithm)
    ReadFailed,   // the enciphered file could not be read
    WriteFailed,  // the plain content could not be written
};

// Enciphers plain with the key text. Empty result when the cipher library
// fails or the result would be bigger than a textbook may be.
QByteArray encipherTextbook(const QByteArray &plain, const QString &key);

// Deciphers the textbook that `in` holds from its current position to its
// end (a file or a buffer, not a stream) into `out`, piece by piece, so only
// a few pieces are ever held in memory. On failure whatever reached `out` is
// not the book (content whose tag does not match included): the caller
// throws it away.
TextbookCipherError decipherTextbook(QIODevice &in, QIODevice &out, const QString &key);
// Deciphers data in memory; on failure *error says why and the result is empty.
QByteArray decipherTextbook(const QByteArray &data, const QString &key, TextbookCipherError *error);

// How many keys have been derived from a key text in this process (for tests
// of what is refused before the derivation).
int textbookKeyDerivations();
