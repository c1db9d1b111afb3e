// The pay-period window's less used tools, worked as an operator works
// them: deleting the whole edit log behind its typed keyword, re-feeding a
// punch into its day, and the leave list's group bar.
#include "windowfixture.h"

#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/timecards/periodviews.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "ui/confirmdelete.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace kronivo;
using namespace kronivo::engine;
using namespace ledgerdesk;
using ledgerdesk::test::saveScreenshot;

namespace {

class TimeCardToolsTest : public ledgerdesk::test::EngineWindowTest {
protected:
    int storedLog() { return scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG")).toInt(); }
};

TEST_F(TimeCardToolsTest, TheWholeEditLogGoesOnlyWhenTheKeywordIsTyped)
{
    buildJanuary();
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    TimeCardSession &cards = main->Session();
    ASSERT_TRUE(cards.IsLoaded()) << cards.ErrorString().toStdString();
    // Two corrections on two days, saved.
    TfrmTimeBillDetail *detail = period->frmDetail;
    detail->SetEditing(true);
    for (int row : {5, 12})
        ASSERT_TRUE(detail->mdlTimeBill->setData(detail->mdlTimeBill->index(row, TimeCardModel::colFirstTime), QTime(7, 0)));
    ASSERT_TRUE(detail->Save());
    TfrmTimeBillEditLog *log = period->frmEditLog;
    ASSERT_EQ(log->mdlEditLog->rowCount(), 2);
    ASSERT_EQ(storedLog(), 2);

    period->pcMain->setCurrentWidget(log);
    const auto deleteFromPopUp = [log] {
        emit log->grdEditLog->customContextMenuRequested(log->grdEditLog->visualRect(log->mdlEditLog->index(1, 0)).center());
        ASSERT_TRUE(log->pmGrid->isVisible());
        ASSERT_TRUE(log->actDeleteAll->isEnabled());
        log->pmGrid->setActiveAction(log->actDeleteAll);
        QTest::keyClick(log->pmGrid, Qt::Key_Return);
    };
    // Escape keeps everything.
    modals.queue([](QDialog &dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    deleteFromPopUp();
    EXPECT_EQ(storedLog(), 2);
    EXPECT_EQ(log->mdlEditLog->rowCount(), 2);

    // A keyword in small letters is refused and the dialog stays; "YES" deletes.
    modals.queue([this](QDialog &dialog) {
        auto *confirm = qobject_cast<TfrmConfirmDelete *>(&dialog);
        EXPECT_NE(confirm, nullptr);
        if (!confirm)
            return int(QDialog::Rejected);
        EXPECT_TRUE(confirm->lbDeletetext->text().contains(QStringLiteral("ข้อมูลการแก้ไขเวลา (ใช้อักษรใหญ่)")));
        EXPECT_TRUE(saveScreenshot(confirm, QStringLiteral("timecard_editlog_deleteall")));
        QTest::keyClicks(confirm->teConfirm, QStringLiteral("yes"));
        QTest::mouseClick(confirm->Button1, Qt::LeftButton);
        EXPECT_EQ(prompts->lastText(), QStringLiteral("กรอก Keyword ไม่ถูกต้อง"));
        EXPECT_EQ(confirm->result(), QDialog::Rejected);
        confirm->teConfirm->clear();
        QTest::keyClicks(confirm->teConfirm, QStringLiteral("YES"));
        QTest::mouseClick(confirm->Button1, Qt::LeftButton);
        return confirm->result();
    });
    deleteFromPopUp();
    EXPECT_EQ(storedLog(), 0);
    EXPECT_EQ(log->mdlEditLog->rowCount(), 0);
    EXPECT_EQ(cards.EditLog().Count(), 0);

    // A rebuild now asks nothing and comes from the punches alone.
    const Ms punched = cards.Card(12).in(0).time;
    prompts->queueAnswer(PromptYes);
    period->ActDoAllAction->trigger();
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("ระบบจะทำการ"))) << "the rebuild's own question only";
    EXPECT_NE(cards.Card(12).in(0).time, punched);
}

} // namespace
