// Two operators on one shift, on E001's copy of it for March, or on one of
// E001's March punches, each in a window of a program of their own on one
// database: a save writes what its window changed and keeps what the other
// desk stored meanwhile in another column; one over the other desk's
// change of the same column is refused, writes nothing of the shift and
// its weekday rows (or of the punches), names the record as the window
// shows it and shows what is stored, on the row the operator was on. The
// other desk is this test program run again (OtherShiftDesk.Acts), told the
// database and what to do through its environment.
#include "windowfixture.h"

#include "support/gridtyping.h"
#include "support/otherdesk.h"

#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/shifts/dmempshift.h"
#include "ledgerdesk/shifts/editempshift.h"
#include "ledgerdesk/shifts/editempshiftdetail.h"
#include "ledgerdesk/shifts/shiftheader.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timebilltimelog.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/schema/sqlvalue.h"
#include "timebill/engine/timebillmain.h"
#include "timeobject/stores/rowstore.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/prompts/confirmdelete.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <gtest/gtest.h>

namespace shiftdesks {

using namespace kronivo;
using namespace kronivo::engine;

const char *const kDatabase = "KRONIVO_SHIFT_DESK_DATABASE";
const char *const kAction = "KRONIVO_SHIFT_DESK_ACTION";
constexpr int kDayShift = 1;  // the demonstration company's day shift, E001's
constexpr int kWednesday = 3; // the fourth row, not the first
const QString kIn1 = QStringLiteral("In1");

QWidget *buttonOf(TVLMForm &form, QAction *action)
{
    return form.tbMain->widgetForAction(action);
}

using ledgerdesk::test::findMarchOfE001;
using ledgerdesk::test::MarchOfE001;

// A desk's shift window: the shift maintenance on a live shift, or the
// pay-period window's page of E001's copy of it for March.
class ShiftDesk {
public:
    ShiftDesk(Database &db, int shiftId)
        : m_module(db)
        , m_form(makeForm<TfrmEditEmpShift>())
    {
        m_form->SetDataModule(&m_module);
        m_form->SetViewMode(0);
        m_form->PositionOnShift(shiftId);
        m_form->show();
    }
    ShiftDesk(Database &db, const MarchOfE001 &march)
        : m_module(db, TdmEmpShift::Tables::PeriodCopy)
        , m_form(makeForm<TfrmEditEmpShift>())
    {
        m_form->SetViewMode(2);
        m_form->SetDataModule(&m_module);
        m_module.OpenPeriodCopy(march.employee.id, march.period.id);
        m_form->show();
    }

