// Two fingerlite desks, each on a connection of its own to one database,
// with the same employee open: a finger one desk renewed or deleted is not
// deleted or overwritten by the other unasked. Yes replaces it with this
// desk's change, No drops the change and shows the fingers as stored; a
// finger both desks deleted is simply gone.
#include "fingerlite/dmempfingerprintcompact.h"

#include "../fingerdesk/enrolfixture.h"
#include "enrolment/configenrolment.h"
#include "enrolment/fingernames.h"
#include "enrolment/frmempfingerprint.h"

#include "biometrics/stores/biosample.h"
#include "dataset/filtering/vlmadodataset.h"
#include "ui/prompts/scriptedprompts.h"

namespace {

using namespace kronivo;

// One desk: fingerlite's module and finger frame on its own connection, its
// captures answered with the template the test hands it.
class CompactDesk {
public:
    CompactDesk(const QSqlDatabase &connection, int empID)
        : module(connection)
    {
        module.OpenForEmployee(empID);
        frame.reset(makeForm<TfrmEmpFingerprint>(*module.idsEmpFingerprintCompact, *module.idmEmpCompact));
        frame->SetCompact(true);
        frame->GetConfig()->FingerprintConfig()->CheckAgainstExisting = TVLMPreferredChoice::pcNo;
        frame->RunCapture = [this](int, TVLMBioSample &result, std::vector<QImage> &) {
            result.GetFeatures().SetFeatures(m_template);
            return true;
        };
    }
    bool enrol(int finger, const QByteArray &features)
    {
        m_template = features;
        return frame->EnrolFinger(finger);
    }
    QByteArray shownTemplate(int finger) const
    {
        const TVLMADODataset &rows = *module.idsEmpFingerprintCompact;
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.valueAt(row, rows.findField(QStringLiteral("FingerIndex"))->index()).toInt() == finger)
                return rows.valueAt(row, rows.findField(QStringLiteral("Features"))->index()).toByteArray();
        return {};
    }

    TdmEmpFingerprintCompact module;
    std::unique_ptr<TfrmEmpFingerprint> frame;

private:
    QByteArray m_template;
};

class TwoCompactDesks : public test::TwoDesksEnrolmentTest {
protected:
    void SetUp() override
    {
        TwoDesksEnrolmentTest::SetUp();
        RegisterEnrolmentSettingsClasses();
    }
};

TEST_P(TwoCompactDesks, AFingerAnotherDeskChangedIsNotDeletedOrOverwrittenUnasked)
{
    ScopedScriptedPrompts prompts;
    const QByteArray first("first template"), mine("this desk's template"), othersDesk("the other desk's template");
    const int empID = enrolled[2].empID;
    constexpr int finger = 7;
    CompactDesk desk(db().sql(), empID), otherDesk(other.sql(), empID);
    enum Step { Renew, Delete };
    const auto work = [&](CompactDesk &at, Step step, const QByteArray &features) {
        if (step == Delete) {
            prompts->queueAnswer(PromptYes); // "delete?"
            at.frame->DeleteFinger(finger);
        } else {
            at.enrol(finger, features);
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
        {"deleted there, renewed here: stored", Delete, Renew, true, PromptYes, {mine}},
        {"deleted there, renewed here: reloaded", Delete, Renew, true, PromptNo, {}},
        {"deleted at both desks", Delete, Delete, false, PromptYes, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The finger as both desks read it.
        otherDesk.module.Reopen();
        ASSERT_TRUE(otherDesk.enrol(finger, first)) << prompts->lastText().toStdString();
        ASSERT_EQ(stored(empID, finger), QList<QByteArray>{first});
        desk.module.Reopen();
        otherDesk.module.Reopen();

        work(otherDesk, c.other, othersDesk);
        prompts->clear();
        if (c.here == Delete)
            prompts->queueAnswer(PromptYes); // "delete?"
        prompts->queueAnswer(c.answer);
        if (c.here == Delete)
            desk.frame->DeleteFinger(finger);
        else
            desk.enrol(finger, mine);
        QStringList asked;
        for (const PromptRequest &request : prompts->asked())
            asked << request.text;
        if (c.here == Delete)
            asked.removeFirst(); // "delete?"
        ASSERT_EQ(asked.size(), c.asked ? 1 : 0) << asked.join(u'\n').toStdString();
        if (c.asked) {
            // It says what the other desk did, and Yes what this desk does to the finger.
            const auto expected = test::ExpectedMeanwhileQuestion(finger, c.other == Delete, c.here == Delete);
            EXPECT_TRUE(asked.last().startsWith(expected.start)) << asked.last().toStdString();
            EXPECT_TRUE(asked.last().contains(expected.yes)) << asked.last().toStdString();
        }
        EXPECT_EQ(stored(empID, finger), c.stored);
        EXPECT_EQ(desk.shownTemplate(finger), c.stored.value(0)) << "the desk shows what is stored";
    }
}

KRONIVO_INSTANTIATE_BACKENDS(TwoCompactDesks);

} // namespace
