#include <gtest/gtest.h>

#include "ModuleTest.h"
#include "sales/SalesModule.h"

using namespace sales;

namespace {

class SalesModuleTest : public testsupport::ModuleTest {};

// The newest module is the current one until it goes; the one before it is current again.
TEST_F(SalesModuleTest, NewestModuleIsCurrent) {
    SalesModule outer(dm_);
    EXPECT_EQ(&Sales(), &outer);
    {
        SalesModule inner(dm_);
        EXPECT_EQ(&Sales(), &inner);
    }
    EXPECT_EQ(&Sales(), &outer);
}

}  // namespace
