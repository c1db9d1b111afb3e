#pragma once
// Lookup datasets that many forms share, opened once at start-up. After an
// edit of the underlying tables, refresh() reopens them so every form sees
// the change. The statements on pay periods and shifts come from their
// stores, so the module sits above them; the programs that create it link
// this library already.

#include "dataset/filtering/vlmadodataset.h"

class TDMGlobalDS {
public:
    // Opens every dataset; raises EDatabaseError when one cannot open.
    explicit TDMGlobalDS(const QSqlDatabase &connection, const kronivo::SchemaCatalogue *catalogue = nullptr);

    TVLMADODataset adsProvince;
    TVLMADODataset adsSchType;
    TVLMADODataset adsSchedule;
    TVLMADODataset adsCompanyDomain;
    TVLMADODataset adsShiftType;

    // Reopens every dataset (or the one given), keeping its current row when it still exists.
    void refresh();
    static void refresh(TVLMADODataset &dataset);

private:
    std::vector<TVLMADODataset *> all() { return {&adsProvince, &adsSchType, &adsSchedule, &adsCompanyDomain, &adsShiftType}; }
};
