// Password verifiers: what is stored, what it accepts, and what it refuses.
#include "framework/login/passwordverifier.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// The minimum count keeps the hashing in these tests quick; the prefix check below shows that it
// is 100000.
constexpr int kFast = kronivo::kMinimumPasswordIterations;

TEST(PasswordVerifier, StoredFormIsSelfDescribingSaltedAndFitsTheColumn)
{
    const QString a = MakePasswordVerifier(QStringLiteral("secret"), kFast);
    const QString b = MakePasswordVerifier(QStringLiteral("secret"), kFast);
    // The stored text names its scheme and count, so it can later be checked with the same
    // parameters.
    EXPECT_TRUE(a.startsWith("$pbkdf2-sha256$100000$")) << a.toStdString();
    EXPECT_TRUE(kronivo::isPasswordVerifier(a));
    EXPECT_LE(a.size(), 128);
    EXPECT_NE(a, b); // a fresh salt per password
    EXPECT_FALSE(a.contains("secret"));
}

TEST(PasswordVerifier, AcceptsOnlyTheSamePassword)
{
    // Thai text covers non-ASCII passwords. A missing last character, a trailing space and an
    // empty string must all fail.
    const QString thai = QStringLiteral("รหัสผ่าน1");
    const QString stored = MakePasswordVerifier(thai, kFast);
    EXPECT_TRUE(VerifyPassword(stored, thai));
    for (const QString &wrong : {QStringLiteral("รหัสผ่าน"), QStringLiteral("รหัสผ่าน1 "), QString()})
        EXPECT_FALSE(VerifyPassword(stored, wrong)) << wrong.toStdString();
}

TEST(PasswordVerifier, DefaultCountIsAtLeastTheMinimum)
{
    EXPECT_GE(kronivo::passwordIterations(), 100000);
    // A count below the minimum is raised to the minimum. The default is set again afterwards
    // because the count is shared by the whole process.
    kronivo::setPasswordIterations(5);
    EXPECT_EQ(kronivo::passwordIterations(), kronivo::kMinimumPasswordIterations);
    kronivo::setPasswordIterations(kronivo::kDefaultPasswordIterations);
}

TEST(PasswordVerifier, TamperedVerifiersMatchNothing)
{
    const QString stored = MakePasswordVerifier(QStringLiteral("pw"), kFast);
    // The text starts with '$', so splitting gives an empty field first, then scheme, count, salt
    // and key at indexes 1 to 4.
    const QStringList parts = stored.split(u'$');
    auto with = [&](int index, const QString &value) {
        QStringList p = parts;
        p[index] = value;
        return p.join(u'$');
    };
    QString flipped = parts[4];
    // Swaps the first base64 character between 'A' and 'B', so the key differs but still decodes.
    flipped[0] = flipped[0] == u'A' ? u'B' : u'A';
    // Each row breaks one field. A different count makes the derived key differ, "1" is below the
    // minimum, "AAAA" decodes to only three bytes of salt, and the missing-field row drops the
    // key.
    const struct {
        const char *name;
        QString stored;
    } rows[] = {
        {"key changed", with(4, flipped)},       {"salt changed", with(3, QString::fromLatin1(QByteArray(16, 'x').toBase64()))},
        {"count changed", with(2, "100001")},    {"count too small", with(2, "1")},
        {"count absurd", with(2, "2000000000")}, {"salt too short", with(3, "AAAA")},
        {"not base64", with(4, "!!!")},          {"field missing", parts.mid(0, 4).join(u'$')},
        {"scheme only", "$pbkdf2-sha256$"},
    };
    for (const auto &row : rows)
        EXPECT_FALSE(VerifyPassword(row.stored, QStringLiteral("pw"))) << row.name;
    // Nor is a tampered verifier ever compared as a plain-text password.
    EXPECT_FALSE(VerifyPassword("$pbkdf2-sha256$x", "$pbkdf2-sha256$x"));
}

// A plain-text stored password must match exactly, case included. An empty stored password matches
// nothing, not even an empty one typed.
TEST(PasswordVerifier, LegacyPlainTextAndEmptyStoredPasswords)
{
    const struct {
        const char *name;
        QString stored;
        QString typed;
        bool match;
    } rows[] = {
        {"plain exact", "Secret", "Secret", true},    {"plain other case", "Secret", "secret", false},
        {"plain prefix", "Secret", "Secre", false},   {"plain longer", "Secret", "Secret1", false},
        {"empty stored, empty typed", "", "", false}, {"empty stored, typed", "", "x", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(VerifyPassword(row.stored, row.typed), row.match) << row.name;
}

} // namespace
