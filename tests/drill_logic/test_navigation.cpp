#include "drill/logic/Navigation.h"

#include <gtest/gtest.h>

using namespace nav;

TEST(NavigationRules, FarStepPerWindow)
{
    EXPECT_EQ(farStep(Window::Takuitu), 10);
    EXPECT_EQ(farStep(Window::Kijutu), 5);
}
