#pragma once
// The dataset every data module uses: an SQL template narrowed at each open
// by condition trees spliced at "(1=1)", a client-side buffer whose changes
// are written as one batch (INSERT / UPDATE / DELETE on the declared update
// table, new keys read back with RETURNING), and a master/detail protocol
// in which a master and its details are edited, saved and cancelled as one
// unit, in one transaction.
//
// Typical use:
//   TVLMADODataset ds(db);
//   ds.setCommandText("SELECT * FROM HR_EMPTIMEBILL WHERE (1=1)");
//   ds.setUpdateTable("HR_EMPTIMEBILL");
//   ds.WHEREItems().AddItem("EmpID", 42);
//   ds.open();  ds.edit();  ds.fieldByName("Note")->setAsString("x");
//   ds.post();  ds.applyBatch();   // or UpdateData(true) on a master

#include "dataset/filtering/datasetcomponents.h"
#include "dataset/filtering/masterdetailroute.h"
#include "dataset/filtering/whereitems.h"
#include "dataset/rows/dataset.h"
#include "dataset/writes/batchwriter.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <optional>

class TVLMDataManager;

enum TMasterDetailLinkMode : quint8 { lmMaster = 0, lmDetail = 1, lmDetailView = 2 };
enum TBatchMode : quint8 { btADO = 0, btMemory = 1 };
// Whether a master and its details are being edited as one unit; a detail
// mirrors its master's.
enum TVLMMasterState : quint8 { msInserting = 0, msEditing = 1, msBrowsing = 2 };

class TVLMADODataset : public TDataSet {
public:
    explicit TVLMADODataset(const QSqlDatabase &connection = QSqlDatabase(), const kronivo::SchemaCatalogue *catalogue = nullptr);
    ~TVLMADODataset() override;

    // Connection and schema. Field types come from the catalogue.
    void setConnection(const QSqlDatabase &connection);
    QSqlDatabase connection() const;
    kronivo::SqlDialect dialect() const;
    void setCatalogue(const kronivo::SchemaCatalogue *catalogue);
    const kronivo::SchemaCatalogue *catalogue() const { return m_catalogue; }
    // The catalogue of datasets built without one (the main schema).
    static void setDefaultCatalogue(const kronivo::SchemaCatalogue *catalogue);

    // The template. Reading answers the template while open; a bare table
    // name stands for the whole table.
    QString commandText() const;
    void setCommandText(const QString &sql);
    const QString &originalSQL() const { return m_originalSQL; }
    // The statement of the current open, conditions spliced in.
    const QString &activeSQL() const { return m_activeSQL; }

    // The table rows are written to (for joins: the one base table edited).
    // Columns of other tables are read but never written.
    void setUpdateTable(const QString &table) { m_updateTable = table; }
    QString updateTable() const;
    // Tables whose columns type the result besides the update table.
    void setTypeTables(const QStringList &tables) { m_typeTables = tables; }
    // Type of a computed column the catalogue does not know.
    void setFieldType(const QString &column, TFieldType type) { m_fieldTypes.insert(column.toLower(), type); }

    // Conditions.
    TWHEREItems &WHEREItems() { return m_whereItems; }
    TVLMConditions *Conditions = nullptr;
    void addLinkedConditions(TVLMConditions *conditions);
    std::function<void(TVLMADODataset &)> beforeApplyItems;

    void openEmpty();
    void reopen(bool holdScroll = false);
    // Runs the statement an open would run, conditions spliced in, without
    // reading a row: the caller walks the forward-only query once, each cell
    // through cellFromDriver with the type in *fields, as open would fill
    // the buffer. For a reader of millions of rows that needs each once (the
    // text export), where the buffer would hold them all. Throws
    // EDatabaseError as open does.
    QSqlQuery execForwardOnly(std::vector<TFieldDef> *fields);

