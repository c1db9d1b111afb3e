// Two operators on one employee's built period, each in a time card window
// of a program of their own on one database: a save writes the days its
// window changed and keeps what the other desk stored meanwhile, with the
// period summary made from the cards as stored; a day both changed is
// refused to the later save, which then shows the other desk's card. Deleting
// the period's log deletes the corrections the window shows, never one the
// other desk logged since. The other desk is this test program run again
// (OtherLedgerDesk.Act), told the database and the correction through its
// environment.
#include "windowfixture.h"

#include "support/gridtyping.h"
#include "support/otherdesk.h"

#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/timecards/periodviews.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "timebill/engine/attnsummary.h"
#include "timebill/engine/timebillmain.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/forms/vlmform.h"
#include "ui/prompts/confirmdelete.h"
#include "ui/prompts/scriptedprompts.h"
#include "zu/values/zudatetime.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <gtest/gtest.h>

namespace {

using namespace kronivo;
using namespace kronivo::engine;
using ledgerdesk::TimeCardModel;
using ledgerdesk::test::findMarchOfE001;
using ledgerdesk::test::MarchOfE001;

const char *const kOtherDeskDatabase = "KRONIVO_OTHER_DESK_DATABASE";
const char *const kOtherDeskCorrection = "KRONIVO_OTHER_DESK_CORRECTION";
// Told as the correction: the other desk deletes the period's log instead.
const QString kDeletesTheLog = QStringLiteral("delete the log");

Ms deskMoment(int y, int m, int d, int h = 0, int min = 0)
{
    return toMs(zu::encodeDate(y, m, d)) + h * kMsPerHour + min * kMsPerMinute;
}

// A correction as the desks are told it: "2025-03-04 Out1 17:20".
struct Correction {
    QDate day;
    int column = -1; // the grid's time column
    QString typed;

    static Correction parse(const QString &text)
    {
        const QStringList words = text.split(u' ');
        Correction c;
        c.day = QDate::fromString(words.value(0), Qt::ISODate);
        const QString field = words.value(1);
        const int pair = field.right(1).toInt();
        if (pair >= 1 && pair <= DayCard::kPairs)
            c.column = TimeCardModel::colFirstTime + 2 * (pair - 1) + (field.startsWith(QLatin1String("Out")) ? 1 : 0);
        c.typed = words.value(2);
        return c;
    }
};

// A desk: ledgerdesk's main window on E001's March, its time card editor
// switched to editing with its tool button.
class Desk : public ledgerdesk::test::MarchDesk {
public:
    using MarchDesk::MarchDesk;
    bool open()
    {
        if (!openMarch())
            return false;
        periodWindow()->pcMain->setCurrentWidget(detail());
        window()->show();
        QTest::mouseClick(button(detail()->actEditSwitch), Qt::LeftButton);
        return cards().IsLoaded() && detail()->IsEditing();
    }
    // Types the time into the day's cell and clicks "จัดเก็บ".
    bool correctAndSave(const Correction &correction)
    {
        const int row = cards().RowOf(toMs(zu::fromQDate(correction.day)));
        if (row < 0 || correction.column < 0)
            return false;
        QTableView *grid = detail()->grdTimeBill;
        if (!kronivo::test::typeIntoCell(grid, detail()->mdlTimeBill->index(row, correction.column), correction.typed))
            return false;
        QTest::mouseClick(button(detail()->actSave), Qt::LeftButton);
        return true;
    }
    // "ลบรายการแก้ไขทั้งหมด" from the log's pop-up menu, the keyword typed.
    void deleteLog()
    {
        TfrmTimeBillEditLog *log = editLog();
        periodWindow()->pcMain->setCurrentWidget(log);
        ledgerdesk::test::ModalSteps modals;
        modals.queue([](QDialog &dialog) {
            auto *confirm = qobject_cast<TfrmConfirmDelete *>(&dialog);
            if (!confirm)
                return int(QDialog::Rejected);
            QTest::keyClicks(confirm->teConfirm, QStringLiteral("YES"));
            QTest::mouseClick(confirm->Button1, Qt::LeftButton);
            return confirm->result();
        });
        emit log->grdEditLog->customContextMenuRequested(log->grdEditLog->visualRect(log->mdlEditLog->index(0, 0)).center());
        log->pmGrid->setActiveAction(log->actDeleteAll);
        QTest::keyClick(log->pmGrid, Qt::Key_Return);
    }
    TfrmTimeBillDetail *detail() { return periodWindow()->frmDetail; }
    TfrmTimeBillEditLog *editLog() { return periodWindow()->frmEditLog; }
    ledgerdesk::TimeCardSession &cards() { return session(); }

private:
    QWidget *button(QAction *action) { return detail()->tbMain->widgetForAction(action); }
};

// The other desk; skipped as an ordinary test.
TEST(OtherLedgerDesk, Act)
{
    Database db = kronivo::test::otherDeskDatabase(kOtherDeskDatabase);
    if (!db.isOpen())
        GTEST_SKIP() << "runs only as the other desk of TwoDesks";
    ScopedScriptedPrompts prompts;
    Desk desk(db);
    ASSERT_TRUE(desk.open()) << desk.cards().ErrorString().toStdString();
    if (qEnvironmentVariable(kOtherDeskCorrection) == kDeletesTheLog) {
        desk.deleteLog();
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        EXPECT_EQ(desk.editLog()->mdlEditLog->rowCount(), 0);
        return;
    }
    ASSERT_TRUE(desk.correctAndSave(Correction::parse(qEnvironmentVariable(kOtherDeskCorrection))));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_FALSE(desk.cards().HasPendingChanges());
}

class TwoDesks : public kronivo::test::PreparedBackendTest {
protected:
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
        checker = std::make_unique<TdmTimeBillMain>(db());
        checker->SetNow(zu::encodeDate(2025, 3, 10));
        ASSERT_TRUE(findMarchOfE001(*checker, march));
        ASSERT_TRUE(checker->BuildEmployeePeriod(march.employee, march.period, false)) << checker->ErrorString().toStdString();
    }

