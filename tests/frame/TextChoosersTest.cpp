// Windows run by name that hand back a text: the text or nothing, the owner's removal, and a
// name nobody registered.
#include <gtest/gtest.h>

#include <memory>

#include "QStringPrint.h"
#include "ScriptedPrompter.h"
#include "frame/AppContext.h"
#include "frame/TextChoosers.h"

using namespace frame;

using testsupport::ScriptedPrompter;

namespace {

// The fixture keeps a raw pointer to the prompter while ctx_ owns it; script_ is declared before
// ctx_, so it is set before the context takes it, and it stays valid for as long as ctx_ lives.
class TextChoosersTest : public ::testing::Test {
  protected:
    TextChoosersTest() : script_(new ScriptedPrompter), ctx_(std::unique_ptr<Prompter>(script_)) {}
    ScriptedPrompter* script_;
    AppContext ctx_;
};

TEST_F(TextChoosersTest, TheRegisteredWindowGivesItsTextOrNothing) {
    // The two values are never read: only their addresses count, and two separate objects give two
    // different addresses, so they act as two different owners.
    const int owner = 0;
    const int other = 0;
    // The chooser gives nothing for "avbryt" and otherwise puts its fixed prefix in front of the
    // argument, so "JV01" comes back as "+B1=360.01-JV01".
    RegisterTextChooser("KodeForm", &owner, [](const QString& argument) -> std::optional<QString> {
        if (argument == "avbryt") return std::nullopt;
        return "+B1=360.01-" + argument;
    });
    EXPECT_EQ(std::optional<QString>("+B1=360.01-JV01"), ChooseTextInWindow("KodeForm", "JV01"));
    EXPECT_FALSE(ChooseTextInWindow("KodeForm", "avbryt").has_value());
    // Only its owner removes it.
    UnregisterTextChooser("KodeForm", &other);
    // The other owner's removal left the window registered, so it still answers and nothing goes
    // to the prompter.
    EXPECT_TRUE(ChooseTextInWindow("KodeForm", "X").has_value());
    EXPECT_TRUE(script_->messages().empty());
    UnregisterTextChooser("KodeForm", &owner);
    // Once the owner has removed it, the name has no window: the call gives nothing and shows
    // exactly one message through the prompter.
    EXPECT_FALSE(ChooseTextInWindow("KodeForm", "X").has_value());
    ASSERT_EQ(1u, script_->messages().size());
    EXPECT_TRUE(script_->messages().front().contains("Kommer i en senere versjon"))
        << script_->messages().front().toStdString();
}

}  // namespace
