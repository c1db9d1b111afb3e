/*
 * Data module of the employee enrolment window, with every dataset on one connection. It builds
 * the employee dataset as the master, a fingerprint dataset as its detail linked by PK_EMPID, and
 * four read-only lookup lists. SelectEmployee reopens the master filtered to one employee.
 * CheckBeforePost runs the checks before the employee row is posted; after telling the user why,
 * it throws EEnrolmentCheckRefused to stop the post. GetConfig supplies the enrolment settings
 * those checks consult.
 */
#include "dmempenrollv2.h"

#include "enrolment/configenrolment.h"

#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "timebill/stores/payschedulestore.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/employeestore.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>

namespace {

// Texts of this module, looked up in its own context.
QString moduleText(const char *text)
{
    // Looks texts up under the same "TdmEmpEnrollV2" context that the QT_TRANSLATE_NOOP labels are
    // marked with, so the labels set in afterOpen find their translations.
    return QCoreApplication::translate("TdmEmpEnrollV2", text);
}

// Fields checked for duplicates carry tag 1 (their labels name them).
struct CodeField {
    const char *name;
    const char *label;
};
// These are the two code columns CheckBeforePost looks up in the database when they are new or
// changed.
const CodeField kCodeFields[] = {{"EMPCode", "รหัสพนักงาน"}, {"DeviceCode", "รหัสเครื่องลงเวลา"}};

// A missing field, a null value, or text of only whitespace counts as blank.
bool isBlank(const TField *field)
{
    return !field || field->isNull() || field->asString().trimmed().isEmpty();
}

} // namespace

