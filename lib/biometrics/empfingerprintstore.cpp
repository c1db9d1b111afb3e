#include "biometrics/empfingerprintstore.h"

#include "biometrics/biosample.h"
#include "dataset/vlmadodataset.h"

namespace kronivo {

bool SaveEmpFingerprint(const QSqlDatabase &connection, TVLMBioSample &sample, QString *error)
{
    try {
        TVLMADODataset rows(connection);
        rows.setCommandText(QStringLiteral("SELECT * FROM HR_EMPFINGERPRINT WHERE (1=1)"));
        rows.setUpdateTable(QStringLiteral("HR_EMPFINGERPRINT"));
        rows.WHEREItems().AddItem(QStringLiteral("EMPID"), sample.EmpID());
        rows.WHEREItems().AddItem(QStringLiteral("FingerIndex"), sample.FingerIndex());
        rows.open();
        if (rows.isEmpty())
            rows.append();
        else
            rows.edit();
        sample.SaveToDataset(rows);
        rows.post();
        rows.applyBatch();
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace kronivo
