/*
 * Checks the code-page 874 converter both ways. decodeCp874 gives text for a byte only when the
 * byte is mapped, appendCp874 appends encoded bytes and returns how many characters it could not
 * map, and cp874Byte converts a single character.
 */
#include "framework/files/textdecoding.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp874, EveryByteOfTheCodePageRoundTrips)
{
    int mapped = 0;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const auto text = kronivo::decodeCp874(QByteArrayView(&byte, 1));
        if (!text)
            continue;
        ++mapped;
        QByteArray out;
        // A return of 0 means every character was mapped, so a mapped byte must come back as
        // exactly that one byte.
        EXPECT_EQ(kronivo::appendCp874(out, *text), 0) << b;
        EXPECT_EQ(out, QByteArray(1, byte)) << b;
    }
    // ASCII, the no-break space, 87 Thai letters and signs, 9 Windows additions.
    EXPECT_EQ(mapped, 128 + 1 + 87 + 9);
}

TEST(Cp874, CharactersOutsideBecomeOneQuestionMarkEach)
{
    QByteArray out("x");
    char32_t first = 0;
    // The emoji is two UTF-16 units but one character, so it gives one '?'. The count of 2 covers
    // it and the accented e, and `first` receives the earlier of the two.
    EXPECT_EQ(kronivo::appendCp874(out, QStringLiteral("ก\u00E9\U0001F600ข"), &first), 2);
    EXPECT_EQ(out, QByteArray("x\xA1??\xA2"));
    EXPECT_EQ(first, U'\u00E9');
    EXPECT_EQ(kronivo::cp874Byte(u'\u0E3F'), '\xDF');
    // U+0E3B has no byte in the page, so cp874Byte gives an empty result instead of a '?'.
    EXPECT_FALSE(kronivo::cp874Byte(u'\u0E3B'));
}

} // namespace
