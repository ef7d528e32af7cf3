#pragma once
// The enciphered textbook "bt" of an edition: a PDF enciphered with an
// authenticated cipher (AES-256-GCM) under a key derived from the key text
// (PBKDF2-HMAC-SHA256 with a random salt kept in the file's header).
//
// Layout: "TXBK" 0x01 | iterations (4 bytes, big-endian) | salt (16) |
// nonce (12) | key check (8) | ciphertext | tag (16). The header is
// authenticated with the content, so no byte of the file can change
// unnoticed; the key check tells a wrong key from a damaged file.
#include <QByteArray>
#include <QString>

// The key the program deciphers with: the setting TextbookKey, or the key
// configured when the program was built when the setting is absent.
QString textbookKey();
// The key configured when the program was built.
QString builtInTextbookKey();

enum class TextbookCipherError {
    None,
    NotATextbook, // too short or no header of ours
    WrongKey,     // the key check does not match
    Damaged,      // the header or the content was changed
    CipherFailed, // the cipher library refused (no memory, no algorithm)
};

// Enciphers plain with the key text. Empty result when the cipher library fails.
QByteArray encipherTextbook(const QByteArray &plain, const QString &key);
// Deciphers data; on failure *error says why and the result is empty.
QByteArray decipherTextbook(const QByteArray &data, const QString &key, TextbookCipherError *error);
