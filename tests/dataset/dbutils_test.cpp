// The null-safe field routines, as one table of field kind x routine
// covering NULL, a missing field, a read-only field and conversion errors.
#include "dataset/objects/dbutils.h"
#include "dataset/rows/databaseerror.h"
#include "dataset/rows/memorydata.h"

#include <gtest/gtest.h>

namespace {

// Memory dataset with one field of each kind, plus Fixed, an integer defined as read-only. The
// dataset is opened and appended, so every field starts NULL on a record in insert state.
class FieldRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.FieldDefs = {{QStringLiteral("Text"), TFieldType::ftString},
                        {QStringLiteral("Int"), TFieldType::ftInteger},
                        {QStringLiteral("Flag"), TFieldType::ftBoolean},
                        {QStringLiteral("Num"), TFieldType::ftFloat},
                        {QStringLiteral("When"), TFieldType::ftDateTime},
                        {QStringLiteral("Data"), TFieldType::ftBlob},
                        {QStringLiteral("Fixed"), TFieldType::ftInteger, 0, false, true}};
        ds.open();
        ds.append();
    }
    // Returns nullptr for an unknown name, so a misspelt name reaches the routines as a missing
    // field.
    TField *f(const char *name) { return ds.findField(QString::fromLatin1(name)); }
    TVLMMemoryData ds;
};

