/*
 * Shows a report's pages in a modal window with page and zoom controls, printing and saving. The
 * toolbar actions drive the ReportPreview widget. Its page and zoom signals, and every setter
 * here, end in UpdateState, which refreshes the page label and enables the actions. SetPages may
 * hand over a source that is still growing (complete false); PagesAdded refreshes the view, and
 * SetPagesComplete then enables print and save. Printing and saving refuse to run before
 * completion. Each goes through copyPages into a painter, PDF, HTML or text sink and shows any
 * error.
 */
#include "report/reportpreviewwindow.h"

#include "report/fileservice.h"
#include "report/reportoutput.h"
#include "report/vlmreportsystem.h"
#include "reportengine/preview/reportpreview.h"
#include "reportengine/render/htmlsink.h"
#include "reportengine/render/pagepainter.h"
#include "reportengine/render/textsink.h"
#include "ui/prompts/promptservice.h"
#include "zu/files/zuatomicfile.h"

#include <QtCore/QFileInfo>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using kronivo::report::ReportPreview;

ReportPreviewWindow::ReportPreviewWindow(const ReportSystem *system, QWidget *parent)
    : TVLMBasicForm(parent)
    , m_system(system)
    , m_preview(new ReportPreview(this))
    , m_zoom(new QComboBox(this))
    , m_pageLabel(new QLabel(this))
{
    auto *toolBar = new QToolBar(this);
    // Actions start with no text; Translate gives them their captions.
    m_first = toolBar->addAction(QString(), m_preview, &ReportPreview::firstPage);
    m_prior = toolBar->addAction(QString(), m_preview, &ReportPreview::priorPage);
    toolBar->addWidget(m_pageLabel);
    m_next = toolBar->addAction(QString(), m_preview, &ReportPreview::nextPage);
    m_last = toolBar->addAction(QString(), m_preview, &ReportPreview::lastPage);
    toolBar->addSeparator();
    m_zoomOut = toolBar->addAction(QString(), m_preview, &ReportPreview::zoomOut);
    m_zoom->setEditable(true);
    m_zoom->setMinimumWidth(80);
    for (int step : ReportPreview::zoomSteps())
        m_zoom->addItem(QStringLiteral("%1%").arg(step));
    toolBar->addWidget(m_zoom);
    m_zoomIn = toolBar->addAction(QString(), m_preview, &ReportPreview::zoomIn);
    m_wholePage = toolBar->addAction(QString(), this, [this] { m_preview->setZoom(m_preview->wholePageZoom()); });
    m_pageWidth = toolBar->addAction(QString(), this, [this] { m_preview->setZoom(m_preview->pageWidthZoom()); });
    toolBar->addSeparator();
    m_print = toolBar->addAction(QString(), this, &ReportPreviewWindow::PrintPages);
    m_save = toolBar->addAction(QString(), this, &ReportPreviewWindow::SavePages);
    // Close accepts the dialog, which ends exec for the callers that run it.
    m_close = toolBar->addAction(QString(), this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_preview, 1);

    connect(m_preview, &ReportPreview::pageChanged, this, &ReportPreviewWindow::UpdateState);
    connect(m_preview, &ReportPreview::zoomChanged, this, &ReportPreviewWindow::UpdateState);
    connect(m_zoom, &QComboBox::textActivated, this, &ReportPreviewWindow::ApplyZoomText);
    // Enter in the zoom field applies the typed text; textActivated applies a choice from the
    // list.
    connect(m_zoom->lineEdit(), &QLineEdit::returnPressed, this, [this] { ApplyZoomText(m_zoom->currentText()); });
    // Starts at the system's PreviewZoom, 100 without a system.
    m_preview->setZoom(m_system ? m_system->PreviewZoom : 100);
    // A tall page's size where the screen it opens on (its parent's) has
    // room, less what a window manager's frame takes; maximised at once.
    const QScreen *screen = parent ? parent->screen() : this->screen();
    // Example: a screen with 1280x800 available gives 1264x752, so the window becomes 900x752
    // before it is maximised.
    QSize size(900, 1000);
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    resize(size);
    // Maximised at once; the size set above is the window's normal size.
    setWindowState(windowState() | Qt::WindowMaximized);
    Translate();
    UpdateState();
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

// Sets the title from the system, or a fixed English title without one, and the translated
// captions, then refreshes the label.
void ReportPreviewWindow::Translate()
{
    setWindowTitle(m_system ? m_system->TitlePreview : QStringLiteral("Report Preview"));
    m_first->setText(tr("หน้าแรก"));
    m_prior->setText(tr("หน้าก่อน"));
    m_next->setText(tr("หน้าถัดไป"));
    m_last->setText(tr("หน้าสุดท้าย"));
    m_zoomOut->setText(tr("ย่อ"));
    m_zoomIn->setText(tr("ขยาย"));
    m_wholePage->setText(tr("เต็มหน้า"));
    m_pageWidth->setText(tr("เต็มแนวกว้าง"));
    m_print->setText(tr("พิมพ์"));
    m_save->setText(tr("บันทึกเป็นไฟล์"));
    m_close->setText(tr("ปิด"));
    UpdateState();
}

// Hands the source to the preview widget; complete defaults to true for a finished page file.
void ReportPreviewWindow::SetPages(std::shared_ptr<kronivo::report::PageSource> pages, const QString &title, bool complete)
{
    m_pages = std::move(pages);
    m_title = title;
    m_complete = complete;
    m_preview->setSource(m_pages);
    UpdateState();
}

void ReportPreviewWindow::SetPagesComplete()
{
    m_complete = true;
    UpdateState();
}

// The label shows the current page counted from 1 (0 with no pages) and the count, with a trailing
// ellipsis while the run goes on.
void ReportPreviewWindow::UpdateState()
{
    const int count = m_preview->pageCount();
    const int page = m_preview->currentPage();
    m_pageLabel->setText(m_complete ? tr("หน้า %1 / %2").arg(count ? page + 1 : 0).arg(count)
                                    : tr("หน้า %1 / %2 ...").arg(count ? page + 1 : 0).arg(count));
    m_first->setEnabled(page > 0);
    m_prior->setEnabled(page > 0);
    m_next->setEnabled(page + 1 < count);
    m_last->setEnabled(page + 1 < count);
    // Print and save need a finished run with at least one page.
    m_print->setEnabled(m_complete && count > 0);
    m_save->setEnabled(m_complete && count > 0);
    // The zoom text is left alone while the user is typing in it.
    if (!m_zoom->lineEdit()->hasFocus())
        m_zoom->setEditText(QStringLiteral("%1%").arg(int(m_preview->zoom())));
}

// Example: " 150 %" is trimmed, loses its '%', is trimmed again and becomes 150. Text that is not
// a number leaves the zoom unchanged; UpdateState then shows the current zoom again.
void ReportPreviewWindow::ApplyZoomText(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(u'%'))
        number.chop(1);
    bool ok = false;
    const double zoom = number.trimmed().toDouble(&ok);
    if (ok)
        m_preview->setZoom(zoom);
    UpdateState();
}

