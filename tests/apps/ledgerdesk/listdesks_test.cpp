// Two operators change one row of a list window, each in a program of their
// own on one database: the holiday list of the year, the calendar's days of
// a month, and the grid that gives every employee a pay-period type. The
// later save of a column the other desk changed too is refused naming the
// row as the list shows it (the date, the employee's code and name), nothing
// of it is stored, and the list shows what is stored on the row it was on,
// out of editing; a save of another column of that row keeps the other
// desk's value and shows it. The other desk is this test program run again
// (OtherListDesk.Changes), told the database, the row, the column and the
// value through its environment.
#include "windowfixture.h"

#include "ledgerdesk/mainwindow/selectschedule.h"
#include "ledgerdesk/masterdata/calendardocks.h"
#include "ledgerdesk/masterdata/calendarman.h"
#include "ledgerdesk/masterdata/dmcalendarman.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"
#include "dataset/schema/sqlvalue.h"
#include "support/gridtyping.h"
#include "support/otherdesk.h"
#include "ui/forms/fieldgridmodel.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <gtest/gtest.h>

namespace listdesks {

using namespace kronivo;

const char *const kDatabase = "KRONIVO_LIST_DESK_DATABASE";
const char *const kList = "KRONIVO_LIST_DESK_LIST";
const char *const kRow = "KRONIVO_LIST_DESK_ROW";
const char *const kColumn = "KRONIVO_LIST_DESK_COLUMN";
const char *const kValue = "KRONIVO_LIST_DESK_VALUE";

// One change of a list: the row (the first column's text), the column (its
// field) and the value typed, or chosen by its text in a list of choices.
struct Change {
    QString row, column, value;
};

// A desk: a list window, a cell changed as an operator does it, "จัดเก็บ".
class ListDesk {
public:
    virtual ~ListDesk() = default;
    virtual TVLMForm *form() const = 0;
    virtual QTableView *grid() const = 0;
    FieldGridModel *model() const { return qobject_cast<FieldGridModel *>(grid()->model()); }
    int rowOf(const QString &first) const
    {
        for (int row = 0; row < model()->rowCount(); ++row)
            if (model()->cellText(row, 0) == first)
                return row;
        return -1;
    }
    QString shown(const Change &change) const { return model()->cellText(rowOf(change.row), model()->columnOf(change.column)); }
    bool changeAndSave(const Change &change)
    {
        const QModelIndex cell = model()->index(rowOf(change.row), model()->columnOf(change.column));
        if (!cell.isValid())
            return false;
        if (model()->columns()[cell.column()].kind == GridColumn::Choice) {
            grid()->setFocus();
            grid()->setCurrentIndex(cell);
            QTest::keyClick(grid(), Qt::Key_F2);
            auto *choices = qobject_cast<QComboBox *>(kronivo::test::openCellEditor(grid()));
            if (!choices || choices->findText(change.value) < 0)
                return false;
            kronivo::test::chooseInOpenList(choices, choices->findText(change.value));
            QTest::keyClick(choices, Qt::Key_Return);
            QCoreApplication::processEvents();
        } else if (!kronivo::test::typeIntoCell(grid(), cell, change.value)) {
            return false;
        }
        QTest::mouseClick(form()->tbMain->widgetForAction(form()->actDMUpdate), Qt::LeftButton);
        return true;
    }
    bool editing() const { return form()->GetMainDataset()->masterState() != msBrowsing; }
};

// The holidays of 2025.
class HolidayDesk : public ListDesk {
public:
    explicit HolidayDesk(Database &db)
        : m_module(db)
    {
        m_module.LoadYearHolidays(2025);
        m_form.reset(makeForm<TfrmGrdYearDock>(&m_module));
        m_form->show();
    }
    TVLMForm *form() const override { return m_form.get(); }
    QTableView *grid() const override { return m_form->grdYear; }

private:
    TDMCalendarMan m_module;
    std::unique_ptr<TfrmGrdYearDock> m_form;
};

// The calendar's April 2025 as a grid of days.
class MonthDesk : public ListDesk {
public:
    explicit MonthDesk(Database &db)
        : m_module(db)
    {
        m_form.reset(makeForm<TfrmCalendarMan>(&m_module));
        m_form->show();
        m_form->ShowMonth(QDate(2025, 4, 14));
        m_form->ToggleDetailView();
        QCoreApplication::processEvents(); // the month read as the calendar moved to it
    }
    TVLMForm *form() const override { return m_form.get(); }
    QTableView *grid() const override { return m_form->frmGrid->grdDays; }
    TDMCalendarMan &module() { return m_module; }

private:
    TDMCalendarMan m_module;
    std::unique_ptr<TfrmCalendarMan> m_form;
};

// Every employee's pay-period type.
class ScheduleDesk : public ListDesk {
public:
    explicit ScheduleDesk(Database &db)
        : m_form(makeForm<TfrmSelectSchedule>(db))
    {
        m_form->show();
    }
    TVLMForm *form() const override { return m_form.get(); }
    QTableView *grid() const override { return m_form->grdEmployees; }

private:
    std::unique_ptr<TfrmSelectSchedule> m_form;
};

std::unique_ptr<ListDesk> openList(const QString &list, Database &db)
{
    if (list == QLatin1String("holidays"))
        return std::make_unique<HolidayDesk>(db);
    if (list == QLatin1String("month"))
        return std::make_unique<MonthDesk>(db);
    return std::make_unique<ScheduleDesk>(db);
}

// The other desk's part; skipped as an ordinary test.
TEST(OtherListDesk, Changes)
{
    Database db = kronivo::test::otherDeskDatabase(kDatabase);
    if (!db.isOpen())
        GTEST_SKIP() << "runs only as the other desk of a two-desk test";
    ScopedScriptedPrompts prompts;
    const std::unique_ptr<ListDesk> desk = openList(qEnvironmentVariable(kList), db);
    ASSERT_TRUE(desk->changeAndSave({qEnvironmentVariable(kRow), qEnvironmentVariable(kColumn), qEnvironmentVariable(kValue)}));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_FALSE(desk->editing());
}

class ListDesks : public kronivo::test::PreparedBackendTest {
protected:
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
    }
    void otherDeskChanges(const QString &list, const Change &change)
    {
        ledgerdesk::test::runOtherDesk(QStringLiteral("OtherListDesk.Changes"),
                                       {{QString::fromLatin1(kDatabase), testDatabase().connectionText()},
                                        {QString::fromLatin1(kList), list},
                                        {QString::fromLatin1(kRow), change.row},
                                        {QString::fromLatin1(kColumn), change.column},
                                        {QString::fromLatin1(kValue), change.value}});
    }
    ScopedScriptedPrompts prompts;
};

