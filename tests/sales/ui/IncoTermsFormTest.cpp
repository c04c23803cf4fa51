/*
 * Checks that clicking the order window's "incoterms" tool button shows the terms window. Its
 * "terms" group must hold radio buttons whose texts match IncoTermsForm::Terms() in order, eleven
 * of them, from EXW to DDP. Picking one must leave the order table out of editing.
 */
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

#include "SalesWindowsFixture.h"
#include "sales/ui/IncoTermsForm.h"
#include "sales/ui/OrderDataForm.h"

using namespace sales_ui;

namespace {

using IncoTermsFormTest = SalesWindowsFixture;

// The "?" beside the order's delivery terms shows the eleven terms; picking one only informs.
TEST_F(IncoTermsFormTest, DeliveryTermsButtonShowsTheTerms) {
    IncoTermsForm terms;
    OrderDataForm order;
    auto* button = order.findChild<QToolButton*>(QStringLiteral("incoterms"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(terms.isVisible());
    auto* group = terms.findChild<QGroupBox*>(QStringLiteral("terms"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Incoterms 2011"));
    QStringList shown;
    for (QRadioButton* r : group->findChildren<QRadioButton*>()) shown << r->text();
    // Comparing whole lists checks both which terms are shown and their order against Terms().
    EXPECT_EQ(shown, IncoTermsForm::Terms());
    ASSERT_EQ(shown.size(), 11);
    EXPECT_EQ(shown.front(), QStringLiteral("EXW – Ex Works (angitt sted)"));
    EXPECT_EQ(shown.back(), QStringLiteral("DDP – Delivered Duty Paid (angitt destinasjon)"));
    group->findChildren<QRadioButton*>().front()->click();
    // Clicking a term must not start editing the order, so choosing one writes nothing into it.
    EXPECT_FALSE(dm_.OrderTable().IsEditing());
    terms.close();
}

}  // namespace
