/*
 * Writes fingerprint samples to HR_EMPFINGERPRINT and removes rows whose employee no longer
 * exists. SaveEmpFingerprints opens one dataset over the rows of every employee in the batch. For
 * each sample it edits the row with the same employee and finger index, or appends one, then
 * applies all changes together. SaveEmpFingerprint wraps a single sample. A thrown error returns
 * false, with its message in *error when a pointer is given.
 */
#include "biometrics/empfingerprintstore.h"

#include "biometrics/biosample.h"
#include "dataset/database.h"
#include "dataset/vlmadodataset.h"
#include "zu/zufail.h"

namespace kronivo {

bool SaveEmpFingerprints(const QSqlDatabase &connection, const std::vector<TVLMBioSample *> &samples, QString *error)
{
    try {
        // One dataset over the rows of the employees concerned, written as
        // one batch: the batch is the transaction.
        QVariantList empIds;
        for (const TVLMBioSample *sample : samples)
            empIds.append(sample->EmpID());
        TVLMADODataset rows(connection);
        rows.setCommandText(QStringLiteral("SELECT * FROM HR_EMPFINGERPRINT WHERE (1=1)"));
        rows.setUpdateTable(QStringLiteral("HR_EMPFINGERPRINT"));
        // One IN filter over all the ids loads, in a single query, every existing row a sample
        // could match. Duplicate ids in the list are harmless to IN.
        rows.WHEREItems().AddItem(QStringLiteral("EMPID"), empIds, ctIn);
        rows.open();
        for (TVLMBioSample *sample : samples) {
            // Matching on employee and finger together means a re-enrolled finger overwrites its
            // row instead of adding a second one.
            if (rows.locate(QStringLiteral("EMPID;FingerIndex"), {sample->EmpID(), sample->FingerIndex()}))
                rows.edit();
            else
                rows.append();
            sample->SaveToDataset(rows);
            rows.post();
        }
        rows.applyBatch();
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

bool SaveEmpFingerprint(const QSqlDatabase &connection, TVLMBioSample &sample, QString *error)
{
    return SaveEmpFingerprints(connection, {&sample}, error);
}

bool DeleteOrphanFingerprints(Database &db, QString *error)
{
    // On failure the || falls through to zu::fail with the database's message, and its result
    // becomes the return value.
    return db.exec(QStringLiteral("DELETE FROM HR_EMPFINGERPRINT WHERE (EmpID NOT IN (SELECT PK_EMPID FROM HR_EMP))"))
           || zu::fail(error, db.errorString());
}

} // namespace kronivo
