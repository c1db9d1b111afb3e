#pragma once
// The wizard host: Back, Next/Finish and Cancel around one docked page at a
// time, with the history of visited pages and a "repeat" box on the last page.
#include "ui/forms/wizardsubform.h"

#include <QtCore/QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

class TfrmWizardTemplate : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmWizardTemplate(QWidget *parent = nullptr);
    ~TfrmWizardTemplate() override;

    void AddPages(const QList<TVLMWizardSubForm *> &pages);
    void SetMainDataset(QObject *dataset) { m_mainDataset = dataset; }
    QObject *MainDataset() const { return m_mainDataset; }
    void SetCancelText(const QString &text) { m_cancelText = text; }
    void ShowPage(int index);

    int GetPageIndex() const { return m_pageIndex; }
    int PageCount() const { return int(m_pages.size()); }
    TVLMWizardSubForm *CurrentPage() const { return m_currentPage; }
    const QList<TVLMWizardSubForm *> &History() const { return m_history; }
    bool GetRepeat() const;
    bool IsLastPage() const { return m_pageIndex == PageCount() - 1; }

    virtual void GoNext();
    virtual void GoBack();
    virtual void Finish();
    virtual int NextPageIndex(int current) const { return current + 1; }
    // The page visited before the current one, -1 on the first page.
    virtual int PreviousPageIndex(int current) const;

    // Refreshes captions and enabling; pages call it when their validity changes.
    virtual void UpdateActions();
    void Translate() override;

    QLabel *Title;
    QPushButton *Button1; // Next / Finish
    QPushButton *Button2; // Back
    QPushButton *Button3; // Cancel
    QCheckBox *cbRecursive;
    QWidget *pnDetail;

protected:
    void actNext();
    // Cancel, Escape and the title bar's close button: the Cancel question
    // first, since the pages' input goes with the wizard.
    void actCancel();
    bool CloseQuery() override;

private:
    void AddToHistory(TVLMWizardSubForm *page);

    QObject *m_mainDataset = nullptr;
    QList<TVLMWizardSubForm *> m_pages;
    QList<TVLMWizardSubForm *> m_history;
    TVLMWizardSubForm *m_currentPage = nullptr;
    int m_pageIndex = 0;
    QString m_cancelText;
};
