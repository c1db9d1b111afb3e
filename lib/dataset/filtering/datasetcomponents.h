#pragma once
// Small companions of the filtering dataset: master-field links, extra
// condition trees and extra field definitions.

#include "dataset/filtering/whereitems.h"
#include "dataset/rows/field.h"

#include <functional>
#include <vector>

class TDataSet;
class TVLMDataManager;

// Which master column feeds which WHERE item of a detail.
struct TFieldLinkItem {
    QString MasterField;
    QString DetailItemName;
};

struct TVLMDetailLink {
    bool Enabled = true;
    TVLMDataManager *MasterManager = nullptr;
    std::vector<TFieldLinkItem> MasterFieldLinks;
    bool IsDetailViewOnly = false; // stored only
};

// A further condition tree applied after a dataset's own.
struct TVLMConditions {
    TVLMConditions() { WHEREItems.SetOwnerName(QStringLiteral("Conditions")); }
    bool Enabled = true; // stored only
    TWHEREItems WHEREItems;
};

// One field definition kept outside the query: properties copied onto the
// dataset's field of the same name, or a lookup / calculated field added.
struct ExtraField {
    TFieldDef def;
    TFieldKind kind = TFieldKind::fkData;
    QString displayLabel;
    TDataSet *lookupDataSet = nullptr;
    QString lookupKeyFields;
    QString lookupResultField;
    QString keyFields;
    int tag = 0;
};

struct TVLMExtraFields {
    std::vector<ExtraField> fields;
    // Runs after the using dataset's own calculation, with that dataset.
    std::function<void(TDataSet &)> onCalcFields;
};
