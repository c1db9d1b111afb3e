// The general search: the row-limit rule, condition rows and their compare
// frames, searching a real table, and putting chosen values into WHERE items.
#include "uifixture.h"

#include "ui/forms/datasetgridmodel.h"
#include "ui/forms/gridhelpers.h"
#include "ui/forms/vlmdatamodule.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/search/compareframes.h"
#include "ui/search/expressionrow.h"
#include "ui/search/generalsearch.h"
#include "ui/search/searchdialogcalls.h"

#include "support/datetyping.h"
#include "support/screenshot.h"

#include "dataset/connection/dbconns.h"
#include "dataset/filtering/whereitems.h"
#include "dataset/rows/memorydata.h"
#include "framework/config/initconfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace kronivo;

namespace {

TEST(SearchLimit, AsksAboveFiveThousandOrWithoutLimit)
{
    struct Case {
        bool on;
        int limit;
        bool asks;
    };
    // Limit on: 5000 and 1 need no question, 5001 does, and 0 asks like no limit at all; limit off
    // always asks.
    const Case cases[] = {{true, 5000, false}, {true, 5001, true}, {true, 1, false}, {true, 0, true}, {false, 100, true}};
    for (const Case &c : cases)
        EXPECT_EQ(SearchNeedsConfirmation(c.on, c.limit), c.asks) << c.on << " " << c.limit;
}

TEST(SearchCalls, MonthNamesAndNullToZero)
{
    EXPECT_EQ(GetThaiMonthName(1), QStringLiteral("มกราคม"));
    // The second argument true gives the short form of the month name.
    EXPECT_EQ(GetThaiMonthName(12, true), QStringLiteral("ธ.ค."));
    // 0 and 13 lie outside 1 to 12, so both give "(invalid)".
    EXPECT_EQ(GetThaiMonthName(0), QStringLiteral("(invalid)"));
    EXPECT_EQ(GetThaiMonthName(13, true), QStringLiteral("(invalid)"));
    // A null variant gives 0 instead of failing.
    EXPECT_EQ(VarToIntDefZero(QVariant()), 0);
    EXPECT_EQ(VarToIntDefZero(QVariant(7)), 7);
}

// Sets only name, label and type; every other member of the field info keeps its default.
TFieldInfo fieldInfo(const char *name, const QString &label, TFieldType type)
{
    TFieldInfo info;
    info.FieldName = QString::fromLatin1(name);
    info.DisplayLabel = label;
    info.Datatype = type;
    return info;
}

// The searchable fields of the people table.
TVLMFieldDefs peopleFields()
{
    TVLMFieldDefs fields;
    // Four searchable fields, one each of text, number and date plus the key, PersonCode.
    fields.KeyFieldName = QStringLiteral("PersonCode");
    fields.FieldItems = {fieldInfo("PersonCode", QStringLiteral("รหัส"), TFieldType::ftString),
                         fieldInfo("NameEN", QStringLiteral("Name"), TFieldType::ftString),
                         fieldInfo("Salary", QStringLiteral("เงินเดือน"), TFieldType::ftFloat),
                         fieldInfo("StartDate", QStringLiteral("วันเริ่มงาน"), TFieldType::ftDateTime)};
    return fields;
}

// Result rows with two columns: the given code and a DeptID counting from 1, so {"A", "B"} gives
// ("A", 1) and ("B", 2).
SearchRows chosen(const QStringList &codes)
{
    SearchRows rows;
    rows.fields = {QStringLiteral("PersonCode"), QStringLiteral("DeptID")};
    for (int i = 0; i < codes.size(); ++i)
        rows.rows.append({codes[i], i + 1});
    return rows;
}

TEST(SearchCalls, ChosenValuesBecomeEqualityOrBoundInList)
{
    TWHEREItems items;
    items.AddItem(QStringLiteral("Code"), QVariant()).SetFieldName(QStringLiteral("PersonCode"));
    items.AddItem(QStringLiteral("Dept"), QVariant()).SetFieldName(QStringLiteral("DeptID"));

    // A single chosen row sets the item to ctEqual with the plain value.
    ApplyChosenValues(items, {QStringLiteral("Code")}, {QStringLiteral("PersonCode")}, chosen({QStringLiteral("E001")}));
    EXPECT_EQ(items.FindItem(QStringLiteral("Code"))->CompareType(), ctEqual);
    EXPECT_EQ(items.FindItem(QStringLiteral("Code"))->Value(), QVariant(QStringLiteral("E001")));

    // Three rows turn the item into ctIn holding a list of the three values; the apostrophe is
    // kept as part of a value.
    ApplyChosenValues(items, {QStringLiteral("Code")}, {QStringLiteral("PersonCode")},
                      chosen({QStringLiteral("E001"), QStringLiteral("O'Brien"), QStringLiteral("E003")}));
    const TWHEREItem *code = items.FindItem(QStringLiteral("Code"));
    EXPECT_EQ(code->CompareType(), ctIn);
    EXPECT_EQ(code->Value().toList(), (QVariantList{QStringLiteral("E001"), QStringLiteral("O'Brien"), QStringLiteral("E003")}))
        << "values stay values, never quoted SQL text";

    // Two item/field pairs over two rows; Dept ends as 2, the DeptID of the second row.
    ApplyChosenValues(items, {QStringLiteral("Code"), QStringLiteral("Dept")},
                      {QStringLiteral("PersonCode"), QStringLiteral("DeptID")},
                      chosen({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(items.FindItem(QStringLiteral("Dept"))->Value(), QVariant(2)) << "two pairs: the last row wins";

    // No item named "Missing" exists, so a TSearchException with the Thai message is expected.
    try {
        ApplyChosenValues(items, {QStringLiteral("Missing")}, {QStringLiteral("PersonCode")}, chosen({QStringLiteral("A")}));
        FAIL() << "a missing item is an error";
    } catch (const TSearchException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("หา Item ไม่พบ"));
    }
}

TEST(ExpressionRow, FrameFollowsTheFieldType)
{
    TVLMFieldDefs fields;
    fields.FieldItems = {fieldInfo("NameTH", QStringLiteral("ชื่อ"), TFieldType::ftString),
                         fieldInfo("Salary", QStringLiteral("เงินเดือน"), TFieldType::ftFloat),
                         fieldInfo("StartDate", QStringLiteral("วันเริ่มงาน"), TFieldType::ftDateTime),
                         fieldInfo("DeptID", QStringLiteral("แผนก"), TFieldType::ftInteger),
                         fieldInfo("Photo", QStringLiteral("รูป"), TFieldType::ftBlob)};
    // Marked as a lookup but given no Listsource.
    fields.FieldItems[3].IsLookup = true; // without a list source: an empty list
    struct Case {
        const char *field;
        TfmeExpression::ValueKind kind;
        int choices;
    };
    // Expected compare choices per kind: text 7, number 4, date 4, lookup 2; the blob field gets
    // the text frame.
    const Case cases[] = {{"NameTH", TfmeExpression::vkText, 7},
                          {"Salary", TfmeExpression::vkNumber, 4},
                          {"StartDate", TfmeExpression::vkDateTime, 4},
                          {"DeptID", TfmeExpression::vkLookup, 2},
                          {"Photo", TfmeExpression::vkText, 7}};
    // One row reused: each SetFieldName replaces its compare frame to fit the field's kind.
    TfmeExpression row;
    row.SetFieldDefs(&fields);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        row.SetFieldName(QString::fromLatin1(c.field));
        EXPECT_EQ(row.Kind(), c.kind);
        EXPECT_EQ(row.CompareFrame()->cboCompareType->count(), c.choices);
    }
    row.SetFieldName(QStringLiteral("NameTH"));
    // Going back to NameTH builds a new frame, whose compare type starts at ctEqual.
    EXPECT_EQ(row.CompareType(), ctEqual) << "a new frame starts at code 0";
    // Replaced frames go through deferred deletion; sending those events frees them, leaving only
    // the current frame in panCompare.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(row.panCompare->findChildren<TfmeCompare *>().size(), 1) << "a replaced frame is freed";
}

// The date of a date condition typed key by key is the date searched for,
// or refused with one message.
TEST(ExpressionRow, TheDateTypedIsTheDateSearched)
{
    kronivo::ScopedScriptedPrompts prompts;
    TfmeCompareDateTime frame;
    // The frame must be shown in front to take key clicks.
    ASSERT_TRUE(kronivo::test::showInFront(&frame));
    auto *box = frame.findChild<kronivo::DateBox *>();
    ASSERT_NE(box, nullptr);
    for (const kronivo::test::DateTyping &typing : kronivo::test::dateTypings()) {
        SCOPED_TRACE(typing.name);
        // typeDateAndCheck answers the date the box holds after typing, and the frame's value must
        // carry that same date.
        const QDate held = kronivo::test::typeDateAndCheck(box, typing, *prompts);
        EXPECT_EQ(frame.GetValue().toDateTime().date(), held);
    }
}

// F4 opens the calendar on the box's date; a day chosen there with the keys
// and Enter is the box's date.
TEST(ExpressionRow, ADayChosenInTheCalendarIsTheDateSearched)
{
    TfmeCompareDateTime frame;
    ASSERT_TRUE(kronivo::test::showInFront(&frame));
    auto *box = frame.findChild<kronivo::DateBox *>();
    ASSERT_NE(box, nullptr);
    // The calendar must open on 10 March 2025.
    box->setDate(QDate(2025, 3, 10));
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_F4);
    QCalendarWidget *calendar = box->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 10));
    QWidget *days = QApplication::focusWidget();
    ASSERT_TRUE(days && calendar->isAncestorOf(days));
    // Right moves the calendar's choice to 11 March; Return picks it and closes the popup.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    // The box shows the day first, then the month and year.
    EXPECT_EQ(box->text(), QStringLiteral("11/03/2025"));
    EXPECT_EQ(frame.GetValue().toDateTime().date(), QDate(2025, 3, 11));
}