    // The weekday editor switched to editing with its button, the time
    // typed into the weekday's cell, then "จัดเก็บ" of the shift.
    bool typeTimeAndSave(int weekDay, const QString &column, const QString &typed)
    {
        if (!details().IsEditing())
            QTest::mouseClick(buttonOf(details(), details().actEditSwitch), Qt::LeftButton);
        const int row = rowOf(weekDay), at = days().columnOf(column);
        if (row < 0 || at < 0 || !kronivo::test::typeIntoCell(details().grdDays, days().index(row, at), typed))
            return false;
        save();
        return true;
    }
    // The late allowance typed over, then "จัดเก็บ".
    void typeLateAllowanceAndSave(const QString &typed)
    {
        QSpinBox *late = m_form->pnHeader->edtLateTimeAllow;
        QTest::mouseClick(late, Qt::LeftButton);
        QTest::keyClick(late, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(late, typed);
        save();
    }
    void save() { QTest::mouseClick(buttonOf(*m_form, m_form->actDMUpdate), Qt::LeftButton); }
    // "ลบ", the keyword typed into the confirmation, "OK".
    void deleteShift(ledgerdesk::test::ModalSteps &modals)
    {
        modals.queue([](QDialog &dialog) {
            auto &confirm = static_cast<TfrmConfirmDelete &>(dialog);
            QTest::keyClicks(confirm.teConfirm, QStringLiteral("YES"));
            QTest::mouseClick(confirm.Button1, Qt::LeftButton);
            return confirm.result();
        });
        QTest::mouseClick(buttonOf(*m_form, m_form->actDMDelete), Qt::LeftButton);
    }

    // "ลบ" of a period's copy, the question answered as queued.
    void deleteReference() { QTest::mouseClick(buttonOf(*m_form, m_form->actDeleteReference), Qt::LeftButton); }

    int rowOf(int weekDay) const
    {
        for (int row = 0; row < days().rowCount(); ++row)
            if (weekDayAt(row) == weekDay)
                return row;
        return -1;
    }
    QString shownTime(int weekDay, const QString &column) const
    {
        return days().cellText(rowOf(weekDay), days().columnOf(column));
    }
    // The weekday of the grid's current row, 0 without one.
    int currentWeekDay() const
    {
        const QModelIndex current = details().grdDays->currentIndex();
        return current.isValid() ? weekDayAt(current.row()) : 0;
    }
    // The field of the grid's current column.
    QString currentColumn() const
    {
        const QModelIndex current = details().grdDays->currentIndex();
        return current.isValid() ? days().columns().value(current.column()).field : QString();
    }
    bool editing() const { return m_module.idsEmpShift->masterState() != msBrowsing; }
    TfrmEditEmpShift *form() { return m_form.get(); }

private:
    TfrmEditEmpShiftDetail &details() const { return *m_form->frmDetail; }
    int weekDayAt(int row) const
    {
        const TVLMADODataset &rows = *m_module.idsEmpShiftDetail;
        return rows.viewValueAt(row, rows.fieldByName(QStringLiteral("WeekDay"))->index()).toInt();
    }
    kronivo::FieldGridModel &days() const { return *details().mdlDays; }

    TdmEmpShift m_module;
    std::unique_ptr<TfrmEditEmpShift> m_form;
};

// A desk's punch tab: ledgerdesk's main window on E001's March, its tab
// "การลงเวลา".
class PunchDesk {
public:
    explicit PunchDesk(Database &db)
        : m_engine(db)
    {
        m_engine.SetNow(zu::encodeDate(2025, 3, 10));
    }
    bool open()
    {
        MarchOfE001 march;
        if (!findMarchOfE001(m_engine, march))
            return false;
        m_main = ledgerdesk::test::openMarchOfE001(m_engine, march);
        m_main->frmPaySchedule->pcMain->setCurrentWidget(punches());
        m_main->show();
        return m_main->Session().IsLoaded() && punches()->mdlTimeLog->rowCount() > 0;
    }
    int rowOf(int pk) const
    {
        const std::vector<ledgerdesk::PunchRow> &rows = punches()->mdlTimeLog->rows();
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row].pk == pk)
                return int(row);
        return -1;
    }
    // The punch's time typed over, field by field, then Enter.
    bool typeTime(int pk, const QString &typed)
    {
        const int row = rowOf(pk);
        return row >= 0
               && kronivo::test::typeIntoCell(punches()->grdTimeLog,
                                              punches()->mdlTimeLog->index(row, ledgerdesk::PunchGridModel::colTime), typed);
    }
    // The punch's "ถูกยกเลิก" ticked with the space bar.
    void tickCancelled(int pk)
    {
        QTableView *grid = punches()->grdTimeLog;
        grid->setFocus();
        grid->setCurrentIndex(punches()->mdlTimeLog->index(rowOf(pk), ledgerdesk::PunchGridModel::colCancelled));
        QTest::keyClick(grid, Qt::Key_Space);
    }
    void save() { QTest::mouseClick(buttonOf(*punches(), punches()->actSave), Qt::LeftButton); }
    // "Reupdate Timebill" (Ctrl+Shift+F10) on the punch's row.
    bool feedAgain(int pk)
    {
        if (!kronivo::test::showInFront(m_main.get()))
            return false;
        QTableView *grid = punches()->grdTimeLog;
        grid->setFocus();
        grid->setCurrentIndex(punches()->mdlTimeLog->index(rowOf(pk), ledgerdesk::PunchGridModel::colTime));
        QTest::keyClick(grid, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
        return true;
    }
    QString shownTime(int pk) const
    {
        return punches()->mdlTimeLog->index(rowOf(pk), ledgerdesk::PunchGridModel::colTime).data().toString();
    }
    bool shownCancelled(int pk) const
    {
        return punches()->mdlTimeLog->index(rowOf(pk), ledgerdesk::PunchGridModel::colCancelled).data(Qt::CheckStateRole)
               == Qt::Checked;
    }
    int currentPunch() const
    {
        const QModelIndex current = punches()->grdTimeLog->currentIndex();
        return current.isValid() ? punches()->mdlTimeLog->rows()[size_t(current.row())].pk : 0;
    }
    TfrmTimeBillTimeLog *punches() const { return m_main->frmPaySchedule->frmTimeLog; }

private:
    TdmTimeBillMain m_engine;
    std::unique_ptr<TfrmTimeBillMain> m_main;
};

// The other desk: "shift <key> time <weekday> <column> <typed>", "shift
// <key> late <typed>", "copy time <weekday> <column> <typed>", "punch <key>
// time <typed>" or "punch <key> cancel"; nothing asked. Skipped as an
// ordinary test.
TEST(OtherShiftDesk, Acts)
{
    Database db = kronivo::test::otherDeskDatabase(kDatabase);
    if (!db.isOpen())
        GTEST_SKIP() << "runs only as the other desk of a two-desk test";
    ScopedScriptedPrompts prompts;
    const QStringList words = qEnvironmentVariable(kAction).split(u' ');
    if (words.value(0) == QLatin1String("punch")) {
        PunchDesk desk(db);
        ASSERT_TRUE(desk.open());
        const int pk = words.value(1).toInt();
        if (words.value(2) == QLatin1String("cancel"))
            desk.tickCancelled(pk);
        else
            ASSERT_TRUE(desk.typeTime(pk, words.value(3)));
        desk.save();
        EXPECT_FALSE(desk.punches()->HasUnsavedChanges());
    } else {
        TdmTimeBillMain engine(db);
        MarchOfE001 march;
        std::unique_ptr<ShiftDesk> desk;
        if (words.value(0) == QLatin1String("copy")) {
            ASSERT_TRUE(findMarchOfE001(engine, march));
            desk = std::make_unique<ShiftDesk>(db, march);
        } else {
            desk = std::make_unique<ShiftDesk>(db, words.value(1).toInt());
        }
        const QStringList what = words.mid(words.value(0) == QLatin1String("copy") ? 1 : 2);
        if (what.value(0) == QLatin1String("late"))
            desk->typeLateAllowanceAndSave(what.value(1));
        else
            ASSERT_TRUE(desk->typeTimeAndSave(what.value(1).toInt(), what.value(2), what.value(3)));
        EXPECT_FALSE(desk->editing());
    }
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
}

// The demonstration company, E001's March built (its shift copied for it).
class ShiftDesks : public kronivo::test::PreparedBackendTest {
protected:
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
        TdmTimeBillMain engine(db());
        engine.SetNow(zu::encodeDate(2025, 3, 10));
        ASSERT_TRUE(findMarchOfE001(engine, march));
        ASSERT_TRUE(engine.BuildEmployeePeriod(march.employee, march.period, false)) << engine.ErrorString().toStdString();
    }
    void otherDeskDoes(const QString &action)
    {
        ledgerdesk::test::runOtherDesk(
            QStringLiteral("OtherShiftDesk.Acts"),
            {{QString::fromLatin1(kDatabase), testDatabase().connectionText()}, {QString::fromLatin1(kAction), action}});
    }
    QVariant scalar(const QString &statement, const QVariantList &values = {})
    {
        return ledgerdesk::test::scalar(db(), statement, values);
    }
    // The time of day a statement answers, as the windows show it.
    QString storedTime(const QString &statement, const QVariantList &values)
    {
        const QVariant stored = fromSqlValue(scalar(statement, values), ColumnType::DateTime);
        return stored.isNull() ? QString() : zu::toQDateTime(stored.toDouble()).toString(QStringLiteral("HH:mm"));
    }
    QString storedDayShiftIn1(int weekDay)
    {
        return storedTime(QStringLiteral("SELECT In1 FROM HR_EMPSHIFTDETAIL WHERE EMPSHIFTID = ? AND WeekDay = ?"),
                          {kDayShift, weekDay});
    }
    // E001's first punch of 4 March.
    int firstPunchOfTheFourth()
    {
        return scalar(QStringLiteral("SELECT PK_EMPTIMELOGID FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ? AND WorkTime >= ? "
                                     "ORDER BY WorkTime"),
                      {march.employee.deviceCode, RowStore(db()).bindDate(zu::encodeDate(2025, 3, 4))})
            .toInt();
    }
    void screenshot(QWidget *widget, const QString &name)
    {
        ASSERT_TRUE(ledgerdesk::test::saveScreenshot(widget, name + QLatin1Char('_') + kronivo::test::backendText(GetParam())));
    }
    void screenshotOfMessage(const QString &text, const QString &name)
    {
        QMessageBox shownAs(QMessageBox::Critical, QStringLiteral("ledgerdesk"), text, QMessageBox::Ok);
        screenshot(&shownAs, name);
    }