    // The other desk corrects one time and saves, in a process of its own.
    void otherDeskSaves(const QString &correction)
    {
        ledgerdesk::test::runOtherDesk(QStringLiteral("OtherLedgerDesk.Act"),
                                       {{QString::fromLatin1(kOtherDeskDatabase), testDatabase().connectionText()},
                                        {QString::fromLatin1(kOtherDeskCorrection), correction}});
    }

    DayCard storedCard(Ms day)
    {
        std::vector<DayCard> cards;
        EXPECT_TRUE(checker->LoadCards(march.employee.id, day, day, cards)) << checker->ErrorString().toStdString();
        checker->FinishReads();
        return cards.empty() ? DayCard() : cards.front();
    }
    // The new values the edit log holds for a field of a day, oldest first.
    QStringList loggedValues(Ms day, const char *field)
    {
        TVLMEditLogList log;
        EXPECT_TRUE(checker->LoadEditLog(march.employee.id, day, day, log));
        checker->FinishReads();
        QStringList values;
        for (int i = 0; i < log.Count(); ++i)
            if (log.GetItem(i).GetFieldname().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                values << log.GetItem(i).Newvalue.toString();
        return values;
    }
    // The stored period summary beside the one the stored cards make.
    void expectSummaryOfStoredCards()
    {
        PeriodWork work;
        TVLMEditLogList log;
        ASSERT_TRUE(checker->LoadPeriod(march.employee.id, march.period.id, work, log)) << checker->ErrorString().toStdString();
        checker->FinishReads();
        QStringList made, stored;
        for (const SummaryItem &item : summarizeCards(work.cards, work.leave, work.shift))
            made << QStringLiteral("%1: %2 %3 %4").arg(item.typeId).arg(item.amountTime).arg(item.amountHour).arg(item.amountDay);
        QSqlQuery q = db().query(QStringLiteral("SELECT ATTNTypeID, AmountTime, AmountHour, AmountDay FROM HR_EMPATTNSUM "
                                                "WHERE EmpID = ? AND ScheduleID = ? ORDER BY ATTNTypeID"),
                                 {march.employee.id, march.period.id});
        while (q.next())
            stored << QStringLiteral("%1: %2 %3 %4")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toDouble())
                          .arg(q.value(2).toDouble())
                          .arg(q.value(3).toDouble());
        made.sort();
        stored.sort();
        EXPECT_EQ(stored.join(u'\n').toStdString(), made.join(u'\n').toStdString());
    }