    // Field options.
    bool AutoFieldValue = true;
    TVLMExtraFields *ExtraFields = nullptr;
    QString rowOrderField() const { return m_rowOrderField; }
    void setRowOrderField(const QString &name) { m_rowOrderField = name.trimmed(); }
    bool RowOrderAuto = false;
    bool IsReadOnly = false; // for the user interface only

    // Batch. A row is written only while the database still holds what this
    // dataset read of it: an update compares the columns it changes, a
    // delete every column the dataset holds. A row another user changed or
    // deleted meanwhile refuses the whole save (EChangedMeanwhile, nothing
    // written); the save that began the transaction then drops the edit and
    // shows the rows as stored, on the record the cursor was on.
    bool hasPendingChanges() const { return rows().hasPendingChanges(); }
    void applyBatch();  // writes every pending change in one transaction
    void cancelBatch(); // drops every pending change
    std::function<void(TVLMADODataset &)> beforeUpdate, afterUpdate, beforeInsertEx, afterInsertEx;
    // The writer of the pending changes when the update table has a store
    // that is its one writer: called inside the save's transaction in place
    // of the dataset's own statements, it learns what changed from
    // rowStatus, originalValueAt and deletedValues and raises
    // EDatabaseError to refuse. The buffer then takes the rows as written.
    std::function<void(const TVLMADODataset &)> storeWrites;

    // The fields that name a row as its user knows it, in the order they
    // are said: a code and a name, a date, an account. A window states them
    // where the columns of its table do not say it by themselves (an
    // employee: the code and the names in the window's language).
    void setRecordNameFields(const QStringList &fields) { m_recordNameFields = fields; }
    const QStringList &recordNameFields() const { return m_recordNameFields; }
    // A row named as its user knows it, from the values `valueOf` gives by
    // field index: the fields the window stated, else its code and name
    // (a column of the update table that alone tells its rows apart, else
    // the first whose name ends in "Code", and the first ending in "Name"),
    // else, when those are empty, its key.
    QString recordName(const std::function<QVariant(int field)> &valueOf) const;
    // The row at `row` (0-based) by its values as read.
    QString recordName(int row) const;
    // After a refusal: the edit of the unit (this dataset and the details
    // below it) dropped, out of editing, and its rows read again as they are
    // stored, in place: the fields stay as the window set them up (labels,
    // read-only), so the columns of its grids stay as shown or hidden, and
    // each dataset of the unit stays on the record it was on (by its key),
    // where that record is still stored. A detail reads its rows again
    // from its master.
    void showStoredRows();

    // Master/detail.
    TBatchMode BatchMode = btADO;
    TMasterDetailLinkMode LinkMode = lmMaster;
    std::vector<TFieldLinkItem> MasterFieldLinks;
    TVLMDataManager *masterManager() const { return m_masterManager; }
    void setMasterManager(TVLMDataManager *manager);
    void setDMLink(const TVLMDetailLink &link);
    TVLMMasterState masterState() const { return m_masterState; }
    void setMasterState(TVLMMasterState state);
    int notifyLock() const { return m_notifyLock; }
    const std::vector<TVLMDataManager *> &dataManagers() const { return m_dataManagers; }

    void InsertData(bool append);
    void EditData();
    void UpdateData(bool useTransaction);
    void CancelData();
    void DeleteData();
    void HandleMasterEvent(NotifyCode code, TVLMADODataset *master, TField *info, NotifyRoute route);
    void refreshFromMaster();

    void disableScrollEvents() { ++m_scrollLock; }
    void enableScrollEvents() { m_scrollLock = std::max(0, m_scrollLock - 1); }
    bool scrollEventsDisabled() const { return m_scrollLock > 0; }
    void notifyScrolled() { sendNotify(NotifyCode::RecordMoved, nullptr, ToOwn); }

    // Holds AfterScroll and the moved notifications for as long as it lives:
    //   { TVLMADODataset::ScrollEventsPause pause(ds); ...walk the rows... }
    class ScrollEventsPause {
    public:
        explicit ScrollEventsPause(TVLMADODataset &dataset)
            : m_dataset(dataset)
        {
            m_dataset.disableScrollEvents();
        }
        ~ScrollEventsPause() { m_dataset.enableScrollEvents(); }
        ScrollEventsPause(const ScrollEventsPause &) = delete;
        ScrollEventsPause &operator=(const ScrollEventsPause &) = delete;