TEST_P(ListDesks, AChangeOverTheOtherDesksIsRefusedAndTheListStaysOnItsRow)
{
    const struct {
        const char *list;
        Change theirs, mine;
        QString named; // the row as the refusal names it
        // The other desk's change of one column, then this desk's of
        // another column of that row (to the other choice than shown).
        Change merged, mineMerged;
    } cases[] = {
        {"holidays",
         {QStringLiteral("14/04/2025"), QStringLiteral("Description"), QStringLiteral("Songkran B")},
         {QStringLiteral("14/04/2025"), QStringLiteral("Description"), QStringLiteral("Songkran A")},
         QStringLiteral("14/4/2025"),
         {},
         {}},
        {"month",
         {QStringLiteral("14/04/2025"), QStringLiteral("Description"), QStringLiteral("Songkran D")},
         {QStringLiteral("14/04/2025"), QStringLiteral("Description"), QStringLiteral("Songkran C")},
         QStringLiteral("14/4/2025"),
         {},
         {}},
        {"schedules",
         {QStringLiteral("E016"), QStringLiteral("WageTypeID"), QStringLiteral("รายวัน")},
         {QStringLiteral("E016"), QStringLiteral("WageTypeID"), QStringLiteral("รายวัน")},
         QStringLiteral("E016 "),
         {QStringLiteral("E020"), QStringLiteral("WageTypeID"), QStringLiteral("รายวัน")},
         {QStringLiteral("E020"), QStringLiteral("PaymentTypeID"), QString()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        const QString list = QString::fromLatin1(c.list);
        prompts->clear();
        const std::unique_ptr<ListDesk> mine = openList(list, db());
        const int row = mine->rowOf(c.mine.row);
        ASSERT_GT(row, 0) << "a row other than the first";

        ASSERT_NO_FATAL_FAILURE(otherDeskChanges(list, c.theirs));
        ASSERT_TRUE(mine->changeAndSave(c.mine));
        ASSERT_EQ(prompts->asked().size(), 1);
        const QString told = prompts->lastText();
        EXPECT_TRUE(told.contains(QStringLiteral("(%1").arg(c.named))) << told.toStdString();
        QMessageBox shownAs(QMessageBox::Critical, QStringLiteral("ledgerdesk"), told, QMessageBox::Ok);
        ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
            &shownAs, QStringLiteral("listdesks_%1_refused_%2").arg(list, kronivo::test::backendText(GetParam()))));
        EXPECT_FALSE(mine->editing());
        EXPECT_EQ(mine->shown(c.mine), c.theirs.value) << "the list shows what is stored";
        EXPECT_EQ(mine->grid()->currentIndex().row(), row) << "on the row it was on";
        ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
            mine->form(), QStringLiteral("listdesks_%1_stored_%2").arg(list, kronivo::test::backendText(GetParam()))));
        if (c.merged.row.isEmpty())
            continue;

        ASSERT_NO_FATAL_FAILURE(otherDeskChanges(list, c.merged));
        Change mineMerged = c.mineMerged;
        const GridColumn &column = mine->model()->columns()[mine->model()->columnOf(mineMerged.column)];
        for (const auto &choice : column.choices)
            if (choice.second != mine->shown(mineMerged))
                mineMerged.value = choice.second;
        ASSERT_TRUE(mine->changeAndSave(mineMerged));
        EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
        EXPECT_FALSE(mine->editing());
        EXPECT_EQ(mine->shown(mineMerged), mineMerged.value);
        EXPECT_EQ(mine->shown(c.merged), c.merged.value) << "the other desk's column kept and shown";
    }
}

// "เพิ่มวันหยุด" marks a day of the month shown on that month's row as read:
// a day the other desk described meanwhile is refused, not described over.
TEST_P(ListDesks, AHolidayMarkedOnADayTheOtherDeskChangedIsRefused)
{
    MonthDesk mine(db());
    const Change theirs{QStringLiteral("14/04/2025"), QStringLiteral("Description"), QStringLiteral("Songkran E")};
    ASSERT_NO_FATAL_FAILURE(otherDeskChanges(QStringLiteral("month"), theirs));

    EXPECT_THROW(mine.module().MarkHoliday(QDate(2025, 4, 14), QStringLiteral("Songkran F")), EChangedMeanwhile);
    const QVariant day = toSqlValue(zu::fromQDate(QDate(2025, 4, 14)), ColumnType::DateTime, db().dialect());
    QSqlQuery stored = db().query(QStringLiteral("SELECT Description FROM GB_CALENDAR WHERE PK_Date = ?"), {day});
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toString(), theirs.value);
    EXPECT_FALSE(mine.editing());
}

KRONIVO_INSTANTIATE_BACKENDS(ListDesks);

} // namespace listdesks
