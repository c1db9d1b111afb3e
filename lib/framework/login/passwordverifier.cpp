/*
 * Makes and checks password verifiers: PBKDF2-HMAC-SHA256 of the UTF-8 password with a random
 * salt, stored as text with the iteration count and base64 salt and key. Parsing checks every
 * part's form and range before any derivation. VerifyPassword also accepts stored passwords kept
 * as plain text, and passwordAsStored turns such plain text into a verifier on write.
 */
#include "framework/login/passwordverifier.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <atomic>

namespace {

// Atomic, so the count can be set and read from any thread. It applies only to new verifiers;
// checks use the count stored in each verifier.
std::atomic<int> g_iterations{kronivo::kDefaultPasswordIterations};

QByteArray deriveKey(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QByteArray key(kronivo::kPasswordKeyBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations,
                                     EVP_sha256(), int(key.size()), reinterpret_cast<unsigned char *>(key.data()));
    // An empty key marks failure, and every caller checks for it.
    return ok == 1 ? key : QByteArray();
}

bool constantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    // The time depends only on the lengths, never on where the bytes first differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QByteArray strictBase64(const QString &text)
{
    // Any character outside base64, including one that toLatin1 cannot map, gives an empty array,
    // which then fails the salt or key size check.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// A stored verifier's parts; iterations 0 when the text is none.
struct VerifierParts {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

VerifierParts parseVerifier(const QString &stored)
{
    // "", "pbkdf2-sha256", iterations, salt, key
    if (!kronivo::isPasswordVerifier(stored))
        return {};
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 5)
        return {};
    bool ok = false;
    const int iterations = parts.at(2).toInt(&ok);
    // Out-of-range counts are refused before deriving, so a stored text cannot demand an unbounded
    // amount of work.
    if (!ok || iterations < kronivo::kMinimumPasswordIterations || iterations > kronivo::kMaximumPasswordIterations)
        return {};
    VerifierParts verifier{iterations, strictBase64(parts.at(3)), strictBase64(parts.at(4))};
    if (verifier.salt.size() < kronivo::kPasswordSaltBytes || verifier.key.size() != kronivo::kPasswordKeyBytes)
        return {};
    return verifier;
}

bool verifyAgainstVerifier(const QString &stored, const QString &typed)
{
    const VerifierParts verifier = parseVerifier(stored);
    if (verifier.iterations == 0)
        return false;
    const QByteArray actual = deriveKey(typed.toUtf8(), verifier.salt, verifier.iterations);
    return !actual.isEmpty() && constantTimeEqual(actual, verifier.key);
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

std::optional<QString> passwordAsStored(const QString &written)
{
    // An empty text stays empty, and a verifier that parses is kept, so saving again never hashes
    // a hash. Text that starts like a verifier but does not parse is hashed as a password.
    if (written.isEmpty() || parseVerifier(written).iterations > 0)
        return written;
    const QString verifier = MakePasswordVerifier(written);
    if (verifier.isEmpty())
        return std::nullopt;
    return verifier;
}

} // namespace kronivo

QString MakePasswordVerifier(const QString &password)
{
    return MakePasswordVerifier(password, kronivo::passwordIterations());
}

QString MakePasswordVerifier(const QString &password, int iterations)
{
    // The same bounds parseVerifier checks, so every verifier made here parses again.
    iterations = std::clamp(iterations, kronivo::kMinimumPasswordIterations, kronivo::kMaximumPasswordIterations);
    QByteArray salt(kronivo::kPasswordSaltBytes, '\0');
    // With no random salt no verifier is made; the empty result tells callers it failed.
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
    // Empty means no password is set; it matches nothing, not even an empty entry.
    if (stored.isEmpty())
        return false;
    // A malformed verifier fails here and is never compared as plain text.
    if (kronivo::isPasswordVerifier(stored))
        return verifyAgainstVerifier(stored, typed);
    const QByteArray a = stored.toUtf8();
    const QByteArray b = typed.toUtf8();
    return constantTimeEqual(a, b);
}
