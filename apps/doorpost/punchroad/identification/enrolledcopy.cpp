/*
 * Keeps a copy of the enrolled samples in HR_EMPFINGERPRINTCOPY of the local database. rowOf
 * flattens one sample, with its employee when it has one, into the values of kCopyColumns. Save
 * deletes the old rows and inserts these rows inside one transaction, and Digest hashes the same
 * rows so a caller can tell whether the copy would change. Load reads the table back into a sample
 * list ordered by GValue.
 */
#include "doorpost/punchroad/identification/enrolledcopy.h"

#include "doorpost/punchroad/identification/empbiosample.h"

#include "biometrics/stores/biosamplelist.h"
#include "dataset/connection/database.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/schema/schemacatalogue.h"
#include "dataset/writes/transaction.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

namespace kronivo {
namespace {

const QString kCopyTable = QStringLiteral("HR_EMPFINGERPRINTCOPY");
// These columns are matched to rowOf's values by position: both hold 19 entries in the same order,
// so a column added here needs its value at the same place there.
const QStringList kCopyColumns = {
    QStringLiteral("EMPID"),
    QStringLiteral("EMPCode"),
    QStringLiteral("DeviceCode"),
    QStringLiteral("TitleEN"),
    QStringLiteral("FirstNameEN"),
    QStringLiteral("LastNameEN"),
    QStringLiteral("TitleTH"),
    QStringLiteral("FirstNameTH"),
    QStringLiteral("LastNameTH"),
    QStringLiteral("StartDate"),
    QStringLiteral("FingerIndex"),
    QStringLiteral("GValue"),
    QStringLiteral("Features"),
    QStringLiteral("IsNotForAttn"),
    QStringLiteral("AccessControlBits"),
    QStringLiteral("KeyCode"),
    QStringLiteral("IsAccessPeriodLimited"),
    QStringLiteral("AccessPeriodStart"),
    QStringLiteral("AccessPeriodEnd"),
};

// One sample as the copy's row holds it.
QVariantList rowOf(const TVLMBioSample &sample)
{
    // A plain sample gets a default-made employee, so its name and start-date columns hold that
    // item's default values. The const_cast is needed because GetEmpItem is non-const and may
    // create the item.
    const auto *withEmployee = dynamic_cast<const TVLMEmpBioSample *>(&sample);
    TVLMEmpDataItem none;
    const TVLMEmpDataItem &emp = withEmployee ? const_cast<TVLMEmpBioSample *>(withEmployee)->GetEmpItem() : none;
    const TVLMTimeActions &actions = sample.Actions();
    const TVLMAccessPeriodLimit &window = actions.AccessPeriod();
    // IsNotForAttn stores the inverse of ForAttendance, so a sample that counts for attendance
    // writes 0.
    return {sample.EmpID(),
            sample.EmpCode(),
            sample.DeviceCode(),
            emp.GetTitleEN(),
            emp.GetFirstNameEN(),
            emp.GetLastNameEN(),
            emp.GetTitleTH(),
            emp.GetFirstNameTH(),
            emp.GetLastNameTH(),
            emp.GetStartDate(),
            sample.FingerIndex(),
            sample.GValue(),
            sample.GetFeatures().GetFeatures(),
            actions.ForAttendance() ? 0 : 1,
            actions.AccessControlBits(),
            sample.KeyCode(),
            window.IsLimited() ? 1 : 0,
            window.PeriodStart(),
            window.PeriodEnd()};
}

// This always returns false, so callers can write return ok || copyFail(...) and get either true,
// or false with the error text set whenever a pointer was given.
bool copyFail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QByteArray EnrolledCopy::Digest(const TVLMBioSampleList &samples)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Null items are skipped just as Save skips them, so the hash covers what the copy would hold.
    // Order counts: the same samples in another order give another digest.
    for (int i = 0; i < samples.GetCount(); ++i)
        if (const TVLMBioSample *sample = samples.GetItem(i))
            stream << rowOf(*sample);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

bool EnrolledCopy::Save(Database &local, const TVLMBioSampleList &samples, QString *error)
{
    if (!local.isOpen())
        return copyFail(error, QStringLiteral("The local cache database is not open"));
    const TableDef *table = localCacheSchema().table(kCopyTable);
    TransactionScope transaction(local.sql());
    if (!transaction.isActive())
        return copyFail(error, transaction.errorString());
    // The old rows are deleted inside the transaction, so any early return leaves the commit
    // unreached.
    if (!local.exec(QStringLiteral("DELETE FROM HR_EMPFINGERPRINTCOPY")))
        return copyFail(error, local.errorString());
    RowInserter insert(local, *table, kCopyColumns);
    for (int i = 0; i < samples.GetCount(); ++i)
        if (const TVLMBioSample *sample = samples.GetItem(i); sample && !insert.insert(rowOf(*sample)))
            return copyFail(error, insert.errorString());
    return transaction.commit() || copyFail(error, transaction.errorString());
}

bool EnrolledCopy::Load(Database &local, TVLMBioSampleList &samples, QString *error)
{
    if (!local.isOpen())
        return copyFail(error, QStringLiteral("The local cache database is not open"));
    TVLMADODataset copy(local.sql(), &localCacheSchema());
    // PK_COPYID gives a fixed order among rows with equal GValue.
    copy.setCommandText(QStringLiteral("SELECT * FROM HR_EMPFINGERPRINTCOPY WHERE (1=1) ORDER BY GValue, PK_COPYID"));
    copy.IsReadOnly = true;
    // Exceptions from opening or reading become the error text instead of leaving the function.
    try {
        copy.open();
        const bool ok = samples.LoadFromDataset(&copy, 1, false);
        copy.close();
        return ok || copyFail(error, QStringLiteral("The copy of the enrolled fingers could not be read"));
    } catch (const std::exception &e) {
        return copyFail(error, QString::fromUtf8(e.what()));
    }
}

} // namespace kronivo
