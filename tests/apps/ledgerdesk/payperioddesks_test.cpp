// Two operators on the pay periods and the pay-period types, each in a
// window of a program of their own on one database: a save writes what its
// window changed, compared with the row as that window read it, so a column
// only the other desk changed keeps the other desk's value; a save or a
// delete over the other desk's change is refused in the words every refused
// save uses, names the period or type as the windows show it, writes
// nothing, and the window then shows what is stored. The other desk is this
// test program run again (OtherPayPeriodDesk.Acts), told the database and
// what to do through its environment. A type that periods or employees use
// is not deleted, whichever desk tries.
#include "windowfixture.h"

#include "support/gridtyping.h"
#include "support/otherdesk.h"

#include "ledgerdesk/payperiods/dmscheduledef.h"
#include "ledgerdesk/payperiods/editschedule.h"
#include "ledgerdesk/payperiods/genschedule.h"
#include "ledgerdesk/payperiods/payschedulecolumns.h"
#include "ledgerdesk/payperiods/resultgenschedule.h"
#include "ledgerdesk/payperiods/scheduletypelist.h"
#include "ledgerdesk/payperiods/scheduletypemaster.h"

#include "dataset/filtering/vlmadodataset.h"
#include "timeobject/stores/rowstore.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/forms/gridhelpers.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <gtest/gtest.h>

namespace payperioddesks {

using namespace kronivo;
using ledgerdesk::test::ModalSteps;

const char *const kDatabase = "KRONIVO_PAY_PERIOD_DESK_DATABASE";
const char *const kAction = "KRONIVO_PAY_PERIOD_DESK_ACTION";
constexpr int kMonthly = 1; // the demonstration company's monthly type, periods 1 to 12 of 2025
constexpr int kYear = 2025;
const QString kMonthlyName = QStringLiteral("รายเดือน");

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void clickRow(QTableView *grid, int row, int column = 0)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
}

// The periods window ("แก้ไขตารางงวด") on the monthly type's 2025.
class PeriodDesk {
public:
    explicit PeriodDesk(Database &db)
        : m_module(db)
        , m_form(makeForm<TfrmEditSchedule>(&m_module))
    {
        m_form->SetScheduleType(kMonthly);
        m_form->SetYear(kYear);
        m_form->show();
    }
    // Types the date key by key into the period's cell, then clicks "จัดเก็บ".
    bool typeAndSave(int scheduleNo, const QString &column, const QString &typed)
    {
        const int row = rowOf(scheduleNo);
        const int at = FindGridColumnByFieldName(grid()->model(), column);
        if (row < 0 || at < 0 || !kronivo::test::typeIntoCell(grid(), grid()->model()->index(row, at), typed))
            return false;
        click(detail()->tbMain->widgetForAction(detail()->actDMUpdate));
        return true;
    }
    // Clicks the period, then "ลบ", and answers Yes.
    bool deletePeriod(int scheduleNo, ScriptedPrompts &prompts)
    {
        const int row = rowOf(scheduleNo);
        if (row < 0)
            return false;
        clickRow(grid(), row);
        prompts.queueAnswer(PromptYes);
        click(detail()->tbMain->widgetForAction(detail()->actDMDelete));
        return true;
    }
    QString shown(int scheduleNo, const QString &column) const
    {
        const int row = rowOf(scheduleNo);
        return row < 0 ? QString() : detail()->mdlPeriods->cellText(row, FindGridColumnByFieldName(grid()->model(), column));
    }
    int currentNumber() const { return m_module.idsPaySchedule->fieldByName(QStringLiteral("ScheduleNo"))->asInteger(); }
    bool editing() const { return m_module.idsPaySchedule->masterState() != msBrowsing; }
    TfrmEditSchedule *form() { return m_form.get(); }

private:
    TfrmEditScheduleDetail *detail() const { return m_form->frmDetail; }
    QTableView *grid() const { return detail()->grdPeriods; }
    int rowOf(int scheduleNo) const
    {
        const FieldGridModel &periods = *detail()->mdlPeriods;
        for (int row = 0; row < periods.rowCount(); ++row)
            if (periods.cellText(row, 0) == QString::number(scheduleNo))
                return row;
        return -1;
    }

