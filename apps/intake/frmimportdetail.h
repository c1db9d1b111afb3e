#pragma once
// The last page: the tables that will be copied, as a tree.
#include "importpage.h"

class QTreeWidget;
class TVLMTableSchemaList;

class TfrmImportDetailFinal : public ImportPage {
    Q_OBJECT
public:
    explicit TfrmImportDetailFinal(QWidget *parent = nullptr);

    // Rebuilds the tree from the tables to copy (not owned).
    void SetSchema(const TVLMTableSchemaList *schema);
    bool IsPageValid() const override { return true; }

    QTreeWidget *tvSchema;
};
