#pragma once
// The attendance-summary types as a table (AttnTypeID, Description,
// DescriptionEN), filled once from the time-bill summary lines in Thai.

#include <QtCore/QObject>

#include <memory>

class TVLMMemoryData;
class TVLMSummaryBaseList;

class TdmAttnSumTypeLookup : public QObject {
    Q_OBJECT
public:
    explicit TdmAttnSumTypeLookup(QObject *parent = nullptr);
    ~TdmAttnSumTypeLookup() override;

    TVLMMemoryData &memAttnSumType() const { return *m_table; }

private:
    void FillTypes();
    std::unique_ptr<TVLMMemoryData> m_table;
    std::unique_ptr<TVLMSummaryBaseList> m_items;
};