class SearchDialogTest : public test::PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        // A skipped fixture has no table, so the dialog is not built.
        if (IsSkipped())
            return;
        fields = peopleFields();
        dialog.reset(makeForm<TfrmGeneralSearch2>());
        // The dialog searches the people dataset over the four fields from peopleFields.
        dialog->Setup(people.get(), fields);
    }
    TVLMFieldDefs fields;
    std::unique_ptr<TfrmGeneralSearch2> dialog;
};

TEST_F(SearchDialogTest, ConditionsNarrowTheResults)
{
    ScopedScriptedPrompts prompts;
    struct Condition {
        const char *field;
        TVLMCompareType type;
        QVariant value;
    };
    struct Case {
        const char *name;
        std::vector<Condition> rows;
        bool orLogic;
        int expected;
    };
    // With no condition all 6 rows come back; each later case narrows that number.
    const Case cases[] = {
        {"no condition: every row", {}, false, 6},
        {"contains, apostrophe included", {{"NameEN", ctContains, QStringLiteral("O'Bri")}}, false, 1},
        {"number above", {{"Salary", ctMoreThan, 30000.0}}, false, 3},
        {"AND of two rows", {{"Salary", ctMoreThan, 30000.0}, {"PersonCode", ctBeginWith, QStringLiteral("E00")}}, false, 3},
        {"OR of two rows",
         {{"PersonCode", ctEqual, QStringLiteral("E001")}, {"PersonCode", ctEqual, QStringLiteral("E005")}},
         true,
         2},
        {"on a date: the whole day", {{"StartDate", ctEqual, QDate(2021, 3, 1)}}, false, 2},
        {"after a date: from the next day", {{"StartDate", ctMoreThan, QDate(2021, 3, 1)}}, false, 3},
        {"within a date: up to its end", {{"StartDate", ctLessThanAndEqual, QDate(2021, 3, 1)}}, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no rows; its logic is set anew too.
        dialog->ClearConditions();
        dialog->SetLogicOr(c.orLogic);
        for (const Condition &cond : c.rows) {
            TfmeExpression *row = dialog->AddCondition(QString::fromLatin1(cond.field));
            row->CompareFrame()->SetCompareType(cond.type);
            row->CompareFrame()->SetValue(cond.value);
        }
        ASSERT_TRUE(dialog->actSearch());
        EXPECT_EQ(dialog->ResultCount(), c.expected);
    }
    // The default limit raised no question in any case.
    EXPECT_TRUE(prompts->asked().isEmpty()) << "the default limit needs no warning";
}

TEST_F(SearchDialogTest, LimitWarningAndEmptyFieldRows)
{
    ScopedScriptedPrompts prompts;
    // 5001 needs the question, and the queued Cancel answers it, so the search returns false.
    dialog->SetMaxRecords(5001);
    prompts->queueAnswer(PromptCancel);
    EXPECT_FALSE(dialog->actSearch()) << "Cancel at the warning goes back to the conditions";
    EXPECT_EQ(prompts->asked().size(), 1);
    // A limit of 2 is below 5000, so no question this time.
    dialog->SetMaxRecords(2);
    TfmeExpression *row = dialog->AddCondition();
    // Index -1 leaves the row without a field; the search is expected to switch it off instead of
    // failing.
    row->cboFields->setCurrentIndex(-1);
    ASSERT_TRUE(dialog->actSearch());
    EXPECT_FALSE(row->IsActive()) << "a row without a field is switched off";
    EXPECT_EQ(dialog->ResultCount(), 2) << "the row limit holds";
}

TEST_F(SearchDialogTest, MultiSelectInListReopensTheTarget)
{
    ScopedScriptedPrompts prompts;
    auto target = fixture->dataset();
    // The target's item "Codes" over NameEN receives the chosen values.
    target->WHEREItems().AddItem(QStringLiteral("Codes"), QVariant()).SetFieldName(QStringLiteral("NameEN"));
    // The executor stands in for the dialog's exec: it drives the dialog and returns Accepted; the
    // previous one is put back after the call.
    auto previous = setSearchDialogExecutor([](TfrmGeneralSearch2 &d) {
        d.SetLimitRecords(true);
        d.actSearch();
        d.grdResult->selectRow(1); // E002
        d.MarkSelection(mmMark);
        d.grdResult->selectRow(3); // E004, the apostrophe
        d.MarkSelection(mmToggle);
        // E005 is toggled on and then off, so only E002 and E004 end up marked.
        d.grdResult->selectRow(4); // E005, toggled on and off again
        d.MarkSelection(mmToggle);
        d.MarkSelection(mmToggle);
        return int(QDialog::Accepted);
    });
    int callbacks = 0;
    // Two marked rows, and two callback calls expected.
    const bool ok = ExecuteSearchDefSearch(*dialog, nullptr, true, QStringLiteral("ค้นหาพนักงาน"), {QStringLiteral("Codes")},
                                           target.get(), {QStringLiteral("NameEN")},
                                           [&](const SearchRows &, int, bool &) { ++callbacks; });
    setSearchDialogExecutor(previous);
    ASSERT_TRUE(ok);
    EXPECT_EQ(callbacks, 2);
    // Search by name: the IN list carries "Patrick O'Brien" as a bound value.
    EXPECT_EQ(target->recordCount(), 2);
    QStringList codes;
    for (target->first(); !target->eof(); target->next())
        codes << target->fieldByName(QStringLiteral("PersonCode"))->asString();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("E002"), QStringLiteral("E004")}));
    // The fixture still holds all its rows, so the search only read.
    EXPECT_EQ(fixture->count(), test::PeopleFixture::kRows) << "nothing written";
}

