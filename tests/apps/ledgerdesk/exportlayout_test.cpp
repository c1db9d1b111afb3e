// Text-export layouts: the formatter's table of cases, rendering rows of a
// dataset into code page 874 lines, and layouts stored as INI files.
#include "ledgerdesk/export/dataview.h"
#include "ledgerdesk/export/exportformats.h"

#include "dataset/rows/memorydata.h"
#include "framework/files/layoutini.h"
#include "framework/files/vlminifile.h"

#include "zu/objects/zuexception.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Type = TVLMDataFormatType;
using Align = TextAlignment;

// One row of the formatter table. The bytes are expected in code page 874, and unencodable is the
// count AppendText must return.
struct FormatCase {
    const char *name;
    QVariant value;
    Type type;
    QString pattern; // date, number or "true|false" texts, by type
    int width;
    Align alignment;
    QByteArray bytes; // code page 874
    int unencodable = 0;
};

// An invalid QVariant, which the cases use as a database Null.
QVariant null()
{
    return QVariant();
}

// Worked cases. Centring "AB" in 5 adds three blanks, one left and two right. Cutting "ABCDEFG" to
// 3 from the centre drops two on each side, giving CDE. For "ABCDEF" the odd surplus of three
// drops one left and two right, giving BCD. Booleans treat 1, 2 and 3 as true and 0 or Null as
// false. A width of 0 or less keeps the full length. The emoji takes one '?' although it is two
// UTF-16 units.
const FormatCase kFormatCases[] = {
    {"new column pads a code", QStringLiteral("A100801"), Type::dftString, {}, 14, Align::taLeftJustify, "A100801       "},
    {"date and time fill the width", zu::encodeDateTime(2024, 3, 5, 8, 7), Type::dftDateTime, QStringLiteral("yyyymmdd hhnn"), 13,
     Align::taLeftJustify, "20240305 0807"},
    {"default date pattern", zu::encodeDateTime(2024, 12, 31, 23, 30, 5), Type::dftDateTime, QStringLiteral("yyyymmddhhnnss"), 14,
     Align::taLeftJustify, "20241231233005"},
    {"hh:mm means minutes", zu::encodeDateTime(2024, 3, 5, 8, 7), Type::dftDateTime, QStringLiteral("dd/mm/yyyy hh:mm"), 0,
     Align::taLeftJustify, "05/03/2024 08:07"},
    {"null date is blanks", null(), Type::dftDateTime, QStringLiteral("yyyymmdd hhnn"), 13, Align::taLeftJustify,
     QByteArray(13, ' ')},
    {"unreadable date is blanks", QStringLiteral("someday"), Type::dftDateTime, QStringLiteral("yyyymmdd"), 8,
     Align::taRightJustify, QByteArray(8, ' ')},
    {"in/out 1 is O", 1, Type::dftBoolean, QStringLiteral("O|I"), 1, Align::taLeftJustify, "O"},
    {"in/out 0 is I", 0, Type::dftBoolean, QStringLiteral("O|I"), 1, Align::taLeftJustify, "I"},
    {"in/out NULL is I", null(), Type::dftBoolean, QStringLiteral("O|I"), 1, Align::taLeftJustify, "I"},
    {"in/out 2 (other) is O", 2, Type::dftBoolean, QStringLiteral("O|I"), 1, Align::taLeftJustify, "O"},
    {"in/out 3 (automatic) is O", 3, Type::dftBoolean, QStringLiteral("O|I"), 1, Align::taLeftJustify, "O"},
    {"text is no yes", QStringLiteral("yes"), Type::dftBoolean, QStringLiteral("Y|N"), 1, Align::taLeftJustify, "N"},
    {"zeros pattern right-aligned", 7, Type::dftNumber, QStringLiteral("000"), 5, Align::taRightJustify, "  007"},
    {"null number is zero", null(), Type::dftNumber, QStringLiteral("0.0"), 4, Align::taRightJustify, " 0.0"},
    {"general number", 0.1 + 0.2, Type::dftNumber, {}, 0, Align::taLeftJustify, "0.3"},
    {"thousands and decimals", 1234567.891, Type::dftNumber, QStringLiteral("#,##0.00"), 0, Align::taLeftJustify, "1,234,567.89"},
    {"negative section", -5, Type::dftNumber, QStringLiteral("0;(0)"), 0, Align::taLeftJustify, "(5)"},
    {"no number keeps the width", QStringLiteral("abc"), Type::dftNumber, QStringLiteral("0"), 4, Align::taLeftJustify, "    "},
    {"right keeps the last letters", QStringLiteral("ABCDEFG"), Type::dftString, {}, 3, Align::taRightJustify, "EFG"},
    {"left keeps the first letters", QStringLiteral("ABCDEFG"), Type::dftString, {}, 3, Align::taLeftJustify, "ABC"},
    {"centre cut keeps the middle", QStringLiteral("ABCDEFG"), Type::dftString, {}, 3, Align::taCenter, "CDE"},
    {"centre cut, odd surplus", QStringLiteral("ABCDEF"), Type::dftString, {}, 3, Align::taCenter, "BCD"},
    {"odd centring puts the extra blank right", QStringLiteral("AB"), Type::dftString, {}, 5, Align::taCenter, " AB  "},
    {"even centring", QStringLiteral("AB"), Type::dftString, {}, 6, Align::taCenter, "  AB  "},
    {"width 0 keeps the length", QStringLiteral("ABCDEFG"), Type::dftString, {}, 0, Align::taRightJustify, "ABCDEFG"},
    {"negative width keeps the length", QStringLiteral("AB"), Type::dftString, {}, -3, Align::taCenter, "AB"},
    {"null text is blanks", null(), Type::dftString, {}, 3, Align::taLeftJustify, "   "},
    {"Thai counts one byte a character",
     QStringLiteral("เข้า"),
     Type::dftString,
     {},
     6,
     Align::taLeftJustify,
     "\xE0\xA2\xE9\xD2  "},
    {"Thai tone mark cut like a letter", QStringLiteral("เข้า"), Type::dftString, {}, 3, Align::taRightJustify, "\xA2\xE9\xD2"},
    {"Thai centred", QStringLiteral("ยกเลิก"), Type::dftString, {}, 9, Align::taCenter, " \xC2\xA1\xE0\xC5\xD4\xA1  "},
    {"character outside the code page",
     QStringLiteral("A\U0001F600B\u4E2D"),
     Type::dftString,
     {},
     5,
     Align::taLeftJustify,
     "A?B? ",
     2},
};

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