    std::unique_ptr<TdmTimeBillMain> checker;
    MarchOfE001 march;
};

TEST_P(TwoDesks, ASaveKeepsTheOtherDesksDaysAndRefusesADayBothChanged)
{
    ScopedScriptedPrompts prompts;
    Desk mine(db());
    ASSERT_TRUE(mine.open()) << mine.cards().ErrorString().toStdString();
    const Ms fourth = deskMoment(2025, 3, 4), fifth = deskMoment(2025, 3, 5);
    const Ms fourthOut = storedCard(fourth).out(0).time;
    ASSERT_NE(fourthOut, kNoTime);
    ASSERT_NE(fourthOut, deskMoment(2025, 3, 4, 17, 20));

    // The other desk moves the 4th's Out; this window still shows the old one.
    ASSERT_NO_FATAL_FAILURE(otherDeskSaves(QStringLiteral("2025-03-04 Out1 17:20")));
    ASSERT_EQ(storedCard(fourth).out(0).time, deskMoment(2025, 3, 4, 17, 20));
    ASSERT_EQ(mine.cards().Card(mine.cards().RowOf(fourth)).out(0).time, fourthOut);
    ASSERT_TRUE(mine.correctAndSave(Correction::parse(QStringLiteral("2025-03-05 In1 07:30"))));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_EQ(storedCard(fourth).out(0).time, deskMoment(2025, 3, 4, 17, 20)) << "the other desk's day is kept";
    EXPECT_EQ(storedCard(fifth).in(0).time, deskMoment(2025, 3, 5, 7, 30));
    EXPECT_EQ(loggedValues(fourth, "Out1").size(), 1) << "the log and the card agree";
    EXPECT_EQ(mine.cards().Card(mine.cards().RowOf(fourth)).out(0).time, deskMoment(2025, 3, 4, 17, 20))
        << "this window shows the card as stored after its save";
    ASSERT_NO_FATAL_FAILURE(expectSummaryOfStoredCards());

    // Both desks change the 5th: the later save stores nothing and shows
    // the other desk's card.
    ASSERT_NO_FATAL_FAILURE(otherDeskSaves(QStringLiteral("2025-03-05 Out1 17:45")));
    const DayCard otherDesks = storedCard(fifth);
    const int logged = int(loggedValues(fifth, "In1").size());
    ASSERT_TRUE(mine.correctAndSave(Correction::parse(QStringLiteral("2025-03-05 In1 07:40"))));
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูลการเข้างาน"))) << prompts->lastText().toStdString();
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("5/3/2025"))) << prompts->lastText().toStdString();
    QMessageBox shownAs(QMessageBox::Critical, QStringLiteral("ledgerdesk"), prompts->lastText(), QMessageBox::Ok);
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
        &shownAs, QStringLiteral("twodesks_refused_%1").arg(kronivo::test::backendText(GetParam()))));
    EXPECT_EQ(storedCard(fifth), otherDesks) << "nothing overwritten";
    EXPECT_EQ(int(loggedValues(fifth, "In1").size()), logged) << "nothing logged";
    EXPECT_FALSE(mine.cards().HasPendingChanges());
    const int fifthRow = mine.cards().RowOf(fifth);
    const DayCard shown = mine.cards().Card(fifthRow);
    EXPECT_EQ(shown.in(0).time, deskMoment(2025, 3, 5, 7, 30));
    EXPECT_EQ(shown.out(0).time, deskMoment(2025, 3, 5, 17, 45)) << "the window shows the other desk's card";
    // Out of editing: the switch off, its caption the way back in, and the
    // grid's times not to be typed into.
    TfrmTimeBillDetail *editor = mine.detail();
    const QModelIndex fifthIn = editor->mdlTimeBill->index(fifthRow, TimeCardModel::colFirstTime);
    EXPECT_FALSE(editor->IsEditing());
    EXPECT_FALSE(editor->actEditSwitch->isChecked());
    EXPECT_EQ(editor->actEditSwitch->text(), QStringLiteral("แก้ไขข้อมูล"));
    EXPECT_FALSE(editor->mdlTimeBill->flags(fifthIn).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(editor->mdlTimeBill->index(fifthRow, TimeCardModel::colFirstTime + 1).data().toString(), QStringLiteral("17:45"));
    EXPECT_EQ(editor->grdTimeBill->currentIndex().row(), fifthRow) << "on the day it was on";
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
        mine.window(), QStringLiteral("twodesks_refused_shows_stored_%1").arg(kronivo::test::backendText(GetParam()))));
    ASSERT_NO_FATAL_FAILURE(expectSummaryOfStoredCards());
}

