/*
 * Implements the connection-string cipher. shift adds each byte's offset on Encrypt and subtracts
 * it on Decrypt, so with the same key and start value Decrypt(Encrypt(x)) gives x back. Encrypt
 * turns the shifted bytes into upper-case hex; Decrypt parses the hex first, then shifts back. The
 * string helpers carry texts as UTF-8, and the kronivo helpers read the installation's setting
 * from the environment on every call.
 */
#include "framework/config/simpleencrypt.h"

namespace {

// Always 0..255, also for negative start values.
int mod256(qint64 value)
{
    // C++ % keeps the sign, so -3 % 256 is -3; adding 256 and taking % again gives 253.
    return int(((value % 256) + 256) % 256);
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

// The shift of byte i: key byte (repeating) plus (i + 1) * start value.
QByteArray shift(const QByteArray &key, const QByteArray &bytes, qint32 startValue, int direction)
{
    QByteArray out(bytes.size(), '\0');
    qint64 s = mod256(startValue);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int k = key.isEmpty() ? 0 : quint8(key.at(i % key.size()));
        out[i] = char(mod256(quint8(bytes.at(i)) + direction * (k + s)));
        // s grows by the start value for each byte. With start value 5, byte 0 moves by its key
        // byte + 5 and byte 1 by its key byte + 10, each wrapping mod 256.
        s = mod256(s + startValue);
    }
    return out;
}

} // namespace

QString TVLMSimpleEncrypt::Encrypt(const QByteArray &key, const QByteArray &text) const
{
    return QString::fromLatin1(shift(key, text, StartValue, +1).toHex().toUpper());
}

QByteArray TVLMSimpleEncrypt::Decrypt(const QByteArray &key, const QString &hex) const
{
    if (hex.isEmpty())
        return {};
    // An odd digit count gets a leading zero: "ABC" reads as the bytes 0A BC.
    const QString digits = hex.size() % 2 ? u'0' + hex : hex;
    QByteArray bytes(digits.size() / 2, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = hexDigit(digits.at(2 * i));
        const int low = hexDigit(digits.at(2 * i + 1));
        if (high < 0 || low < 0)
            return {};
        bytes[i] = char(high * 16 + low);
    }
    return shift(key, bytes, StartValue, -1);
}

QString EncryptString(const QString &key, const QString &text, qint32 startValue)
{
    return TVLMSimpleEncrypt(startValue).Encrypt(key.toUtf8(), text.toUtf8());
}

QString DecryptString(const QString &key, const QString &hex, qint32 startValue)
{
    return QString::fromUtf8(TVLMSimpleEncrypt(startValue).Decrypt(key.toUtf8(), hex));
}

namespace kronivo {

CipherSetting connStringCipherSetting()
{
    CipherSetting setting{QString::fromLatin1(kDefaultCipherKey), kDefaultCipherStartValue};
    if (qEnvironmentVariableIsSet("KRONIVO_CIPHER_KEY"))
        setting.key = qEnvironmentVariable("KRONIVO_CIPHER_KEY");
    bool ok = false;
    // An unset or non-numeric KRONIVO_CIPHER_START leaves ok false and keeps the default.
    const int start = qEnvironmentVariableIntValue("KRONIVO_CIPHER_START", &ok);
    if (ok)
        setting.startValue = start;
    return setting;
}

QString encryptConnString(const QString &plain)
{
    const CipherSetting setting = connStringCipherSetting();
    return EncryptString(setting.key, plain, setting.startValue);
}

QString decryptConnString(const QString &hex)
{
    const CipherSetting setting = connStringCipherSetting();
    return DecryptString(setting.key, hex, setting.startValue);
}

} // namespace kronivo
