#pragma once
// The report hub: the list of the eighteen reports by group, the chosen
// report's criteria form, a stored layout preview of it (10 % to 400 %), and
// printing it or saving it to a workbook. Criteria forms are made on first
// choice and kept, with their choices, while the hub is open.

#include "ui/forms/vlmbasicform.h"

#include <map>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStandardItemModel;
class QTreeView;
class TVLMInfoFrame;
class TVLMMemoryData;
class TVLMReportForm;

namespace kronivo::report {
class PageSource;
class ReportPreview;
} // namespace kronivo::report

class TfrmMainReport : public TVLMBasicForm {
    Q_OBJECT
public:
    enum ZoomMode { zmWholePage = 0, zmPageWidth = 1, zmCustom = 2 };

    explicit TfrmMainReport(QWidget *parent = nullptr);
    ~TfrmMainReport() override;

    void SelectReport(int key);
    static QString GetReportName(int no);
    void SetListView(bool listView);
    bool IsListView() const { return m_listView; }
    void ShowPreview(TVLMReportForm *form);
    bool ApplyZoom();
    static double ParseZoom(const QString &text);
    void SetZoomText(const QString &text);
    // The zoom the text names (ParseZoom), in custom mode.
    void ApplyZoomText(const QString &text);
    QComboBox *ZoomBox() const { return tbxInPutPreview; }

    TVLMReportForm *SelectedForm() const { return m_selectedForm; }
    TVLMMemoryData &Catalogue() const { return *MemMainRP; }
    QTreeView *ReportList() const { return grpReportListView; }
    QStandardItemModel *ReportListModel() const { return m_listModel; }
    kronivo::report::ReportPreview *Preview() const { return prvReport; }
    QScrollArea *CriteriaArea() const { return pnlTop; }
    bool PreviewShown() const { return m_previewShown; }
    int ZoomMode() const { return m_zoomMode; }
    QString CaptionText() const;
    QAction *PrintAction() const { return actPrintReport; }
    QAction *ExcelAction() const { return actSaveToExcel; }
    QAction *ListViewAction() const { return actShowGrd; }
    QComboBox *TimeSelector() const { return lcbSelectShowTime; }

    void Translate() override;

protected:
    void FormCreate() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillCatalogue();
    void FillReportList();
    void RetranslateReportNames();
    // Gives the criteria the width their form needs (a language's longer
    // captions widen it), taken from the report list down to the list's
    // own minimum, so that no criteria hide behind a horizontal scroll bar.
    void FitCriteriaWidth();
    void UpdateActions();
    void PrintReport();
    void SaveToExcel();

    TVLMMemoryData *MemMainRP;
    std::unique_ptr<TVLMMemoryData> m_catalogue;
    QStandardItemModel *m_listModel;
    QGroupBox *m_listGroup;
    QTreeView *grpReportListView;
    QWidget *pnllcb;
    QLabel *m_dropDownLabel;
    QComboBox *lcbGrid;
    QScrollArea *pnlTop;
    QWidget *m_listSide;
    QSplitter *m_splitter;
    QLabel *capMain, *m_listCaption, *m_previewCaption, *m_showTimeLabel;
    kronivo::report::ReportPreview *prvReport;
    TVLMInfoFrame *m_info;
    QComboBox *tbxInPutPreview;
    QComboBox *lcbSelectShowTime;
    QPushButton *btnPrint, *btnCancel, *btnExcel;
    QAction *actShowGrd, *actZoomOut, *actZoomIn, *actBestFit, *actFitWidth, *actPrintReport, *actCancel, *actSaveToExcel;

    int m_updating = 0;
    std::map<int, std::unique_ptr<TVLMReportForm>> m_forms;
    TVLMReportForm *m_selectedForm = nullptr;
    bool m_listView = true;
    int m_zoomMode = zmWholePage;
    bool m_previewShown = false;
    bool m_firstShow = true;
    std::shared_ptr<kronivo::report::PageSource> m_previewPages;
};