TEST_F(FieldRoutines, GettersAnswerTheDefaultForMissingNullAndUnreadable)
{
    // Text is padded with whitespace. This one value serves the trimmed-string case, the
    // unreadable-float case and the "text not F" boolean case.
    ds.fieldByName(QStringLiteral("Text"))->setAsString(QStringLiteral("  abc\t"));
    struct Case {
        const char *name;
        std::function<QVariant()> read;
        QVariant expected;
    };
    // Each getter takes a default and returns it for a null field pointer, a NULL value, text that
    // does not parse as the asked type, or a kind it cannot read (a blob as boolean).
    const Case cases[] = {
        {"integer of a missing field", [&] { return GetFieldAsInteger(nullptr, 5); }, 5},
        {"integer of NULL", [&] { return GetFieldAsInteger(f("Int"), 5); }, 5},
        {"date of NULL", [&] { return GetFieldAsDateTime(f("When"), -1.0); }, -1.0},
        {"float of unreadable text", [&] { return GetFieldAsFloat(f("Text"), 2.5); }, 2.5},
        {"string of NULL", [&] { return GetFieldAsString(f("Num"), QStringLiteral("d")); }, QStringLiteral("d")},
        {"trimmed string", [&] { return GetFieldAsTrimmedString(f("Text")); }, QStringLiteral("abc")},
        {"boolean of NULL", [&] { return GetFieldAsBoolean(f("Flag"), true); }, true},
        {"boolean of text not F", [&] { return GetFieldAsBoolean(f("Text"), false); }, true},
        {"boolean of a blob is the default", [&] { return GetFieldAsBoolean(f("Data"), true); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(), c.expected);
    }
    // Unlike the float getter, the integer getter raises EDatabaseError on text that does not
    // parse, instead of returning the default.
    EXPECT_THROW(GetFieldAsInteger(f("Text"), 0), EDatabaseError) << "the integer getter does not hide a wrong value";
}

TEST_F(FieldRoutines, BooleanOfTextIsFalseOnlyForCapitalF)
{
    // Only the exact text "F" reads as false. Any other text, including lowercase "f" and "False",
    // reads as true.
    for (const auto &[text, expected] :
         std::vector<std::pair<QString, bool>>{{"F", false}, {"f", true}, {"", true}, {"False", true}}) {
        SCOPED_TRACE(text.toStdString());
        f("Text")->setAsString(text);
        EXPECT_EQ(GetFieldAsBoolean(f("Text"), false), expected);
    }
}

// Each setter returns false and leaves the field NULL instead of raising. This covers a missing
// field, a read-only field, a kind it cannot write and text that does not parse.
TEST_F(FieldRoutines, SettersAnswerFalseInsteadOfRaising)
{
    // Written into text, this becomes 14 digits of year, month, day, hour, minute and second, so
    // sorting the text sorts the time. Written into an integer, it becomes the whole day number
    // only.
    const TDateTime when = zu::encodeDateTime(2026, 7, 4, 13, 5, 9);
    struct Case {
        const char *name;
        std::function<bool()> write;
        bool ok;
        const char *field; // checked afterwards, nullptr for none
        QVariant stored;   // null: the field stays NULL
    };
    // Each row gives the name, the write, the expected return, the field to inspect afterwards,
    // and the value it must hold. A null QVariant means the field must still be NULL.
    const Case cases[] = {
        {"integer into text", [&] { return SetFieldAsInteger(f("Text"), 42); }, true, "Text", QStringLiteral("42")},
        {"integer into boolean", [&] { return SetFieldAsInteger(f("Flag"), 2); }, true, "Flag", true},
        {"integer into a missing field", [&] { return SetFieldAsInteger(nullptr, 1); }, false, nullptr, {}},
        {"integer into a read-only field", [&] { return SetFieldAsInteger(f("Fixed"), 1); }, false, "Fixed", {}},
        {"integer into a blob", [&] { return SetFieldAsInteger(f("Data"), 1); }, false, "Data", {}},
        {"date into text: a sortable key", [&] { return SetFieldAsDateTime(f("Text"), when); }, true, "Text",
         QStringLiteral("20260704130509")},
        {"date into an integer: whole days", [&] { return SetFieldAsDateTime(f("Int"), when); }, true, "Int",
         int(zu::encodeDate(2026, 7, 4))},
        {"date into boolean", [&] { return SetFieldAsDateTime(f("Flag"), when); }, false, "Flag", {}},
        {"date into a read-only field", [&] { return SetFieldAsDateTime(f("Fixed"), when); }, false, "Fixed", {}},
        {"boolean into float", [&] { return SetFieldAsBoolean(f("Num"), true); }, true, "Num", 1.0},
        {"boolean into a date", [&] { return SetFieldAsBoolean(f("When"), true); }, false, "When", {}},
        {"text into integer", [&] { return SetFieldAsString(f("Int"), QStringLiteral(" 17 ")); }, true, "Int", 17},
        {"unreadable text into integer", [&] { return SetFieldAsString(f("Int"), QStringLiteral("17x")); }, false, "Int", {}},
        {"text into float", [&] { return SetFieldAsString(f("Num"), QStringLiteral("2.25")); }, true, "Num", 2.25},
        {"unreadable text into float", [&] { return SetFieldAsString(f("Num"), QStringLiteral("two")); }, false, "Num", {}},
        {"text into a date", [&] { return SetFieldAsString(f("When"), QStringLiteral("2026-07-04 13:05:09")); }, true, "When",
         when},
        {"unreadable text into a date",
         [&] { return SetFieldAsString(f("When"), QStringLiteral("04/07/2026")); },
         false,
         "When",
         {}},
        {"text into a blob", [&] { return SetFieldAsString(f("Data"), QStringLiteral("x")); }, false, "Data", {}},
        {"text into a read-only field", [&] { return SetFieldAsString(f("Fixed"), QStringLiteral("1")); }, false, "Fixed", {}},
        {"bytes into a blob", [&] { return SetFieldAsBytes(QByteArray("\x01\x02", 2), f("Data")); }, true, "Data",
         QByteArray("\x01\x02", 2)},
        {"bytes into text", [&] { return SetFieldAsBytes(QByteArray("x"), f("Text")); }, false, "Text", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cancel and append give every case a fresh inserted record with all fields NULL, so a
        // refused write shows up as a stored NULL.
        ds.cancel();
        ds.append();
        EXPECT_EQ(c.write(), c.ok);
        if (c.field) {
            EXPECT_EQ(f(c.field)->value(), c.stored);
        }
    }
    ds.cancel();
    // After cancel the dataset is no longer inserting or editing, and a setter refuses even a
    // valid value.
    EXPECT_FALSE(SetFieldAsInteger(f("Int"), 1)) << "a dataset that is not editing refuses the write";
}

// GetFieldValuesList returns typed QVariants meant for binding. An apostrophe stays unescaped and
// a date-time comes back as QDateTime.
TEST(FieldValuesList, GivesValuesToBindNotLiterals)
{
    TVLMMemoryData ds;
    ds.FieldDefs = {{QStringLiteral("Code"), TFieldType::ftString}, {QStringLiteral("When"), TFieldType::ftDateTime}};
    ds.open();
    // An open dataset with no rows gives an empty list.
    EXPECT_TRUE(GetFieldValuesList(ds, QStringLiteral("Code")).isEmpty());
    for (const char *code : {"A", "O'Neil"}) {
        ds.append();
        ds.fieldByName(QStringLiteral("Code"))->setAsString(QString::fromLatin1(code));
        ds.fieldByName(QStringLiteral("When"))->setAsDateTime(zu::encodeDate(2026, 1, 2));
        ds.post();
    }
    EXPECT_EQ(GetFieldValuesList(ds, QStringLiteral("Code")), QVariantList({"A", "O'Neil"}));
    // Collecting the values walks the dataset and leaves it at eof.
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(GetFieldValuesList(ds, QStringLiteral("When")).first(), QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0))));
    // An unknown field name raises EDatabaseError instead of giving an empty list.
    EXPECT_THROW(GetFieldValuesList(ds, QStringLiteral("Nope")), EDatabaseError);
}

TEST(JoinStrings, SkipsEmptiesUnlessAsked)
{
    // The third argument keeps empty strings as empty pieces. Without it, empty strings are
    // dropped along with their separator.
    EXPECT_EQ(JoinStrings({"a", "", "b"}, QStringLiteral(","), false), QStringLiteral("a,b"));
    EXPECT_EQ(JoinStrings({"a", "", "b"}, QStringLiteral(","), true), QStringLiteral("a,,b"));
    // Joining an empty list gives an empty QString, even when empties are kept.
    EXPECT_EQ(JoinStrings({}, QStringLiteral(","), true), QString());
}

} // namespace
