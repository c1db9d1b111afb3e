#include "tableschema.h"

#include "tablecopy.h"

#include "dataset/database.h"
#include "ui/progresslink.h"

#include <algorithm>

using namespace kronivo;

namespace {

const QString kCopyingTableText = QStringLiteral("กำลังคัดลอกข้อมูลของตาราง ");
const QString kCopyDoneText = QStringLiteral("คัดลอกข้อมูลเรียบร้อย");
const QString kCopyFailedText = QStringLiteral("คัดลอกข้อมูลไม่สำเร็จ");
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

void TVLMTableSchemaList::ReadTableNames()
{
    m_sourceTables = m_source ? m_source->tableNames() : QStringList();
    m_destinationTables = m_destination ? m_destination->tableNames() : QStringList();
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
    ReadTableNames();
    for (TVLMTableSchemaItem *item : m_items) {
        item->Cancelled = false;
        item->LastError.clear();
    }

    IVLMProgressLink &tables = TableProgress();
    tables.DoProgress(paReset, 0);
    tables.DoProgress(paMaximum, Count());
    m_running = true;
    int pass = 0;
    bool copiedInCycle = false;
    bool stalled = false;
    while (!AllCopied() && !m_cancelled) {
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
        }
        pass = pass >= kLastPass ? 0 : pass + 1;
        if (pass == 0) {
            if (!copiedInCycle && !AllCopied()) {
                stalled = true;
                break;
            }
            copiedInCycle = false;
        }
    }
    m_current = nullptr;
    m_running = false;

    if (m_cancelled)
        m_problems << QStringLiteral("ยกเลิกการคัดลอกข้อมูล");
    if (stalled) {
        for (const TVLMTableSchemaItem *item : m_items) {
            if (item->Copied)
                continue;
            m_problems << (item->LastError.isEmpty()
                               ? QStringLiteral("ตาราง %1 คัดลอกไม่ได้ เพราะตารางที่อ้างถึงคัดลอกไม่ได้").arg(item->TableName)
                               : QStringLiteral("ตาราง %1 คัดลอกไม่ได้: %2").arg(item->TableName, item->LastError));
        }
    }
    const bool ok = m_problems.isEmpty();
    tables.DoProgress(paDone, 0);
    tables.SetStatusText(ok ? kCopyDoneText : kCopyFailedText, false);
    return ok;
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
    case intake::CopyStatus::SourceMissing: return true;
    case intake::CopyStatus::DestinationMissing:
        // Nothing can be written, but the other tables still can: reported,
        // and the table counts as done so that the passes go on.
        m_problems << QStringLiteral("ไม่พบตาราง %1 ในฐานข้อมูลปลายทาง").arg(table.TableName);
        return true;
    case intake::CopyStatus::Failed:
    case intake::CopyStatus::Cancelled: return false;
    }
    return false;
}
