/*
 * Builds the standard data window: a menu bar, a toolbar of data actions, a gradient caption
 * beside a dataset state label, and a scrolling client area. All five actions drive idmMain, whose
 * changed signal refreshes the state label, while idmMaster follows the master of whatever dataset
 * SetDataset installs. CloseQuery offers to save or discard pending master edits before the window
 * closes. Progress display nests by a depth counter: the first BeginProgress shows the progress
 * form pseudo-modally and links it to the module's broadcaster, and the last EndProgress hides it
 * and unlinks it.
 */
#include "ui/forms/vlmform.h"
#include "ui/forms/dmactnres.h"
#include "ui/forms/vlmdatamodule.h"
#include "ui/generalprogress.h"
#include "ui/prompts/promptservice.h"
#include "ui/search/generalsearch.h"

#include "dataset/binding/dataactions.h"
#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"

#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kCaptionHeightPx = 18;
}

TVLMForm::TVLMForm(QWidget *parent, TVLMDataModule *module)
    : TVLMBasicForm(parent)
    , mbMain(new QMenuBar(this))
    , tbMain(new QToolBar(this))
    , lblDatasetState(new QLabel(this))
    , capMain(new QLabel(this))
    , scbMain(new QScrollArea(this))
    , idmMain(new TVLMDataManager(this))
    , idmMaster(new TVLMDataManager(this))
    , m_client(new QWidget)
{
    setObjectName(QStringLiteral("VLMForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(mbMain);
    layout->addWidget(tbMain);
    auto *caption = new QWidget(this);
    auto *captionLayout = new QHBoxLayout(caption);
    captionLayout->setContentsMargins(0, 0, 0, 0);
    captionLayout->setSpacing(0);
    captionLayout->addWidget(capMain, 1);
    captionLayout->addWidget(lblDatasetState);
    layout->addWidget(caption);
    scbMain->setWidget(m_client);
    scbMain->setWidgetResizable(true);
    scbMain->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scbMain, 1);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    actDMInsert = BindAction(new TVLMDataManInsert(this));
    actDMDelete = BindAction(new TVLMDataManDelete(this));
    actDMEdit = BindAction(new TVLMDataManEdit(this));
    actDMUpdate = BindAction(new TVLMDataManUpdate(this));
    actDMCancel = BindAction(new TVLMDataManCancel(this));
    connect(idmMain, &TVLMDataManager::changed, this, &TVLMForm::UpdateStateCaption);

    StyleGradientCaption();
    SetEnterAsTab(true);
    if (module)
        SetDataModule(module);
    resize(640, 480);
}

TVLMForm::~TVLMForm()
{
    // Set first: UpdateStateCaption checks this flag and does nothing while the form is being torn
    // down.
    m_destroying = true;
    // The managers outlive the descendant's part of the form (they go with
    // the children): what they announce now must reach no descendant slot.
    disconnect(idmMain, nullptr, nullptr, nullptr);
    disconnect(idmMaster, nullptr, nullptr, nullptr);
    UnlinkProgress();
    // The progress link is removed before the progress form is freed. Deleting a null pointer does
    // nothing.
    delete m_searchForm;
    delete m_progressForm;
}

QAction *TVLMForm::BindAction(TVLMDataManagerAction *dataAction)
{
    dataAction->setDataManager(idmMain);
    auto *action = new QAction(this);
    action->setProperty("category", QStringLiteral("DefaultDBActions"));
    // The icon index is stored as a property and turned into an icon on show by
    // UpdateActionImages, once the image resource can be found.
    action->setProperty("imageIndex", TDMActnRes::ImageIndexOf(*dataAction));
    action->setEnabled(dataAction->enabled());
    connect(dataAction, &TVLMDataManagerAction::enabledChanged, action, &QAction::setEnabled);
    connect(action, &QAction::triggered, this, [dataAction] {
        // A refused save or delete is told to the user; the window stays as it was.
        try {
            dataAction->execute();
        } catch (const EDatabaseError &e) {
            kronivo::showError(e.message());
        } catch (const std::exception &e) {
            kronivo::showError(QString::fromStdString(e.what()));
        }
    });
    tbMain->addAction(action);
    return action;
}

void TVLMForm::Translate()
{
    setWindowTitle(tr("ฟอร์ม"));
    actDMInsert->setText(tr("เพิ่ม"));
    actDMDelete->setText(tr("ลบ"));
    actDMEdit->setText(tr("แก้ไข"));
    actDMUpdate->setText(tr("จัดเก็บ"));
    actDMCancel->setText(tr("ยกเลิก"));
    // Only an empty caption gets the placeholder. Text already there, including an earlier
    // placeholder, is kept when Translate runs again.
    if (capMain->text().isEmpty())
        capMain->setText(tr("Put your text here ..."));
    UpdateStateCaption();
}

void TVLMForm::SetCaptionText(const QString &text)
{
    capMain->setText(text);
}

void TVLMForm::StyleGradientCaption()
{
    capMain->setAutoFillBackground(false);
    capMain->setMinimumHeight(kCaptionHeightPx);
    const QColor highlight = palette().color(QPalette::Highlight);
    capMain->setStyleSheet(QStringLiteral("QLabel { color: white; padding-left: 4px; background: "
                                          "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 white); }")
                               .arg(highlight.name()));
    lblDatasetState->setStyleSheet(QStringLiteral("QLabel { color: %1; background: white; }").arg(highlight.name()));
    // Called from the constructor, this reaches TVLMForm's own FontChanged and not a descendant's,
    // so the caption has its font before afterCreate runs.
    FontChanged();
}

void TVLMForm::FontChanged()
{
    // The caption follows the form's (Thai-capable) font, 9/8 as large and bold.
    QFont font = this->font();
    // A font sized in pixels has pointSize -1 and only turns bold. Integer math: 8 pt becomes 9,
    // and 12 pt becomes 13 (108 / 8).
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() * 9 / 8);
    font.setBold(true);
    capMain->setFont(font);
}