// Builds a fresh formatter for each case. The pattern goes to the date, number or true/false field
// according to the type; string cases ignore it.
TEST_P(FormatTable, ValueBecomesBytes)
{
    const FormatCase &c = GetParam();
    TVLMDataFormatter formatter;
    formatter.SetFormatType(c.type);
    TVLMDataFormat &format = *formatter.Format();
    format.SetFixedWidth(c.width);
    format.SetAlignment(c.alignment);
    if (c.type == Type::dftDateTime)
        format.SetDateFormat(c.pattern);
    else if (c.type == Type::dftNumber)
        format.SetNumberFormat(c.pattern);
    else if (c.type == Type::dftBoolean) {
        format.SetTrueText(c.pattern.section(u'|', 0, 0));
        format.SetFalseText(c.pattern.section(u'|', 1, 1));
    }
    // The line starts with a bar, so the test shows that AppendText appends rather than
    // overwrites; mid(1) removes the bar again.
    QByteArray line("|");
    EXPECT_EQ(formatter.AppendText(line, c.value), c.unencodable);
    EXPECT_EQ(line.mid(1), c.bytes);
}

// Test names may hold only letters, digits and underscores, so every other character of a case
// name becomes '_'.
INSTANTIATE_TEST_SUITE_P(ExportLayout, FormatTable, ::testing::ValuesIn(kFormatCases), [](const auto &info) {
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        name += std::isalnum(uchar(*p)) ? *p : '_';
    return name;
});