TEST_F(SearchDialogTest, LookupFrameListsItsListDataset)
{
    // Not opened here; the lookup frame is expected to open it.
    auto list = fixture->dataset(QStringLiteral("SELECT * FROM UI_PERSON WHERE (1=1) ORDER BY PersonCode"));
    TVLMDataManager source;
    source.setDataset(list.get());
    TVLMFieldDefs defs;
    defs.FieldItems = {fieldInfo("PersonCode", QStringLiteral("พนักงาน"), TFieldType::ftString)};
    // A reference into defs, so the later change to ListKeyField changes the definition the row
    // reads again.
    TFieldInfo &item = defs.FieldItems.front();
    item.IsLookup = true;
    item.Listsource = &source;
    item.ListDisplayField = QStringLiteral("NameEN");
    item.ListKeyField = QStringLiteral("PersonCode");

    TfmeExpression row;
    row.SetFieldDefs(&defs);
    row.SetFieldName(QStringLiteral("PersonCode"));
    ASSERT_EQ(row.Kind(), TfmeExpression::vkLookup);
    auto *lookup = static_cast<TfmeCompareLookup *>(row.CompareFrame());
    ASSERT_EQ(lookup->pckValue->count(), test::PeopleFixture::kRows) << "the closed list dataset is opened";
    // In PersonCode order, entry 3 is E004, shown by its NameEN.
    EXPECT_EQ(lookup->pckValue->itemText(3), QStringLiteral("Patrick O'Brien"));
    EXPECT_TRUE(row.Value().isNull()) << "nothing chosen answers Null";
    lookup->pckValue->setCurrentIndex(3);
    EXPECT_EQ(row.Value(), QVariant(QStringLiteral("E004")));

    // Without a key field, the entry chosen gives Null.
    item.ListKeyField.clear();
    row.SetFieldDefs(&defs);
    row.SetFieldName(QStringLiteral("PersonCode"));
    lookup = static_cast<TfmeCompareLookup *>(row.CompareFrame());
    lookup->pckValue->setCurrentIndex(0);
    EXPECT_TRUE(row.Value().isNull()) << "an entry without a key answers Null";
}