    TdmPaySchedule m_module;
    std::unique_ptr<TfrmEditSchedule> m_form;
};

// The pay-period types window ("ประเภทงวด"), its editor run by `modals`.
class TypeDesk {
public:
    TypeDesk(Database &db, ModalSteps &modals)
        : m_module(db)
        , m_form(makeForm<TfrmScheduleType2>(&m_module))
        , m_modals(modals)
    {
        m_form->show();
    }
    bool choose(const QString &name)
    {
        const FieldGridModel &types = *m_form->mdlTypes;
        for (int row = 0; row < types.rowCount(); ++row)
            if (types.cellText(row, 0) == name) {
                clickRow(m_form->grdTypes, row);
                return shownName() == name;
            }
        return false;
    }
    // "แก้ไข", then appends key by key to the name or the description and
    // clicks "ตกลง".
    void appendAndOK(bool toName, const QString &text)
    {
        m_modals.queue([toName, text](QDialog &dialog) {
            auto &editor = static_cast<TfrmScheduleTypeMaster2 &>(dialog);
            editor.show();
            QLineEdit *box = toName ? editor.teScheduleName : editor.teScheduleDesc;
            click(box);
            QTest::keyClick(box, Qt::Key_End);
            kronivo::test::typeKeys(box, text);
            click(editor.btnOK);
            return editor.result();
        });
        click(m_form->tbMain->widgetForAction(m_form->actDMEdit));
    }
    void deleteChosen() { click(m_form->tbMain->widgetForAction(m_form->actDMDelete)); }
    QString shownName() const { return m_form->frmView->teScheduleName->text(); }
    QString shownDescription() const { return m_form->frmView->teScheduleDesc->text(); }
    TfrmScheduleType2 *form() { return m_form.get(); }

private:
    TdmScheduleDef m_module;
    std::unique_ptr<TfrmScheduleType2> m_form;
    ModalSteps &m_modals;
};

// The other desk's part, told as "period|4|EndDate|29/04/2025",
// "delete|12" or "type|รายเดือน|desc| B": done, nothing asked. Skipped as an
// ordinary test.
TEST(OtherPayPeriodDesk, Acts)
{
    Database db = kronivo::test::otherDeskDatabase(kDatabase);
    if (!db.isOpen())
        GTEST_SKIP() << "runs only as the other desk of a two-desk test";
    ScopedScriptedPrompts prompts;
    ModalSteps modals;
    const QStringList action = qEnvironmentVariable(kAction).split(u'|');
    const QString what = action.value(0);
    if (what == QLatin1String("type")) {
        TypeDesk desk(db, modals);
        ASSERT_TRUE(desk.choose(action.value(1)));
        desk.appendAndOK(action.value(2) == QLatin1String("name"), action.value(3));
        EXPECT_EQ(modals.shown(), 1);
    } else {
        PeriodDesk desk(db);
        if (what == QLatin1String("delete")) {
            ASSERT_TRUE(desk.deletePeriod(action.value(1).toInt(), *prompts));
        } else {
            ASSERT_EQ(what, QLatin1String("period"));
            ASSERT_TRUE(desk.typeAndSave(action.value(1).toInt(), action.value(2), action.value(3)));
            EXPECT_FALSE(desk.editing());
        }
    }
    EXPECT_EQ(prompts->asked().size(), what == QLatin1String("delete") ? 1 : 0) << prompts->lastText().toStdString();
}

