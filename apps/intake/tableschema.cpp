#include "tableschema.h"

#include "importchecks.h"
#include "samedatabase.h"
#include "tablecopy.h"

#include "dataset/connection/database.h"
#include "dataset/writes/transaction.h"
#include "framework/threads/progresslink.h"

#include <algorithm>

using namespace kronivo;

namespace {

const QString kCopyingTableText = QStringLiteral("กำลังคัดลอกข้อมูลของตาราง ");
const QString kCopyDoneText = QStringLiteral("คัดลอกข้อมูลเรียบร้อย");
const QString kCopyFailedText = QStringLiteral("คัดลอกข้อมูลไม่สำเร็จ");
const QString kSavingText = QStringLiteral("กำลังบันทึกข้อมูลลงฐานข้อมูลปลายทาง");
// Passes run 0..kLastPass, then start again at 0.
constexpr int kLastPass = 6;

} // namespace

void TVLMTableSchemaItem::AddKeyLink(const QString &childField, TVLMTableSchemaItem *parentTable, const QString &parentKeyField)
{
    KeyLinks.Add(childField, parentTable, parentKeyField);
    if (parentTable)
        parentTable->KeyKeepers.AddKeyKeeper(parentKeyField);
}

void TVLMTableSchemaItem::AddZeroDefaults(const QStringList &fieldNames)
{
    for (const QString &name : fieldNames)
        Defaults.Add(name, 0);
}

bool TVLMTableSchemaItem::ParentsCopied(const TVLMTableSchemaList &list) const
{
    for (int i = 0; i < KeyLinks.Count(); ++i) {
        const TVLMTableSchemaItem *parent = KeyLinks.GetItem(i).ParentTable;
        if (!parent || parent == this || !list.Contains(parent))
            continue; // not part of this run: its keys are kept as they are
        if (!parent->Copied)
            return false;
    }
    return true;
}

int TVLMTableSchemaItem::ParentLinkCount() const
{
    int count = 0;
    for (int i = 0; i < KeyLinks.Count(); ++i)
        if (KeyLinks.GetItem(i).ParentTable != this)
            ++count;
    return count;
}

TVLMTableSchemaList::~TVLMTableSchemaList()
{
    Clear();
}

TVLMTableSchemaItem *TVLMTableSchemaList::AddTable(const QString &tableName, const QString &caption)
{
    Q_ASSERT(m_ownsItems);
    auto *item = new TVLMTableSchemaItem(this, tableName, caption);
    m_items.push_back(item);
    return item;
}

void TVLMTableSchemaList::Add(TVLMTableSchemaItem *item)
{
    Insert(Count(), item);
}

void TVLMTableSchemaList::Insert(int index, TVLMTableSchemaItem *item)
{
    if (!item || Contains(item))
        return;
    index = std::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + index, item);
}

void TVLMTableSchemaList::Remove(TVLMTableSchemaItem *item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return;
    m_items.erase(m_items.begin() + index);
    if (m_ownsItems)
        delete item;
}

void TVLMTableSchemaList::Clear()
{
    if (m_ownsItems)
        for (TVLMTableSchemaItem *item : m_items)
            delete item;
    m_items.clear();
    m_current = nullptr;
}

