/*
 * Gives each data action its enabled rule and its default work on the bound manager's dataset. Two
 * macros build Edit, Save, Cancel and Delete from a master rule and a detail rule. They also build
 * the four moves from a direction and a dataset call.
 */
#include "dataset/binding/dataactions.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"

namespace {

bool editing(const TDataSet &ds)
{
    return ds.state() == TDataSetState::dsEdit || ds.state() == TDataSetState::dsInsert;
}

bool browsing(const TDataSet &ds)
{
    return ds.state() == TDataSetState::dsBrowse;
}

} // namespace

TVLMDataManagerAction::TVLMDataManagerAction(const QString &caption, QObject *parent)
    : QObject(parent)
    , m_caption(caption)
{}

void TVLMDataManagerAction::setDataManager(TVLMDataManager *manager)
{
    // Disconnecting first stops a rebound action from following its old manager's changes.
    QObject::disconnect(m_connection);
    m_manager = manager;
    if (manager)
        m_connection = connect(manager, &TVLMDataManager::changed, this, &TVLMDataManagerAction::update);
    // Recomputes at once, so binding null, or a manager without a dataset, disables the action.
    update();
}

bool TVLMDataManagerAction::handlesTarget() const
{
    return m_manager && m_manager->dataset();
}

void TVLMDataManagerAction::update()
{
    bool value = false;
    if (handlesTarget()) {
        const std::optional<bool> computed = computeEnabled();
        // For link modes other than master or detail, the last enabled value stays and no signal
        // is emitted.
        if (!computed)
            return;
        value = *computed;
    }
    // The signal fires only on a real change, so repeated manager signals cost listeners nothing.
    if (value != m_enabled) {
        m_enabled = value;
        emit enabledChanged(value);
    }
}

void TVLMDataManagerAction::execute()
{
    // An assigned OnExecute replaces the default work entirely and runs even when no dataset is
    // bound.
    if (OnExecute)
        OnExecute(*this);
    else if (handlesTarget())
        executeDefault();
    // Re-evaluated afterwards, so the enabled state matches the dataset after the work.
    update();
}

// Master datasets decide by MasterState, details by their own state; the
// action leaves a detail view as it was.
#define KRONIVO_ACTION_RULE(Name, Caption, Master, Detail)                                                                       \
    Name::Name(QObject *parent)                                                                                                  \
        : TVLMDataManagerAction(QStringLiteral(Caption), parent)                                                                 \
    {}                                                                                                                           \
    std::optional<bool> Name::computeEnabled() const                                                                             \
    {                                                                                                                            \
        const TVLMADODataset &ds = *dataManager()->dataset();                                                                    \
        const TVLMMasterState ms = ds.masterState();                                                                             \
        (void)ms;                                                                                                                \
        switch (ds.LinkMode) {                                                                                                   \
        case lmMaster: return Master;                                                                                            \
        case lmDetail: return Detail;                                                                                            \
        default: return std::nullopt;                                                                                            \
        }                                                                                                                        \
    }

TVLMDataManInsert::TVLMDataManInsert(QObject *parent)
    : TVLMDataManagerAction(QStringLiteral("เพิ่ม"), parent)
{}
// Insert is always allowed on a master; on a detail only while browsing, editing or inserting.
std::optional<bool> TVLMDataManInsert::computeEnabled() const
{
    const TVLMADODataset &ds = *dataManager()->dataset();
    switch (ds.LinkMode) {
    case lmMaster: return true;
    case lmDetail: return browsing(ds) || editing(ds);
    default: return std::nullopt;
    }
}
void TVLMDataManInsert::executeDefault()
{
    dataManager()->InsertData(Append);
}

// Edit on a master needs MasterState msBrowsing and at least one row; on a detail, plain browsing.
KRONIVO_ACTION_RULE(TVLMDataManEdit, "แก้ไข", ms == msBrowsing && !ds.isEmpty(), browsing(ds))
void TVLMDataManEdit::executeDefault()
{
    dataManager()->EditData();
}

// Save on a master depends on the enum's order: it is enabled while MasterState sorts before
// msBrowsing. On a detail it is enabled while editing or inserting.
KRONIVO_ACTION_RULE(TVLMDataManUpdate, "จัดเก็บ", ms < msBrowsing, editing(ds))
void TVLMDataManUpdate::executeDefault()
{
    dataManager()->UpdateData();
}

// Cancel uses exactly the same rule as Save.
KRONIVO_ACTION_RULE(TVLMDataManCancel, "ยกเลิก", ms < msBrowsing, editing(ds))
void TVLMDataManCancel::executeDefault()
{
    dataManager()->CancelData();
}

// Enabled on a master at msBrowsing even when the dataset is empty, and on a detail while
// browsing. The work calls the dataset directly, not through the manager.
KRONIVO_ACTION_RULE(TVLMDataManDelete, "ลบ", ms == msBrowsing, browsing(ds))
void TVLMDataManDelete::executeDefault()
{
    dataManager()->dataset()->DeleteData();
}

#undef KRONIVO_ACTION_RULE

TVLMDataManagerNavAction::TVLMDataManagerNavAction(const QString &caption, Towards towards, QObject *parent)
    : TVLMDataManagerAction(caption, parent)
    , m_towards(towards)
{}

std::optional<bool> TVLMDataManagerNavAction::computeEnabled() const
{
    const TVLMADODataset &ds = *dataManager()->dataset();
    // Never answers nullopt, so navigation also follows detail views. On an open five-row dataset,
    // a tEnd move stays enabled until eof and a tBeginning move until bof.
    return ds.active() && !ds.isEmpty() && !(m_towards == tEnd ? ds.eof() : ds.bof());
}

#define KRONIVO_NAV_ACTION(Name, Caption, Towards, Move)                                                                         \
    Name::Name(QObject *parent)                                                                                                  \
        : TVLMDataManagerNavAction(QStringLiteral(Caption), Towards, parent)                                                     \
    {}                                                                                                                           \
    void Name::executeDefault()                                                                                                  \
    {                                                                                                                            \
        dataManager()->dataset()->Move();                                                                                        \
    }

KRONIVO_NAV_ACTION(TVLMDataManNext, "ถัดไป", tEnd, next)
KRONIVO_NAV_ACTION(TVLMDataManLast, "สุดท้าย", tEnd, last)
KRONIVO_NAV_ACTION(TVLMDataManPrev, "ก่อนหน้า", tBeginning, prior)
KRONIVO_NAV_ACTION(TVLMDataManFirst, "แรก", tBeginning, first)

#undef KRONIVO_NAV_ACTION

TVLMDataManEditAction::TVLMDataManEditAction(QObject *parent)
    : TVLMDataManagerAction(QString(), parent)
{}
// Enabled while the dataset is editing or inserting. Its default work does nothing, so only an
// OnExecute gives it effect.
std::optional<bool> TVLMDataManEditAction::computeEnabled() const
{
    return editing(*dataManager()->dataset());
}
void TVLMDataManEditAction::executeDefault() {}
