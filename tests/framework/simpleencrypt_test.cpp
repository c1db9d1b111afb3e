// The connection-string cipher: its stored form must stay readable by every
// program, so the tests pin exact outputs, not only round trips.
#include "framework/config/simpleencrypt.h"

#include <gtest/gtest.h>

namespace {

TEST(SimpleEncrypt, KnownOutputs)
{
    struct Row {
        const char *name;
        QByteArray key;
        qint32 start;
        QByteArray text;
        QString hex;
    } rows[] = {
        // 'A'+'q'+73 = 251; 'B'+'a'+146 = 309 -> 53
        {"suite key", "qandemp", 73, "AB", "FB35"},
        // start -1 acts as 255, 254, 253; the key repeats
        {"negative start, key wraps", "ab", -1, "xyz", "D8D9D8"},
        {"empty text", "qandemp", 73, "", ""},
    };
    // For the second row, each byte adds its key byte and the start times its one-based position,
    // modulo 256: 'x'+'a'+255 = 472 -> D8, 'y'+'b'+254 = 473 -> D9 and 'z'+'a'+253 = 472 -> D8.
    for (const Row &row : rows) {
        TVLMSimpleEncrypt cipher(row.start);
        EXPECT_EQ(cipher.Encrypt(row.key, row.text), row.hex) << row.name;
        EXPECT_EQ(cipher.Decrypt(row.key, row.hex), row.text) << row.name;
    }
}

TEST(SimpleEncrypt, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Starts of zero, past 255, negative and very large must all still invert exactly over every
    // byte value.
    for (qint32 start : {0, 1, 73, 255, 256, -7, 1000003}) {
        TVLMSimpleEncrypt cipher(start);
        const QString hex = cipher.Encrypt("qandemp", all);
        // Two uppercase hex digits per byte: 256 bytes give 512 characters.
        EXPECT_EQ(hex.size(), 512);
        EXPECT_EQ(hex, hex.toUpper());
        EXPECT_EQ(cipher.Decrypt("qandemp", hex), all) << start;
    }
}

TEST(SimpleEncrypt, HexReaderToleratesCaseAndMissingLeadingZero)
{
    TVLMSimpleEncrypt cipher(73);
    EXPECT_EQ(cipher.Decrypt("qandemp", "fb35"), "AB");
    // An odd-length text reads as if it had a leading zero, so "5" and "05" decrypt alike.
    EXPECT_EQ(cipher.Decrypt("k", "5"), cipher.Decrypt("k", "05"));
    EXPECT_EQ(cipher.Decrypt("k", "abc"), cipher.Decrypt("k", "0abc"));
    // A non-hex character, a space or plain unencrypted text makes Decrypt return empty rather
    // than a partial result.
    for (const char *bad : {"FB3G", "FB 35", "zz", "Provider=SQLite"})
        EXPECT_TRUE(cipher.Decrypt("qandemp", bad).isEmpty()) << bad;
}

TEST(SimpleEncrypt, PerByteShiftKeepsCommonPrefixes)
{
    const QString a = EncryptString("qandemp", "Provider=SQLite;Data Source=a.db", 73);
    const QString b = EncryptString("qandemp", "Provider=SQLite;Data Source=b.db", 73);
    // The shift depends on the position only, so the shared 28-byte prefix "Provider=SQLite;Data
    // Source=" gives the same first 56 hex characters, and equal inputs always encrypt alike.
    EXPECT_EQ(a.left(56), b.left(56));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, EncryptString("qandemp", "Provider=SQLite;Data Source=a.db", 73));
}

TEST(SimpleEncrypt, ThaiTextTravelsAsUtf8)
{
    const QString text = QStringLiteral("Data Source=/srv/ข้อมูล.db");
    // The text travels as UTF-8 bytes, so Thai letters of several bytes each come back whole.
    EXPECT_EQ(DecryptString("qandemp", EncryptString("qandemp", text, 73), 73), text);
}

TEST(SimpleEncrypt, InstallationSettingDefaultsAndOverride)
{
    qunsetenv("KRONIVO_CIPHER_KEY");
    qunsetenv("KRONIVO_CIPHER_START");
    EXPECT_EQ(kronivo::connStringCipherSetting().key, "qandemp");
    // Without the variables the key is "qandemp" and the start gives the suite's "FB35", the
    // output of start 73.
    EXPECT_EQ(kronivo::encryptConnString("AB"), "FB35");

    // The variables override key and start, and are cleared at the end so later tests see the
    // defaults.
    qputenv("KRONIVO_CIPHER_KEY", "other");
    qputenv("KRONIVO_CIPHER_START", "5");
    const QString hex = kronivo::encryptConnString("AB");
    EXPECT_EQ(hex, EncryptString("other", "AB", 5));
    EXPECT_EQ(kronivo::decryptConnString(hex), "AB");
    qunsetenv("KRONIVO_CIPHER_KEY");
    qunsetenv("KRONIVO_CIPHER_START");
}

} // namespace
