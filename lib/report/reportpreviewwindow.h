#pragma once
// The preview window of a report run: its pages at 10 % to 400 %, page
// navigation, printing, and saving as PDF, HTML or text.

#include "ui/forms/vlmbasicform.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class ReportSystem;

namespace kronivo::report {
class PageSource;
class ReportPreview;
} // namespace kronivo::report

class ReportPreviewWindow : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit ReportPreviewWindow(const ReportSystem *system, QWidget *parent = nullptr);
    ~ReportPreviewWindow() override;

    // complete false: the run still lays pages out into the source; the
    // window shows those there are, and prints or saves only once
    // SetPagesComplete says the run ended.
    void SetPages(std::shared_ptr<kronivo::report::PageSource> pages, const QString &title, bool complete = true);
    void PagesAdded() { UpdateState(); }
    void SetPagesComplete();
    bool PagesComplete() const { return m_complete; }
    kronivo::report::ReportPreview *Preview() const { return m_preview; }

    // Prints every page on the printer the user chooses.
    bool PrintPages();
    // Prints every page on that printer; a printer that prints to a file
    // writes it as the preview's own save writes files.
    bool PrintPagesOn(QPrinter &printer);
    // Saves the pages to a file the user chooses (PDF, HTML or text by its extension).
    bool SavePages();

    void Translate() override;

private:
    void UpdateState();
    void ApplyZoomText(const QString &text);

    const ReportSystem *m_system;
    std::shared_ptr<kronivo::report::PageSource> m_pages;
    QString m_title;
    bool m_complete = true;
    kronivo::report::ReportPreview *m_preview;
    QComboBox *m_zoom;
    QLabel *m_pageLabel;
    QAction *m_first, *m_prior, *m_next, *m_last, *m_zoomOut, *m_zoomIn, *m_wholePage, *m_pageWidth, *m_print, *m_save, *m_close;
};
