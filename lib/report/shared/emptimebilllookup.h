#pragma once
// The lookups report forms share: pay-period types, the types joined with
// their pay periods (with the Thai month name), shifts and departments.
// One process-wide module (GetEmpTimeBillLookup); report modules may make
// their own.

#include "ui/forms/vlmdatamodule.h"

#include "dataset/filtering/datasetcomponents.h"

class TVLMADODataset;

class TDMEmpTimeBillLookUp : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TDMEmpTimeBillLookUp(QObject *parent = nullptr);
    ~TDMEmpTimeBillLookUp() override;

    TVLMADODataset *adsSchType;
    TVLMADODataset *adsSch;
    TVLMADODataset *idsEmpShift;
    TVLMADODataset *adsCompanyDomain;

    // pk_schTypeID of the first row, only of adsSchType and only when it has rows.
    QVariant GetFirstSchTypeID(TVLMADODataset *dataSet) const;

private:
    TVLMExtraFields m_schExtraFields;
};

TDMEmpTimeBillLookUp *GetEmpTimeBillLookup();
