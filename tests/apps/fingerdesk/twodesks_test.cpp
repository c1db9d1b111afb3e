// Two enrolment desks, each with its employee window on a connection of its
// own to one database, enrol the same finger of one employee: the later
// "จัดเก็บ" is told that another desk stored that finger meanwhile and
// replaces it, reloads the employee as stored, or goes back to editing;
// a template stored by the other desk is never overwritten unasked.
#include "enrolfixture.h"
#include "enrolment/fingernames.h"
#include "enrolment/frmempfingerprint.h"
#include "fingerdesk/dmempenrollv2.h"
#include "fingerdesk/frmempenrollv2.h"

#include "biometrics/matching/verifinger.h"
#include "biometrics/matching/verifingerlib.h"
#include "biometrics/stores/biosample.h"
#include "dataset/filtering/vlmadodataset.h"
#include "enrolment/configenrolment.h"
#include "support/screenshot.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtTest/QTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolBar>

namespace {

using namespace kronivo;
using test::saveScreenshot;

// One desk: the employee window on its own connection, its captures
// answered with the template the test hands it.
class EnrolmentDesk {
public:
    // Two EnrolmentDesk objects, each with its own TdmEmpEnrollV2 on a separate connection (db()
    // and other) and its own employee window, act as two desks over one database. Each desk's
    // capture is answered by RunCapture with the template most recently given to enrol, so the
    // test decides what each desk stores. A case lets the other desk open, enrol and save first.
    // This desk, which read the employee earlier, then changes the same finger and saves with the
    // toolbar button. The scripted answer to the resulting question decides the outcome, which is
    // checked through stored(), the dataset's master state and the rows the desk shows.
    explicit EnrolmentDesk(const QSqlDatabase &connection)
        : module(std::make_unique<TdmEmpEnrollV2>(connection))
    {
        window.reset(makeForm<TfrmEmpEnrollV2>());
        window->BindDataModule(module.get());
        window->Settings()->DataConfig()->EmptyFingerprintConfirm = false;
        window->FingerFrame()->GetConfig()->FingerprintConfig()->CheckAgainstExisting = TVLMPreferredChoice::pcNo;
        // Stands in for the scanner: every capture succeeds with m_template as its features and
        // adds no images.
        window->FingerFrame()->RunCapture = [this](int, TVLMBioSample &result, std::vector<QImage> &) {
            result.GetFeatures().SetFeatures(m_template);
            return true;
        };
        window->show();
    }
    ~EnrolmentDesk()
    {
        // The window goes before the module it is bound to.
        window.reset();
        module.reset();
    }
    void open(int empID) { window->GoToEmployee(empID); }
    bool enrol(int finger, const QByteArray &features)
    {
        m_template = features;
        // The features are set before the frame enrols, because the capture callback reads them.
        // Returns what EnrolFinger reports.
        return window->FingerFrame()->EnrolFinger(finger);
    }
    // "จัดเก็บ" on the toolbar.
    void clickSave() { QTest::mouseClick(window->tbMain->widgetForAction(window->actDMUpdate), Qt::LeftButton); }
    // Looks through this desk's own fingerprint rows, as the desk holds them and not as stored. It
    // returns the features of the first row for the finger, or an empty array when there is none.
    QByteArray shownTemplate(int finger) const
    {
        const TVLMADODataset &rows = *module->idsEmpFingerprint;
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.valueAt(row, rows.findField(QStringLiteral("FingerIndex"))->index()).toInt() == finger)
                return rows.valueAt(row, rows.findField(QStringLiteral("Features"))->index()).toByteArray();
        return {};
    }

    // Public so tests can reach the datasets and the window's actions directly.
    std::unique_ptr<TdmEmpEnrollV2> module;
    std::unique_ptr<TfrmEmpEnrollV2> window;

private:
    // The features the next capture returns; set by enrol.
    QByteArray m_template;
};

class TwoEnrolmentDesks : public test::TwoDesksEnrolmentTest {
protected:
    void SetUp() override
    {
        TwoDesksEnrolmentTest::SetUp();
        // Registered for every test, before any desk creates its window.
        RegisterEnrolmentSettingsClasses();
    }
    void TearDown() override
    {
        // The fingerprint library is released before the base fixture's teardown runs.
        FreeVeriFingerLib();
        TwoDesksEnrolmentTest::TearDown();
    }
};

