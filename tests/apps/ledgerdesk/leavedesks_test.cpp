// E001's leave of March 2025 at two desks, each the main window of a
// program of its own on one database, and beside the unattended build: a
// change writes what its window changed only while the other desk left it
// as read (a column only the other desk changed is kept, the amounts worked
// out from the row as stored), and is refused, naming the record, when both
// changed one column or the other desk deleted it; the leave, the days it
// makes again and the period summary are stored together or not at all,
// and a card another program rebuilt meanwhile refuses only a save holding
// corrections of it. The other desk is this test program run again
// (OtherLeaveDesk.Act), told the database and its change through its
// environment; the build is `ledgerdesk -auto`.
#include "windowfixture.h"

#include "support/gridtyping.h"
#include "support/otherdesk.h"
#include "support/refusedcommits.h"

#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillleave.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timecardmodel.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/schema/sqlvalue.h"
#include "timebill/engine/attnsummary.h"
#include "timebill/engine/timebillresetdata.h"
#include "timeobject/stores/leavestore.h"
#include "ui/forms/datebox.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <gtest/gtest.h>

namespace {

using namespace kronivo;
using namespace kronivo::engine;
using ledgerdesk::TimeCardModel;
using ledgerdesk::test::findMarchOfE001;
using ledgerdesk::test::MarchOfE001;

const char *const kLeaveDeskDatabase = "KRONIVO_LEAVE_DESK_DATABASE";
const char *const kLeaveDeskChange = "KRONIVO_LEAVE_DESK_CHANGE";
// The day of the leave both desks start from: ลากิจ (type 2), a whole Monday.
constexpr int kLeaveDay = 17;

TDateTime marchDate(int day)
{
    return zu::encodeDate(2025, 3, day);
}

// A desk: ledgerdesk's main window on E001's March, the pay-period window's
// leave tab or time cards in front, worked with its tool buttons.
class LeaveDesk : public ledgerdesk::test::MarchDesk {
public:
    using MarchDesk::MarchDesk;
    bool open()
    {
        if (!openMarch())
            return false;
        showLeave();
        return kronivo::test::showInFront(window()) && session().IsLoaded();
    }
    void showLeave() { periodWindow()->pcMain->setCurrentWidget(leave()); }
    TfrmTimeBillLeave *leave() { return periodWindow()->frmLeave; }
    TfrmTimeBillDetail *cards() { return periodWindow()->frmDetail; }
    int rowOn(int day) { return leave()->RowsOn(marchDate(day)).value(0, -1); }

