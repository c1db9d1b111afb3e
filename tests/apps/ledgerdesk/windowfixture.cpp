/*
 * Sets up what the ledgerdesk window tests share: a freshly prepared demonstration database per
 * test, engines whose day is fixed at 10 March 2025, main windows opened on a chosen employee and
 * pay period, and hooks that answer prompts and modal dialogs in place of a user. findMarchOfE001
 * must succeed before openMarchOfE001 can open a window on its result, and MarchDesk's
 * periodWindow and session rely on openMarch having returned true first. ModalSteps installs its
 * runner for its own lifetime.
 */
#include "windowfixture.h"

#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"

#include "support/otherdesk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtWidgets/QWidget>

namespace ledgerdesk::test {

QVariant scalar(kronivo::Database &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery query = db.query(statement, values);
    // -1 marks the lack of a row; a row whose first column is NULL gives a null QVariant instead,
    // so callers can tell the two apart.
    return query.next() ? query.value(0) : QVariant(-1);
}

bool findMarchOfE001(TdmBasicTimeBillMain &engine, MarchOfE001 &march)
{
    QSqlQuery q = engine.Db().query(QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE EMPCode = 'E001'"));
    bool found = false;
    // Each step runs only after the one before succeeded, so a missing employee stops the chain
    // before the period lookup; the period sought is the one of the employee's payment type that
    // covers 4 March 2025.
    return q.next() && engine.LoadEmployee(q.value(0).toInt(), march.employee, &found) && found
           && engine.FindPeriodOfDate(march.employee.paymentTypeId, kronivo::engine::toMs(zu::encodeDate(2025, 3, 4)),
                                      march.period, &found)
           && found;
}

MarchDesk::MarchDesk(kronivo::Database &db)
    : m_engine(db)
{
    m_engine.SetNow(zu::encodeDate(2025, 3, 10));
}

MarchDesk::~MarchDesk() = default;

bool MarchDesk::openMarch()
{
    if (!findMarchOfE001(m_engine, m_march))
        return false;
    // Replaces, and so destroys, any window an earlier call opened.
    m_main = openMarchOfE001(m_engine, m_march);
    return true;
}

TfrmTimeBillPaySchedule *MarchDesk::periodWindow()
{
    return m_main->frmPaySchedule;
}

ledgerdesk::TimeCardSession &MarchDesk::session()
{
    return m_main->Session();
}

void runOtherDesk(const QString &test, const QList<QPair<QString, QString>> &environment)
{
    kronivo::test::runOtherDesk(test, environment);
}

std::unique_ptr<TfrmTimeBillMain> openMarchOfE001(TdmTimeBillMain &engine, const MarchOfE001 &march)
{
    std::unique_ptr<TfrmTimeBillMain> main(kronivo::makeForm<TfrmTimeBillMain>(engine));
    main->SetYear(2025);
    main->frmEmpLocate->LocateChosen(march.employee.id);
    main->frmPaySchedule->ChoosePeriod(march.period.id);
    main->pcMain->setCurrentWidget(main->frmPaySchedule);
    return main;
}

bool saveScreenshot(QWidget *widget, const QString &name)
{
    const QString dir =
        QDir(qEnvironmentVariable("KRONIVO_BUILD_DIR", QDir::tempPath())).filePath(QStringLiteral("screenshots/ledgerdesk"));
    QDir().mkpath(dir);
    widget->show();
    // Layout requests are posted events; flushing them before processing the rest lets the widget
    // reach its final geometry before grab renders it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

ModalSteps::ModalSteps()
{
    // Keeps the runner it replaces so the destructor can put it back. Steps are used first in,
    // first out; every dialog is counted and its title recorded, even one rejected because no step
    // is left.
    m_previous = kronivo::setModalRunner([this](QDialog &dialog) {
        ++m_shown;
        m_titles << dialog.windowTitle();
        if (m_steps.empty())
            return int(QDialog::Rejected);
        Step step = std::move(m_steps.front());
        m_steps.erase(m_steps.begin());
        return step(dialog);
    });
}

QString closeQuestion()
{
    return QStringLiteral("ยังไม่มีการจัดเก็บข้อมูล\nต้องการจัดเก็บข้อมูลก่อนหรือไม่");
}

QStringList askedWhile(kronivo::ScriptedPrompts &prompts, kronivo::PromptButton answer, const std::function<void()> &leave)
{
    // Clears earlier requests so asked() reports only what `leave` brings about; only the first
    // question is queued an answer.
    prompts.clear();
    prompts.queueAnswer(answer);
    leave();
    QStringList texts;
    for (const kronivo::PromptRequest &asked : prompts.asked())
        texts << asked.text;
    return texts;
}

ModalSteps::~ModalSteps()
{
    // Restores the runner that was in place before this object, so nesting instances unwind in
    // reverse order.
    kronivo::setModalRunner(m_previous);
}

void DemoWindowTest::SetUp()
{
    kronivo::test::TestDatabase::Status status;
    QString message;
    m_database = kronivo::test::TestDatabase::create(kronivo::test::Backend::SQLite, &status, &message);
    ASSERT_TRUE(m_database) << message.toStdString();
    ASSERT_TRUE(kronivo::test::prepareTestDatabase(*m_database, kronivo::dbprep::DatabaseKind::Demo, &message))
        << message.toStdString();
}

void EngineWindowTest::SetUp()
{
    DemoWindowTest::SetUp();
    // An ASSERT failing in the base SetUp returns only from that function, so the failure is
    // checked here before db() is used.
    if (HasFatalFailure())
        return;
    engine = std::make_unique<TdmTimeBillMain>(db());
    engine->SetNow(zu::encodeDate(2025, 3, 10));
}

void EngineWindowTest::buildJanuary()
{
    kronivo::engine::Employee employee;
    kronivo::engine::PayPeriod period;
    bool found = false;
    // Keys 1 and 1 are taken as the demo's first employee and its January 2025 period, as the
    // header describes.
    ASSERT_TRUE(engine->LoadEmployee(1, employee, &found) && found);
    ASSERT_TRUE(engine->LoadPayPeriod(1, period, &found) && found);
    ASSERT_TRUE(engine->BuildEmployeePeriod(employee, period, false)) << engine->ErrorString().toStdString();
}

std::unique_ptr<TfrmTimeBillMain> EngineWindowTest::openJanuary()
{
    std::unique_ptr<TfrmTimeBillMain> main(kronivo::makeForm<TfrmTimeBillMain>(*engine));
    main->SetYear(2025);
    main->frmEmpLocate->LocateChosen(1);
    main->frmPaySchedule->ChoosePeriod(1);
    return main;
}

} // namespace ledgerdesk::test
