#pragma once
// What the window tests share: the demonstration company in a database of
// the test's own, answered prompts, modal dialogs run by the test, and
// screenshots saved into the build tree.
#include "support/prepareddatabase.h"
#include "timebill/engine/timebillmain.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtWidgets/QDialog>

class TfrmTimeBillMain;
class TfrmTimeBillPaySchedule;

namespace ledgerdesk {
class TimeCardSession;
}

#include <functional>
#include <memory>

namespace ledgerdesk::test {

// Scalar of a query, -1 without a row.
QVariant scalar(kronivo::Database &db, const QString &statement, const QVariantList &values = {});

// Saves the widget as <build>/screenshots/ledgerdesk/<name>.png after its
// layouts settled; false when it could not be written.
bool saveScreenshot(QWidget *widget, const QString &name);

// The question a window holding unsaved data asks before it is left.
QString closeQuestion();
// Does what leaves a window's data, its first question answered `answer`;
// the texts of the questions asked meanwhile.
QStringList askedWhile(kronivo::ScriptedPrompts &prompts, kronivo::PromptButton answer, const std::function<void()> &leave);

// The demonstration company's first employee, E001, and its pay period of
// March 2025, which the two-desk tests work on.
struct MarchOfE001 {
    kronivo::engine::Employee employee;
    kronivo::engine::PayPeriod period;
};
// False when either is missing.
bool findMarchOfE001(TdmBasicTimeBillMain &engine, MarchOfE001 &march);
// ledgerdesk's main window on that employee and period, the pay-period
// window in front (not shown yet).
std::unique_ptr<TfrmTimeBillMain> openMarchOfE001(TdmTimeBillMain &engine, const MarchOfE001 &march);

// A desk of those tests: ledgerdesk's main window on E001's March, with an
// engine of its own whose day is 10 March 2025.
class MarchDesk {
public:
    explicit MarchDesk(kronivo::Database &db);
    ~MarchDesk();
    // The window on E001's March, the pay-period window in front; false
    // when the employee or the period is not there.
    bool openMarch();
    TfrmTimeBillMain *window() { return m_main.get(); }
    TfrmTimeBillPaySchedule *periodWindow();
    ledgerdesk::TimeCardSession &session();
    TdmTimeBillMain &engine() { return m_engine; }
    const MarchOfE001 &march() const { return m_march; }

private:
    TdmTimeBillMain m_engine;
    MarchOfE001 m_march;
    std::unique_ptr<TfrmTimeBillMain> m_main;
};

// Runs each modal dialog through the next queued step (which fills it in
// and answers its result); a dialog without a step is cancelled.
class ModalSteps {
public:
    using Step = std::function<int(QDialog &)>;
    ModalSteps();
    ~ModalSteps();
    void queue(Step step) { m_steps.push_back(std::move(step)); }
    int shown() const { return m_shown; }
    QStringList titles() const { return m_titles; }

private:
    std::vector<Step> m_steps;
    int m_shown = 0;
    QStringList m_titles;
    kronivo::ModalRunner m_previous;
};

// Two desks on one database: the other desk is this test program run again,
// its one case `test` ("Suite.Case") told the database and what to do
// through `environment`. Fails the calling test unless that case passed;
// call it as ASSERT_NO_FATAL_FAILURE(runOtherDesk(...)).
void runOtherDesk(const QString &test, const QList<QPair<QString, QString>> &environment);

// A fresh demonstration database per test (SQLite).
class DemoWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    kronivo::Database &db() { return m_database->db(); }
    QVariant scalar(const QString &statement, const QVariantList &values = {}) { return test::scalar(db(), statement, values); }

    kronivo::ScopedScriptedPrompts prompts;
    ModalSteps modals;

private:
    std::unique_ptr<kronivo::test::TestDatabase> m_database;
};

// The demonstration company with an engine whose day is 10 March 2025.
class EngineWindowTest : public DemoWindowTest {
protected:
    void SetUp() override;
    void TearDown() override { engine.reset(); }
    // The demo's first employee, January 2025, built as the unattended build does.
    void buildJanuary();
    // The main window on that employee and period.
    std::unique_ptr<TfrmTimeBillMain> openJanuary();

    std::unique_ptr<TdmTimeBillMain> engine;
};

} // namespace ledgerdesk::test