    MarchOfE001 march;
    ScopedScriptedPrompts prompts;
    ledgerdesk::test::ModalSteps modals;
};

// Both desks retime Wednesday; this one also changed the late allowance.
TEST_P(ShiftDesks, ARefusedShiftNamesTheWeekdayAndStaysOnIt)
{
    ShiftDesk mine(db(), kDayShift);
    const QString shiftName =
        scalar(QStringLiteral("SELECT SHIFTNAME FROM HR_EMPSHIFT WHERE PK_EMPSHIFTID = ?"), {kDayShift}).toString();
    const int late = scalar(QStringLiteral("SELECT LateTimeAllow FROM HR_EMPSHIFT WHERE PK_EMPSHIFTID = ?"), {kDayShift}).toInt();
    ASSERT_EQ(mine.shownTime(kWednesday, kIn1), QStringLiteral("08:00"));

    ASSERT_NO_FATAL_FAILURE(otherDeskDoes(QStringLiteral("shift 1 time 3 In1 07:30")));
    ASSERT_EQ(storedDayShiftIn1(kWednesday), QStringLiteral("07:30"));

    QTest::keyClick(mine.form()->pnHeader->edtLateTimeAllow, Qt::Key_Up); // one minute more, unsaved
    ASSERT_TRUE(mine.typeTimeAndSave(kWednesday, kIn1, QStringLiteral("08:30")));
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูล"))) << told.toStdString();
    EXPECT_TRUE(told.contains(shiftName)) << "names the shift: " << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("วันพุทธ"))) << "names the weekday as the grid does: " << told.toStdString();
    ASSERT_NO_FATAL_FAILURE(screenshotOfMessage(told, QStringLiteral("shiftdesks_refused")));
    EXPECT_EQ(storedDayShiftIn1(kWednesday), QStringLiteral("07:30")) << "nothing overwritten";
    EXPECT_EQ(scalar(QStringLiteral("SELECT LateTimeAllow FROM HR_EMPSHIFT WHERE PK_EMPSHIFTID = ?"), {kDayShift}).toInt(), late)
        << "the shift row's change goes with its weekday's";
    EXPECT_FALSE(mine.editing()) << "the refused edit is not kept as though it could be saved";
    EXPECT_EQ(mine.shownTime(kWednesday, kIn1), QStringLiteral("07:30")) << "the window shows the other desk's time";
    EXPECT_EQ(mine.form()->pnHeader->edtLateTimeAllow->value(), late);
    EXPECT_EQ(mine.currentWeekDay(), kWednesday) << "the grid stays on the weekday edited";
    EXPECT_EQ(mine.currentColumn(), kIn1) << "and on its cell";
    ASSERT_NO_FATAL_FAILURE(screenshot(mine.form(), QStringLiteral("shiftdesks_reloaded")));

    // A save made over what is stored now goes through.
    ASSERT_TRUE(mine.typeTimeAndSave(kWednesday, kIn1, QStringLiteral("08:15")));
    EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
    EXPECT_EQ(storedDayShiftIn1(kWednesday), QStringLiteral("08:15"));
}