    void click(QToolBar *bar, QAction *action)
    {
        QWidget *button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr) << action->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The leave of the day chosen in the list, then changed as `change`
    // says ("date 21/03/2025", "type ลาพักร้อน", "period 2" (ครึ่งวันเช้า)
    // in the docked panel with editing on, then "จัดเก็บ"; "delete": "ลบ",
    // answered Yes).
    void change(int day, const QString &change, ScriptedPrompts &prompts)
    {
        TfrmTimeBillLeave *list = leave();
        const int row = rowOn(day);
        ASSERT_GE(row, 0) << "no leave listed on " << day;
        QTest::mouseClick(list->grdLeave->viewport(), Qt::LeftButton, {},
                          list->grdLeave->visualRect(list->mdlLeave->index(row, 1)).center());
        ASSERT_EQ(list->grdLeave->currentIndex().row(), row);
        const QString what = change.section(u' ', 0, 0), value = change.section(u' ', 1);
        if (what == QLatin1String("delete")) {
            prompts.queueAnswer(PromptYes);
            ASSERT_NO_FATAL_FAILURE(click(list->tbMain, list->actDelete));
            return;
        }
        ASSERT_NO_FATAL_FAILURE(click(list->tbMain, list->actEdit));
        ASSERT_TRUE(list->frmEntry->isEnabled());
        TfrmTimeBillLeaveDetail *entry = list->frmEntry;
        if (what == QLatin1String("date")) {
            QTest::mouseClick(entry->edtLeaveDate, Qt::LeftButton);
            QTest::keyClick(entry->edtLeaveDate, Qt::Key_A, Qt::ControlModifier);
            kronivo::test::typeKeys(entry->edtLeaveDate, value);
            QTest::keyClick(entry->edtLeaveDate, Qt::Key_Tab);
        } else if (what == QLatin1String("type")) {
            const int index = entry->cbLeaveType->findText(value);
            ASSERT_GE(index, 0) << value.toStdString();
            kronivo::test::chooseInOpenList(entry->cbLeaveType, index);
        } else if (what == QLatin1String("period")) {
            kronivo::test::chooseInOpenList(entry->cbPeriodType, entry->cbPeriodType->findData(value.toInt()));
        } else {
            FAIL() << "no such change: " << change.toStdString();
        }
        ASSERT_TRUE(list->actSave->isEnabled()) << change.toStdString();
        ASSERT_NO_FATAL_FAILURE(click(list->tbMain, list->actSave));
    }
    // "เพิ่ม" on the leave tab: the entry dialog takes the date typed (a
    // whole day of the first ordinary type, ลาป่วย) and "จัดเก็บ".
    void add(int day, ledgerdesk::test::ModalSteps &modals)
    {
        showLeave();
        modals.queue([day](QDialog &dialog) {
            auto &entry = dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog);
            kronivo::test::clickAndType(entry.edtLeaveDate, QDate(2025, 3, day).toString(QStringLiteral("dd/MM/yyyy")));
            QTest::keyClick(entry.edtLeaveDate, Qt::Key_Tab);
            EXPECT_EQ(entry.cbLeaveType->currentText(), QStringLiteral("ลาป่วย"));
            QTest::mouseClick(entry.btnSave, Qt::LeftButton);
            return dialog.result();
        });
        ASSERT_NO_FATAL_FAILURE(click(leave()->tbMain, leave()->actInsert));
    }
    // The time card's status of the day chosen in its grid, editing on.
    void chooseStatus(int day, DayStatus status)
    {
        periodWindow()->pcMain->setCurrentWidget(cards());
        cards()->SetEditing(true);
        auto *box = qobject_cast<QComboBox *>(kronivo::test::openEditorOn(
            cards()->grdTimeBill, cards()->mdlTimeBill->index(session().RowOf(toMs(marchDate(day))), TimeCardModel::colStatus)));
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(box->findData(codeOf(status)));
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

// The other desk; skipped as an ordinary test.
TEST(OtherLeaveDesk, Act)
{
    Database db = kronivo::test::otherDeskDatabase(kLeaveDeskDatabase);
    if (!db.isOpen())
        GTEST_SKIP() << "runs only as the other desk of LeaveDesks";
    ScopedScriptedPrompts prompts;
    LeaveDesk desk(db);
    ASSERT_TRUE(desk.open()) << desk.session().ErrorString().toStdString();
    ASSERT_NO_FATAL_FAILURE(desk.change(kLeaveDay, qEnvironmentVariable(kLeaveDeskChange), *prompts));
    for (const PromptRequest &asked : prompts->asked())
        EXPECT_EQ(asked.text, QStringLiteral("คุณต้องการลบข้อมูลการลาหรือไม่?")) << "only the question of a delete";
}

class LeaveDesks : public kronivo::test::PreparedBackendTest {
protected:
    void SetUp() override
    {
        // Before the database opens: one case fills the disk under it.
        ASSERT_TRUE(kronivo::test::FullDisk::install());
        PreparedBackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
        checker = std::make_unique<TdmTimeBillMain>(db());
        checker->SetNow(marchDate(10));
        ASSERT_TRUE(findMarchOfE001(*checker, march));
        ASSERT_NO_FATAL_FAILURE(rebuildMarch());
        ASSERT_EQ(leaveOn(kLeaveDay), QStringList{QStringLiteral("17/03 type 2 period 0")});
    }

    // March built again from its punches, corrections and leave.
    void rebuildMarch()
    {
        TdmBasicTimeBillMain::Transaction tx(*checker);
        ASSERT_TRUE(tx.isActive()) << tx.errorString().toStdString();
        ASSERT_TRUE(tx.lockEmployee(march.employee.id)) << checker->ErrorString().toStdString();
        TdmTimeBillResetData reset(*checker);
        bool skipped = false;
        ASSERT_TRUE(reset.ResetEmployee(march.employee, march.period, TimeBillResetOptions(), &skipped))
            << reset.ErrorString().toStdString();
        PeriodWork work;
        ASSERT_TRUE(checker->BuildInTransaction(march.employee, march.period, false, work))
            << checker->ErrorString().toStdString();
        ASSERT_TRUE(tx.commit()) << tx.errorString().toStdString();
    }
    // The leave of 17 March back as the demonstration holds it, nothing
    // else from the 17th to the 21st, and March built again.
    void restoreLeave()
    {
        ASSERT_TRUE(db().query(QStringLiteral("DELETE FROM HR_EMPLEAVE WHERE EMPID = ? AND LeaveDate >= ? AND LeaveDate < ?"),
                               {march.employee.id, bind(marchDate(kLeaveDay)), bind(marchDate(22))})
                        .isActive())
            << db().errorString().toStdString();
        ASSERT_TRUE(
            db().query(QStringLiteral("INSERT INTO HR_EMPLEAVE (EMPID, LeaveTypeID, LeaveCode, LeaveDate, LeavePeriodType, "
                                      "LeaveAmount, LeaveAmountDay, LeaveDesc, SpecialFlag, LeaveCalcType) "
                                      "VALUES (?, 2, 'BL', ?, 0, 8, 1, ?, 0, 0)"),
                       {march.employee.id, bind(marchDate(kLeaveDay)), QStringLiteral("ธุระส่วนตัว")})
                .isActive())
            << db().errorString().toStdString();
        ASSERT_NO_FATAL_FAILURE(rebuildMarch());
    }
    QVariant bind(TDateTime value) { return toSqlValue(value, ColumnType::DateTime, db().dialect()); }

    // E001's leave on the day as stored: "dd/MM type <id> period <kind>".
    QStringList leaveOn(int day)
    {
        TVLMLeaveTimes leaves;
        QString error;
        EXPECT_TRUE(LoadLeaveTimes(db(), march.employee.id, marchDate(day), marchDate(day), leaves, &error))
            << error.toStdString();
        QStringList texts;
        for (int i = 0; i < leaves.Count(); ++i) {
            const TVLMLeaveTime &l = leaves.GetItem(i);
            texts << QStringLiteral("%1 type %2 period %3")
                         .arg(zu::toQDate(l.LeaveDate).toString(QStringLiteral("dd/MM")))
                         .arg(l.LeaveTypeID)
                         .arg(l.LeavePeriodType);
        }
        return texts;
    }
    int leaveCount(int from, int to)
    {
        return ledgerdesk::test::scalar(db(),
                                        QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVE WHERE EMPID = ? AND LeaveDate >= ? "
                                                       "AND LeaveDate < ?"),
                                        {march.employee.id, bind(marchDate(from)), bind(marchDate(to + 1))})
            .toInt();
    }
    // Each stored leave of the days has the amounts the engine works out
    // for it as it stands.
    void expectAmountsWorkedOut(int from, int to)
    {
        TVLMLeaveTimes leaves;
        QString error;
        ASSERT_TRUE(LoadLeaveTimes(db(), march.employee.id, marchDate(from), marchDate(to), leaves, &error))
            << error.toStdString();
        for (int i = 0; i < leaves.Count(); ++i) {
            TVLMLeaveTime worked = leaves.GetItem(i);
            ASSERT_TRUE(checker->CalcLeaveAmount(worked)) << checker->ErrorString().toStdString();
            EXPECT_DOUBLE_EQ(leaves.GetItem(i).LeaveAmount, worked.LeaveAmount) << i;
            EXPECT_DOUBLE_EQ(leaves.GetItem(i).LeaveAmountDay, worked.LeaveAmountDay) << i;
        }
    }
    DayCard storedCard(int day)
    {
        std::vector<DayCard> cards;
        EXPECT_TRUE(checker->LoadCards(march.employee.id, toMs(marchDate(day)), toMs(marchDate(day)), cards))
            << checker->ErrorString().toStdString();
        checker->FinishReads();
        return cards.empty() ? DayCard() : cards.front();
    }
    // The stored period summary is the one the stored cards make.
    void expectSummaryOfStoredCards()
    {
        PeriodWork work;
        TVLMEditLogList log;
        ASSERT_TRUE(checker->LoadPeriod(march.employee.id, march.period.id, work, log)) << checker->ErrorString().toStdString();
        checker->FinishReads();
        checker->ComputeLeaveAmounts(work);
        QStringList made, stored;
        for (const SummaryItem &item : summarizeCards(work.cards, work.leave, work.shift))
            made << QStringLiteral("%1: %2 %3").arg(item.typeId).arg(item.amountHour, 0, 'f', 3).arg(item.amountDay, 0, 'f', 3);
        QSqlQuery q = db().query(QStringLiteral("SELECT ATTNTypeID, AmountHour, AmountDay FROM HR_EMPATTNSUM "
                                                "WHERE EmpID = ? AND ScheduleID = ? ORDER BY ATTNTypeID"),
                                 {march.employee.id, march.period.id});
        while (q.next())
            stored << QStringLiteral("%1: %2 %3")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toDouble(), 0, 'f', 3)
                          .arg(q.value(2).toDouble(), 0, 'f', 3);
        made.sort();
        stored.sort();
        EXPECT_EQ(stored.join(u'\n').toStdString(), made.join(u'\n').toStdString());
    }

