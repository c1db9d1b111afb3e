/*
 * Hosts wizard pages one at a time in pnDetail, moving forward by NextPageIndex and back along a
 * history of visited pages. ShowPage docks the chosen page, records it, calls its EnterPage and
 * then refreshes the buttons; GoNext and GoBack call LeavePage on the current page before that.
 * Button1 finishes on the last page and advances otherwise, and closing goes through CloseQuery's
 * optional confirmation.
 */
#include "ui/forms/wizardtemplate.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmWizardTemplate::TfrmWizardTemplate(QWidget *parent)
    : TVLMBasicForm(parent)
    , Title(new QLabel(this))
    , Button1(new QPushButton(this))
    , Button2(new QPushButton(this))
    , Button3(new QPushButton(this))
    , cbRecursive(new QCheckBox(this))
    , pnDetail(new QWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    QFont titleFont = Title->font();
    titleFont.setBold(true);
    Title->setFont(titleFont);
    layout->addWidget(Title);
    layout->addWidget(pnDetail, 1);
    new QVBoxLayout(pnDetail);
    pnDetail->layout()->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cbRecursive);
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    layout->addLayout(buttons);
    cbRecursive->setChecked(false);
    resize(520, 380);
    connect(Button1, &QPushButton::clicked, this, &TfrmWizardTemplate::actNext);
    connect(Button2, &QPushButton::clicked, this, &TfrmWizardTemplate::GoBack);
    connect(Button3, &QPushButton::clicked, this, &TfrmWizardTemplate::actCancel);
}

TfrmWizardTemplate::~TfrmWizardTemplate()
{
    // The pages added through AddPages are freed here, before Qt deletes the remaining child
    // widgets.
    qDeleteAll(m_pages);
}

void TfrmWizardTemplate::Translate()
{
    Title->setText(tr("Title"));
    cbRecursive->setText(tr("ทำงานต่อไป"));
    cbRecursive->setToolTip(tr("ระบบจะทำงานต่อไปเรื่อยๆ จนกว่าจะเอาเครื่องหมาถูกออก"));
    Button2->setText(tr("< ย้อนกลับ"));
    Button3->setText(tr("ยกเลิก"));
    // Button1's caption depends on the page, so it is set in UpdateActions rather than here.
    UpdateActions();
}

void TfrmWizardTemplate::AddPages(const QList<TVLMWizardSubForm *> &pages)
{
    m_pages.append(pages);
}

void TfrmWizardTemplate::ShowPage(int index)
{
    Q_ASSERT(index >= 0 && index < m_pages.size());
    m_pageIndex = index;
    TVLMWizardSubForm *page = m_pages[index];
    // A direct ShowPage call does not call LeavePage; the old page is only hidden and taken out of
    // the layout.
    if (m_currentPage && m_currentPage != page) {
        pnDetail->layout()->removeWidget(m_currentPage);
        m_currentPage->hide();
    }
    if (page->parentWidget() != pnDetail)
        page->setParent(pnDetail, Qt::Widget);
    pnDetail->layout()->addWidget(page);
    page->show();
    AddToHistory(page);
    m_currentPage = page;
    // m_currentPage is already set, so the page can query CurrentPage and the wizard's index from
    // EnterPage.
    page->EnterPage();
    UpdateActions();
}

void TfrmWizardTemplate::AddToHistory(TVLMWizardSubForm *page)
{
    // A revisited page keeps its first place in the history.
    if (!m_history.contains(page))
        m_history.append(page);
}

void TfrmWizardTemplate::GoNext()
{
    if (m_currentPage)
        m_currentPage->LeavePage();
    ShowPage(NextPageIndex(m_pageIndex));
}

int TfrmWizardTemplate::PreviousPageIndex(int current) const
{
    // Example: with history p0, p1, p2 and p2 current, position is 2 and p1's index is returned;
    // the first page, or a page absent from the history, gives -1.
    const int position = m_history.indexOf(m_pages.value(current));
    if (position <= 0)
        return -1;
    return int(m_pages.indexOf(m_history[position - 1]));
}

void TfrmWizardTemplate::GoBack()
{
    const int previous = PreviousPageIndex(m_pageIndex);
    if (previous < 0)
        return; // the first page has nothing before it
    if (m_currentPage)
        m_currentPage->LeavePage();
    // The page left is dropped from the history, so going forward again re-adds it at the end.
    m_history.removeAll(m_currentPage);
    ShowPage(previous);
}

void TfrmWizardTemplate::Finish()
{
    kronivo::showInformation(tr("จัดทำข้อมูลเรียบร้อยแล้ว"));
    accept();
}

bool TfrmWizardTemplate::GetRepeat() const
{
    return cbRecursive->isChecked();
}

void TfrmWizardTemplate::UpdateActions()
{
    Button1->setText(IsLastPage() ? tr("เสร็จสิ้น") : tr("ต่อไป >"));
    Button2->setEnabled(PreviousPageIndex(m_pageIndex) >= 0);
    cbRecursive->setVisible(IsLastPage());
}

void TfrmWizardTemplate::actNext()
{
    if (IsLastPage())
        Finish();
    else
        GoNext();
}

void TfrmWizardTemplate::actCancel()
{
    close();
}

bool TfrmWizardTemplate::CloseQuery()
{
    if (!TVLMBasicForm::CloseQuery())
        return false;
    // An empty cancel text closes without asking.
    return m_cancelText.isEmpty() || kronivo::confirmYesNo(m_cancelText);
}