// The other desk changes the late allowance, this one Thursday's Out.
TEST_P(ShiftDesks, AColumnOnlyTheOtherDeskChangedIsKeptAndShown)
{
    ShiftDesk mine(db(), kDayShift);
    ASSERT_NO_FATAL_FAILURE(otherDeskDoes(QStringLiteral("shift 1 late 25")));
    ASSERT_TRUE(mine.typeTimeAndSave(4, QStringLiteral("Out1"), QStringLiteral("18:00")));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT LateTimeAllow FROM HR_EMPSHIFT WHERE PK_EMPSHIFTID = ?"), {kDayShift}).toInt(), 25);
    EXPECT_EQ(storedTime(QStringLiteral("SELECT Out1 FROM HR_EMPSHIFTDETAIL WHERE EMPSHIFTID = ? AND WeekDay = 4"), {kDayShift}),
              QStringLiteral("18:00"));
    EXPECT_EQ(mine.form()->pnHeader->edtLateTimeAllow->value(), 25) << "the window shows what is stored";
    EXPECT_EQ(mine.currentWeekDay(), 4);
}

// This desk deletes a shift nobody is given after the other desk retimed
// its Wednesday.
TEST_P(ShiftDesks, ADeleteOverTheOtherDesksChangeIsRefused)
{
    ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO HR_EMPSHIFT (SHIFTNAME) VALUES ('spare')")).isActive());
    const int spare = scalar(QStringLiteral("SELECT PK_EMPSHIFTID FROM HR_EMPSHIFT WHERE SHIFTNAME = 'spare'")).toInt();
    ASSERT_TRUE(
        db().query(QStringLiteral("INSERT INTO HR_EMPSHIFTDETAIL (EMPSHIFTID, WeekDay, DateOffSet, IsNotWorkingDay, In1, Out1) "
                                  "SELECT ?, WeekDay, DateOffSet, IsNotWorkingDay, In1, Out1 FROM HR_EMPSHIFTDETAIL "
                                  "WHERE EMPSHIFTID = ?"),
                   {spare, kDayShift})
            .isActive())
        << db().errorString().toStdString();
    ShiftDesk mine(db(), spare);
    ASSERT_EQ(mine.form()->pnHeader->edtShiftName->text(), QStringLiteral("spare"));
    ASSERT_NO_FATAL_FAILURE(otherDeskDoes(QStringLiteral("shift %1 time 3 In1 07:45").arg(spare)));

    mine.deleteShift(modals);
    EXPECT_EQ(modals.shown(), 1);
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("spare"))) << prompts->lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPSHIFTDETAIL WHERE EMPSHIFTID = ?"), {spare}).toInt(), 7)
        << "nothing deleted";
    EXPECT_EQ(mine.form()->pnHeader->edtShiftName->text(), QStringLiteral("spare"));
    EXPECT_EQ(mine.shownTime(kWednesday, kIn1), QStringLiteral("07:45"));
}

