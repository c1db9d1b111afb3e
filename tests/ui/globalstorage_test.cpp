// The process's shared modules: one instance per class, and a master dataset
// opened on request.
#include "uifixture.h"

#include "ui/forms/globalstorage.h"

#include <gtest/gtest.h>

namespace {

// An empty subclass, so the storage has a class of its own to key its one instance on.
class PeopleLookupModule : public TVLMDataModule {
public:
    using TVLMDataModule::TVLMDataModule;
};

class GlobalStorageTest : public kronivo::test::PeopleTest {};

TEST_F(GlobalStorageTest, OpenFlagOpensTheMasterDatasetOnce)
{
    TVLMModuleStorage storage;
    // The first request creates the module; with the flag false its datasets stay closed.
    auto *module = GetStoredModule<PeopleLookupModule>(storage, false);
    TVLMADODataset *people = module->AdoptDataset(fixture->dataset());
    ASSERT_TRUE(module->SetMasterDataset(people));
    EXPECT_FALSE(people->active()) << "without the flag nothing opens";

    // Asking again returns the same instance, and this time the flag opens the master dataset.
    EXPECT_EQ(GetStoredModule<PeopleLookupModule>(storage, true), module);
    ASSERT_TRUE(people->active());
    EXPECT_EQ(people->recordCount(), kronivo::test::PeopleFixture::kRows);
    people->last();
    const int at = people->recNo();
    // A further request finds the dataset open and must not reopen or reposition it.
    GetStoredModule<PeopleLookupModule>(storage, true);
    EXPECT_EQ(people->recNo(), at) << "an open dataset is left where it is";
    people->close();
}

} // namespace
