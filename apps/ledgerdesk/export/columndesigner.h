#pragma once
// The designer of one text-export layout: its separator, name and file
// name, its columns (taken from the offered source columns and the special
// ones, moved, removed and edited) and a preview on sample data. It works
// on the view it is given; EditDataView hands it a copy.
#include "ledgerdesk/export/columnlist.h"

#include "ui/forms/vlmbasicform.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSet;
class TfrmColumnList;
class TfrmExportPreview;
class TfrmVLMColumnEdit;
class TVLMDataView;

class TfrmColumnDesigner : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmColumnDesigner(QWidget *parent = nullptr);
    ~TfrmColumnDesigner() override;
    void Translate() override;

    void SetDataView(TVLMDataView *view);
    TVLMDataView *DataView() const { return m_view; }
    void SetSourceColumns(TVLMColumnList *columns);
    void SetPreviewData(TDataSet *dataSet);

    void AddSourceColumn();
    void AddSpecialColumn();
    void RemoveColumn();
    void MoveColumn(int by);
    void RefreshPreview();
    // OK: refused with a message while the file name is not usable; false then.
    bool Confirm();
    // Whether the layout differs from what it was when it was handed in.
    bool IsModified() const;

    QRadioButton *rbBlank, *rbTab, *rbSemicolon, *rbComma, *rbCustom;
    QLineEdit *edtSeparator;
    QLineEdit *edtViewName;
    QLineEdit *edtStoredName;
    TfrmColumnList *frmColumns;
    TfrmColumnList *frmSource;
    TfrmColumnList *frmSpecial;
    QPushButton *btnAddSource, *btnAddSpecial, *btnRemove, *btnUp, *btnDown, *btnDelete;
    TfrmVLMColumnEdit *frmColumnEdit;
    TfrmExportPreview *frmPreview;
    QPushButton *btnOK, *btnCancel;

protected:
    // Escape and the title bar's close button ask before a changed layout
    // is dropped; the Cancel button drops it as asked.
    bool CloseQuery() override;

private:
    void addCopyOf(TVLMColumn *column);
    void showSeparator();
    void separatorChosen();
    void updateButtons();

    QGroupBox *grpSeparator, *grpColumns, *grpSource, *grpSpecial, *grpPreview;
    QButtonGroup *m_separators;
    TVLMDataView *m_view = nullptr;
    TDataSet *m_previewData = nullptr;
    TVLMColumnList m_specialColumns;
    kronivo::ListenerRegistration m_listRegistration; // taken off when this goes
    bool m_loading = false;
    QString m_handedIn; // the layout as it came, in its stored form
    QList<QLabel *> m_labels;
};

// Designs a copy of view with the source columns and the preview data;
// on OK the view takes the copy's content. Answers whether OK was chosen.
bool EditDataView(TVLMDataView *view, TVLMColumnList *sourceColumns, TDataSet *previewData, QWidget *parent = nullptr);