TEST_P(TwoEnrolmentDesks, TheLaterSaveOfAFingerAsksToReplaceOrReload)
{
    ScopedScriptedPrompts prompts;
    TVLMVeriFinger kit;
    // Two different templates from one kit, so stored() shows whose write won.
    const QByteArray mine = Generalized(kit, 8), othersDesk = Generalized(kit, 9);
    ASSERT_NE(mine, othersDesk);
    EnrolmentDesk desk(db().sql()), otherDesk(other.sql());
    const int empID = enrolled[2].empID; // enrolled on finger 7
    const struct {
        const char *what;
        int finger;
        PromptButton answer;
        bool mineStored;
    } cases[] = {
        {"a new finger, replaced", 3, PromptYes, true},
        {"a new finger, reloaded", 4, PromptNo, false},
        {"a new finger, back to editing", 2, PromptCancel, false},
        {"an enrolled finger enrolled again, replaced", 7, PromptYes, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both desks read the employee before either changes it.
        desk.open(empID);
        otherDesk.open(empID);
        ASSERT_TRUE(otherDesk.enrol(c.finger, othersDesk));
        ASSERT_TRUE(otherDesk.window->SaveEmployee()) << prompts->lastText().toStdString();
        // The other desk's template is now stored, a state this desk has not seen.
        ASSERT_EQ(stored(empID, c.finger), QList<QByteArray>{othersDesk});
        // Drops the other desk's prompts, so the count below belongs to this desk's save alone.
        prompts->clear();

        // This desk read the employee before: it enrols the finger too.
        ASSERT_TRUE(desk.enrol(c.finger, mine));
        // Only one answer is queued, so the meanwhile question must be the only prompt of the
        // save.
        prompts->queueAnswer(c.answer);
        desk.clickSave();
        ASSERT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
        // The question must start with the fixed text followed by the finger's name from
        // GetFingerName.
        EXPECT_TRUE(prompts->lastText().startsWith(QStringLiteral("เครื่องอื่นได้จัดเก็บลายนิ้วมือ %1").arg(GetFingerName(c.finger))))
            << prompts->lastText().toStdString();
        if (c.answer == PromptYes) {
            // Scripted prompts show no window, so the question is rebuilt as a QMessageBox only
            // for the screenshot.
            QMessageBox shownAs(QMessageBox::Question, QStringLiteral("fingerdesk"), prompts->lastText(),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            shownAs.show();
            saveScreenshot(&shownAs, QStringLiteral("fingerdesk-twodesks-question-%1.png").arg(c.finger));
        }
        // Yes writes this desk's template; No and Cancel leave the other desk's.
        EXPECT_EQ(stored(empID, c.finger), QList<QByteArray>{c.mineStored ? mine : othersDesk});
        // Any master state other than browsing counts as still editing.
        const bool editing = desk.module->idsEmp->masterState() != msBrowsing;
        EXPECT_EQ(editing, c.answer == PromptCancel) << "only Cancel keeps this desk's change pending";
        if (c.answer == PromptNo) {
            EXPECT_EQ(desk.shownTemplate(c.finger), othersDesk) << "reloaded: the finger as stored";
            saveScreenshot(desk.window.get(), QStringLiteral("fingerdesk-twodesks-reloaded.png"));
        }
        // Cancelling leaves the desk browsing before the next case opens the employee again.
        if (editing)
            desk.window->actDMCancel->trigger();
    }

    // A finger this desk deletes and enrols again in one save is its own.
    desk.open(empID);
    prompts->clear();
    prompts->queueAnswer(PromptYes); // delete it
    desk.window->FingerFrame()->DeleteFinger(7);
    // The other desk's template is enrolled so that the result differs from the template of this
    // desk that the last case stored on finger 7.
    ASSERT_TRUE(desk.enrol(7, othersDesk));
    desk.clickSave();
    EXPECT_EQ(prompts->asked().size(), 1) << "only the question of the delete: " << prompts->lastText().toStdString();
    EXPECT_EQ(stored(empID, 7), QList<QByteArray>{othersDesk});
}

// A finger another desk renewed, deleted or enrolled anew is not deleted or
// changed here unasked: the question says what the other desk did (stored
// or deleted it) and what Yes does here, and the answer decides; a finger
// both desks deleted is simply gone.
TEST_P(TwoEnrolmentDesks, ADeleteOrChangeOfAFingerAnotherDeskChangedAsks)
{
    ScopedScriptedPrompts prompts;
    TVLMVeriFinger kit;
    const QByteArray first = Generalized(kit, 7), mine = Generalized(kit, 8), othersDesk = Generalized(kit, 9);
    EnrolmentDesk desk(db().sql()), otherDesk(other.sql());
    const int empID = enrolled[2].empID;
    constexpr int finger = 7;
    enum Step { Renew, Delete, DeleteAndEnrol };
    // Renew enrols over the finger. Delete deletes it, with its question answered Yes.
    // DeleteAndEnrol does both, in that order.
    const auto work = [&](EnrolmentDesk &at, Step step, const QByteArray &features) {
        if (step != Renew) {
            prompts->queueAnswer(PromptYes); // "delete?"
            at.window->FingerFrame()->DeleteFinger(finger);
        }
        if (step != Delete) {
            ASSERT_TRUE(at.enrol(finger, features));
        }
    };
    const struct {
        const char *what;
        Step other, here;
        bool asked;
        PromptButton answer;
        QList<QByteArray> stored;
    } cases[] = {
        {"renewed there, deleted here: deleted", Renew, Delete, true, PromptYes, {}},
        {"renewed there, deleted here: reloaded", Renew, Delete, true, PromptNo, {othersDesk}},
        {"renewed there, deleted here: back to editing", Renew, Delete, true, PromptCancel, {othersDesk}},
        {"deleted there, renewed here: stored", Delete, Renew, true, PromptYes, {mine}},
        {"deleted there, renewed here: reloaded", Delete, Renew, true, PromptNo, {}},
        {"enrolled anew there, renewed here: stored", DeleteAndEnrol, Renew, true, PromptYes, {mine}},
        {"enrolled anew there, deleted here: reloaded", DeleteAndEnrol, Delete, true, PromptNo, {othersDesk}},
        {"deleted at both desks", Delete, Delete, false, PromptYes, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The finger as both desks read it.
        otherDesk.open(empID);
        ASSERT_TRUE(otherDesk.enrol(finger, first));
        ASSERT_TRUE(otherDesk.window->SaveEmployee()) << prompts->lastText().toStdString();
        ASSERT_EQ(stored(empID, finger), QList<QByteArray>{first});
        // Both desks then read that state before either changes it.
        desk.open(empID);
        otherDesk.open(empID);

        ASSERT_NO_FATAL_FAILURE(work(otherDesk, c.other, othersDesk));
        if (c.other == Delete)
            prompts->queueAnswer(PromptYes); // "no fingerprint: store?"
        ASSERT_TRUE(otherDesk.window->SaveEmployee()) << prompts->lastText().toStdString();
        ASSERT_NO_FATAL_FAILURE(work(desk, c.here, mine));
        prompts->clear();
        // When this desk deletes, its save first asks the question whose start is held in before.
        // That question is answered Yes, ahead of the case's own answer.
        const QStringList before = c.here == Delete ? QStringList{QStringLiteral("ไม่มีการลงข้อมูลลายนิ้วมือ")} : QStringList{};
        for (qsizetype n = 0; n < before.size(); ++n)
            prompts->queueAnswer(PromptYes);
        prompts->queueAnswer(c.answer);
        desk.clickSave();
        QStringList asked;
        for (const PromptRequest &request : prompts->asked())
            asked << request.text;
        // Expected count: the questions in before, plus one when the case expects the meanwhile
        // question.
        ASSERT_EQ(asked.size(), before.size() + (c.asked ? 1 : 0)) << asked.join(u'\n').toStdString();
        for (qsizetype n = 0; n < before.size(); ++n)
            EXPECT_TRUE(asked.at(n).startsWith(before.at(n))) << asked.at(n).toStdString();
        if (c.asked) {
            // It says what the other desk did, and Yes what this desk does to the finger.
            const auto expected = test::ExpectedMeanwhileQuestion(finger, c.other == Delete, c.here == Delete);
            EXPECT_TRUE(asked.last().startsWith(expected.start)) << asked.last().toStdString();
            EXPECT_TRUE(asked.last().contains(expected.yes)) << asked.last().toStdString();
            if (c.other == Delete && c.answer == PromptYes) {
                QMessageBox shownAs(QMessageBox::Question, QStringLiteral("fingerdesk"), asked.last(),
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                shownAs.show();
                saveScreenshot(&shownAs, QStringLiteral("fingerdesk-twodesks-deleted-there.png"));
            }
        }
        EXPECT_EQ(stored(empID, finger), c.stored);
        const bool editing = desk.module->idsEmp->masterState() != msBrowsing;
        EXPECT_EQ(editing, c.answer == PromptCancel) << "only Cancel keeps this desk's change pending";
        if (c.answer == PromptNo) {
            // value(0) gives an empty array when nothing is stored, which is what shownTemplate
            // returns when the reloaded desk holds no such finger.
            EXPECT_EQ(desk.shownTemplate(finger), c.stored.value(0)) << "reloaded: the finger as stored";
        }
        if (editing)
            desk.window->actDMCancel->trigger();
    }
}

KRONIVO_INSTANTIATE_BACKENDS(TwoEnrolmentDesks);

} // namespace