// Both desks retime Wednesday of E001's copy of the shift for March.
TEST_P(ShiftDesks, ARefusedPeriodCopyNamesWhoseCopyForWhichPeriod)
{
    ShiftDesk mine(db(), march);
    ASSERT_EQ(mine.shownTime(kWednesday, kIn1), QStringLiteral("08:00"));
    ASSERT_NO_FATAL_FAILURE(otherDeskDoes(QStringLiteral("copy time 3 In1 07:30")));

    ASSERT_TRUE(mine.typeTimeAndSave(kWednesday, kIn1, QStringLiteral("08:30")));
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    for (const QString &part :
         {march.employee.code, march.employee.fullName, QStringLiteral("งวดที่ 3/2025"), QStringLiteral("วันพุทธ")})
        EXPECT_TRUE(told.contains(part)) << part.toStdString() << " in " << told.toStdString();
    ASSERT_NO_FATAL_FAILURE(screenshotOfMessage(told, QStringLiteral("shiftdesks_copy_refused")));
    EXPECT_EQ(storedTime(QStringLiteral("SELECT In1 FROM HR_EMPSHIFTREF WHERE EMPID = ? AND SCHEDULEID = ? AND WeekDay = 3"),
                         {march.employee.id, march.period.id}),
              QStringLiteral("07:30"));
    EXPECT_FALSE(mine.editing());
    EXPECT_EQ(mine.shownTime(kWednesday, kIn1), QStringLiteral("07:30"));
    EXPECT_EQ(mine.currentWeekDay(), kWednesday) << "the grid stays on the weekday edited";
    ASSERT_NO_FATAL_FAILURE(screenshot(mine.form(), QStringLiteral("shiftdesks_copy_reloaded")));
}

// This desk deletes E001's copy after the other desk retimed its Wednesday.
TEST_P(ShiftDesks, APeriodCopyDeletedOverTheOtherDesksChangeIsRefused)
{
    ShiftDesk mine(db(), march);
    ASSERT_NO_FATAL_FAILURE(otherDeskDoes(QStringLiteral("copy time 3 In1 07:30")));
    prompts->queueAnswer(PromptYes);
    mine.deleteReference();
    ASSERT_EQ(prompts->asked().size(), 2) << "the question, then the refusal";
    EXPECT_TRUE(prompts->lastText().contains(march.employee.code)) << prompts->lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPSHIFTREF WHERE EMPID = ? AND SCHEDULEID = ?"),
                     {march.employee.id, march.period.id})
                  .toInt(),
              7)
        << "nothing of the copy deleted";
    EXPECT_EQ(mine.shownTime(kWednesday, kIn1), QStringLiteral("07:30")) << "the window shows the copy as stored";
}