TEST(ExportLayout, NewFormatAndFormatterDefaults)
{
    TVLMDataFieldColumn column;
    const TVLMDataFormat &format = *column.DataFormatter()->Format();
    EXPECT_EQ(column.DataFormatter()->FormatType(), Type::dftString);
    EXPECT_EQ(format.DateFormat(), "yyyymmddhhnnss");
    EXPECT_EQ(format.FixedWidth(), 14);
    EXPECT_EQ(format.Alignment(), Align::taLeftJustify);
    EXPECT_EQ(format.TrueText(), "Y");
    EXPECT_EQ(format.FalseText(), "N");
    column.DataFormatter()->SetFormatType(Type::dftNumber);
    // FormatValue throws on text that is not a number.
    EXPECT_THROW(column.DataFormatter()->FormatValue(QStringLiteral("x")), EZuException);
    // GetText on a column with no dataset reads Null, which a number formatter writes as 0 padded
    // to width 14.
    EXPECT_EQ(column.GetText(), QStringLiteral("0") + QString(13, u' ')) << "a missing field reads as Null";
}

// A punch table in memory, as the export reads HR_EMPTIMELOG.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registers the layout classes so that columns can be created again from their stored
        // class names.
        RegisterExportLayoutClasses();
        punches.FieldDefs = {TFieldDef(QStringLiteral("PK_EMPTIMELOGID"), TFieldType::ftInteger),
                             TFieldDef(QStringLiteral("EMPDeviceCode"), TFieldType::ftString, 50),
                             TFieldDef(QStringLiteral("WorkTime"), TFieldType::ftDateTime),
                             TFieldDef(QStringLiteral("InOutFlag"), TFieldType::ftInteger),
                             TFieldDef(QStringLiteral("Cancelled"), TFieldType::ftInteger)};
        // The dataset is opened once, so each add can append rows to it.
        punches.open();
    }
    void add(int id, const QString &code, QVariant workTime, QVariant inOut, int cancelled)
    {
        punches.append();
        punches.fieldByName(QStringLiteral("PK_EMPTIMELOGID"))->setValue(id);
        punches.fieldByName(QStringLiteral("EMPDeviceCode"))->setValue(code);
        punches.fieldByName(QStringLiteral("WorkTime"))->setValue(workTime);
        punches.fieldByName(QStringLiteral("InOutFlag"))->setValue(inOut);
        punches.fieldByName(QStringLiteral("Cancelled"))->setValue(cancelled);
        punches.post();
    }
    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // Unreadable files give a marker that no expected content equals, instead of an empty
        // array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    TVLMMemoryData punches;
    QTemporaryDir dir;
};

