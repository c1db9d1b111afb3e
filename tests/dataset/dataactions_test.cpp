// Which data actions are enabled, for masters, details and detail views,
// as the unit moves between browsing, editing and inserting.
#include "datasetfixture.h"

#include "dataset/dataactions.h"
#include "dataset/datamanager.h"
#include "dataset/vlmadodataset.h"

using namespace kronivo::test;

namespace {

class DataActionsTest : public DatasetTest {
protected:
    struct Actions {
        TVLMDataManInsert insert;
        TVLMDataManEdit edit;
        TVLMDataManUpdate save;
        TVLMDataManCancel cancel;
        TVLMDataManDelete del;
        TVLMDataManFirst first;
        TVLMDataManPrev prev;
        TVLMDataManNext next;
        TVLMDataManLast last;
        explicit Actions(TVLMDataManager *m)
        {
            for (TVLMDataManagerAction *a : all())
                a->setDataManager(m);
        }
        std::vector<TVLMDataManagerAction *> all() { return {&insert, &edit, &save, &cancel, &del, &first, &prev, &next, &last}; }
        // One letter per action: I E S C D F P N L, "-" when disabled.
        std::string states()
        {
            std::string s;
            const char letters[] = "IESCDFPNL";
            int i = 0;
            for (TVLMDataManagerAction *a : all())
                s += a->enabled() ? letters[i++] : (i++, '-');
            return s;
        }
    };

    std::unique_ptr<TVLMADODataset> dataset(const QString &table, TMasterDetailLinkMode mode)
    {
        auto ds = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
        ds->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE (1=1)").arg(table));
        ds->LinkMode = mode;
        return ds;
    }
};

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

    EXPECT_EQ(m.states(), "I---D----") << "closed master: MasterState 2, nothing to move over";
    master->open();
    struct Step {
        const char *name;
        std::function<void()> act;
        std::string master, detail;
    };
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

KRONIVO_INSTANTIATE_BACKENDS(DataActionsTest);

} // namespace
