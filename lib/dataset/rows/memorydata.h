#pragma once
// The in-memory dataset: fields declared by the caller, rows kept only in
// memory. Insert puts the new row before the current one (reports rely on
// it). With ChangeTracking a Boolean field "_RecFlags" (false for new rows)
// is added; every deleted row is copied into a shadow dataset first.

#include "dataset/rows/dataset.h"

#include <memory>

class TVLMMemoryData : public TDataSet {
public:
    // A shadow dataset is made unless this one is itself a shadow.
    explicit TVLMMemoryData(bool isShadow = false);
    ~TVLMMemoryData() override;

    bool AddCheckedField = false; // stored only
    bool ChangeTracking = false;
    // The columns (set while closed).
    std::vector<TFieldDef> FieldDefs;

    // Deleted rows, in deletion order; nullptr for a shadow itself.
    TVLMMemoryData *shadow() const { return m_shadow.get(); }
    // Marks every row as unmodified and forgets the deleted ones.
    void mergeChangeLog();

protected:
    void internalOpen() override;

private:
    void copyToShadow();
    std::unique_ptr<TVLMMemoryData> m_shadow;
};