TdmEmpEnrollV2::TdmEmpEnrollV2(const QSqlDatabase &db, QObject *parent)
    : TVLMDataModule(parent)
    , m_db(db)
{
    // Each dataset is made on the module's connection and given its SQL and the table its changes
    // are written to. It is then passed to AdoptDataset, whose returned pointer is kept in the
    // member.
    auto make = [&](const QString &sql, const QString &table) {
        auto ds = std::make_unique<TVLMADODataset>(db);
        ds->setCommandText(sql);
        ds->setUpdateTable(table);
        return AdoptDataset(std::move(ds));
    };
    idsEmp = make(kronivo::EnrolmentEmployeeQuery(), kronivo::kEmployeeTable);
    idsEmp->name = QStringLiteral("idsEmp");
    // The PK_EMPID filter starts with -1 and disabled. SelectEmployee later sets the real value
    // and enables it.
    TWHEREItem &empId = idsEmp->WHEREItems().AddItem(QStringLiteral("PK_EMPID"), -1);
    empId.SetItemName(QStringLiteral("EMPID"));
    empId.SetEnabled(false);
    idmEmp = new TVLMDataManager(this);
    idmEmp->setDataset(idsEmp);
    SetMasterDataset(idsEmp);

    idsEmpFingerprint = make(kronivo::FingerprintsByFingerQuery(), kronivo::kFingerprintTable);
    idsEmpFingerprint->name = QStringLiteral("idsEmpFingerprint");
    idsEmpFingerprint->LinkMode = lmDetail;
    // The finger rows are filtered by EmpID, under the item name EMPID, with no value set here.
    // The detail link maps the master's PK_EMPID onto EMPID, so the rows follow the current
    // employee.
    TWHEREItem &owner = idsEmpFingerprint->WHEREItems().AddItem(QStringLiteral("EmpID"), QVariant(), ctEqual);
    owner.SetItemName(QStringLiteral("EMPID"));
    idsEmpFingerprint->setDMLink(TVLMDetailLink{true, idmEmp, {{QStringLiteral("PK_EMPID"), QStringLiteral("EMPID")}}, false});
    // New finger rows start with IsInactive 0 when that column exists.
    idsEmpFingerprint->onNewRecord = [](TDataSet &ds) {
        if (TField *inactive = ds.findField(QStringLiteral("IsInactive")))
            inactive->setAsInteger(0);
    };

    idsLPEmpShift = make(kronivo::ShiftsQuery(), kronivo::kLiveShiftTable);
    idsLPEmpSchtype = make(kronivo::ScheduleTypesQuery(), kronivo::kScheduleTypeTable);
    idsLPDomain = make(
        QStringLiteral("SELECT PK_DomainID, DomainFullname FROM HR_COMPANYDOMAIN WHERE (1=1) ORDER BY DomainFullname"),
        QStringLiteral("HR_COMPANYDOMAIN"));
    idsLPProvince = make(QStringLiteral("SELECT PK_ProvinceID, ProvinceName FROM GB_PROVINCE WHERE (1=1) ORDER BY ProvinceName"),
                         QStringLiteral("GB_PROVINCE"));
    // Lookups are opened once, here. A failure is swallowed so the module still builds, leaving
    // that list empty.
    for (TVLMADODataset *lookup : {idsLPEmpShift, idsLPEmpSchtype, idsLPDomain, idsLPProvince}) {
        lookup->IsReadOnly = true;
        try {
            lookup->open();
        } catch (const std::exception &) {
            // A lookup that cannot be read leaves its list empty.
        }
    }

    // These are the fields CheckBeforePost requires. A name the dataset does not have is skipped
    // there.
    m_required = {QStringLiteral("EMPCode"), QStringLiteral("DeviceCode"), QStringLiteral("FirstNameEN"),
                  QStringLiteral("FirstNameTH"), QStringLiteral("ShiftID")};
    // After every open, the labels are set to translated texts. CheckBeforePost's messages use
    // displayName, so they name the fields in the user's language.
    idsEmp->afterOpen = [](TDataSet &ds) {
        const struct {
            const char *name;
            const char *label;
        } labels[] = {{"EMPCode", QT_TRANSLATE_NOOP("TdmEmpEnrollV2", "รหัสพนักงาน")},
                      {"DeviceCode", QT_TRANSLATE_NOOP("TdmEmpEnrollV2", "รหัสเครื่องลงเวลา")},
                      {"FirstNameTH", QT_TRANSLATE_NOOP("TdmEmpEnrollV2", "ชื่อ (ไทย)")},
                      {"FirstNameEN", QT_TRANSLATE_NOOP("TdmEmpEnrollV2", "ชื่อ (อังกฤษ)")},
                      {"ShiftID", QT_TRANSLATE_NOOP("TdmEmpEnrollV2", "กะการทำงาน")}};
        for (const auto &l : labels)
            if (TField *f = ds.findField(QString::fromLatin1(l.name)))
                f->setDisplayLabel(moduleText(l.label));
    };
    // New employee rows start with IsAllowOT 1.
    idsEmp->onNewRecord = [](TDataSet &ds) {
        if (TField *ot = ds.findField(QStringLiteral("IsAllowOT")))
            ot->setAsInteger(1);
    };
}

TdmEmpEnrollV2::~TdmEmpEnrollV2() = default;

// The program-wide enrolment config is used when there is one. Otherwise the module makes its own
// on the first call and answers that same one from then on.
TVLMConfigEnrolment *TdmEmpEnrollV2::GetConfig()
{
    if (TVLMConfigEnrolment *config = ProgramEnrolmentConfig())
        return config;
    if (!m_ownConfig)
        m_ownConfig = zu::create<TVLMConfigEnrolment>();
    return m_ownConfig.get();
}

// Enables the EMPID filter with the given id and reopens the dataset, answering whether a row came
// back. The filter stays enabled afterwards.
bool TdmEmpEnrollV2::SelectEmployee(int empID)
{
    if (TWHEREItem *item = idsEmp->WHEREItems().FindItem(QStringLiteral("EMPID"))) {
        item->SetActiveValue(empID);
        item->SetEnabled(true);
    }
    idsEmp->close();
    idsEmp->open();
    return !idsEmp->isEmpty();
}

