// Tesserin and TesserinOp share names for their shared state (the edition,
// the question sets) and both have an entry called Main. Each program keeps
// them in a namespace of its own, so one binary can link both window
// libraries and reach either program's variables without picking the other's.
#include "main/Globals.h"
#include "main/Startup.h"
#include "optionpack/OpGlobals.h"
#include "optionpack/OpMain.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <type_traits>

// Each program keeps the type it was written with.
static_assert(std::is_same_v<decltype(tesserin::ChoiceCount), double>);
static_assert(std::is_same_v<decltype(tesserinop::ChoiceCount), std::int16_t>);

TEST(TwoProgramsTest, EachProgramHasItsOwnEntryAndSharedState)
{
    // Taking both entries' addresses makes the linker bring in both programs'
    // start-up code: with one global Main in each library this binary would
    // not link, or would silently call one program's entry for both.
    void (*tesserinMain)() = &tesserin::Main;
    void (*opMain)() = &tesserinop::Main;
    EXPECT_NE(reinterpret_cast<void *>(tesserinMain), reinterpret_cast<void *>(opMain));

    tesserin::resetSharedState();
    tesserinop::resetOpGlobals();
    tesserin::DataPath = QStringLiteral("tesserin-data");
    tesserin::ChoiceCount = 4;
    tesserinop::DataPath = QStringLiteral("op-data");
    tesserinop::ChoiceCount = 5;
    EXPECT_EQ(tesserin::DataPath, QStringLiteral("tesserin-data"));
    EXPECT_EQ(tesserin::ChoiceCount, 4.0);

    // Putting one program's state back leaves the other's as it is.
    tesserin::resetSharedState();
    EXPECT_TRUE(tesserin::DataPath.isEmpty());
    EXPECT_EQ(tesserinop::DataPath, QStringLiteral("op-data"));
    EXPECT_EQ(tesserinop::ChoiceCount, 5);
    tesserinop::resetOpGlobals();
    EXPECT_TRUE(tesserinop::DataPath.isEmpty());
}