// Deleting the period's log deletes the corrections the window shows: one
// the other desk logged meanwhile stays, and the window shows it; once the
// other desk deleted the log, the delete is refused naming the correction,
// and the window shows the log as stored.
TEST_P(TwoDesks, DeletingTheLogTakesWhatTheWindowShowsAndNoCorrectionOfTheOtherDesk)
{
    ScopedScriptedPrompts prompts;
    Desk mine(db());
    ASSERT_TRUE(mine.open()) << mine.cards().ErrorString().toStdString();
    const Ms fourth = deskMoment(2025, 3, 4), fifth = deskMoment(2025, 3, 5);
    ASSERT_TRUE(mine.correctAndSave(Correction::parse(QStringLiteral("2025-03-05 In1 07:30"))));
    ASSERT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    ASSERT_EQ(mine.editLog()->mdlEditLog->rowCount(), 1);

    ASSERT_NO_FATAL_FAILURE(otherDeskSaves(QStringLiteral("2025-03-04 Out1 17:20")));
    ASSERT_EQ(mine.editLog()->mdlEditLog->rowCount(), 1) << "this window shows the log it read";
    mine.deleteLog();
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_TRUE(loggedValues(fifth, "In1").isEmpty()) << "this window's correction went";
    EXPECT_EQ(loggedValues(fourth, "Out1").size(), 1) << "the other desk's stays";
    ASSERT_EQ(mine.editLog()->mdlEditLog->rowCount(), 1) << "and shows";
    EXPECT_EQ(mine.editLog()->mdlEditLog->item(0, 1)->text(), QStringLiteral("04/03/2025"));

    ASSERT_NO_FATAL_FAILURE(otherDeskSaves(kDeletesTheLog));
    ASSERT_NO_FATAL_FAILURE(otherDeskSaves(QStringLiteral("2025-03-06 Out1 17:10")));
    mine.deleteLog();
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("(E001 04/03/2025)"))) << told.toStdString();
    QMessageBox shownAs(QMessageBox::Critical, QStringLiteral("ledgerdesk"), told, QMessageBox::Ok);
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
        &shownAs, QStringLiteral("twodesks_log_refused_%1").arg(kronivo::test::backendText(GetParam()))));
    EXPECT_EQ(loggedValues(deskMoment(2025, 3, 6), "Out1").size(), 1) << "nothing of this delete went";
    ASSERT_EQ(mine.editLog()->mdlEditLog->rowCount(), 1) << "the window shows the log as stored";
    EXPECT_EQ(mine.editLog()->mdlEditLog->item(0, 1)->text(), QStringLiteral("06/03/2025"));
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
        mine.window(), QStringLiteral("twodesks_log_shows_stored_%1").arg(kronivo::test::backendText(GetParam()))));
}

KRONIVO_INSTANTIATE_BACKENDS(TwoDesks);

} // namespace