// The demonstration company, and this desk's prompts and dialogs.
class PayPeriodDesks : public kronivo::test::PreparedBackendTest {
protected:
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
    }
    void TearDown() override { GetLangMan().SetLanguageID(kronivo::ui::kLangThai); }
    // The other desk does `action`, in a process of its own.
    void otherDesk(const QString &action)
    {
        ledgerdesk::test::runOtherDesk(
            QStringLiteral("OtherPayPeriodDesk.Acts"),
            {{QString::fromLatin1(kDatabase), testDatabase().connectionText()}, {QString::fromLatin1(kAction), action}});
    }
    QVariant stored(const char *column, int scheduleNo)
    {
        return ledgerdesk::test::scalar(db(),
                                        QStringLiteral("SELECT %1 FROM HR_PAYRLMSCHEDULE WHERE PaymentSchTypeID = ? AND "
                                                       "YearOf = ? AND ScheduleNo = ?")
                                            .arg(QLatin1String(column)),
                                        {kMonthly, kYear, scheduleNo});
    }
    QDate storedDate(const char *column, int scheduleNo)
    {
        const QVariant value = stored(column, scheduleNo);
        return value.isNull() ? QDate() : value.toDate();
    }
    int periodCount()
    {
        return ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM HR_PAYRLMSCHEDULE WHERE PaymentSchTypeID = ?"),
                                        {kMonthly})
            .toInt();
    }
    QString storedType(const char *column, const QString &name)
    {
        return ledgerdesk::test::scalar(
                   db(), QStringLiteral("SELECT %1 FROM HR_PAYRLMSCHTYPE WHERE SchTypeName = ?").arg(QLatin1String(column)),
                   {name})
            .toString();
    }
    // The refusal as the operator sees it, and the window after it.
    void screenshots(const QString &prompt, QWidget *window, const QString &name)
    {
        const QString backend = kronivo::test::backendText(GetParam());
        QMessageBox shownAs(QMessageBox::Critical, QStringLiteral("ledgerdesk"), prompt, QMessageBox::Ok);
        EXPECT_TRUE(ledgerdesk::test::saveScreenshot(&shownAs, QStringLiteral("%1_refused_%2").arg(name, backend)));
        EXPECT_TRUE(ledgerdesk::test::saveScreenshot(window, QStringLiteral("%1_stored_%2").arg(name, backend)));
    }

    ScopedScriptedPrompts prompts;
    ModalSteps modals;
};

class PeriodDesks : public PayPeriodDesks {};

// The steps: the other desk ends April on the 29th; this window,
// still showing the 30th, types April's payment date: both are stored.
// Then both change April's end: the later save is refused and shows the
// other desk's end, and a save made after that builds on it.
TEST_P(PeriodDesks, AnEditKeepsTheOtherDesksEndAndRefusesAnEndBothChanged)
{
    PeriodDesk mine(db());
    ASSERT_EQ(mine.shown(4, QStringLiteral("EndDate")), QStringLiteral("30.04.25"));
    ASSERT_NO_FATAL_FAILURE(otherDesk(QStringLiteral("period|4|EndDate|29/04/2025")));
    ASSERT_EQ(storedDate("EndDate", 4), QDate(2025, 4, 29));

    ASSERT_TRUE(mine.typeAndSave(4, QStringLiteral("PaymentDate"), QStringLiteral("25/04/2025")));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_EQ(storedDate("PaymentDate", 4), QDate(2025, 4, 25));
    EXPECT_EQ(stored("DayOf", 4).toInt(), Qt::Friday) << "the payment date's weekday moves with it";
    EXPECT_EQ(storedDate("EndDate", 4), QDate(2025, 4, 29)) << "the other desk's end is kept";
    EXPECT_EQ(mine.shown(4, QStringLiteral("EndDate")), QStringLiteral("29.04.25")) << "the window shows the period as stored";

    ASSERT_NO_FATAL_FAILURE(otherDesk(QStringLiteral("period|4|EndDate|28/04/2025")));
    const QVariant payment = stored("PaymentDate", 4);
    ASSERT_TRUE(mine.typeAndSave(4, QStringLiteral("EndDate"), QStringLiteral("27/04/2025")));
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูล"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("การแก้ไขของคุณไม่ได้ถูกจัดเก็บ"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("รายเดือน งวดที่ 4/2025 (01.04.25 - 29.04.25)")))
        << "named as read: " << told.toStdString();
    EXPECT_EQ(storedDate("EndDate", 4), QDate(2025, 4, 28)) << "nothing overwritten";
    EXPECT_EQ(stored("PaymentDate", 4), payment);
    EXPECT_FALSE(mine.editing()) << "the refused edit is not kept as though it could be saved";
    EXPECT_EQ(mine.currentNumber(), 4) << "on the period it was on";
    EXPECT_EQ(mine.shown(4, QStringLiteral("EndDate")), QStringLiteral("28.04.25")) << "the window shows the other desk's end";
    screenshots(told, mine.form(), QStringLiteral("periodedit"));

    ASSERT_TRUE(mine.typeAndSave(4, QStringLiteral("PaymentDate"), QStringLiteral("24/04/2025")));
    EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
    EXPECT_EQ(storedDate("PaymentDate", 4), QDate(2025, 4, 24));
    EXPECT_EQ(storedDate("EndDate", 4), QDate(2025, 4, 28));
}