TEST_F(SearchDialogTest, ResultGridShowsTheResultsDataset)
{
    ScopedScriptedPrompts prompts;
    // Multi-select adds the selection check column to the results.
    dialog->SetMultiSelect(true);
    ASSERT_TRUE(dialog->actSearch());
    auto *model = qobject_cast<DataSetGridModel *>(dialog->grdResult->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->dataSet(), dialog->mdsSearch);
    EXPECT_EQ(model->rowCount(), test::PeopleFixture::kRows);
    const int code = FindGridColumnByFieldName(model, QStringLiteral("PersonCode"));
    // The column named kSelectionColumn must be the model's check column.
    const int check = FindGridColumnByFieldName(model, QString::fromLatin1(kSelectionColumn));
    ASSERT_GE(code, 0);
    ASSERT_EQ(check, model->checkColumn());
    EXPECT_EQ(model->headerData(code, Qt::Horizontal).toString(), QStringLiteral("รหัส")) << "the field's label";
    EXPECT_EQ(model->data(model->index(0, check), Qt::CheckStateRole), QVariant(Qt::Unchecked)) << "new rows start at 0";
    EXPECT_TRUE(model->flags(model->index(0, check)) & Qt::ItemIsUserCheckable);

    dialog->grdResult->selectRow(2);
    dialog->MarkSelection(mmToggle);
    // The toggle posts at once: the dataset is back in browse state, row 2 holds 1 and shows
    // checked.
    EXPECT_EQ(dialog->mdsSearch->state(), TDataSetState::dsBrowse) << "a mark is posted at once";
    EXPECT_EQ(dialog->mdsSearch->valueAt(2, check), QVariant(1));
    EXPECT_EQ(model->data(model->index(2, check), Qt::CheckStateRole), QVariant(Qt::Checked));
    const SearchRows rows = dialog->GetSelectedRecords();
    ASSERT_EQ(rows.rows.size(), 1);
    // Row 2 of the results is E003.
    EXPECT_EQ(rows.value(0, QStringLiteral("PersonCode")), QVariant(QStringLiteral("E003")));
    EXPECT_EQ(rows.columnOf(QString::fromLatin1(kSelectionColumn)), -1) << "the mark is no column of the choice";

    // Closing the source does not change the result rows, since mdsSearch holds copies.
    people->close();
    EXPECT_EQ(model->rowCount(), test::PeopleFixture::kRows) << "the results are a copy of the rows found";
}