TEST_F(RenderTest, RowsBecomeCrLfLinesInCodePage874)
{
    add(1, QStringLiteral("A100801"), zu::encodeDateTime(2024, 3, 5, 8, 7), 0, 0);
    // Null time and Cancelled 1: the second line gets blanks for the time and Y for the flag.
    add(2, QStringLiteral("รหัส"), null(), 1, 1);
    TVLMDataView view;
    view.SetColumnSeparator(QStringLiteral(" "));
    // The field name is matched regardless of case, and also with surrounding blanks, as the "
    // WorkTime " column shows.
    AddDataFieldColumn(view.Columns(), QStringLiteral("empdevicecode"), QStringLiteral("รหัส"), 8, Align::taLeftJustify,
                       Type::dftString);
    TVLMDataFieldColumn *time = AddDataFieldColumn(view.Columns(), QStringLiteral(" WorkTime "), {}, 13, Align::taLeftJustify,
                                                   Type::dftDateTime);
    time->DataFormatter()->Format()->SetDateFormat(QStringLiteral("yyyymmdd hhnn"));
    EXPECT_EQ(time->Caption(), QStringLiteral(" WorkTime ")) << "caption from the field name";
    auto *fixed = static_cast<TVLMFixedColumn *>(view.Columns()->AddNew(&TVLMFixedColumn::staticClass()));
    fixed->SetStringValue(QStringLiteral("K"));
    fixed->DataFormatter()->Format()->SetFixedWidth(2);
    AddDataFieldColumn(view.Columns(), QStringLiteral("Cancelled"), {}, 1, Align::taLeftJustify, Type::dftBoolean);
    view.SetDataSet(&punches);

    ASSERT_TRUE(view.SaveToFile(file("out.txt")));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(file("out.txt")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "the punches are readable by their owner only";
    // First line: code padded to 8, blank, 13-character time, blank, K padded to 2, blank, N. The
    // second line has 4 bytes of Thai and 4 blanks in its 8 places.
    EXPECT_EQ(read(file("out.txt")), QByteArray("A100801  20240305 0807 K  N\r\n"
                                                "\xC3\xCB\xD1\xCA                   K  Y\r\n"));
    EXPECT_EQ(view.RenderedLines(), 2);
    EXPECT_TRUE(punches.eof()) << "the dataset is left after its last row";
    QStringList lines;
    view.RenderToStrings(lines);
    ASSERT_EQ(lines.size(), 2);
    // RenderToStrings gives Unicode lines without their CR LF.
    EXPECT_EQ(lines[1], QStringLiteral("รหัส                   K  Y"));

    // No columns: one empty line a row; no dataset: nothing.
    TVLMDataView empty;
    empty.SetDataSet(&punches);
    // Two rows with no columns give two empty lines.
    EXPECT_EQ(empty.RenderToText(), QStringLiteral("\r\n\r\n"));
    empty.SetDataSet(nullptr);
    EXPECT_EQ(empty.RenderToText(), QString());
    // Saving into a folder that does not exist returns false.
    EXPECT_FALSE(view.SaveToFile(dir.filePath(QStringLiteral("missing/folder/out.txt"))));
}

TEST_F(RenderTest, CharactersOutsideTheCodePageAreCountedWithTheirLine)
{
    add(1, QStringLiteral("A1"), null(), 0, 0);
    add(2, QStringLiteral("B\u4E2D"), null(), 0, 0);
    add(3, QStringLiteral("C\u4E2D\u4E2D"), null(), 0, 0);
    TVLMDataView view;
    // The separator is outside the code page but never written, since there is a single column.
    view.SetColumnSeparator(QStringLiteral("\u2192"));
    AddDataFieldColumn(view.Columns(), QStringLiteral("EmpDeviceCode"), {}, 3, Align::taLeftJustify, Type::dftString);
    view.SetDataSet(&punches);
    EXPECT_EQ(view.RenderToText(), QStringLiteral("A1 \r\nB? \r\nC??\r\n"));
    // The rows hold 0, 1 and 2 such characters. Each becomes '?', and the three are counted
    // together.
    EXPECT_EQ(view.RenderProblems().unencodable, 3);
    EXPECT_EQ(view.RenderProblems().firstLine, 2);
    EXPECT_EQ(view.RenderProblems().firstUnencodable, U'\u4E2D');
}

TEST_F(RenderTest, LayoutFileRoundTripAndShrink)
{
    TVLMDataView view;
    view.SetViewName(QStringLiteral("รูปแบบ 'A'"));
    view.SetColumnSeparator(QStringLiteral("\t"));
    // Adds six columns; deleting the last and the first, with a fixed one between, leaves five.
    FillTimeLogSourceColumns(view.Columns());
    ASSERT_EQ(view.Columns()->GetCount(), 6);
    view.Columns()->Delete(5);
    auto *fixed = static_cast<TVLMFixedColumn *>(view.Columns()->AddNew(&TVLMFixedColumn::staticClass()));
    fixed->SetStringValue(QStringLiteral(" "));
    fixed->SetCaption(QStringLiteral("ช่องว่าง"));
    fixed->DataFormatter()->Format()->SetAlignment(Align::taCenter);
    view.Columns()->Delete(0);
    ASSERT_EQ(view.Columns()->GetCount(), 5);
    ASSERT_TRUE(SaveObjectToIniFile(&view, file("layout.ini"), QStringLiteral("VLMDataView")));

    const QByteArray text = read(file("layout.ini"));
    EXPECT_TRUE(text.contains("ColumnSeparator='\t'")) << "text values stand between quotes";
    EXPECT_TRUE(text.contains("StringValue=' '"));
    EXPECT_TRUE(text.contains("ClassName=TVLMFixedColumn\r\n") || text.contains("ClassName=TVLMFixedColumn\n"));
    const IniFile ini(file("layout.ini"));
    // Each column is stored under its own nested section. After index 0 was deleted, index 1 holds
    // the WorkTime column.
    EXPECT_EQ(ini.Value(QStringLiteral("VLMDataView\\Columns\\1"), QStringLiteral("DataFieldName")), QStringLiteral("WorkTime"));
    EXPECT_EQ(ini.Value(QStringLiteral("VLMDataView\\Columns\\1"), QStringLiteral("ClassName")),
              QStringLiteral("TVLMDataFieldColumn"));
    EXPECT_EQ(ini.Value(QStringLiteral("VLMDataView\\Columns\\1\\DataFormatter"), QStringLiteral("FormatType")),
              QStringLiteral("dftDateTime"));
    EXPECT_EQ(ini.Value(QStringLiteral("VLMDataView\\Columns\\1\\DataFormatter\\Format"), QStringLiteral("FixedWidth")),
              QStringLiteral("13"));

    TVLMDataView loaded;
    ASSERT_TRUE(LoadListFromIniFile(&loaded, file("layout.ini"), QStringLiteral("VLMDataView")));
    EXPECT_EQ(loaded.ViewName(), view.ViewName());
    EXPECT_EQ(loaded.ColumnSeparator(), QStringLiteral("\t"));
    ASSERT_EQ(loaded.Columns()->GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const TVLMColumn *a = view.Columns()->GetItem(i), *b = loaded.Columns()->GetItem(i);
        EXPECT_EQ(b->className(), a->className());
        EXPECT_EQ(b->Caption(), a->Caption());
        EXPECT_EQ(b->GetDisplayName(), a->GetDisplayName());
        EXPECT_EQ(b->DataFormatter()->FormatType(), a->DataFormatter()->FormatType());
        EXPECT_EQ(b->DataFormatter()->Format()->FixedWidth(), a->DataFormatter()->Format()->FixedWidth());
        EXPECT_EQ(b->DataFormatter()->Format()->Alignment(), a->DataFormatter()->Format()->Alignment());
        EXPECT_EQ(b->DataFormatter()->Format()->DateFormat(), a->DataFormatter()->Format()->DateFormat());
        EXPECT_EQ(b->DataFormatter()->Format()->TrueText(), a->DataFormatter()->Format()->TrueText());
    }
    // The single blank survives the round trip because the INI file stores text values between
    // quotes.
    EXPECT_EQ(static_cast<TVLMFixedColumn *>(loaded.Columns()->GetItem(4))->StringValue(), QStringLiteral(" "));

    // Saved again with three columns, it reloads with three.
    view.Columns()->Delete(4);
    view.Columns()->Delete(3);
    view.SetColumnSeparator(QStringLiteral(" "));
    ASSERT_TRUE(SaveObjectToIniFile(&view, file("layout.ini"), QStringLiteral("VLMDataView")));
    TVLMDataView reloaded;
    ASSERT_TRUE(LoadListFromIniFile(&reloaded, file("layout.ini"), QStringLiteral("VLMDataView")));
    // Sections left over from the five-column save must not come back, so three columns reload.
    EXPECT_EQ(reloaded.Columns()->GetCount(), 3);
    EXPECT_EQ(reloaded.ColumnSeparator(), QStringLiteral(" "));
}

TEST_F(RenderTest, ChangesReachTheListAndCopiesAreIndependent)
{
    std::vector<DataListNotification> seen; // outlives the view, which notifies while it goes
    TVLMDataView view;
    FillTimeLogSourceColumns(view.Columns());
    // Receives every notification from the columns list, including changes nested inside a
    // column's format.
    view.Columns()->GetNotifyHandlers().Add([&](TVLMBasicList *, const DataListNotification &n) { seen.push_back(n); });
    view.Columns()->GetItem(2)->DataFormatter()->Format()->SetFixedWidth(20);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Action, DataListAction::ItemChanged);
    EXPECT_EQ(seen[0].Index, 2);
    view.Columns()->GetItem(2)->DataFormatter()->Format()->SetFixedWidth(20);
    EXPECT_EQ(seen.size(), 1u) << "an unchanged value signals nothing";

    view.SetDataSet(&punches);
    TVLMDataView copy;
    // Assign copies the columns deeply but keeps the same dataset pointer.
    copy.Assign(&view);
    EXPECT_EQ(copy.DataSet(), &punches);
    ASSERT_EQ(copy.Columns()->GetCount(), 6);
    copy.Columns()->GetItem(2)->DataFormatter()->Format()->SetFixedWidth(3);
    EXPECT_EQ(view.Columns()->GetItem(2)->DataFormatter()->Format()->FixedWidth(), 20);
    add(1, QStringLiteral("X"), zu::encodeDateTime(2024, 3, 5, 8, 7), 1, 0);
    // Moves to the row just added so that GetText reads it.
    punches.first();
    // Width 3 cuts the time down to the start of the year 2024.
    EXPECT_EQ(copy.Columns()->GetItem(2)->GetText(), QStringLiteral("202")) << "bound to the copied dataset";
}