// December changed, or deleted, by the other desk: this window's delete of
// it is refused, in English when the program speaks English.
TEST_P(PeriodDesks, ADeleteOfAPeriodTheOtherDeskChangedIsRefused)
{
    PeriodDesk mine(db());
    ASSERT_NO_FATAL_FAILURE(otherDesk(QStringLiteral("period|12|PaymentDate|24/12/2025")));
    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    ASSERT_TRUE(mine.deletePeriod(12, *prompts));
    ASSERT_EQ(prompts->asked().size(), 2) << "the question, then the refusal";
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("period 12/2025 (01.12.25 - 31.12.25)"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("ผู้ใช้อื่น"))) << told.toStdString();
    EXPECT_EQ(periodCount(), 12) << "nothing deleted";
    EXPECT_EQ(storedDate("PaymentDate", 12), QDate(2025, 12, 24));
    EXPECT_EQ(mine.currentNumber(), 12);
    EXPECT_EQ(mine.shown(12, QStringLiteral("PaymentDate")), QStringLiteral("24.12.25"));
    screenshots(told, mine.form(), QStringLiteral("perioddelete"));

    // Deleted by the other desk meanwhile: refused the same way, and the
    // window then shows it gone.
    ASSERT_NO_FATAL_FAILURE(otherDesk(QStringLiteral("delete|12")));
    ASSERT_EQ(periodCount(), 11);
    ASSERT_TRUE(mine.deletePeriod(12, *prompts));
    ASSERT_EQ(prompts->asked().size(), 4);
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("period 12/2025"))) << prompts->lastText().toStdString();
    EXPECT_EQ(mine.shown(12, QStringLiteral("PaymentDate")), QString());
    EXPECT_EQ(mine.currentNumber(), 11) << "on the row where December was";
}

