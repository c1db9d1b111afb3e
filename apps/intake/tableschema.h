#pragma once
// The tables the import tool copies and the order it copies them in.
//
// Every table has a generated key, so a copied row gets a new key in the
// destination: a table that others refer to keeps the old -> new pairs of
// its key (key keepers), and a table that refers to another re-points its
// foreign keys through them (key links). A table is copied in the pass whose
// number equals its number of links to other tables, once its parents are
// copied; passes repeat until every table is copied, or until a whole cycle
// of passes copied nothing (a table that keeps failing ends the run).
//
// A link of a table to itself (a tree of rows) is re-pointed once all the
// table's rows are written, since a row may refer to one copied after it.
//
// The whole run is one transaction of the destination, and reads the
// source in one read-only transaction: a failing table, a cancel or a
// killed process leaves the destination as it was before the run. The
// destination is locked before anything is read, so two imports into one
// database never run side by side. A run is refused before anything is
// written when source and destination are one database, when either
// catalogue cannot be read, when the source holds none of the tables, when
// the destination lacks a table the source has, or when a source table
// lacks a column its rows need.

#include "keykeeper.h"
#include "keylink.h"
#include "keyvalue.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class IVLMProgressLink;
class TVLMTableSchemaList;

namespace kronivo {
class Database;
}

class TVLMTableSchemaItem {
public:
    TVLMTableSchemaItem(TVLMTableSchemaList *owner, const QString &tableName, const QString &caption)
        : Owner(owner)
        , TableName(tableName)
        , Caption(caption)
    {}

    // Links to the parent and gives the parent a keeper of its key.
    void AddKeyLink(const QString &childField, TVLMTableSchemaItem *parentTable, const QString &parentKeyField);
    void AddDefault(const QString &fieldName, const QVariant &value) { Defaults.Add(fieldName, value); }
    void AddZeroDefaults(const QStringList &fieldNames);
    // Whether every parent of this list's run is copied; parents outside
    // the list, and the table itself, are not waited for.
    bool ParentsCopied(const TVLMTableSchemaList &list) const;
    // The links to other tables: the pass the table is copied in.
    int ParentLinkCount() const;

    TVLMTableSchemaList *Owner;
    QString TableName;
    bool Copied = false;
    bool SkipKey = false;         // true: source columns "PK_..." are not copied
    bool ClearDestination = true; // set by the list before each pass
    TVLMKeyKeeperList KeyKeepers;
    TVLMKeyLinkList KeyLinks;
    TVLMDefaultValueList Defaults;
    // Columns the source must have beyond the key links and what the
    // destination requires: those that tie a row to another by value.
    QStringList RequiredColumns;
    QString Caption;
    bool Cancelled = false;
    std::function<void(TVLMTableSchemaItem &)> BeforeCopy;

    // Of the last copy: rows written, and why it failed.
    qint64 RowsCopied = 0;
    QString LastError;
};

class TVLMTableSchemaList {
public:
    // An owning list frees its tables; the others only refer to them.
    explicit TVLMTableSchemaList(bool ownsItems = true)
        : m_ownsItems(ownsItems)
    {}
    ~TVLMTableSchemaList();
    TVLMTableSchemaList(const TVLMTableSchemaList &) = delete;
    TVLMTableSchemaList &operator=(const TVLMTableSchemaList &) = delete;

    bool OwnsItems() const { return m_ownsItems; }
    // A new table (owning lists); its owner is this list.
    TVLMTableSchemaItem *AddTable(const QString &tableName, const QString &caption);
    // Adds an existing table (not owned by a non-owning list).
    void Add(TVLMTableSchemaItem *item);
    void Insert(int index, TVLMTableSchemaItem *item);
    void Remove(TVLMTableSchemaItem *item);
    void Clear();
    int Count() const { return int(m_items.size()); }
    TVLMTableSchemaItem *GetItem(int index) const { return m_items.at(size_t(index)); }
    int IndexOf(const TVLMTableSchemaItem *item) const;
    bool Contains(const TVLMTableSchemaItem *item) const { return IndexOf(item) >= 0; }
    TVLMTableSchemaItem *FindTable(const QString &tableName) const;

    // False when either connection is missing or closed, when the run is
    // refused (see above; also while another import writes into the
    // destination) and when it
    // did not copy every table (failed, cancelled): nothing is then written,
    // and Problems() says why.
    bool Run(kronivo::Database *source, kronivo::Database *destination);
    bool AllCopied() const;
    bool IsRunning() const { return m_running; }

    void SetClearDestination(bool value) { m_clearDestination = value; }
    bool ClearDestination() const { return m_clearDestination; }
    void SetCancelled(bool value);
    bool IsCancelled() const { return m_cancelled; }
    void SetTableProgress(IVLMProgressLink *link) { m_tableProgress = link; }
    void SetRecordProgress(IVLMProgressLink *link) { m_recordProgress = link; }
    IVLMProgressLink &TableProgress() const;
    IVLMProgressLink &RecordProgress() const;
    // Runs the message loop while a table is copied (at most every few tens
    // of milliseconds), so Cancel and the progress stay live. None: headless.
    void SetProcessEvents(std::function<void()> processEvents) { m_processEvents = std::move(processEvents); }
    const std::function<void()> &ProcessEvents() const { return m_processEvents; }

    TVLMTableSchemaItem *CurrentTable() const { return m_current; }
    kronivo::Database *Source() const { return m_source; }
    kronivo::Database *Destination() const { return m_destination; }
    // The tables of both databases (system tables left out), as listed by
    // them; false with *error when either catalogue cannot be read. Names
    // are found without regard to case, empty when absent.
    bool ReadTableNames(QString *error);
    QString SourceTableName(const QString &tableName) const;
    QString DestinationTableName(const QString &tableName) const;

    // What went wrong in the last run, one line each.
    const QStringList &Problems() const { return m_problems; }
    // Rows written by the last run, all tables.
    qint64 RowsCopied() const;

private:
    QStringList RefusalsBeforeCopy();
    void AnalyzeGrownTables();
    bool TryCopyInPass(TVLMTableSchemaItem &table, int pass);
    bool CopyOneTable(TVLMTableSchemaItem &table);

    bool m_ownsItems;
    std::vector<TVLMTableSchemaItem *> m_items;
    kronivo::Database *m_source = nullptr;
    kronivo::Database *m_destination = nullptr;
    IVLMProgressLink *m_tableProgress = nullptr;
    IVLMProgressLink *m_recordProgress = nullptr;
    std::function<void()> m_processEvents;
    bool m_running = false;
    bool m_cancelled = false;
    TVLMTableSchemaItem *m_current = nullptr;
    bool m_clearDestination = true;
    QStringList m_sourceTables;
    QStringList m_destinationTables;
    QStringList m_problems;
};

// Fills the list (cleared first) with the tables of the suite, their links
// and default values; false on any failure.
bool BuildImportSchema(TVLMTableSchemaList &list);
// The target (not owning) gets the same tables.
void CopySchemaItems(const TVLMTableSchemaList &from, TVLMTableSchemaList &to);