TEST(ExportLayout, LayoutFileNamesStayInTheirFolder)
{
    for (const char *bad :
         {"", "  ", "../escape", "a/b", "a\\b", "..", "con", "CON.txt", "Lpt1", "nul.ini", "a:b", "x*", "trailing.", ".hidden"}) {
        QString why;
        EXPECT_FALSE(IsValidLayoutFileName(QString::fromUtf8(bad), &why)) << bad;
        EXPECT_FALSE(why.isEmpty()) << bad;
    }
    // Names that only begin like device names, such as console and com10, are allowed.
    for (const char *good : {"payroll", "รูปแบบ 1", "console", "com10", "a.b"})
        EXPECT_TRUE(IsValidLayoutFileName(QString::fromUtf8(good))) << good;
}

// A width of two thousand million took gigabytes per line: such a layout is
// refused where it is loaded, saved or edited, with the reason.
TEST_F(RenderTest, ColumnsWiderThanTheLimitAreRefusedWithTheReason)
{
    TVLMDataView view;
    view.SetStoredName(QStringLiteral("wide"));
    FillTimeLogSourceColumns(view.Columns());
    view.Columns()->GetItem(1)->DataFormatter()->Format()->SetFixedWidth(kMaxColumnWidth);
    // A width exactly at kMaxColumnWidth raises no problem.
    EXPECT_EQ(LayoutProblem(view), QString());
    const QString folder = dir.filePath(QStringLiteral("layouts/"));
    QString error;
    ASSERT_TRUE(SaveDataView(&view, folder, &error)) << error.toStdString();

    IniFile ini(folder + QStringLiteral("wide.ini"));
    // Writes an overlong width straight into the stored file, around the checks made on save.
    ini.WriteString(QStringLiteral("VLMDataView\\Columns\\1\\DataFormatter\\Format"), QStringLiteral("FixedWidth"),
                    QStringLiteral("2000000000"));
    ASSERT_TRUE(ini.UpdateFile());
    TVLMDataViewList views;
    QStringList problems;
    // The load succeeds as a whole, skips the layout, and reports the value it refused.
    ASSERT_TRUE(LoadDataViews(&views, folder, &problems));
    EXPECT_EQ(views.GetCount(), 0);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("2000000000"))) << problems[0].toStdString();

    view.Columns()->GetItem(1)->DataFormatter()->Format()->SetFixedWidth(kMaxColumnWidth + 1);
    EXPECT_FALSE(SaveDataView(&view, folder, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A layout is stored only as large as it can be read back: one of
// thousands of columns is refused when saved, the stored one kept, rather
// than written and then left out of the list at every start.
TEST_F(RenderTest, ALayoutTooLargeToReadBackIsNotStored)
{
    const QString folder = dir.filePath(QStringLiteral("layouts/"));
    TVLMDataView view;
    view.SetStoredName(QStringLiteral("many"));
    // Adds six columns per call until the target is reached, so grow(1000) leaves 1002 columns.
    const auto grow = [&](int columns) {
        while (view.Columns()->GetCount() < columns)
            FillTimeLogSourceColumns(view.Columns());
    };
    grow(1000);
    QString error;
    ASSERT_TRUE(SaveDataView(&view, folder, &error)) << error.toStdString();
    const QByteArray stored = read(folder + QStringLiteral("many.ini"));

    grow(5000);
    EXPECT_FALSE(SaveDataView(&view, folder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
    // The refused save leaves the earlier file byte for byte, so the 1002-column layout still
    // loads.
    EXPECT_EQ(read(folder + QStringLiteral("many.ini")), stored) << "the stored layout stays";
    TVLMDataViewList views;
    QStringList problems;
    ASSERT_TRUE(LoadDataViews(&views, folder, &problems));
    ASSERT_EQ(views.GetCount(), 1) << problems.join(u'\n').toStdString();
    EXPECT_GE(views.GetItem(0)->Columns()->GetCount(), 1000);
}

} // namespace
