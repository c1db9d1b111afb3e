#include "framework/login/passwordverifier.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> g_iterations{kronivo::kDefaultPasswordIterations};

QByteArray deriveKey(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QByteArray key(kronivo::kPasswordKeyBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations,
                                     EVP_sha256(), int(key.size()), reinterpret_cast<unsigned char *>(key.data()));
    return ok == 1 ? key : QByteArray();
}

bool constantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QByteArray strictBase64(const QString &text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

bool verifyAgainstVerifier(const QString &stored, const QString &typed)
{
    // "", "pbkdf2-sha256", iterations, salt, key
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 5)
        return false;
    bool ok = false;
    const int iterations = parts.at(2).toInt(&ok);
    if (!ok || iterations < kronivo::kMinimumPasswordIterations || iterations > kronivo::kMaximumPasswordIterations)
        return false;
    const QByteArray salt = strictBase64(parts.at(3));
    const QByteArray expected = strictBase64(parts.at(4));
    if (salt.size() < kronivo::kPasswordSaltBytes || expected.size() != kronivo::kPasswordKeyBytes)
        return false;
    const QByteArray actual = deriveKey(typed.toUtf8(), salt, iterations);
    return !actual.isEmpty() && constantTimeEqual(actual, expected);
}

} // namespace

namespace kronivo {

int passwordIterations()
{
    return g_iterations.load();
}

void setPasswordIterations(int iterations)
{
    g_iterations.store(std::clamp(iterations, kMinimumPasswordIterations, kMaximumPasswordIterations));
}

bool isPasswordVerifier(const QString &stored)
{
    return stored.startsWith(QLatin1String(kPasswordScheme));
}

} // namespace kronivo

QString MakePasswordVerifier(const QString &password)
{
    return MakePasswordVerifier(password, kronivo::passwordIterations());
}

QString MakePasswordVerifier(const QString &password, int iterations)
{
    iterations = std::clamp(iterations, kronivo::kMinimumPasswordIterations, kronivo::kMaximumPasswordIterations);
    QByteArray salt(kronivo::kPasswordSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size())) != 1)
        return {};
    const QByteArray key = deriveKey(password.toUtf8(), salt, iterations);
    if (key.isEmpty())
        return {};
    return QLatin1String(kronivo::kPasswordScheme) + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64())
           + u'$' + QString::fromLatin1(key.toBase64());
}

bool VerifyPassword(const QString &stored, const QString &typed)
{
    if (stored.isEmpty())
        return false;
    if (kronivo::isPasswordVerifier(stored))
        return verifyAgainstVerifier(stored, typed);
    const QByteArray a = stored.toUtf8();
    const QByteArray b = typed.toUtf8();
    return constantTimeEqual(a, b);
}
