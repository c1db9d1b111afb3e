#pragma once
// Passwords of VLM_USER are stored as salted one-way verifiers:
//   "$pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>"
// (about 90 characters). The leading "$" and scheme name keep a verifier
// from being taken for a plain-text password of an older database.

#include <QtCore/QString>

#include <optional>

namespace kronivo {

inline constexpr char kPasswordScheme[] = "$pbkdf2-sha256$";
inline constexpr int kPasswordSaltBytes = 16;
inline constexpr int kPasswordKeyBytes = 32; // the SHA-256 output length
// Iterations of PBKDF2-HMAC-SHA256 for new verifiers; a program may raise
// it (setPasswordIterations), never below the minimum.
inline constexpr int kDefaultPasswordIterations = 310000;
inline constexpr int kMinimumPasswordIterations = 100000;
// Stored counts above this are refused, so that a tampered row cannot make
// a login hang.
inline constexpr int kMaximumPasswordIterations = 10000000;

int passwordIterations();
void setPasswordIterations(int iterations);

// True when the stored text has the verifier form (well-formed or not).
bool isPasswordVerifier(const QString &stored);

// What VLM_USER.Password keeps for a text written to it, whoever writes it:
// a well-formed verifier as it is, an empty text (no password yet) as it
// is, and anything else, a password as typed, as a fresh verifier of it.
// nullopt when no verifier can be made (the random source failed): then
// nothing may be written.
std::optional<QString> passwordAsStored(const QString &written);

} // namespace kronivo

// A fresh verifier (new random salt) for the password as typed.
// Answers an empty text only when the system's random source fails.
QString MakePasswordVerifier(const QString &password);
QString MakePasswordVerifier(const QString &password, int iterations);

// Whether the typed password matches the stored text:
//  - a verifier: the typed password hashed with its salt and count,
//    compared in constant time; a malformed verifier matches nothing;
//  - any other non-empty text: a plain-text password of an older database,
//    matched exactly (case-sensitive, whole text);
//  - an empty stored text matches nothing: an account without a password
//    must be given one by the administrator before it can log in.
bool VerifyPassword(const QString &stored, const QString &typed);
