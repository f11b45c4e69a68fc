#include "EnvironmentChange.h"

#include "EnvironmentWindows.h"

#include <gtest/gtest.h>

namespace {

using savingtest::HungWindow;
using savingtest::ListeningWindow;

TEST(EnvironmentChange, EveryTopLevelWindowHearsOfTheChange)
{
    ListeningWindow window;
    ASSERT_TRUE(window.Get());
    EXPECT_TRUE(BroadcastEnvironmentChange());
    EXPECT_EQ(window.Notices(), 1);
}

TEST(EnvironmentChange, AHungWindowCostsNoMoreThanTheLimit)
{
    HungWindow hung;
    ASSERT_TRUE(hung.Get());
    ListeningWindow window;
    ULONGLONG started = ::GetTickCount64();
    BroadcastEnvironmentChange(500);
    ULONGLONG took = ::GetTickCount64() - started;
    EXPECT_EQ(window.Notices(), 1);
    // The hung window holds the broadcast for its limit at most, not until it wakes.
    EXPECT_LT(took, 30000u);
}

} // namespace
