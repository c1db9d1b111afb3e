/*
 * Saves layout objects to INI files with SaveObjectToIniFile and loads them back with
 * LoadListFromIniFile, using the fixture's TView with its columns, items and notes. Nested objects
 * and list entries are stored in sections whose names join parent and child with a backslash. Each
 * list entry records its ClassName, so loading can recreate the right column type. The tests check
 * the exact stored text, reading in any case, numeric ordering, removal of leftover sections and
 * defaults kept for bad values. Each test registers the fixture classes first and works in its own
 * temporary folder.
 */
#include "layoutfixture.h"

#include "framework/files/layoutini.h"
#include "framework/files/vlminifile.h"

#include "zu/objects/zuexception.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace layoutfixture;

namespace {

class IniLayoutTest : public ::testing::Test {
protected:
    // Registers the fixture classes before each test, so loading can create columns from the class
    // names stored in the file.
    void SetUp() override { registerLayoutClasses(); }

    QString file(const char *name) const { return m_dir.filePath(name); }

    static void writeText(const QString &path, const QByteArray &text)
    {
        // Truncate makes a rewrite replace the file instead of leaving old text after the new.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // Even positions get field columns and odd positions fixed columns. fill(view, 2) gives
    // columns C0 (field) and C1 (fixed), items I0 and I1, and notes N0 and N1.
    static void fill(TView &view, int columns)
    {
        view.Columns()->Clear();
        view.Items()->Clear();
        view.Notes.clear();
        for (int i = 0; i < columns; ++i) {
            TColumn *c = view.Columns()->AddNew(i % 2 ? &TFixedColumn::staticClass() : &TFieldColumn::staticClass());
            c->Caption = QString("C%1").arg(i);
            static_cast<TNamedItem *>(view.Items()->Add())->ItemName = QString("I%1").arg(i);
            view.Notes << QString("N%1").arg(i);
        }
    }

    // The folder is created for each test fixture and removed with it, so no test sees another's
    // files.
    QTemporaryDir m_dir;
};

TEST_F(IniLayoutTest, RoundTripKeepsEveryKindOfValue)
{
    TView view;
    view.ColumnSeparator = "\t";
    view.ViewName = "  padded name  ";
    // 0.1 + 0.2 is not exactly 0.3, so an exact match after loading shows the double is stored at
    // full precision.
    view.Ratio = 0.1 + 0.2;
    view.At = zu::encodeDateTime(2024, 3, 5, 8, 7, 9, 250);
    // Bits 0 and 2 are set, and they are written as the set of names "[fA,fC]".
    view.Flags = 0b101;
    // The empty middle note checks that an empty line keeps its place in the list.
    view.Notes = {"a", "", "c"};
    static_cast<TNamedItem *>(view.Items()->Add())->ItemName = "first";
    auto *field = static_cast<TFieldColumn *>(view.Columns()->AddNew(&TFieldColumn::staticClass()));
    field->Caption = "เวลาเข้าออก";
    field->DataFieldName = "WorkTime";
    field->Format()->Alignment = TAlign::Right;
    field->Format()->FixedWidth = 13;
    auto *fixed = static_cast<TFixedColumn *>(view.Columns()->AddNew(&TFixedColumn::staticClass()));
    fixed->StringValue = "'quoted'";
    ASSERT_TRUE(SaveObjectToIniFile(&view, file("layout.ini"), "VLMDataView"));

    const IniFile ini(file("layout.ini"));
    // Column 0 is stored in its own numbered section with ClassName. Its Format object gets a
    // further nested section, and the enum is written by name.
    EXPECT_EQ(ini.ReadString("VLMDataView\\Columns\\0", "ClassName", {}), "TFieldColumn");
    EXPECT_EQ(ini.Value("VLMDataView\\Columns\\0\\Format", "Alignment"), "taRightJustify");
    EXPECT_EQ(ini.Value("VLMDataView", "Flags"), "[fA,fC]");
    EXPECT_EQ(ini.Value("VLMDataView", "At"), "2024-03-05 08:07:09.250");
    EXPECT_EQ(ini.Value("VLMDataView\\Items", "rt_TCollection"), "1");

    TView loaded;
    ASSERT_TRUE(LoadListFromIniFile(&loaded, file("layout.ini"), "VLMDataView"));
    EXPECT_EQ(loaded.ColumnSeparator, "\t");
    EXPECT_EQ(loaded.ViewName, "  padded name  ");
    EXPECT_EQ(loaded.Ratio, 0.1 + 0.2);
    EXPECT_EQ(loaded.At, view.At);
    EXPECT_EQ(loaded.Flags, 0b101u);
    EXPECT_EQ(loaded.Notes, view.Notes);
    ASSERT_EQ(loaded.Items()->Count(), 1);
    EXPECT_EQ(static_cast<TNamedItem *>(loaded.Items()->Item(0))->ItemName, "first");
    ASSERT_EQ(loaded.Columns()->GetCount(), 2);
    auto *loadedField = dynamic_cast<TFieldColumn *>(loaded.Columns()->GetItem(0));
    ASSERT_NE(loadedField, nullptr);
    EXPECT_EQ(loadedField->Caption, "เวลาเข้าออก");
    EXPECT_EQ(loadedField->DataFieldName, "WorkTime");
    EXPECT_EQ(loadedField->Format()->Alignment, TAlign::Right);
    EXPECT_EQ(loadedField->Format()->FixedWidth, 13);
    // A column created by loading must be owned by the loaded list.
    EXPECT_TRUE(loaded.Columns()->IsOwned(loadedField));
    EXPECT_EQ(static_cast<TFixedColumn *>(loaded.Columns()->GetItem(1))->StringValue, "'quoted'");
}

TEST_F(IniLayoutTest, NamesInAnyCaseAndNumberedItemsInNumericOrder)
{
    // Names are lowercase and values single-quoted. Sections 10 and 11 come before 2, so matching
    // captions c0 to c11 shows the loader orders entries by number, not by file position.
    QByteArray text = "[vlmdataview]\ncolumnseparator=';'\n";
    for (int i : {0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9})
        text += QString("[VLMDATAVIEW\\COLUMNS\\%1]\nclassname=tfixedcolumn\ncaption='c%1'\n").arg(i).toLatin1();
    writeText(file("hand.ini"), text);
    TView view;
    ASSERT_TRUE(LoadListFromIniFile(&view, file("hand.ini"), "VLMDataView"));
    EXPECT_EQ(view.ColumnSeparator, ";");
    ASSERT_EQ(view.Columns()->GetCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(view.Columns()->GetItem(i)->Caption, QString("c%1").arg(i));
        EXPECT_EQ(view.Columns()->GetItem(i)->className(), "TFixedColumn");
    }
}

TEST_F(IniLayoutTest, ShrunkenListsLeaveNoStaleSections)
{
    TView view;
    fill(view, 5);
    ASSERT_TRUE(SaveObjectToIniFile(&view, file("shrink.ini"), "VLMDataView"));
    // The second save writes two entries into the file that held five. The checks show the
    // leftover column sections, item sections and note values are gone.
    fill(view, 2);
    ASSERT_TRUE(SaveObjectToIniFile(&view, file("shrink.ini"), "VLMDataView"));

    const IniFile ini(file("shrink.ini"));
    EXPECT_FALSE(ini.SectionExists("VLMDataView\\Columns\\2"));
    EXPECT_FALSE(ini.SectionExists("VLMDataView\\Items\\CItem2"));
    EXPECT_FALSE(ini.ValueExists("VLMDataView\\Notes", "Line2"));
    TView loaded;
    ASSERT_TRUE(LoadListFromIniFile(&loaded, file("shrink.ini"), "VLMDataView"));
    EXPECT_EQ(loaded.Columns()->GetCount(), 2);
    EXPECT_EQ(loaded.Items()->Count(), 2);
    EXPECT_EQ(loaded.Notes, QStringList({"N0", "N1"}));
}

TEST_F(IniLayoutTest, BadValuesKeepDefaultsAndUnknownClassesFail)
{
    // Ratio, FixedWidth and Alignment cannot be parsed and keep their defaults. A flag set naming
    // an unknown flag leaves Flags at zero. An unknown ClassName raises EZuClassNotFound, while a
    // missing file gives false without raising.
    writeText(file("bad.ini"), "[VLMDataView]\nRatio=abc\nFlags='[fA,fZ]'\nAt=someday\n"
                               "[VLMDataView\\Columns\\0]\nClassName=TFieldColumn\n"
                               "[VLMDataView\\Columns\\0\\Format]\nFixedWidth=wide\nAlignment='taNowhere'\n");
    TView view;
    view.Ratio = 1.5;
    ASSERT_TRUE(LoadListFromIniFile(&view, file("bad.ini"), "VLMDataView"));
    EXPECT_EQ(view.Ratio, 1.5);
    EXPECT_EQ(view.Flags, 0u);
    ASSERT_EQ(view.Columns()->GetCount(), 1);
    EXPECT_EQ(view.Columns()->GetItem(0)->Format()->FixedWidth, 14);
    EXPECT_EQ(view.Columns()->GetItem(0)->Format()->Alignment, TAlign::Left);

    writeText(file("unknown.ini"), "[VLMDataView\\Columns\\0]\nClassName=TNowhereColumn\n");
    EXPECT_THROW(LoadListFromIniFile(&view, file("unknown.ini"), "VLMDataView"), EZuClassNotFound);
    EXPECT_FALSE(LoadListFromIniFile(&view, file("absent.ini"), "VLMDataView"));
}

} // namespace
