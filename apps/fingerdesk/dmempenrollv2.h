#pragma once
// The employee window's data: the employee row (one at a time, picked by
// key), its fingerprint rows as details saved with it, the lookups, and
// the checks made before an employee row is stored.
#include "ui/forms/vlmdatamodule.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

class TDataSet;
class TVLMADODataset;
class TVLMConfigEnrolment;
class TVLMDataManager;

// A post refused after the user was told why; nothing more is shown.
class EEnrolmentCheckRefused : public std::exception {
public:
    const char *what() const noexcept override { return "refused"; }
};

class TdmEmpEnrollV2 : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmEmpEnrollV2(const QSqlDatabase &db, QObject *parent = nullptr);
    ~TdmEmpEnrollV2() override;

    QSqlDatabase Connection() const { return m_db; }
    TVLMADODataset *idsEmp;
    TVLMADODataset *idsEmpFingerprint;
    TVLMADODataset *idsLPEmpShift;
    TVLMADODataset *idsLPEmpSchtype;
    TVLMADODataset *idsLPDomain;
    TVLMADODataset *idsLPProvince;
    TVLMDataManager *idmEmp;

    // Opens the employee with this key (-1: none); true when it exists.
    bool SelectEmployee(int empID);
    TVLMConfigEnrolment *GetConfig();
    const QStringList &RequiredFields() const { return m_required; }

    // The checks before the employee row is posted. Raises
    // EEnrolmentCheckRefused after telling the user; *focusField names the
    // first missing field.
    void CheckBeforePost(QString *focusField = nullptr);
    // Set by the window: moves the focus to a field's control.
    std::function<void(const QString &field)> FocusField;

private:
    QSqlDatabase m_db;
    QStringList m_required;
    std::unique_ptr<TVLMConfigEnrolment> m_ownConfig;
};