void TVLMForm::showEvent(QShowEvent *event)
{
    TVLMBasicForm::showEvent(event);
    UpdateActionImages();
    UpdateStateCaption();
}

void TVLMForm::UpdateActionImages()
{
    // Done once. If the resource is not found, the flag stays false and the next show tries again.
    if (m_actionImagesSet)
        return;
    const TDMActnRes *images = TDMActnRes::Find();
    if (!images)
        return;
    for (QAction *action : tbMain->actions()) {
        const QVariant index = action->property("imageIndex");
        if (index.isValid() && index.toInt() >= 0 && index.toInt() < images->ImgList().size())
            action->setIcon(images->ImgList().at(index.toInt()));
    }
    m_actionImagesSet = true;
}

TVLMADODataset *TVLMForm::GetMainDataset() const
{
    return idmMain->dataset();
}

void TVLMForm::SetDataset(TVLMADODataset *dataset)
{
    idmMain->setDataset(dataset);
    // Only a dataset in master link mode is checked for unsaved edits on close.
    m_checkUnsaved = dataset && dataset->LinkMode == lmMaster;
    TVLMDataManager *master = dataset ? dataset->masterManager() : nullptr;
    // idmMaster shows the master dataset when there is a master manager, and is cleared otherwise.
    idmMaster->setDataset(master ? master->dataset() : nullptr);
    UpdateStateCaption();
}

void TVLMForm::SetDataModule(TVLMDataModule *module)
{
    if (module == m_dataModule)
        return;
    UnlinkProgress();
    m_dataModule = module;
    // A module set while a progress is running gets the progress form linked at once, as
    // BeginProgress would have done.
    if (m_dataModule && m_progressDepth > 0 && m_progressForm)
        m_dataModule->Broadcaster()->AddLink(m_progressForm->GetProgressLink());
}

void TVLMForm::UnlinkProgress()
{
    if (m_dataModule && m_progressForm)
        m_dataModule->Broadcaster()->RemoveLink(m_progressForm->GetProgressLink());
}

TfrmGeneralSearch2 *TVLMForm::GetSearchForm()
{
    if (!m_searchForm)
        m_searchForm = kronivo::makeForm<TfrmGeneralSearch2>(this);
    return m_searchForm;
}

TfrmGeneralProgress *TVLMForm::GetProgressForm()
{
    if (!m_progressForm)
        m_progressForm = kronivo::makeForm<TfrmGeneralProgress>(this);
    return m_progressForm;
}

IVLMProgressLink *TVLMForm::ProgressLink()
{
    if (m_dataModule)
        return m_dataModule->GetProgressLink();
    // Without a module, the progress form is created on demand to answer.
    return GetProgressForm()->GetProgressLink();
}