    // The stored days are the days a build of March from its punches,
    // corrections and leave makes (which it then stores).
    void expectDaysAsARebuildMakesThem(const std::vector<int> &days)
    {
        std::vector<DayCard> made;
        for (const int day : days)
            made.push_back(storedCard(day));
        ASSERT_NO_FATAL_FAILURE(rebuildMarch());
        for (size_t i = 0; i < days.size(); ++i) {
            SCOPED_TRACE(days[i]);
            const DayCard rebuilt = storedCard(days[i]);
            EXPECT_EQ(made[i].specWorkFlag, rebuilt.specWorkFlag);
            EXPECT_EQ(made[i].places, rebuilt.places);
            EXPECT_EQ(made[i].totalWork, rebuilt.totalWork);
        }
    }

    // The other desk changes the leave of the 17th, in a process of its own.
    void otherDeskChanges(const QString &change)
    {
        ledgerdesk::test::runOtherDesk(QStringLiteral("OtherLeaveDesk.Act"),
                                       {{QString::fromLatin1(kLeaveDeskDatabase), testDatabase().connectionText()},
                                        {QString::fromLatin1(kLeaveDeskChange), change}});
    }
    // `ledgerdesk -auto` on the database, on 10 March 2025, as a site runs
    // it every day.
    void unattendedBuildRuns()
    {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QFile ini(home.filePath(QStringLiteral("DB.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[General]\nconnString=%1\n").arg(testDatabase().connectionText()).toUtf8());
        ini.close();
        QProcess build;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KRONIVO_HOME"), home.path());
        env.insert(QStringLiteral("KRONIVO_TODAY"), QStringLiteral("2025-03-10"));
        build.setProcessEnvironment(env);
        build.start(QStringLiteral(KRONIVO_LEDGERDESK), {QStringLiteral("-auto")});
        ASSERT_TRUE(build.waitForFinished(120000));
        EXPECT_EQ(build.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();
    }
    std::string backend() const { return kronivo::test::backendText(GetParam()).toStdString(); }
    // The message as the prompt service shows it, saved beside the window's.
    void saveMessage(const QString &text, const QString &name)
    {
        QMessageBox shownAs(QMessageBox::Critical, QStringLiteral("ledgerdesk"), text, QMessageBox::Ok);
        ASSERT_TRUE(
            ledgerdesk::test::saveScreenshot(&shownAs, name + QStringLiteral("_message_") + QString::fromStdString(backend())));
    }

    std::unique_ptr<TdmTimeBillMain> checker;
    MarchOfE001 march;
};

// The leave of the 17th changed at the other desk, then at this one, which
// still shows ลากิจ on the 17th.
TEST_P(LeaveDesks, AChangeWritesWhatItChangedOnlyAsTheOtherDeskLeftIt)
{
    const struct {
        const char *name;
        const char *theirs;
        const char *mine;
        const char *stored; // the leave of the days afterwards
        int storedDay;      // its day, 0 when none
        DayStatus storedStatus;
        bool refused;
    } cases[] = {
        {"a type there, the date here", "type ลาพักร้อน", "date 18/03/2025", "18/03 type 3 period 0", 18, DayStatus::Leave, false},
        {"a half day there, the date here", "period 2", "date 18/03/2025", "18/03 type 2 period 2", 18, DayStatus::MorningLeave,
         false},
        {"the date there and here", "date 21/03/2025", "date 18/03/2025", "21/03 type 2 period 0", 21, DayStatus::Leave, true},
        {"deleted there, the date here", "delete", "date 18/03/2025", nullptr, 0, DayStatus::Leave, true},
        {"a type there, deleted here", "type ลาพักร้อน", "delete", "17/03 type 3 period 0", 17, DayStatus::Leave, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(restoreLeave());
        ScopedScriptedPrompts prompts;
        LeaveDesk mine(db());
        ASSERT_TRUE(mine.open()) << mine.session().ErrorString().toStdString();
        ASSERT_GE(mine.rowOn(kLeaveDay), 0);

        ASSERT_NO_FATAL_FAILURE(otherDeskChanges(QString::fromUtf8(c.theirs)));
        const QStringList theirs = leaveOn(kLeaveDay) + leaveOn(18) + leaveOn(21);
        const DayCard theirCard17 = storedCard(17), theirCard18 = storedCard(18);
        ASSERT_NO_FATAL_FAILURE(mine.change(kLeaveDay, QString::fromUtf8(c.mine), *prompts));

        QStringList stored;
        for (const int day : {17, 18, 19, 20, 21})
            stored += leaveOn(day);
        EXPECT_EQ(stored, c.stored ? QStringList{QString::fromUtf8(c.stored)} : QStringList());
        const QStringList texts = [&] {
            QStringList t;
            for (const PromptRequest &asked : prompts->asked())
                t << asked.text;
            return t;
        }();
        if (c.refused) {
            EXPECT_EQ(stored, theirs) << "nothing of this save is stored";
            EXPECT_EQ(storedCard(17), theirCard17);
            EXPECT_EQ(storedCard(18), theirCard18);
            ASSERT_EQ(texts.size(), QString::fromUtf8(c.mine) == QLatin1String("delete") ? 2 : 1)
                << texts.join(u'\n').toStdString();
            const QString said = texts.last();
            for (const QString &name : {QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูลนี้ในระหว่างนี้"), QStringLiteral("E001"),
                                        QStringLiteral("17/03/2025"), QStringLiteral("ลากิจ"), QStringLiteral("ไม่ได้ถูกจัดเก็บ")})
                EXPECT_TRUE(said.contains(name)) << name.toStdString() << " in " << said.toStdString();
        } else {
            EXPECT_TRUE(texts.isEmpty()) << texts.join(u'\n').toStdString();
            ASSERT_NO_FATAL_FAILURE(expectAmountsWorkedOut(17, 21));
            EXPECT_NE(storedCard(17).specWorkFlag, DayStatus::Leave) << "the day the leave left";
            EXPECT_EQ(storedCard(c.storedDay).specWorkFlag, c.storedStatus);
            ASSERT_NO_FATAL_FAILURE(expectSummaryOfStoredCards());
        }
        // The window shows what is stored, locked, on the record it edited.
        TfrmTimeBillLeave *list = mine.leave();
        EXPECT_FALSE(list->IsEditing());
        EXPECT_FALSE(list->HasUnsavedChanges());
        const int row = c.storedDay ? mine.rowOn(c.storedDay) : -1;
        EXPECT_EQ(row >= 0, c.storedDay != 0);
        if (row >= 0) {
            EXPECT_EQ(list->grdLeave->currentIndex().row(), row);
            EXPECT_EQ(zu::toQDate(list->frmEntry->Leave().LeaveDate), QDate(2025, 3, c.storedDay));
        }
        EXPECT_EQ(mine.session().Card(mine.session().RowOf(toMs(marchDate(17)))), storedCard(17));
        if (c.refused) {
            const QString name = QStringLiteral("leavedesks_refused_%1").arg(QString::fromUtf8(c.theirs).section(u' ', 0, 0));
            ASSERT_TRUE(ledgerdesk::test::saveScreenshot(mine.window(), name + u'_' + QString::fromStdString(backend())));
            ASSERT_NO_FATAL_FAILURE(saveMessage(prompts->lastText(), name));
        } else {
            ASSERT_NO_FATAL_FAILURE(expectDaysAsARebuildMakesThem({17, c.storedDay}));
        }
    }
}

// The unattended build rebuilt E001's March (new rows) while this window
// showed it; a whole day's sick leave added then on the 3rd is stored with
// the day it empties and the summary, without a word.
TEST_P(LeaveDesks, ALeaveAddedAfterTheUnattendedBuildIsStoredWithItsDay)
{
    ScopedScriptedPrompts prompts;
    ledgerdesk::test::ModalSteps modals;
    LeaveDesk desk(db());
    ASSERT_TRUE(desk.open()) << desk.session().ErrorString().toStdString();
    ASSERT_TRUE(storedCard(3).anyPunch());
    ASSERT_NO_FATAL_FAILURE(unattendedBuildRuns());

    ASSERT_NO_FATAL_FAILURE(desk.add(3, modals));
    EXPECT_EQ(modals.shown(), 1);
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_EQ(leaveOn(3), QStringList{QStringLiteral("03/03 type 1 period 0")});
    const DayCard stored = storedCard(3);
    EXPECT_EQ(stored.specWorkFlag, DayStatus::Leave);
    EXPECT_FALSE(stored.anyPunch());
    EXPECT_EQ(desk.session().Card(desk.session().RowOf(toMs(marchDate(3)))), stored) << "the window shows the day stored";
    EXPECT_GE(desk.rowOn(3), 0);
    ASSERT_NO_FATAL_FAILURE(expectAmountsWorkedOut(3, 3));
    ASSERT_NO_FATAL_FAILURE(expectSummaryOfStoredCards());
}

// The unattended build rebuilt March while this window showed it; whole-day
// leave chosen then for the 4th in the time card (its times cleared, its
// status changed: corrections of a card read before the build) is refused
// whole, nothing stored, the card as stored shown; chosen again on that
// card, it is stored once.
TEST_P(LeaveDesks, ALeaveWithCorrectionsTheBuildOverrodeIsRefusedWholeAndStoredOnceOnRetry)
{
    ScopedScriptedPrompts prompts;
    ledgerdesk::test::ModalSteps modals;
    LeaveDesk desk(db());
    ASSERT_TRUE(desk.open()) << desk.session().ErrorString().toStdString();
    const auto leaveForThe4th = [&] {
        prompts->queueAnswer(PromptOk); // its punches go
        modals.queue([](QDialog &dialog) {
            QTest::mouseClick(dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog).btnSave, Qt::LeftButton);
            return dialog.result();
        });
        desk.chooseStatus(4, DayStatus::Leave);
    };
    ASSERT_NO_FATAL_FAILURE(unattendedBuildRuns());
    const DayCard rebuilt = storedCard(4);
    ASSERT_TRUE(rebuilt.anyPunch());
    const qsizetype logged = ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG")).toInt();

    ASSERT_NO_FATAL_FAILURE(leaveForThe4th());
    EXPECT_EQ(modals.shown(), 1);
    ASSERT_EQ(prompts->asked().size(), 2) << prompts->lastText().toStdString();
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูลการเข้างาน"))) << prompts->lastText().toStdString();
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("4/3/2025"))) << prompts->lastText().toStdString();
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("ไม่ได้ถูกจัดเก็บ"))) << prompts->lastText().toStdString();
    EXPECT_EQ(leaveCount(4, 4), 0) << "the leave said not stored is not stored";
    EXPECT_EQ(storedCard(4), rebuilt);
    EXPECT_EQ(ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG")).toInt(), logged);
    EXPECT_FALSE(desk.session().HasPendingChanges());
    EXPECT_EQ(desk.session().Card(desk.session().RowOf(toMs(marchDate(4)))), rebuilt) << "the window shows the day stored";
    EXPECT_FALSE(desk.cards()->IsEditing());
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
        desk.window(), QStringLiteral("leavedesks_built_meanwhile_%1").arg(QString::fromStdString(backend()))));
    ASSERT_NO_FATAL_FAILURE(saveMessage(prompts->lastText(), QStringLiteral("leavedesks_built_meanwhile")));

    prompts->clear();
    ASSERT_NO_FATAL_FAILURE(leaveForThe4th());
    EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
    EXPECT_EQ(leaveCount(4, 4), 1);
    EXPECT_EQ(storedCard(4).specWorkFlag, DayStatus::Leave);
    EXPECT_FALSE(storedCard(4).anyPunch());
    ASSERT_NO_FATAL_FAILURE(expectSummaryOfStoredCards());
}

