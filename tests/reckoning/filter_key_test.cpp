#include "reckoning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(FilterKey, TakesOnlyControlsDigitsAndPointOverEveryCode)
{
    for (int i = std::numeric_limits<std::int16_t>::min(); i <= std::numeric_limits<std::int16_t>::max(); ++i) {
        const auto code = static_cast<std::int16_t>(i);
        const bool accepted = (i >= 0 && i <= 31) || i == '.' || (i >= '0' && i <= '9');
        const KeyVerdict verdict = FilterKey(code);
        ASSERT_EQ(verdict.Code, accepted ? code : 0) << "code " << i;
        ASSERT_EQ(verdict.ShowCommaWarning, i == ',') << "code " << i;
    }
}

TEST(FilterKey, CommaWarnsAndIsSwallowed)
{
    const KeyVerdict verdict = FilterKey(',');
    EXPECT_EQ(verdict.Code, 0);
    EXPECT_TRUE(verdict.ShowCommaWarning);
}

TEST(FilterKey, CharactersFromU8000UpAreRejected)
{
    // U+8000 and U+FFFF arrive as the most negative and -1.
    EXPECT_EQ(FilterKey(static_cast<std::int16_t>(-32768)).Code, 0);
    EXPECT_EQ(FilterKey(static_cast<std::int16_t>(-1)).Code, 0);
    EXPECT_FALSE(FilterKey(static_cast<std::int16_t>(-1)).ShowCommaWarning);
}

} // namespace