int TVLMTableSchemaList::IndexOf(const TVLMTableSchemaItem *item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

TVLMTableSchemaItem *TVLMTableSchemaList::FindTable(const QString &tableName) const
{
    for (TVLMTableSchemaItem *item : m_items)
        if (item->TableName.compare(tableName, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

IVLMProgressLink &TVLMTableSchemaList::TableProgress() const
{
    return m_tableProgress ? *m_tableProgress : GetDummyProgressLink();
}

IVLMProgressLink &TVLMTableSchemaList::RecordProgress() const
{
    return m_recordProgress ? *m_recordProgress : GetDummyProgressLink();
}

void TVLMTableSchemaList::SetCancelled(bool value)
{
    m_cancelled = value;
    if (m_current)
        m_current->Cancelled = value;
}

bool TVLMTableSchemaList::AllCopied() const
{
    return std::all_of(m_items.begin(), m_items.end(), [](const TVLMTableSchemaItem *item) { return item->Copied; });
}

qint64 TVLMTableSchemaList::RowsCopied() const
{
    qint64 rows = 0;
    for (const TVLMTableSchemaItem *item : m_items)
        rows += item->RowsCopied;
    return rows;
}

bool TVLMTableSchemaList::ReadTableNames(QString *error)
{
    m_sourceTables.clear();
    m_destinationTables.clear();
    if (!m_source || !m_destination) {
        *error = QStringLiteral("ยังไม่ได้เชื่อมต่อฐานข้อมูลต้นทางและปลายทาง");
        return false;
    }
    QString why;
    if (!intake::readTableNames(*m_source, &m_sourceTables, &why)) {
        *error = QStringLiteral("อ่านรายชื่อตารางของฐานข้อมูลต้นทางไม่ได้: ") + why;
        return false;
    }
    if (!intake::readTableNames(*m_destination, &m_destinationTables, &why)) {
        *error = QStringLiteral("อ่านรายชื่อตารางของฐานข้อมูลปลายทางไม่ได้: ") + why;
        return false;
    }
    return true;
}

namespace {
QString listedName(const QStringList &names, const QString &tableName)
{
    for (const QString &name : names)
        if (name.compare(tableName, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}
} // namespace

QString TVLMTableSchemaList::SourceTableName(const QString &tableName) const
{
    return listedName(m_sourceTables, tableName);
}

QString TVLMTableSchemaList::DestinationTableName(const QString &tableName) const
{
    return listedName(m_destinationTables, tableName);
}

namespace {

// The source is read in one transaction of its own, so that every table
// comes from the same moment even while terminals keep punching into it;
// a read-only one, so that the import can never change it.
class SourceSnapshot {
public:
    explicit SourceSnapshot(Database &source)
        : m_source(source)
    {
        m_active = m_source.exec(m_source.dialect() == SqlDialect::PostgreSQL
                                     ? QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")
                                     : QStringLiteral("BEGIN"));
    }
    ~SourceSnapshot()
    {
        if (m_active)
            m_source.exec(QStringLiteral("ROLLBACK"));
    }
    SourceSnapshot(const SourceSnapshot &) = delete;
    SourceSnapshot &operator=(const SourceSnapshot &) = delete;
    bool isActive() const { return m_active; }

private:
    Database &m_source;
    bool m_active = false;
};

} // namespace

QStringList TVLMTableSchemaList::RefusalsBeforeCopy()
{
    QStringList refusals;
    QString why;
    switch (intake::compareDatabases(*m_source, *m_destination, &why)) {
    case intake::Sameness::Different: break;
    case intake::Sameness::Same: refusals << QStringLiteral("ฐานข้อมูลต้นทางและปลายทางเป็นฐานข้อมูลเดียวกัน"); return refusals;
    case intake::Sameness::Unknown:
        refusals << QStringLiteral("ไม่สามารถตรวจสอบได้ว่าฐานข้อมูลต้นทางและปลายทางเป็นคนละฐานข้อมูล: ") + why;
        return refusals;
    }
    QString unreadable;
    if (!ReadTableNames(&unreadable)) {
        refusals << unreadable;
        return refusals;
    }
    // A source without any of the tables would be copied as nothing at all,
    // and that reported as done: the wrong file, or a user whose own empty
    // schema comes first on the search path.
    const bool sourceHoldsAny = std::any_of(m_items.begin(), m_items.end(), [this](const TVLMTableSchemaItem *item) {
        return !SourceTableName(item->TableName).isEmpty();
    });
    if (!sourceHoldsAny) {
        refusals << QStringLiteral("ฐานข้อมูลต้นทาง %1 ไม่มีตารางที่จะคัดลอกเลย").arg(intake::tablesLookedUpIn(*m_source));
        return refusals;
    }
    // A table the source has and the destination lacks could not be
    // written, and a source table without a column its rows need would be
    // copied without it: both said before anything is written.
    for (const TVLMTableSchemaItem *item : m_items) {
        const QString sourceName = SourceTableName(item->TableName);
        if (sourceName.isEmpty())
            continue;
        if (DestinationTableName(item->TableName).isEmpty()) {
            refusals << QStringLiteral("ไม่พบตาราง %1 ในฐานข้อมูลปลายทาง").arg(item->TableName);
            continue;
        }
        QStringList missing;
        QString error;
        if (!intake::missingSourceColumns(*m_source, sourceName, *item, &missing, &error))
            refusals << QStringLiteral("อ่านคอลัมน์ของตาราง %1 ในฐานข้อมูลต้นทางไม่ได้: %2").arg(item->TableName, error);
        for (const QString &column : missing)
            refusals << QStringLiteral("ตาราง %1 ในฐานข้อมูลต้นทางไม่มีคอลัมน์ %2").arg(item->TableName, column);
    }
    return refusals;
}

bool TVLMTableSchemaList::Run(Database *source, Database *destination)
{
    m_problems.clear();
    if (!source || !destination || !source->isOpen() || !destination->isOpen()) {
        m_problems << QStringLiteral("ยังไม่ได้เชื่อมต่อฐานข้อมูลต้นทางและปลายทาง");
        return false;
    }
    m_source = source;
    m_destination = destination;
    m_cancelled = false;
    for (TVLMTableSchemaItem *item : m_items) {
        item->Copied = false;
        item->Cancelled = false;
        item->RowsCopied = 0;
        item->LastError.clear();
    }
    // The whole import is one transaction of the destination: a failure, a
    // cancel or a killed process at any moment leaves it as it was. It is
    // opened, and the destination locked, before anything is read: a second
    // import started meanwhile waits for this one or is refused, instead of
    // writing every row a second time.
    TransactionScope transaction(destination->sql());
    if (!transaction.isActive()) {
        m_problems << QStringLiteral("เขียนฐานข้อมูลปลายทางไม่ได้: ") + transaction.errorString();
        return false;
    }
    QString refusal;
    if (!intake::lockDestinationForImport(*destination, &refusal)) {
        m_problems << refusal;
        return false;
    }
    SourceSnapshot snapshot(*source);
    if (!snapshot.isActive()) {
        m_problems << QStringLiteral("อ่านฐานข้อมูลต้นทางไม่ได้: ") + source->errorString();
        return false;
    }
    m_problems = RefusalsBeforeCopy();
    if (!m_problems.isEmpty())
        return false;

    IVLMProgressLink &tables = TableProgress();
    tables.DoProgress(paReset, 0);
    tables.DoProgress(paMaximum, Count());
    m_running = true;
    int pass = 0;
    bool copiedInCycle = false;
    bool failed = false;
    while (!failed && !AllCopied() && !m_cancelled) {
        tables.DoProgress(paAdd, 1);
        for (TVLMTableSchemaItem *item : m_items) {
            m_current = item;
            item->ClearDestination = m_clearDestination;
            item->BeforeCopy = [&tables](TVLMTableSchemaItem &table) {
                tables.SetStatusText(kCopyingTableText + table.TableName, false);
            };
            if (TryCopyInPass(*item, pass))
                copiedInCycle = true;
            if (item->Cancelled) {
                m_cancelled = true;
                break;
            }
            if (!item->LastError.isEmpty()) {
                m_problems << QStringLiteral("ตาราง %1 คัดลอกไม่ได้: %2").arg(item->TableName, item->LastError);
                failed = true;
                break;
            }
        }
        pass = pass >= kLastPass ? 0 : pass + 1;
        if (pass == 0) {
            if (!copiedInCycle && !AllCopied() && !failed && !m_cancelled) {
                // Nothing failed, yet some table waits for a parent that
                // never comes: the schema itself is at fault.
                for (const TVLMTableSchemaItem *item : m_items)
                    if (!item->Copied)
                        m_problems << QStringLiteral("ตาราง %1 คัดลอกไม่ได้ เพราะตารางที่อ้างถึงคัดลอกไม่ได้").arg(item->TableName);
                failed = true;
            }
            copiedInCycle = false;
        }
    }
    m_current = nullptr;

    if (m_cancelled)
        m_problems << QStringLiteral("ยกเลิกการคัดลอกข้อมูล");
    if (m_problems.isEmpty())
        tables.SetStatusText(kSavingText, false);
    if (m_problems.isEmpty() && !transaction.commit())
        m_problems << QStringLiteral("บันทึกข้อมูลลงฐานข้อมูลปลายทางไม่ได้: ") + transaction.errorString();
    const bool ok = m_problems.isEmpty();
    if (ok)
        AnalyzeGrownTables();
    if (!ok) {
        transaction.rollback();
        for (TVLMTableSchemaItem *item : m_items) {
            item->Copied = false;
            item->RowsCopied = 0;
        }
    }
    m_running = false;
    tables.DoProgress(paDone, 0);
    tables.SetStatusText(ok ? kCopyDoneText : kCopyFailedText, false);
    return ok;
}

void TVLMTableSchemaList::AnalyzeGrownTables()
{
    // PostgreSQL plans by the statistics it holds of a table, and a table
    // that has just grown from thousands of rows to millions keeps those of
    // the small one until autovacuum comes round: punches stored meanwhile
    // would take their worst plans. The copy is in either way, so a refusal
    // here only leaves that to autovacuum.
    if (m_destination->dialect() != SqlDialect::PostgreSQL)
        return;
    for (const TVLMTableSchemaItem *item : m_items)
        if (item->RowsCopied > 0)
            m_destination->exec(QStringLiteral("ANALYZE %1").arg(DestinationTableName(item->TableName)));
}

bool TVLMTableSchemaList::TryCopyInPass(TVLMTableSchemaItem &table, int pass)
{
    if (pass != table.ParentLinkCount() || table.Copied)
        return false;
    if (!table.ParentsCopied(*this))
        return false;
    if (!CopyOneTable(table))
        return false;
    table.Copied = true;
    return true;
}

bool TVLMTableSchemaList::CopyOneTable(TVLMTableSchemaItem &table)
{
    switch (intake::copyTable(*this, table)) {
    case intake::CopyStatus::Copied:
    case intake::CopyStatus::SourceMissing:
    case intake::CopyStatus::DestinationMissing: // refused before anything was written
        return true;
    case intake::CopyStatus::Failed:
    case intake::CopyStatus::Cancelled: return false;
    }
    return false;
}