// Periods 10 to 12 made again while the other desk changes November's
// payment date: the replacement is refused, the review shows November as
// stored, marked again, and storing then replaces it.
TEST_P(PeriodDesks, GeneratingOverPeriodsTheOtherDeskChangedIsRefused)
{
    TdmScheduleDef types(db());
    std::unique_ptr<TfrmGenSchedule> generate(makeForm<TfrmGenSchedule>(&types));
    ASSERT_TRUE(generate->LocateScheduleType(kMonthly));
    generate->cbYear->setCurrentIndex(generate->cbYear->findData(kYear));
    generate->cbSchedule->setChecked(true);
    generate->cbBegin->setCurrentIndex(generate->cbBegin->findData(10));
    const auto confirmDeletion = [this] {
        modals.queue([this](QDialog &list) {
            prompts->queueAnswer(PromptYes);
            click(static_cast<TfrmShowDeleteList &>(list).btnOK);
            return list.result();
        });
    };
    const auto markedNumbers = [&] {
        QList<int> numbers;
        for (int i = 0; i < generate->Existing().Count(); ++i)
            if (generate->Existing().GetItem(i).Selected == 1)
                numbers << generate->Existing().GetItem(i).ScheduleNo;
        return numbers;
    };
    modals.queue([&](QDialog &dialog) {
        auto &review = static_cast<TfrmManageSchedule &>(dialog);
        review.show();
        EXPECT_EQ(markedNumbers(), (QList<int>{10, 11, 12}));
        otherDesk(QStringLiteral("period|11|PaymentDate|24/11/2025"));
        if (HasFatalFailure())
            return int(QDialog::Rejected);
        confirmDeletion();
        click(review.btnOK);
        EXPECT_TRUE(review.isVisible()) << "the review stays";
        const QString told = prompts->lastText();
        EXPECT_TRUE(told.contains(QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูล"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("รายเดือน งวดที่ 11/2025 (01.11.25 - 30.11.25)"))) << told.toStdString();
        EXPECT_EQ(storedDate("PaymentDate", 11), QDate(2025, 11, 24)) << "nothing overwritten";
        EXPECT_EQ(periodCount(), 12) << "nothing deleted";
        EXPECT_EQ(markedNumbers(), (QList<int>{10, 11, 12})) << "marked again";
        const TVLMPayScheduleList &shown = *review.frmExisting->PayScheduleList();
        for (int i = 0; i < shown.Count(); ++i) {
            if (shown.GetItem(i).ScheduleNo == 11) {
                EXPECT_EQ(zu::toQDate(shown.GetItem(i).PaymentDate), QDate(2025, 11, 24))
                    << "the review shows November as stored";
            }
        }
        screenshots(told, &review, QStringLiteral("periodgenerate"));
        confirmDeletion();
        click(review.btnOK);
        return review.result();
    });
    EXPECT_TRUE(generate->Generate());
    EXPECT_EQ(periodCount(), 12);
    EXPECT_NE(storedDate("PaymentDate", 11), QDate(2025, 11, 24)) << "November made again";
}

KRONIVO_INSTANTIATE_BACKENDS(PeriodDesks);

class TypeDesks : public PayPeriodDesks {};

// The steps: the other desk appends " B" to the monthly type's
// description; this desk appends " A" to its name and presses ตกลง: both
// are stored. Then both append to the description: the later is refused,
// and the list shows the other desk's description.
TEST_P(TypeDesks, ARenameKeepsTheOtherDesksDescriptionAndRefusesADescriptionBothChanged)
{
    TypeDesk mine(db(), modals);
    ASSERT_TRUE(mine.choose(kMonthlyName));
    const QString description = mine.shownDescription();
    ASSERT_NO_FATAL_FAILURE(otherDesk(QStringLiteral("type|รายเดือน|desc| B")));
    ASSERT_EQ(storedType("SchTypeDesc", kMonthlyName), description + QStringLiteral(" B"));

    mine.appendAndOK(true, QStringLiteral(" A"));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    const QString renamed = kMonthlyName + QStringLiteral(" A");
    EXPECT_EQ(storedType("SchTypeDesc", renamed), description + QStringLiteral(" B")) << "the other desk's description is kept";
    EXPECT_EQ(mine.shownName(), renamed);
    EXPECT_EQ(mine.shownDescription(), description + QStringLiteral(" B")) << "the list shows the type as stored";

    ASSERT_NO_FATAL_FAILURE(otherDesk(QStringLiteral("type|รายเดือน A|desc| C")));
    mine.appendAndOK(false, QStringLiteral(" D"));
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูล"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("(") + renamed + QStringLiteral(")"))) << "named: " << told.toStdString();
    EXPECT_EQ(storedType("SchTypeDesc", renamed), description + QStringLiteral(" B C")) << "nothing overwritten";
    EXPECT_EQ(modals.shown(), 2);
    EXPECT_EQ(mine.shownName(), renamed) << "the list stays on the type";
    EXPECT_EQ(mine.shownDescription(), description + QStringLiteral(" B C")) << "and shows it as stored";
    screenshots(told, mine.form(), QStringLiteral("typeedit"));
}

// A type the other desk changed is not deleted from under it.
TEST_P(TypeDesks, ADeleteOfATypeTheOtherDeskChangedIsRefused)
{
    ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO HR_PAYRLMSCHTYPE (SchTypeName, SchTypeDesc, SchType, SchSpecDateType, "
                                          "SchDef1) VALUES ('ทดสอบ', 'ไม่มีงวด', 0, 1, 'V|P,1,25,1,01,0|S,1,31,1,00,0|')"))
                    .isActive());
    TypeDesk mine(db(), modals);
    ASSERT_TRUE(mine.choose(QStringLiteral("ทดสอบ")));
    ASSERT_NO_FATAL_FAILURE(otherDesk(QStringLiteral("type|ทดสอบ|desc| B")));
    mine.deleteChosen();
    ASSERT_FALSE(prompts->asked().isEmpty());
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("ทดสอบ"))) << prompts->lastText().toStdString();
    EXPECT_EQ(storedType("SchTypeDesc", QStringLiteral("ทดสอบ")), QStringLiteral("ไม่มีงวด B")) << "not deleted";
}