void TVLMForm::BeginProgress()
{
    if (m_progressDepth == 0) {
        TfrmGeneralProgress *progress = GetProgressForm();
        // Only the outermost call resets the cancel flag, shows the form and links it; nested
        // calls only count.
        progress->ProgressMan->ClearCancel();
        progress->ShowPseudoModal();
        if (m_dataModule)
            m_dataModule->Broadcaster()->AddLink(progress->GetProgressLink());
    }
    ++m_progressDepth;
}

int TVLMForm::EndProgress()
{
    // An unmatched EndProgress is ignored and answers 0, so the depth never goes negative.
    if (m_progressDepth == 0)
        return 0;
    if (--m_progressDepth == 0) {
        m_progressForm->HidePseudoModal();
        UnlinkProgress();
    }
    // Answers the depth left: two nested BeginProgress calls and one EndProgress answer 1.
    return m_progressDepth;
}

QString TVLMForm::GetRecordPositionText(const TDataSet *dataset) const
{
    if (dataset->isEmpty())
        return tr("(Empty)");
    // A row being inserted has no number of its own yet.
    const int recNo = dataset->recNo();
    const bool inserting = dataset->state() == TDataSetState::dsInsert;
    // Record 3 of 10 shows (3/10); a row being inserted, or one without a number, shows (N/10).
    const QString number = recNo <= 0 || inserting ? QStringLiteral("N") : QString::number(recNo);
    return QStringLiteral("(%1/%2)").arg(number).arg(dataset->recordCount());
}

QString TVLMForm::GetDatasetStateText(const TVLMADODataset *dataset) const
{
    if (!dataset)
        return tr("No Dataset");
    if (!dataset->active())
        return tr("Inactive");
    TDataSetState state = dataset->state();
    // For a master dataset the label follows masterState, so it reads New or Editing even while
    // the dataset itself is in browse state.
    if (dataset->LinkMode == lmMaster) {
        switch (dataset->masterState()) {
        case msInserting: state = TDataSetState::dsInsert; break;
        case msEditing: state = TDataSetState::dsEdit; break;
        default: state = TDataSetState::dsBrowse; break;
        }
    }
    return StateWord(state) + QLatin1Char(' ') + GetRecordPositionText(dataset);
}

QString TVLMForm::StateWord(TDataSetState state)
{
    switch (state) {
    case TDataSetState::dsInsert: return tr("New");
    case TDataSetState::dsEdit: return tr("Editing");
    default: return tr("Browse");
    }
}

void TVLMForm::UpdateStateCaption()
{
    if (m_destroying)
        return;
    lblDatasetState->setText(QLatin1Char(' ') + GetDatasetStateText(GetMainDataset()) + QLatin1Char(' '));
}

bool TVLMForm::CloseQuery()
{
    // The base query runs first; the unsaved-data prompt appears only when the base allows
    // closing.
    return TVLMBasicForm::CloseQuery() && AskToLeaveUnsaved();
}

bool TVLMForm::HasUnsavedChanges() const
{
    const TVLMADODataset *dataset = GetMainDataset();
    // Both the flag from SetDataset and the dataset's current mode must say master. An inactive or
    // browsing dataset has nothing unsaved.
    return m_checkUnsaved && dataset && dataset->LinkMode == lmMaster && dataset->active()
           && dataset->masterState() != msBrowsing;
}

bool TVLMForm::AskToLeaveUnsaved()
{
    if (!HasUnsavedChanges())
        return true;
    // Yes closes only if the save succeeds, No cancels the edit and closes, and any other answer
    // keeps the window open.
    switch (kronivo::askToSaveBeforeClosing()) {
    case kronivo::PromptYes: return SaveChanges();
    case kronivo::PromptNo:
        // What is left must not leave the edit pending behind it.
        DiscardChanges();
        return true;
    default: return false;
    }
}

void TVLMForm::DiscardChanges()
{
    idmMain->CancelData();
}

bool TVLMForm::SaveChanges()
{
    // Saved through the data manager: the master with its details, in one transaction.
    try {
        // If the save fails, the error is shown and false keeps the window open with its edits.
        idmMain->UpdateData();
    } catch (const EDatabaseError &e) {
        kronivo::showError(e.message());
        return false;
    } catch (const std::exception &e) {
        kronivo::showError(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}
