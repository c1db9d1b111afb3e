// Shared instances per class, the watchdog, and placing forms in boxes.
#include "ui/forms/componentstorage.h"
#include "ui/forms/formhelpers.h"
#include "ui/forms/gridhelpers.h"
#include "ui/forms/vlmdatamodule.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

namespace {

// A bare subclass of TVLMDataModule that inherits its constructors, so the storage has a class of
// its own to key on.
class LookupModule : public TVLMDataModule {
public:
    using TVLMDataModule::TVLMDataModule;
};

// Derives from LookupModule so the test can check that the storage keys on the exact class, not on
// a base the two classes share.
class ShiftLookupModule : public LookupModule {
public:
    using LookupModule::LookupModule;
};

TEST(ComponentStorage, OneInstancePerExactClassAndAnAlarmWhenFreedBehindItsBack)
{
    // The alarm counter is process-wide and other tests may already have raised it, so the test
    // reads it first and checks only the change.
    const int alarms = TVLMComponentNervana::AlarmCount();
    {
        TVLMModuleStorage storage;
        LookupModule *a = storage.GetModule<LookupModule>();
        EXPECT_EQ(storage.GetModule<LookupModule>(), a);
        ShiftLookupModule *b = storage.GetModule<ShiftLookupModule>();
        EXPECT_NE(static_cast<QObject *>(b), static_cast<QObject *>(a)) << "a subclass has its own instance";
        EXPECT_EQ(storage.Count(), 2);
        // Deleting b directly, outside the storage, is the case expected to raise exactly one
        // alarm and drop the storage's entry count from 2 to 1.
        delete b;
        EXPECT_EQ(TVLMComponentNervana::AlarmCount(), alarms + 1);
        EXPECT_EQ(storage.Count(), 1);
    }
    EXPECT_EQ(TVLMComponentNervana::AlarmCount(), alarms + 1) << "the storage's own freeing raises no alarm";
}

TEST(GridHelpers, MarksToggleAndEmptyLookups)
{
    // Three rows and two columns: column 0 holds the marks, and column 1 has a Thai display
    // caption plus a field name in FieldNameRole.
    QStandardItemModel model(3, 2);
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("IsSelected"), kronivo::FieldNameRole);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("รหัส"));
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("PersonCode"), kronivo::FieldNameRole);
    for (int r = 0; r < 3; ++r)
        model.setItem(r, 0, new QStandardItem);
    model.item(1, 0)->setCheckState(Qt::Checked);
    // The lookup goes by FieldNameRole, not by the display header, and the test expects it to
    // ignore case: "personcode" finds column 1, and an unknown name gives -1.
    EXPECT_EQ(FindGridColumnByFieldName(&model, QStringLiteral("personcode")), 1);
    EXPECT_EQ(FindGridColumnByFieldName(&model, QStringLiteral("Missing")), -1);

    QTableView view;
    view.setModel(&model);
    // MultiSelection lets each selectRow add a row instead of replacing the one before, so rows 0
    // and 1 are both selected and row 2 is not.
    view.setSelectionMode(QAbstractItemView::MultiSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.selectRow(0); // no mark yet (null)
    view.selectRow(1); // marked
    // The toggle returns the number of rows it changed, 2 here; row 0's unset state counts as
    // unmarked.
    EXPECT_EQ(MarkSelectedRows(&view, kronivo::mmToggle), 2);
    EXPECT_EQ(model.item(0, 0)->checkState(), Qt::Checked) << "null toggles to 1";
    EXPECT_EQ(model.item(1, 0)->checkState(), Qt::Unchecked) << "1 toggles to 0";
    EXPECT_EQ(model.item(2, 0)->data(Qt::CheckStateRole), QVariant()) << "unselected rows untouched";

    QComboBox empty;
    EXPECT_FALSE(SelectFirstLookupValue(&empty));
    EXPECT_EQ(empty.currentIndex(), -1);
}

TEST(FormHelpers, EmbeddingSizesTheBoxToTheForm)
{
    QGroupBox box;
    box.resize(50, 50);
    // frame is the space the group box's border and title take beyond its contents rect, measured
    // once at an arbitrary size.
    const QSize frame = box.size() - box.contentsRect().size();
    auto *criteria = new TVLMBaseForm;
    criteria->resize(200, 120);
    // The last argument, 3, is expected to become a 3-pixel contents margin on each side of the
    // embedded form.
    EmbedFormInBox(criteria, &box, kronivo::Align::None, 3);
    EXPECT_FALSE(criteria->isWindow());
    EXPECT_EQ(criteria->contentsMargins(), QMargins(3, 3, 3, 3));
    EXPECT_EQ(box.size(), QSize(200, 120) + frame) << "the border width is not added to the frame";

    QWidget host;
    host.resize(300, 200);
    // With Align::Client the form is expected to fill the host once it is shown: geometry (0, 0,
    // 300, 200), the host's full size.
    auto *docked = CreateDockedForm<TVLMBaseForm>(&host, true, kronivo::Align::Client);
    ASSERT_NE(docked, nullptr);
    host.show();
    EXPECT_EQ(docked->parentWidget(), &host);
    EXPECT_EQ(docked->geometry(), QRect(0, 0, 300, 200));
}

} // namespace

#include "ui/forms/viewactions.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

namespace {

// The action toggles one option of a table view and is enabled only when it has a view: either the
// target passed to UpdateTarget or one fixed with SetTableView.
TEST(ViewActions, ToggleNeedsAViewAndFlipsItsOption)
{
    QTableView view;
    QLineEdit notAGrid;
    TVLMcxTableViewOptionsViewToggleAction header(prHeader);
    header.UpdateTarget(&notAGrid);
    EXPECT_FALSE(header.isEnabled()) << "no fixed view and a target that is no grid";
    EXPECT_FALSE(header.ExecuteTarget(&notAGrid));
    header.UpdateTarget(&view);
    EXPECT_TRUE(header.isEnabled());
    EXPECT_TRUE(header.isChecked());
    // On a view whose header is showing, running the action hides the header and unchecks the
    // action, so the check mark follows the option.
    EXPECT_TRUE(header.ExecuteTarget(&view));
    EXPECT_TRUE(view.horizontalHeader()->isHidden());
    EXPECT_FALSE(header.isChecked());
    header.SetTableView(&view);
    header.UpdateTarget(&notAGrid);
    EXPECT_TRUE(header.isEnabled()) << "a fixed view serves any target";
}

} // namespace
