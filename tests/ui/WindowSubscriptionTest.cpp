// Windows hold their handlers on a dataset as subscriptions: a window closed and destroyed
// before its dataset leaves none behind.
#include <gtest/gtest.h>

#include <memory>

#include "DatasetHandlers.h"
#include "PatternTestSupport.h"
#include "ui/DbLineEdit.h"
#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"

using namespace frame;
using namespace db;
using namespace ui;

namespace {

// A record window with one panel holding a text editor for "name" and a number editor for "price",
// both bound to the given dataset.
class ItemForm : public RecordWindowBase {
  public:
    explicit ItemForm(Dataset& items) : RecordWindowBase("ItemForm", "Vare", items) {
        auto* basic = new QWidget(this);
        TextEdit("name", basic);
        NumberEdit("price", basic);
        SetPanels({basic});
    }
};

class WindowSubscriptionTest : public ::testing::Test, public patterntest::Fixture {
  protected:
    static void SetUpTestSuite() { patterntest::EnsureApplication(); }
};

TEST_F(WindowSubscriptionTest, AWindowDestroyedBeforeItsDatasetLeavesNoHandler) {
    ASSERT_TRUE(connected());
    // The number of handlers on the table before any window exists is the baseline that must come
    // back once both windows are gone.
    const std::size_t before = testsupport::HandlersOn(table());
    {
        auto record = std::make_unique<ItemForm>(table());
        auto list = std::make_unique<ListWindowBase>("ItemListForm", table(),
                                                     std::vector<DatasetColumn>{{"name", "Navn"}});
        EXPECT_GT(testsupport::HandlersOn(table()), before);
        record->show();
        list->show();
        ASSERT_TRUE(record->Field<DbLineEdit>("name")->SetUserText("Mutter"));
        // Saves the edit through the window's own command, so the handlers fire while both windows
        // are still alive.
        record->Command("Lagre")->trigger();
        record.reset();
        list.reset();
    }
    EXPECT_EQ(testsupport::HandlersOn(table()), before);
    // The dataset moves and changes on without them.
    EXPECT_TRUE(table().Next());
    // Editing and posting with no windows left would reach any stale handler, so these steps check
    // that none remains.
    ASSERT_TRUE(table().Edit());
    ASSERT_TRUE(table().SetString("name", "Skrue"));
    EXPECT_TRUE(table().Post());
}

}  // namespace
