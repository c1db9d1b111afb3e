/*
 * Reads and writes rows of the enrolled-fingerprint table and supplies query texts for datasets
 * over it. Saving opens one dataset over the rows of all the employees concerned. For each sample
 * it edits the row that employee and finger already has, or appends one, and it applies everything
 * as one batch; the single save wraps the list save. The other functions each run one prepared
 * statement.
 */
#include "biometrics/stores/empfingerprintstore.h"

#include "biometrics/stores/biosample.h"
#include "dataset/connection/database.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/schema/schemacatalogue.h"
#include "zu/objects/zufail.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace kronivo {

bool SaveEmpFingerprints(const QSqlDatabase &connection, const std::vector<TVLMBioSample *> &samples, QString *error)
{
    // Any exception from open, locate, post or applyBatch ends here as false, with its text in
    // *error.
    try {
        // One dataset over the rows of the employees concerned, written as
        // one batch: the batch is the transaction.
        QVariantList empIds;
        for (const TVLMBioSample *sample : samples)
            empIds.append(sample->EmpID());
        TVLMADODataset rows(connection);
        rows.setCommandText(QStringLiteral("SELECT * FROM HR_EMPFINGERPRINT WHERE (1=1)"));
        rows.setUpdateTable(QStringLiteral("HR_EMPFINGERPRINT"));
        rows.WHEREItems().AddItem(QStringLiteral("EMPID"), empIds, ctIn);
        rows.open();
        for (TVLMBioSample *sample : samples) {
            // The key pair picks edit or append: a sample for finger 3 of employee 7 edits that
            // row when the dataset holds one.
            if (rows.locate(QStringLiteral("EMPID;FingerIndex"), {sample->EmpID(), sample->FingerIndex()}))
                rows.edit();
            else
                rows.append();
            // Post stores the row in the pending batch before the next sample is located.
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

bool LoadStoredFingers(const QSqlDatabase &connection, int empID, std::map<int, StoredFinger> &fingers, QString *error)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT FingerIndex, PK_EmpFingerPrintID, Features FROM HR_EMPFINGERPRINT WHERE EMPID = ?"));
    query.addBindValue(empID);
    if (!query.exec())
        return zu::fail(error, sqlErrorMessage(query.lastError()));
    // Cleared only after the query ran, so a failure leaves the map as it was; a repeated
    // FingerIndex keeps the last row read.
    fingers.clear();
    while (query.next())
        fingers[query.value(0).toInt()] = StoredFinger{query.value(1).toInt(), query.value(2).toByteArray()};
    return true;
}

bool DeleteEmpFingerprint(const QSqlDatabase &connection, int empID, int finger, QString *error)
{
    QSqlQuery query(connection);
    query.prepare(QStringLiteral("DELETE FROM HR_EMPFINGERPRINT WHERE EMPID = ? AND FingerIndex = ?"));
    query.addBindValue(empID);
    query.addBindValue(finger);
    // A delete that matches no row still counts as success.
    return query.exec() || zu::fail(error, sqlErrorMessage(query.lastError()));
}

const QStringList &FingerRowColumns()
{
    // As the catalogue declares the table: the key, EMPID and FingerIndex lead.
    static const QStringList columns = [] {
        QStringList names;
        for (const ColumnDef &column : mainSchema().table(kFingerprintTable)->columns)
            names << column.name;
        return names;
    }();
    return columns;
}

bool PutBackEmpFingerprint(const QSqlDatabase &connection, const QVariantList &values, QString *error)
{
    const QStringList &columns = FingerRowColumns();
    // A wrong count is refused before anything is deleted.
    if (values.size() != columns.size())
        return zu::fail(error, QStringLiteral("a finger's row needs %1 values").arg(columns.size()));
    // Values 1 and 2 are EMPID and FingerIndex; the row that finger has now is deleted first, so
    // the insert does not add a second one.
    if (!DeleteEmpFingerprint(connection, values.at(1).toInt(), values.at(2).toInt(), error))
        return false;
    QSqlQuery query(connection);
    // One placeholder per column: three columns would give (A,B,C) VALUES (?,?,?), and the values
    // bind in that order.
    query.prepare(
        QStringLiteral("INSERT INTO HR_EMPFINGERPRINT (%1) VALUES (%2)")
            .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec() || zu::fail(error, sqlErrorMessage(query.lastError()));
}

bool DeleteOrphanFingerprints(Database &db, QString *error)
{
    // A row whose EmpID is NULL is not matched by NOT IN and stays.
    return db.exec(QStringLiteral("DELETE FROM HR_EMPFINGERPRINT WHERE (EmpID NOT IN (SELECT PK_EMPID FROM HR_EMP))"))
           || zu::fail(error, db.errorString());
}

QString EnrolledFingerprintsQuery()
{
    // Ordered by GValue, then by key, which is the ascending order the sample list expects.
    return QStringLiteral("SELECT HR_EMPFINGERPRINT.PK_EmpFingerPrintID, HR_EMPFINGERPRINT.EMPID, HR_EMP.EMPCode AS EmpCode, "
                          "HR_EMP.DeviceCode, HR_EMP.FirstNameEN, HR_EMP.MiddleNameEN, HR_EMP.LastNameEN, HR_EMP.FirstNameTH, "
                          "HR_EMP.LastNameTH, HR_EMP.StartDate, HR_EMP.Birthdate, HR_EMPFINGERPRINT.FingerIndex, "
                          "HR_EMPFINGERPRINT.GValue, HR_EMPFINGERPRINT.Features, HR_EMP.IsInactive AS EmpIsInactive, "
                          "HR_EMPFINGERPRINT.IsInactive AS IsInactive, HR_EMPFINGERPRINT.IsNotForAttn, "
                          "HR_EMPFINGERPRINT.AccessControlBits, HR_EMPFINGERPRINT.KeyCode, HR_EMP.IsAccessPeriodLimited, "
                          "HR_EMP.AccessPeriodStart, HR_EMP.AccessPeriodEnd "
                          "FROM HR_EMPFINGERPRINT INNER JOIN HR_EMP ON HR_EMPFINGERPRINT.EMPID = HR_EMP.PK_EMPID "
                          "WHERE (1=1) ORDER BY HR_EMPFINGERPRINT.GValue, HR_EMPFINGERPRINT.PK_EmpFingerPrintID");
}

std::optional<QString> FindKeyCodeOwner(const QSqlDatabase &connection, const QString &keyCode, int empID)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT HR_EMP.EMPCode FROM HR_EMPFINGERPRINT INNER JOIN HR_EMP "
                                 "ON HR_EMPFINGERPRINT.EMPID = HR_EMP.PK_EMPID "
                                 "WHERE lower(HR_EMPFINGERPRINT.KeyCode) = lower(:code) AND HR_EMPFINGERPRINT.EMPID <> :emp"));
    query.bindValue(QStringLiteral(":code"), keyCode);
    query.bindValue(QStringLiteral(":emp"), empID);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}

QString FingerprintsQuery()
{
    // The same text SaveEmpFingerprints uses for its dataset.
    return QStringLiteral("SELECT * FROM HR_EMPFINGERPRINT WHERE (1=1)");
}

QString FingerprintsByFingerQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPFINGERPRINT WHERE (1=1) ORDER BY FingerIndex");
}

} // namespace kronivo