// A leave whose save cannot commit (a full disk under SQLite, the summary's
// rows refused at the commit on PostgreSQL): said not stored, and nothing
// is: no leave row, the day as it was. With room again it is stored once.
TEST_P(LeaveDesks, ALeaveWhoseCommitFailsLeavesNoRow)
{
    ScopedScriptedPrompts prompts;
    ledgerdesk::test::ModalSteps modals;
    LeaveDesk desk(db());
    ASSERT_TRUE(desk.open()) << desk.session().ErrorString().toStdString();
    const DayCard before = storedCard(3);
    {
        kronivo::test::RefusedCommits refused(testDatabase(), QStringLiteral("HR_EMPATTNSUM"));
        ASSERT_TRUE(refused.error().isEmpty()) << refused.error().toStdString();
        ASSERT_NO_FATAL_FAILURE(desk.add(3, modals));
        ASSERT_EQ(prompts->asked().size(), 1);
        EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("ไม่ได้ถูกจัดเก็บ"))) << prompts->lastText().toStdString();
        EXPECT_EQ(leaveCount(3, 3), 0);
        EXPECT_EQ(storedCard(3), before);
        EXPECT_LT(desk.rowOn(3), 0);
    }
    prompts->clear();
    ASSERT_NO_FATAL_FAILURE(desk.add(3, modals));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_EQ(leaveCount(3, 3), 1);
    EXPECT_EQ(storedCard(3).specWorkFlag, DayStatus::Leave);
}

KRONIVO_INSTANTIATE_BACKENDS(LeaveDesks);

} // namespace