// The checks run in order, and the first refusal throws, so the later checks do not run. Both the
// focusField out-parameter and the FocusField callback receive the field to focus.
void TdmEmpEnrollV2::CheckBeforePost(QString *focusField)
{
    TVLMConfigEnrolmentData *data = GetConfig()->DataConfig();
    // 1. Required fields.
    QStringList missing;
    QString first;
    for (const QString &name : m_required) {
        const TField *field = idsEmp->findField(name);
        if (field && isBlank(field)) {
            missing << QStringLiteral(" - ") + field->displayName();
            if (first.isEmpty())
                first = name;
        }
    }
    if (!missing.isEmpty()) {
        const QString text = QCoreApplication::translate("TdmEmpEnrollV2", "จำเป็นต้องมีข้อมูลต่อไปนี้ จึงจะสามารถจัดเก็บได้")
                             + QLatin1Char('\n') + missing.join(QLatin1Char('\n'));
        // AllowIncompleteRecord decides the outcome. pcYes stores without a message. pcNo shows
        // the list and refuses. pcAsk shows the list with a question and stores on yes. The first
        // missing field is offered for focus either way.
        bool store = data->AllowIncompleteRecord == TVLMPreferredChoice::pcYes;
        if (data->AllowIncompleteRecord == TVLMPreferredChoice::pcNo)
            kronivo::showInformation(text);
        else if (data->AllowIncompleteRecord == TVLMPreferredChoice::pcAsk)
            store = kronivo::confirmYesNo(text + QLatin1Char('\n')
                                          + QCoreApplication::translate("TdmEmpEnrollV2", "ต้องการจัดเก็บใช่หรือไม่?"));
        if (focusField)
            *focusField = first;
        if (FocusField)
            FocusField(first);
        if (!store)
            throw EEnrolmentCheckRefused();
    }
    // An employee code travels in the reports' and the export's lists of
    // codes, which are joined by commas: a code holding one could never be
    // chosen there.
    if (const TField *code = idsEmp->findField(QStringLiteral("EMPCode")); code && code->asString().contains(QLatin1Char(','))) {
        kronivo::showInformation(QCoreApplication::translate("TdmEmpEnrollV2", "รหัสพนักงานต้องไม่มีเครื่องหมายจุลภาค (,)"));
        if (focusField)
            *focusField = code->fieldName();
        if (FocusField)
            FocusField(code->fieldName());
        throw EEnrolmentCheckRefused();
    }
    // 2. Codes that another employee has.
    QStringList taken;
    // A new row checks each code. An edited row checks only the codes whose value differs from the
    // stored one, so an employee keeping its own code is not reported as a duplicate of itself.
    const bool inserting = idsEmp->state() == TDataSetState::dsInsert;
    for (const CodeField &code : kCodeFields) {
        const TField *field = idsEmp->findField(QString::fromLatin1(code.name));
        if (!field || isBlank(field))
            continue;
        const bool changed = inserting || field->value() != idsEmp->fieldOldValue(field->index());
        // Blank codes are skipped above, so only non-empty, changed codes reach the database
        // lookup.
        if (changed && kronivo::EmployeeColumnHolds(m_db, field->fieldName(), field->asString()))
            taken << QStringLiteral(" - ") + field->displayName();
    }
    // Unlike missing fields, a duplicate code offers no field to focus and cannot be overridden.
    if (!taken.isEmpty()) {
        kronivo::showInformation(QCoreApplication::translate("TdmEmpEnrollV2", "รหัสต่อไปนี้ซ้ำกับข้อมูลที่มีอยู่แล้วในฐานข้อมูล")
                                 + QLatin1Char('\n') + taken.join(QLatin1Char('\n')));
        throw EEnrolmentCheckRefused();
    }
    // 3. No fingerprint rows.
    if (data->EmptyFingerprintConfirm && (!idsEmpFingerprint->active() || idsEmpFingerprint->isEmpty())
        && !kronivo::confirmYesNo(QCoreApplication::translate("TdmEmpEnrollV2", "ไม่มีการลงข้อมูลลายนิ้วมือ") + QLatin1Char('\n')
                                  + QCoreApplication::translate("TdmEmpEnrollV2", "ต้องการจัดเก็บใช่หรือไม่?")))
        throw EEnrolmentCheckRefused();
    // 4. A new row's registration status.
    if (inserting) {
        TField *status = idsEmp->findField(QStringLiteral("ClientRegisStatus"));
        if (status && !status->readOnly() && status->isNull())
            status->setAsInteger(3);
    }
}