// A type that pay periods or employees use is not deleted: the refusal
// names it with what uses it, and the list stays on it as stored. A type
// nothing uses goes, and the list shows the row where it was.
TEST_P(TypeDesks, ATypeThatPeriodsOrEmployeesUseIsNotDeleted)
{
    const auto count = [this](const QString &statement, const QVariantList &values) {
        return ledgerdesk::test::scalar(db(), statement, values).toInt();
    };
    const QString added = QStringLiteral("ทดสอบ");
    ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO HR_PAYRLMSCHTYPE (SchTypeName, SchTypeDesc, SchType, SchSpecDateType, "
                                          "SchDef1) VALUES (?, 'ไม่มีงวด', 0, 1, 'V|P,1,25,1,01,0|S,1,31,1,00,0|')"),
                           {added})
                    .isActive());
    const int addedId = count(QStringLiteral("SELECT PK_SCHTypeID FROM HR_PAYRLMSCHTYPE WHERE SchTypeName = ?"), {added});
    const int periods = count(QStringLiteral("SELECT COUNT(*) FROM HR_PAYRLMSCHEDULE WHERE PaymentSchTypeID = ?"), {kMonthly});
    const int employees = count(QStringLiteral("SELECT COUNT(*) FROM HR_EMP WHERE PaymentTypeID = ?"), {kMonthly});
    ASSERT_GT(periods, 0);
    ASSERT_GT(employees, 0);
    const int types = count(QStringLiteral("SELECT COUNT(*) FROM HR_PAYRLMSCHTYPE"), {});
    const int paidBy = count(QStringLiteral("SELECT PaymentTypeID FROM HR_EMP WHERE EmpCode = 'E050'"), {});
    TypeDesk mine(db(), modals);

    const struct {
        const char *name;
        QString type;
        bool paysE050; // E050 paid by the added type
        QString told;  // what the refusal says of its uses; empty: deleted
    } cases[] = {
        {"periods and employees", kMonthlyName, false, QStringLiteral("มีงวด %1 งวด และพนักงาน %2 คน").arg(periods).arg(employees)},
        {"one employee", added, true, QStringLiteral("มีงวด 0 งวด และพนักงาน 1 คน")},
        {"nothing", added, false, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().query(QStringLiteral("UPDATE HR_EMP SET PaymentTypeID = ? WHERE EmpCode = 'E050'"),
                               {c.paysE050 ? addedId : paidBy})
                        .isActive());
        ASSERT_TRUE(mine.choose(c.type));
        const int row = mine.form()->grdTypes->currentIndex().row();
        prompts->clear();
        mine.deleteChosen();
        if (c.told.isEmpty()) {
            EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_PAYRLMSCHTYPE WHERE SchTypeName = ?"), {c.type}), 0);
            EXPECT_EQ(mine.form()->mdlTypes->rowCount(), types - 1);
            EXPECT_EQ(mine.form()->grdTypes->currentIndex().row(), std::min(row, types - 2)) << "on the row where it was";
            EXPECT_EQ(mine.shownName(), mine.form()->mdlTypes->cellText(mine.form()->grdTypes->currentIndex().row(), 0));
            continue;
        }
        ASSERT_EQ(prompts->asked().size(), 1);
        const QString told = prompts->lastText();
        EXPECT_TRUE(told.contains(c.type)) << "named: " << told.toStdString();
        EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_PAYRLMSCHTYPE WHERE SchTypeName = ?"), {c.type}), 1)
            << "not deleted";
        EXPECT_EQ(mine.form()->mdlTypes->rowCount(), types);
        EXPECT_EQ(mine.shownName(), c.type) << "the list stays on it";
        if (c.type == kMonthlyName)
            screenshots(told, mine.form(), QStringLiteral("typeinuse"));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_PAYRLMSCHEDULE WHERE PaymentSchTypeID = ?"), {kMonthly}), periods);
}

KRONIVO_INSTANTIATE_BACKENDS(TypeDesks);

} // namespace payperioddesks
