#include "dmempfingerprintcompact.h"

#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"
#include "dataset/writes/savetransaction.h"
#include "enrolment/fingersstoredmeanwhile.h"
#include "timeobject/stores/employeestore.h"
#include "ui/prompts/promptservice.h"

#include <exception>

namespace {
const QString kEmpIDField = QStringLiteral("EmpID");
}

TdmEmpFingerprintCompact::TdmEmpFingerprintCompact(const QSqlDatabase &db, QObject *parent)
    : TVLMDataModule(parent)
{
    auto employee = std::make_unique<TVLMADODataset>(db);
    employee->setCommandText(kronivo::EmployeeTitleAndNamesQuery());
    employee->name = QStringLiteral("idsEmpCompact");
    employee->IsReadOnly = true;
    idsEmpCompact = AdoptDataset(std::move(employee));
    idmEmpCompact = new TVLMDataManager(this);
    idmEmpCompact->setDataset(idsEmpCompact);

    auto fingerprints = std::make_unique<TVLMADODataset>(db);
    fingerprints->setCommandText(kronivo::FingerprintsQuery());
    fingerprints->setUpdateTable(kronivo::kFingerprintTable);
    fingerprints->name = QStringLiteral("idsEmpFingerprintCompact");
    idsEmpFingerprintCompact = AdoptDataset(std::move(fingerprints));
    idmEmpFingerprintCompact = new TVLMDataManager(this);
    idmEmpFingerprintCompact->setDataset(idsEmpFingerprintCompact);

    // A new row belongs to the employee; an edited one keeps its own.
    idsEmpFingerprintCompact->beforePost = [this](TDataSet &ds) {
        if (ds.state() == TDataSetState::dsInsert)
            if (TField *owner = ds.findField(kEmpIDField))
                owner->setAsInteger(m_empID);
    };
    idsEmpFingerprintCompact->onNewRecord = [](TDataSet &ds) {
        if (TField *inactive = ds.findField(QStringLiteral("IsInactive")))
            inactive->setAsInteger(0);
    };
    // A refused store fails the post, so the frame reports the finger as
    // not stored; a refused deletion is only shown.
    idsEmpFingerprintCompact->afterPost = [this](TDataSet &) {
        if (!WriteChanges())
            throw EDatabaseError(QStringLiteral("the finger was not stored"));
    };
    idsEmpFingerprintCompact->afterDelete = [this](TDataSet &) { WriteChanges(); };
}

void TdmEmpFingerprintCompact::OpenForEmployee(int empID)
{
    m_empID = empID;
    idsEmpCompact->WHEREItems().Clear();
    idsEmpCompact->WHEREItems().AddItem(QStringLiteral("PK_EMPID"), empID);
    idsEmpCompact->close();
    idsEmpCompact->open();
    GetWhereItems().Clear();
    GetWhereItems().AddItem(kEmpIDField, empID);
    Reopen();
}

TWHEREItems &TdmEmpFingerprintCompact::GetWhereItems()
{
    return idsEmpFingerprintCompact->WHEREItems();
}

void TdmEmpFingerprintCompact::Reopen()
{
    idsEmpFingerprintCompact->close();
    idsEmpFingerprintCompact->open();
}

// There is no save button: a stored or deleted finger is in the database
// at once. A change the database refuses is dropped and shown. A finger
// another desk stored, changed or deleted since this one read it is asked
// about first: replaced by this desk's change, or the change dropped and
// the fingers loaded as stored.
bool TdmEmpFingerprintCompact::WriteChanges()
{
    TVLMADODataset &fingers = *idsEmpFingerprintCompact;
    try {
        const QSqlDatabase connection = fingers.connection();
        std::vector<int> found, deletedThere;
        QString error;
        if (!FindFingersStoredMeanwhile(connection, fingers, m_empID, found, &error, &deletedThere))
            throw EDatabaseError(error);
        if (!found.empty()
            && AskAboutFingersStoredMeanwhile(found, FingersDeletedHere(fingers), deletedThere, false) != kronivo::PromptYes) {
            fingers.cancelBatch();
            Reopen();
            return false;
        }
        kronivo::SaveTransaction transaction(connection);
        std::vector<int> keys;
        if (!DeleteFingersReplacedHere(connection, fingers, m_empID, found, keys, &error))
            throw EDatabaseError(error);
        fingers.applyBatch();
        transaction.commit();
        return true;
    } catch (const std::exception &e) {
        fingers.cancelBatch();
        Reopen();
        kronivo::showError(QString::fromUtf8(e.what()));
        return false;
    }
}