// Returns false when the run is unfinished or the user cancels the print dialog.
bool ReportPreviewWindow::PrintPages()
{
    if (!m_pages || !m_complete)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // The document name is the system's PrinterTitle, or the report title without a system.
    printer.setDocName(m_system ? m_system->PrinterTitle : m_title);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return PrintPagesOn(printer);
}

bool ReportPreviewWindow::PrintPagesOn(QPrinter &printer)
{
    if (!m_pages || !m_complete)
        return false;
    QString error;
    const QString fileName = printer.outputFileName();
    bool printed = false;
    // No output file name means a real printer, so the pages are painted straight onto it.
    if (fileName.isEmpty()) {
        kronivo::report::PainterSink sink(&printer);
        printed = kronivo::report::copyPages(*m_pages, sink, m_title, &error);
    } else {
        // "Print to File" writes the same personal data as the preview's
        // own save, and as that does: readable by its owner only, in place
        // only when complete, never through a link another user planted.
        kronivo::AtomicFileReplacement file(fileName, {.ownerOnly = true});
        printed = file.open();
        if (!printed)
            error = file.errorString();
        if (printed) {
            // The printer writes to the temporary file; the inner scope ends the sink before the
            // name is restored and the file committed.
            printer.setOutputFileName(file.temporaryPath());
            {
                kronivo::report::PainterSink sink(&printer);
                printed = kronivo::report::copyPages(*m_pages, sink, m_title, &error);
            }
            // The user's chosen name goes back on the printer whether painting succeeded or not.
            printer.setOutputFileName(fileName);
        }
        // The file is committed only after every page was painted.
        if (printed && !file.commit()) {
            error = file.errorString();
            printed = false;
        }
    }
    // One error message covers a failed open, paint or commit.
    if (!printed)
        kronivo::showError(error);
    return printed;
}

bool ReportPreviewWindow::SavePages()
{
    if (!m_pages || !m_complete)
        return false;
    const QString fileName = kronivo::report::fileService().chooseSaveFile(
        {tr("บันทึกรายงาน"), QStringLiteral("PDF (*.pdf);;HTML (*.html);;TEXT (*.txt)"), QStringLiteral("pdf"), m_title});
    // An empty name means the user cancelled.
    if (fileName.isEmpty())
        return false;
    // Chosen case-insensitively by extension: html or htm give HTML, txt gives text, anything else
    // or none gives PDF. Example: "Report.TXT" is saved as text.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    std::unique_ptr<kronivo::report::PageSink> sink;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        sink = std::make_unique<kronivo::report::HtmlFileSink>(fileName);
    else if (suffix == QLatin1String("txt"))
        sink = std::make_unique<kronivo::report::TextFileSink>(fileName);
    else
        sink = std::make_unique<kronivo::report::PdfFileSink>(fileName);
    QString error;
    if (!kronivo::report::copyPages(*m_pages, *sink, m_title, &error)) {
        kronivo::showError(error);
        return false;
    }
    return true;
}
