// The progress window's show/hide and Cancel, and the data module's rules
// (progress reporting itself: tests/framework/progressman_test.cpp).
#include "ui/forms/vlmdatamodule.h"
#include "ui/generalprogress.h"

#include "dataset/filtering/vlmadodataset.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(GeneralProgress, ShowHideCancelAndThrottledRepaints)
{
    // A visible main window, so the pseudo-modal show has a window to disable.
    std::unique_ptr<QWidget> mainWindow(new QWidget);
    mainWindow->show();
    std::unique_ptr<TfrmGeneralProgress> window(kronivo::makeForm<TfrmGeneralProgress>());
    IVLMProgressLink *link = window->GetProgressLink();
    // Range 0 to 100000 with step 1: the 100000 paStep calls below end at 100000, which the bar is
    // expected to show.
    SetProgressRange(*link, 0, 100000, 1);
    link->DoProgress(paShow, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(mainWindow->isEnabled()) << "shown pseudo-modally";

    const int before = window->ProgressMan->RepaintCount();
    for (int i = 0; i < 100000; ++i)
        link->DoProgress(paStep, 0);
    // Fewer than 1000 repaints for 100000 steps, which is at most one repaint per hundred steps on
    // average.
    EXPECT_LT(window->ProgressMan->RepaintCount() - before, 1000) << "repaints are throttled";
    EXPECT_EQ(window->ProgressBar1->value(), 100000);

    link->SetStatusText(QStringLiteral("พนักงาน 1"), false);
    EXPECT_EQ(window->lblStatus->text(), QStringLiteral("พนักงาน 1"));
    EXPECT_FALSE(link->IsCancelRequested());
    // Clicking the window's cancel button sets the request that the link reports.
    window->cancel->click();
    EXPECT_TRUE(link->IsCancelRequested()) << "long operations poll this";

    link->DoProgress(paHide, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(mainWindow->isEnabled());
    // A new show resets the cancel request left over from the last operation.
    link->DoProgress(paShow, 0);
    EXPECT_FALSE(link->IsCancelRequested()) << "a new operation starts uncancelled";
    link->DoProgress(paHide, 0);

    // The bar freed: the manager keeps working without it.
    delete window->ProgressBar1;
    // One more step after the bar is freed must not reach it; the position is expected to stay at
    // 100000, the top of the range.
    link->DoProgress(paStep, 0);
    EXPECT_EQ(link->GetValue(pvPosition), 100000);
}

TEST(DataModule, MasterDatasetMustBelongToTheModule)
{
    TVLMDataModule module;
    // AdoptDataset takes the dataset's ownership and hands back its raw pointer, which is what
    // SetMasterDataset accepts.
    TVLMADODataset *own = module.AdoptDataset(std::make_unique<TVLMADODataset>());
    TVLMADODataset foreign;
    EXPECT_TRUE(module.SetMasterDataset(own));
    // A dataset the module did not adopt is refused, and the earlier master stays in place.
    EXPECT_FALSE(module.SetMasterDataset(&foreign));
    EXPECT_EQ(module.MasterDataset(), own);
    // A null master is accepted, clearing it.
    EXPECT_TRUE(module.SetMasterDataset(nullptr));
    ASSERT_NE(module.GetProgressLink(), nullptr);
}

} // namespace
