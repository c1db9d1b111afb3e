// Which data actions are enabled, for masters, details and detail views,
// as the unit moves between browsing, editing and inserting.
#include "datasetfixture.h"

#include "dataset/binding/dataactions.h"
#include "dataset/binding/datamanager.h"
#include "dataset/binding/dmvlmactions.h"
#include "dataset/filtering/vlmadodataset.h"

using namespace kronivo::test;

namespace {

class DataActionsTest : public DatasetTest {
protected:
    // The standard set of actions bound to one manager.
    struct Actions {
        TDMVLMActions module;
        explicit Actions(TVLMDataManager *m) { module.SetDataManager(m); }
        // One letter per action: I E S C D F P N L, "-" when disabled.
        std::string states() const
        {
            std::string s;
            const char letters[] = "IESCDFPNL";
            int i = 0;
            for (TVLMDataManagerAction *a : module.Actions())
                s += a->enabled() ? letters[i++] : (i++, '-');
            return s;
        }
    };

    // Returns a dataset that is not yet open, with only its table and link mode set.
    std::unique_ptr<TVLMADODataset> dataset(const QString &table, TMasterDetailLinkMode mode)
    {
        auto ds = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
        ds->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE (1=1)").arg(table));
        ds->LinkMode = mode;
        return ds;
    }
};

// A master over ORDERS with orders A and B drives a detail over ORDERLINE. The detail filters on
// OrderID, which starts as null and is filled from the master's OrderID through masterManager.
TEST_P(DataActionsTest, EnablingFollowsTheUnitsState)
{
    addOrder(QStringLiteral("A"), 2);
    addOrder(QStringLiteral("B"), 0);
    TVLMDataManager masterManager, detailManager;
    auto master = dataset(QStringLiteral("ORDERS"), lmMaster);
    auto detail = dataset(QStringLiteral("ORDERLINE"), lmDetail);
    detail->WHEREItems().AddItem(QStringLiteral("OrderID"), QVariant());
    detail->setDMLink(TVLMDetailLink{true, &masterManager, {{QStringLiteral("OrderID"), QStringLiteral("OrderID")}}, false});
    masterManager.setDataset(master.get());
    detailManager.setDataset(detail.get());
    Actions m(&masterManager), d(&detailManager);
    TVLMDataManInsert orphan;
    EXPECT_FALSE(orphan.enabled()) << "no manager";

    // Before the master opens, only Insert and Delete are enabled and no move action is.
    EXPECT_EQ(m.states(), "I---D----") << "closed master: MasterState 2, nothing to move over";
    master->open();
    struct Step {
        const char *name;
        std::function<void()> act;
        std::string master, detail;
    };
    // The steps run in order and each one builds on the state the earlier steps left. Each pair of
    // strings gives the expected letters for master and detail after that step.
    const Step steps[] = {
        {"browsing the first order", [] {}, "IE--D--NL", "IE--D--NL"},
        // A detail's Edit and Delete follow its state, even with no rows.
        {"next order, without lines", [&] { master->next(); }, "IE--DFPNL", "IE--D----"},
        {"last is the end", [&] { master->next(); }, "IE--DFP--", "IE--D----"},
        {"back to the first", [&] { master->first(); }, "IE--D--NL", "IE--D--NL"},
        {"editing a detail edits the master", [&] { detailManager.EditData(); }, "I-SC---NL", "I-SC---NL"},
        {"saving (the detail was walked to copy keys)", [&] { masterManager.UpdateData(); }, "IE--D--NL", "IE--DFPNL"},
        {"inserting a master", [&] { masterManager.InsertData(true); }, "I-SC---NL", "IE--D----"},
        {"cancelling", [&] { masterManager.CancelData(); }, "IE--D--NL", "IE--D--NL"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(m.states(), step.master);
        EXPECT_EQ(d.states(), step.detail);
    }
}

// The OnExecute handler takes the place of the standard work. Here it calls executeDefault()
// itself, so the handler runs exactly once and the master still ends in msEditing.
TEST_P(DataActionsTest, ExecuteRunsTheStandardWorkOrTheHandler)
{
    addOrder(QStringLiteral("A"));
    TVLMDataManager manager;
    auto master = dataset(QStringLiteral("ORDERS"), lmMaster);
    master->setUpdateTable(QStringLiteral("ORDERS"));
    manager.setDataset(master.get());
    master->open();
    TVLMDataManEdit edit;
    edit.setDataManager(&manager);
    int wrapped = 0;
    edit.OnExecute = [&](TVLMDataManagerAction &a) {
        ++wrapped;
        a.executeDefault();
    };
    edit.execute();
    EXPECT_EQ(wrapped, 1);
    EXPECT_EQ(master->masterState(), msEditing);
    EXPECT_EQ(edit.caption(), QStringLiteral("แก้ไข"));
    EXPECT_EQ(edit.category(), QStringLiteral("VLMDataManager"));
}

// A standard set with no manager has every action disabled. All actions share one category, and
// the captions come in the same I E S C D F P N L order that states() reads.
TEST(DataActions, StandardSetCarriesTheCaptionsOfItsKinds)
{
    const TDMVLMActions actions;
    QStringList captions;
    for (const TVLMDataManagerAction *a : actions.Actions()) {
        captions << a->caption();
        EXPECT_EQ(a->category(), QStringLiteral("VLMDataManager"));
        EXPECT_FALSE(a->enabled()) << "no manager yet";
    }
    EXPECT_EQ(captions, QStringList({QStringLiteral("เพิ่ม"), QStringLiteral("แก้ไข"), QStringLiteral("จัดเก็บ"),
                                     QStringLiteral("ยกเลิก"), QStringLiteral("ลบ"), QStringLiteral("แรก"),
                                     QStringLiteral("ก่อนหน้า"), QStringLiteral("ถัดไป"), QStringLiteral("สุดท้าย")}));
}

KRONIVO_INSTANTIATE_BACKENDS(DataActionsTest);

} // namespace