    private:
        TVLMADODataset &m_dataset;
    };

    // Used by TVLMDataManager.
    void registerManager(TVLMDataManager *manager);
    void unregisterManager(TVLMDataManager *manager);
    void detachMasterManager() { m_masterManager = nullptr; }

protected:
    void internalOpen() override;
    void internalClose() override;
    void createFields() override;
    void doBeforeOpen() override;
    void doAfterOpen() override;
    void doAfterClose() override;
    bool doBeforeScroll() override;
    void doAfterScroll() override;
    void doBeforePost() override;
    void doAfterDelete() override;
    void doStateChange(TDataSetState state) override;
    void doFieldChange(TField &field) override;
    void doCalcFields() override;

private:
    enum Target { ToOwn = 1, ToMaster = 2, ToBoth = 3 };
    void sendNotify(NotifyCode code, TField *info, int target, bool forced = false);
    QString buildStatement(QVector<QPair<QString, QVariant>> &bindings);
    void copyMasterValues();
    void copyMasterKeys();
    void postAndApply();
    void cancelUpdates();
    void deleteAllRows();
    std::vector<TFieldDef> resolveFieldDefs(const class QSqlRecord &record) const;
    const kronivo::TableDef *updateTableDef() const;
    void joinSave();
    void finishSave(bool committed);
    void savingOrShowingStored(const std::function<void()> &save);
    void deleteUnit();
    void writePending(const kronivo::TableDef &table);
    void acceptWrittenRows();
    std::vector<int> recordNamingFields() const;

    // A stored row by its key: the fields of the update table's key and
    // their values.
    struct RowKey {
        std::vector<int> fields;
        QVariantList values;
        bool empty() const { return fields.empty(); }
    };
    RowKey keyOfRow(int row) const;
    int positionOf(const RowKey &key) const; // -1 when no row has it
    // Every dataset of the unit below this one, details of details too.
    std::vector<TVLMADODataset *> unitDetails() const;
    void dropPendingEdits();
    void readRowsInPlace(const RowKey &keep, int fallbackPosition);
    // The rows a save of a window wrote, read back once it is committed:
    // what another desk stored meanwhile in columns this save left alone
    // (the update merged them) shows with this desk's change.
    void rememberWrittenRows();
    void showWrittenRowsAsStored();

    // Holds the notification lock for as long as it lives.
    struct Lock {
        int &count;
        explicit Lock(int &c)
            : count(c)
        {
            ++count;
        }
        ~Lock() { --count; }
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;
    };

    QString m_connectionName;
    const kronivo::SchemaCatalogue *m_catalogue;
    QString m_commandText;
    QString m_originalSQL;
    QString m_activeSQL;
    QString m_updateTable;
    QStringList m_typeTables;
    QHash<QString, TFieldType> m_fieldTypes;
    TWHEREItems m_whereItems;
    std::vector<TVLMConditions *> m_linkedConditions;
    QString m_rowOrderField;
    bool m_openEmptyPending = false;
    TVLMMasterState m_masterState = msBrowsing;
    int m_notifyLock = 0;
    int m_scrollLock = 0;
    TVLMDataManager *m_masterManager = nullptr;
    std::vector<TVLMDataManager *> m_dataManagers;
    kronivo::BatchWriter m_writer;
    bool m_inSaveTransaction = false;
    TVLMMasterState m_savedMasterState = msBrowsing;
    QStringList m_recordNameFields;
    // The record to stay on while a refusal shows the stored rows.
    std::optional<RowKey> m_rowToKeep;
    // A window's save of the unit: the rows it writes are read back.
    bool m_windowSave = false;
    std::vector<kronivo::RowBuffer::Slot> m_writtenRows;
};
