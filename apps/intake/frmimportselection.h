#pragma once
// The first page: import every table, or a custom choice moved from the
// available list to the chosen one.
#include "importpage.h"

class QAction;
class QGroupBox;
class QListWidget;
class QRadioButton;
class QToolButton;
class TVLMTableSchemaList;

class TfrmImportSelection : public ImportPage {
    Q_OBJECT
public:
    explicit TfrmImportSelection(QWidget *parent = nullptr);

    // Not owned: the data module's available and chosen tables.
    void SetLists(TVLMTableSchemaList *available, TVLMTableSchemaList *chosen);
    // Empties the chosen list box and lists the available tables' captions.
    void Refill();
    bool IsPageValid() const override;
    bool IsCustom() const;

    QRadioButton *rbImportAll;
    QRadioButton *rbCustom;
    QGroupBox *gbSource;
    QGroupBox *gbDest;
    QListWidget *lbSource;
    QListWidget *lbDest;
    QAction *actAdd;
    QAction *actRemove;
    QAction *actAddAll;
    QAction *actRemoveAll;

private:
    void MoveSelected(QListWidget *from, TVLMTableSchemaList *fromList, QListWidget *to, TVLMTableSchemaList *toList, bool all);
    void UpdateControls();

    QWidget *m_buttons;
    TVLMTableSchemaList *m_available = nullptr;
    TVLMTableSchemaList *m_chosen = nullptr;
};