// E001's first punch of 4 March: the other desk retimes it, or marks it
// cancelled; this desk retimes it.
TEST_P(ShiftDesks, APunchRetimedByBothIsRefusedAndAMarkOfTheOtherIsKept)
{
    const int punch = firstPunchOfTheFourth();
    ASSERT_GT(punch, 0);
    const QString timeSql = QStringLiteral("SELECT WorkTime FROM HR_EMPTIMELOG WHERE PK_EMPTIMELOGID = ?");
    PunchDesk mine(db());
    ASSERT_TRUE(mine.open());
    ASSERT_GT(mine.rowOf(punch), 0) << "a punch below the first";

    ASSERT_NO_FATAL_FAILURE(otherDeskDoes(QStringLiteral("punch %1 time 07:40:00").arg(punch)));
    ASSERT_EQ(storedTime(timeSql, {punch}), QStringLiteral("07:40"));
    const QString logSql = QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG WHERE Fieldname LIKE 'Punch.%'");
    const int logged = scalar(logSql).toInt();
    ASSERT_TRUE(mine.typeTime(punch, QStringLiteral("07:20:00")));
    mine.save();
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    for (const QString &part : {march.employee.code, march.employee.fullName, QStringLiteral("04/03/2025")})
        EXPECT_TRUE(told.contains(part)) << part.toStdString() << " in " << told.toStdString();
    ASSERT_NO_FATAL_FAILURE(screenshotOfMessage(told, QStringLiteral("shiftdesks_punch_refused")));
    EXPECT_EQ(storedTime(timeSql, {punch}), QStringLiteral("07:40")) << "nothing overwritten";
    EXPECT_EQ(scalar(logSql).toInt(), logged) << "no log row of the refused save";
    EXPECT_FALSE(mine.punches()->HasUnsavedChanges());
    EXPECT_TRUE(mine.shownTime(punch).startsWith(QStringLiteral("07:40"))) << mine.shownTime(punch).toStdString();
    EXPECT_EQ(mine.currentPunch(), punch) << "the grid stays on the punch";
    ASSERT_NO_FATAL_FAILURE(screenshot(mine.punches(), QStringLiteral("shiftdesks_punch_reloaded")));

    // The other desk marks it cancelled; this desk's retiming keeps the mark.
    ASSERT_NO_FATAL_FAILURE(otherDeskDoes(QStringLiteral("punch %1 cancel").arg(punch)));
    ASSERT_TRUE(mine.typeTime(punch, QStringLiteral("07:20:00")));
    mine.save();
    EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
    EXPECT_EQ(storedTime(timeSql, {punch}), QStringLiteral("07:20"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Cancelled FROM HR_EMPTIMELOG WHERE PK_EMPTIMELOGID = ?"), {punch}).toInt(), 1);
    EXPECT_TRUE(mine.shownCancelled(punch)) << "the window shows the other desk's mark";
}

// A punch not yet placed (as a terminal stores one that cannot reach the
// time cards): the other desk retimes it while this grid still shows it as
// read; fed again here, it is fed as stored, and not stored a second time.
TEST_P(ShiftDesks, APunchFedAgainIsFedAsStored)
{
    const int punch = firstPunchOfTheFourth();
    ASSERT_GT(punch, 0);
    ASSERT_TRUE(
        db().query(QStringLiteral("UPDATE HR_EMPTIMELOG SET Processed = 0 WHERE PK_EMPTIMELOGID = ?"), {punch}).isActive());
    PunchDesk mine(db());
    ASSERT_TRUE(mine.open());
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?");
    const int stored = scalar(countSql, {march.employee.deviceCode}).toInt();
    ASSERT_NO_FATAL_FAILURE(otherDeskDoes(QStringLiteral("punch %1 time 07:40:00").arg(punch)));
    ASSERT_TRUE(mine.feedAgain(punch));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_EQ(scalar(countSql, {march.employee.deviceCode}).toInt(), stored) << "no punch stored a second time";
    EXPECT_EQ(storedTime(QStringLiteral("SELECT WorkTime FROM HR_EMPTIMELOG WHERE PK_EMPTIMELOGID = ?"), {punch}),
              QStringLiteral("07:40"));
}

KRONIVO_INSTANTIATE_BACKENDS(ShiftDesks);

} // namespace shiftdesks
