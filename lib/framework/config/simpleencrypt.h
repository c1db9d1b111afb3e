#pragma once
// The connection-string cipher of DB.ini: a per-byte shift by a repeating
// key and a running start value, written as hexadecimal text. It only keeps
// the string from being read at a glance; it is not encryption. Every
// program reads what any other wrote, so the algorithm and its setting
// (connStringCipherSetting) must never change between programs.

#include <QtCore/QByteArray>
#include <QtCore/QString>

class TVLMOnewayEncrypt {
public:
    virtual ~TVLMOnewayEncrypt() = default;
    // Bytes -> upper-case hexadecimal text, two digits per byte.
    virtual QString Encrypt(const QByteArray &key, const QByteArray &text) const = 0;
};

class TVLMEncrypt : public TVLMOnewayEncrypt {
public:
    // Hexadecimal text -> bytes; any character that is not a hexadecimal
    // digit gives an empty result.
    virtual QByteArray Decrypt(const QByteArray &key, const QString &hex) const = 0;
};

class TVLMSimpleEncrypt : public TVLMEncrypt {
public:
    explicit TVLMSimpleEncrypt(qint32 startValue = 0)
        : StartValue(startValue)
    {}

    QString Encrypt(const QByteArray &key, const QByteArray &text) const override;
    QByteArray Decrypt(const QByteArray &key, const QString &hex) const override;

    qint32 StartValue;
};

// Texts travel as UTF-8 bytes.
QString EncryptString(const QString &key, const QString &text, qint32 startValue);
QString DecryptString(const QString &key, const QString &hex, qint32 startValue);

namespace kronivo {

// The key and start value of the connection-string cipher, shared by every
// program of an installation. Fixed at installation: the defaults below, or
// the environment variables KRONIVO_CIPHER_KEY and KRONIVO_CIPHER_START
// (decimal) set for every program alike. Never stored in DB.ini.
struct CipherSetting {
    QString key;
    qint32 startValue = 0;
};

inline constexpr char kDefaultCipherKey[] = "qandemp";
inline constexpr qint32 kDefaultCipherStartValue = 73;

CipherSetting connStringCipherSetting();

// The connection string as stored, and back, with the installation's setting.
QString encryptConnString(const QString &plain);
QString decryptConnString(const QString &hex);

} // namespace kronivo
