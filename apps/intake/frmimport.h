#pragma once
// "Kronivo Database Importer": the wizard that picks a source and a
// destination database, the tables to copy, and runs the copy while two
// progress bars (tables and records) follow it.
//
// The connection strings stay in the data module; the edits show them with
// the password masked.
#include "dmimport.h"

#include "ui/startup/datalinkdialog.h"

#include <QtWidgets/QDialog>

#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TfrmImportDetailFinal;
class ImportPage;
class TfrmImportSelection;
class TVLMDockMan;
class TVLMGUIProgressMan;

class TfrmImportHoralog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportHoralog(QWidget *parent = nullptr);
    ~TfrmImportHoralog() override;

    TdmImportHoralog &DataModule() { return *m_dm; }
    TfrmImportSelection *SelectionPage() const { return m_selection; }
    TfrmImportDetailFinal *DetailPage() const { return m_detail; }
    ImportPage *CurrentPage() const;
    bool IsFinished() const { return m_finished; }
    bool IsLastPage() const;
    // The tables the import copies: the chosen ones, or the full schema.
    TVLMTableSchemaList &SchemaToCopy();

    // How connection strings are built (the data-link dialog by default).
    void SetDataLinkPrompt(kronivo::DataLinkPrompt prompt) { m_dataLink = std::move(prompt); }
    // Re-evaluates which actions are enabled and the Next/Import caption.
    void UpdateActions();

    QLineEdit *teSource;
    QLineEdit *teDestination;
    QCheckBox *cbClearBeforeImport;
    QProgressBar *pgRecord;
    QLabel *lbRecord;
    QProgressBar *pgTable;
    QLabel *lbTable;
    QPushButton *btCancel;
    QPushButton *btImport;
    QPushButton *btBack;
    QAction *actBuildSouce;
    QAction *actBuildDest;
    QAction *actImport;
    QAction *actBack;
    QAction *actCancel;
    QAction *actClose;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void BuildSource();
    void BuildDest();
    // Asks for a string over the current one; false when cancelled.
    bool BuildConnection(bool source);
    void ShowPage(int index);
    void RunImport();
    void Cancel();
    void DisableForm();
    void ShowConnectionTexts();

    TdmImportHoralog *m_dm;
    QWidget *pnBuild;
    QWidget *pnDetail;
    TVLMDockMan *docDetail;
    TVLMGUIProgressMan *pmRecord;
    TVLMGUIProgressMan *pmTable;
    TfrmImportSelection *m_selection;
    TfrmImportDetailFinal *m_detail;
    std::vector<ImportPage *> m_pages;
    int m_pageIndex = -1;
    bool m_finished = false;
    bool m_running = false;
    bool m_closeAfterRun = false;
    kronivo::DataLinkPrompt m_dataLink;
};
