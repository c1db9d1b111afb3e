/*
 * Shows the last page: a read-only tree with one root row and, under it, one row per table to
 * copy, labelled with its name and caption. SetSchema clears the tree and rebuilds it each time
 * the wizard shows this page.
 */
#include "frmimportdetail.h"

#include "tableschema.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

TfrmImportDetailFinal::TfrmImportDetailFinal(QWidget *parent)
    : ImportPage(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    tvSchema = new QTreeWidget(group);
    tvSchema->setHeaderHidden(true);
    tvSchema->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSchema->setSelectionMode(QAbstractItemView::SingleSelection);
    (new QVBoxLayout(group))->addWidget(tvSchema);
    layout->addWidget(group);
}

void TfrmImportDetailFinal::SetSchema(const TVLMTableSchemaList *schema)
{
    tvSchema->clear();
    // The root row is added even for a null or empty schema; only the children depend on the list.
    auto *root = new QTreeWidgetItem(tvSchema, {QStringLiteral("รายชื่อตารางที่โปรแกรมจะทำการคัดลอก")});
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    if (schema) {
        for (int i = 0; i < schema->Count(); ++i) {
            const TVLMTableSchemaItem *table = schema->GetItem(i);
            // For a table "EMP" with caption "Staff" the row reads "EMP  [ Staff ]".
            auto *item = new QTreeWidgetItem(root,
                                             {table->TableName + QStringLiteral("  [ ") + table->Caption + QStringLiteral(" ]")});
            item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        }
    }
    root->setExpanded(true);
}