// The shapes the screen cursor was given, in order.
struct RecordingCursor : IBusyCursor {
    QList<BusyCursorShape> shapes;
    // Appends each shape in order, so a test reads both the first and the last.
    void setCursorShape(BusyCursorShape shape) override { shapes << shape; }
    // Lets the event loop run until the cursor shows `shape` (a generous limit).
    bool waitFor(BusyCursorShape shape)
    {
        // Gives up after 60 seconds, running events in slices of 10 ms; the answer is whether the
        // last shape is the one asked for.
        const QDeadlineTimer limit(60'000);
        while (!limit.hasExpired() && (shapes.isEmpty() || shapes.last() != shape))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return !shapes.isEmpty() && shapes.last() == shape;
    }
};

// A search over the main connection keeps the wait cursor up while its
// command runs, and gives the normal one back after it; a command on
// another connection leaves the cursor alone.
TEST(SearchOnTheMainConnection, ShowsTheWaitCursorWhileItRuns)
{
    ScopedScriptedPrompts prompts;
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("main.sqlite"));
    // The SQLite file is created first, so the ini below can point at an existing database.
    ASSERT_TRUE(Database::open(ConnectionString::forSQLite(file), Database::OpenMode::CreateIfMissing).isOpen());
    {
        QFile ini(home.filePath(QStringLiteral("DB.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Writes connString under [General] for the config to read.
        ini.write("[General]\nconnString=" + ConnectionString::forSQLite(file).toString().toUtf8() + "\n");
    }
    TVLMInitConfig config(home.filePath(QStringLiteral("DB.ini")));
    RecordingCursor cursor;
    // The recording cursor goes to the connections, so each shape they set is recorded.
    TDMDBConns conns(config, &cursor);
    const TDMDBConns::ConnectResult connected = conns.Connect();
    ASSERT_TRUE(connected.ok) << connected.userText().toStdString();
    ASSERT_TRUE(conns.connMain().exec(QStringLiteral("CREATE TABLE T (ID INTEGER, NAME VARCHAR(20))")));
    // Waits for the cursor to come back after the table is created, then clears, so only the
    // search's shapes count.
    ASSERT_TRUE(cursor.waitFor(BusyCursorShape::Default));
    cursor.shapes.clear();

    TVLMADODataset names(conns.connMain().sql());
    names.setCommandText(QStringLiteral("SELECT * FROM T WHERE (1=1)"));
    TVLMFieldDefs fields;
    fields.FieldItems = {fieldInfo("NAME", QStringLiteral("ชื่อ"), TFieldType::ftString)};
    std::unique_ptr<TfrmGeneralSearch2> dialog(makeForm<TfrmGeneralSearch2>());
    dialog->Setup(&names, fields);
    // A click runs the search; Wait is expected first and Default again once the command is done.
    dialog->btnStartSearch->click();
    ASSERT_FALSE(cursor.shapes.isEmpty()) << "no wait cursor";
    EXPECT_EQ(cursor.shapes.first(), BusyCursorShape::Wait);
    EXPECT_TRUE(cursor.waitFor(BusyCursorShape::Default)) << "the normal cursor comes back";
    dialog->Setup(nullptr, TVLMFieldDefs());

    cursor.shapes.clear();
    // A second connection opened straight through Database, outside conns; its query is expected
    // to leave no shapes.
    Database other = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::MustExist, Database::Content::Any);
    EXPECT_TRUE(other.query(QStringLiteral("SELECT COUNT(*) FROM T")).next());
    EXPECT_TRUE(cursor.shapes.isEmpty());
}

// A data module holding one search definition over the people table; counts
// the modules still alive so the calls are seen to free theirs.
class ModuleSearchTest : public SearchDialogTest {
protected:
    // Each call of the returned factory builds a new module with its own people dataset and
    // "sdPeople"; alive goes up when one is made and down when it is destroyed, so 0 after a call
    // means its module was freed.
    DataModuleClass peopleModule()
    {
        return [this] {
            auto module = std::make_unique<TVLMDataModule>();
            TVLMADODataset *ds = module->AdoptDataset(
                fixture->dataset(QStringLiteral("SELECT * FROM UI_PERSON WHERE (1=1) ORDER BY PersonCode")));
            module->AddSearchDef(QStringLiteral("sdPeople"), ds, peopleFields());
            ++alive;
            QObject::connect(module.get(), &QObject::destroyed, [this] { --alive; });
            return module;
        };
    }
    // Searches for salaries above 30000 (E003, E004, E006) and takes the rows at `picks`.
    static SearchDialogExecutor pickRows(QList<int> picks)
    {
        // picks is captured by value, since the executor runs after pickRows has returned; with
        // E003, E004, E006 found, pick 1 is E004.
        return [picks](TfrmGeneralSearch2 &d) {
            TfmeExpression *row = d.AddCondition(QStringLiteral("Salary"));
            row->CompareFrame()->SetCompareType(ctMoreThan);
            row->CompareFrame()->SetValue(30000.0);
            d.actSearch();
            for (int pick : picks) {
                d.grdResult->selectRow(pick);
                // Marks only in multi-select; a single choice goes by the selected row alone.
                if (d.MultiSelect())
                    d.MarkSelection(mmMark);
            }
            return int(QDialog::Accepted);
        };
    }
    int alive = 0;
};

TEST_F(ModuleSearchTest, UnknownDefinitionFailsWithoutShowingTheDialog)
{
    int shown = 0;
    auto previous = setSearchDialogExecutor([&](TfrmGeneralSearch2 &) {
        ++shown;
        return int(QDialog::Accepted);
    });
    // An unknown name returns false without showing the dialog; the same name through
    // ExecuteSearchDef throws.
    EXPECT_FALSE(ExecuteModuleSearch(*dialog, peopleModule(), QStringLiteral("sdNone"), {}, nullptr, {}, nullptr, {}));
    try {
        ExecuteSearchDef(*dialog, peopleModule(), QStringLiteral("sdNone"), {}, nullptr, false, {}, {}, nullptr, {});
        ADD_FAILURE() << "a missing search definition is an error";
    } catch (const TSearchException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("SearchDef name not found"));
    }
    setSearchDialogExecutor(previous);
    EXPECT_EQ(shown, 0);
    // No dialog shown, and the modules built for the failed calls were freed too.
    EXPECT_EQ(alive, 0);
}

TEST_F(ModuleSearchTest, ModuleSearchCopiesTheChosenRowUnderTheConditions)
{
    ScopedScriptedPrompts prompts;
    TVLMConditions onlyDeptTwo;
    // Department 2 narrows the salary search to E003 and E004; pick 1 gives E004, whose name lands
    // in the target.
    onlyDeptTwo.WHEREItems.AddItem(QStringLiteral("Dept"), 2).SetFieldName(QStringLiteral("DeptID"));
    auto target = fixture->dataset();
    target->open();
    target->edit();
    int found = -1;
    auto previous = setSearchDialogExecutor([&](TfrmGeneralSearch2 &d) {
        const int result = pickRows({1})(d);
        found = d.ResultCount();
        return result;
    });
    // Asked as "SDPEOPLE" while defined as "sdPeople", so the definition is found without regard
    // to case; the chosen row's NameEN is copied into the target's NameTH.
    const bool ok = ExecuteModuleSearch(*dialog, peopleModule(), QStringLiteral("SDPEOPLE"), {}, &onlyDeptTwo,
                                        {QStringLiteral("NameTH")}, target.get(), {QStringLiteral("NameEN")});
    setSearchDialogExecutor(previous);
    ASSERT_TRUE(ok);
    EXPECT_EQ(found, 2) << "salary above 30000 within department 2: E003 and E004";
    EXPECT_EQ(target->fieldByName(QStringLiteral("NameTH"))->value(), QVariant(QStringLiteral("Patrick O'Brien")));
    EXPECT_EQ(alive, 0) << "the module is freed";
    EXPECT_EQ(dialog->Dataset(), nullptr) << "no dataset of the freed module stays behind";
    // Undoes the edit begun before the search.
    target->cancel();
}

// Opened again, the dialog showed its row with no field, "เท่ากับ" and no
// value: each call's module goes with its fields between two searches. The
// row keeps its field, compare type and value while the field exists.
TEST_F(ModuleSearchTest, ARowKeepsItsConditionWhenTheDialogOpensAgain)
{
    ScopedScriptedPrompts prompts;
    // Installs the executor, runs the definition's search, and puts the previous executor back
    // before returning.
    const auto search = [&](const SearchDialogExecutor &run) {
        auto previous = setSearchDialogExecutor(run);
        const bool ok = ExecuteSearchDef(*dialog, peopleModule(), QStringLiteral("sdPeople"), {}, nullptr, false,
                                         QStringLiteral("ค้นหา"), {}, nullptr, {});
        setSearchDialogExecutor(previous);
        return ok;
    };
    int found = -1;
    ASSERT_TRUE(search([&](TfrmGeneralSearch2 &d) {
        d.show();
        QTest::mouseClick(d.btnAddCondition, Qt::LeftButton);
        EXPECT_EQ(d.ConditionRows().size(), 1);
        TfmeExpression *row = d.ConditionRows().value(0);
        if (!row)
            return int(QDialog::Rejected);
        // Fields are found by their name stored as item data.
        row->cboFields->setCurrentIndex(row->cboFields->findData(QStringLiteral("NameEN")));
        auto *frame = qobject_cast<TfmeCompareString *>(row->CompareFrame());
        EXPECT_TRUE(frame);
        if (!frame)
            return int(QDialog::Rejected);
        frame->cboCompareType->setCurrentIndex(frame->cboCompareType->findData(int(ctBeginWith)));
        QTest::keyClicks(frame->edtString, QStringLiteral("Pat"));
        QTest::mouseClick(d.btnStartSearch, Qt::LeftButton);
        found = d.ResultCount();
        return int(QDialog::Accepted);
    }));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(alive, 0);

    QString field, value;
    TVLMCompareType type = ctEqual;
    // The second call builds a new module; the row is expected to keep NameEN, begins-with and
    // "Pat".
    ASSERT_TRUE(search([&](TfrmGeneralSearch2 &d) {
        d.show();
        EXPECT_TRUE(kronivo::test::saveScreenshot(&d, QStringLiteral("ui-search-again.png")));
        TfmeExpression *row = d.ConditionRows().value(0);
        if (!row)
            return int(QDialog::Rejected);
        field = row->GetFieldName();
        type = row->CompareType();
        value = row->Value().toString();
        QTest::mouseClick(d.btnStartSearch, Qt::LeftButton);
        found = d.ResultCount();
        return int(QDialog::Accepted);
    }));
    EXPECT_EQ(field, QStringLiteral("NameEN"));
    EXPECT_EQ(type, ctBeginWith);
    EXPECT_EQ(value, QStringLiteral("Pat"));
    EXPECT_EQ(found, 1) << "the same condition searched again";
}

TEST_F(ModuleSearchTest, SearchDefPutsTheChosenValuesIntoTheTarget)
{
    ScopedScriptedPrompts prompts;
    struct Case {
        const char *name;
        bool multi;
        QList<int> picks;
        QStringList expected;
    };
    // One row gives equality with E004; picks 1 and 2 in multi-select give a bound IN list of E004
    // and E006.
    const Case cases[] = {{"one row: equality", false, {1}, {QStringLiteral("E004")}},
                          {"several rows: a bound IN list", true, {1, 2}, {QStringLiteral("E004"), QStringLiteral("E006")}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto target = fixture->dataset(QStringLiteral("SELECT * FROM UI_PERSON WHERE (1=1) ORDER BY PersonCode"));
        target->WHEREItems().AddItem(QStringLiteral("Names"), QVariant()).SetFieldName(QStringLiteral("NameEN"));
        auto previous = setSearchDialogExecutor(pickRows(c.picks));
        const bool ok = ExecuteSearchDef(*dialog, peopleModule(), QStringLiteral("sdPeople"), {}, nullptr, c.multi,
                                         QStringLiteral("ค้นหาพนักงาน"), {QStringLiteral("Names")}, target.get(),
                                         {QStringLiteral("NameEN")});
        setSearchDialogExecutor(previous);
        ASSERT_TRUE(ok);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ค้นหาพนักงาน"));
        QStringList codes;
        for (target->first(); !target->eof(); target->next())
            codes << target->fieldByName(QStringLiteral("PersonCode"))->asString();
        EXPECT_EQ(codes, c.expected);
        EXPECT_EQ(alive, 0);
        // Cleared because pickRows adds a Salary row on each run, and a second one would be left
        // from this case.
        dialog->ClearConditions();
    }
}

} // namespace
