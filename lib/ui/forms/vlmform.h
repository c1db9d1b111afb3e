#pragma once
// The standard data-entry window: a main and a master data manager, the five
// data actions on a toolbar, a caption with the dataset's state, a progress
// window that nests, a search window, and the question before unsaved data
// is lost. Descendants put their controls into ClientArea().
#include "ui/forms/componentstorage.h"
#include "ui/forms/vlmbasicform.h"
#include "ui/forms/vlmdatamodule.h"

#include <QtCore/QPointer>
#include <memory>

class QAction;
class QLabel;
class QMenuBar;
class QScrollArea;
class QToolBar;
class TDataSet;
enum class TDataSetState;
class TfrmGeneralProgress;
class TfrmGeneralSearch2;
class TVLMADODataset;
class TVLMDataManager;
class TVLMDataManagerAction;
class IVLMProgressLink;

class TVLMForm : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TVLMForm(QWidget *parent = nullptr, TVLMDataModule *module = nullptr);
    ~TVLMForm() override;

    TVLMDataManager *GetMainManager() const { return idmMain; }
    TVLMADODataset *GetMainDataset() const;
    void SetDataset(TVLMADODataset *dataset);
    virtual void SetDataModule(TVLMDataModule *module);
    TVLMDataModule *DataModule() const { return m_dataModule; }
    void SetCheckUnsaved(bool value) { m_checkUnsaved = value; }
    bool CheckUnsaved() const { return m_checkUnsaved; }
    // Whether the window holds changes not saved yet: by default its master
    // dataset in insert or edit (with the unsaved-data check on).
    virtual bool HasUnsavedChanges() const;
    // Asked before anything takes the user away from the data on screen
    // (closing, another record, a reload): with unsaved changes, the close
    // question. Yes saves (a save that fails keeps the data and answers
    // false), No drops the changes, Cancel (Escape) keeps them and answers
    // false. True when the caller may go on.
    bool AskToLeaveUnsaved();

    TfrmGeneralSearch2 *GetSearchForm();
    TfrmGeneralProgress *GetProgressForm();
    // Nested: the window shows at the first Begin and hides at the last End.
    void BeginProgress();
    int EndProgress();
    int ProgressDepth() const { return m_progressDepth; }
    // Where the work of this window reports: its data module, else the window.
    IVLMProgressLink *ProgressLink();

    virtual QString GetRecordPositionText(const TDataSet *dataset) const;
    virtual QString GetDatasetStateText(const TVLMADODataset *dataset) const;
    // "New", "Editing" or "Browse": the state words stand as they are in every
    // language (the English dictionary leaves them as they are).
    static QString StateWord(TDataSetState state);
    void UpdateStateCaption();
    // Gives the data actions the images of the application's action-image
    // module, once it exists (on show).
    void UpdateActionImages();

    // Lookup modules this window shares among its parts, freed with it.
    TVLMModuleStorage &ModuleStorage() { return m_modules; }

    // The area descendants fill.
    QWidget *ClientArea() const { return m_client; }
    void SetCaptionText(const QString &text);

    void Translate() override;

    QMenuBar *mbMain;
    QToolBar *tbMain;
    QLabel *lblDatasetState;
    QLabel *capMain;
    QScrollArea *scbMain;
    TVLMDataManager *idmMain;
    TVLMDataManager *idmMaster;
    QAction *actDMInsert;
    QAction *actDMDelete;
    QAction *actDMEdit;
    QAction *actDMUpdate;
    QAction *actDMCancel;

protected:
    bool CloseQuery() override;
    // Saves the pending changes the way the window's save action does, with
    // its checks and messages; false when nothing was saved. Closing with
    // "save first" goes through it, so a window with its own save rules
    // overrides this one place.
    virtual bool SaveChanges();
    // Drops the unsaved changes (No to the close question).
    virtual void DiscardChanges();
    void FontChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    QAction *BindAction(TVLMDataManagerAction *dataAction);
    void StyleGradientCaption();
    void UnlinkProgress();

    QWidget *m_client;
    TVLMModuleStorage m_modules;
    QPointer<TVLMDataModule> m_dataModule;
    TfrmGeneralSearch2 *m_searchForm = nullptr;
    TfrmGeneralProgress *m_progressForm = nullptr;
    bool m_checkUnsaved = false;
    int m_progressDepth = 0;
    bool m_destroying = false;
    bool m_actionImagesSet = false;
};
