#include "key_verdicts.h"
#include "reckoning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

// Found by GoogleTest beside KeyRange, to name a range by its label.
void PrintTo(const KeyRange& range, std::ostream* os) { *os << range.Label; }

namespace {

class FilterKeyRange : public testing::TestWithParam<KeyRange> {};

TEST_P(FilterKeyRange, AnswersEveryCodeInTheRangeAlike)
{
    const KeyRange& range = GetParam();
    for (int i = range.First; i <= range.Last; ++i) {
        const auto code = static_cast<std::int16_t>(i);
        const KeyVerdict verdict = FilterKey(code);
        ASSERT_EQ(verdict.Code, range.Accepted ? code : 0) << "code " << i;
        ASSERT_EQ(verdict.ShowCommaWarning, range.Warns) << "code " << i;
    }
}

// Together the ranges hold every 16-bit code, each once.
INSTANTIATE_TEST_SUITE_P(EveryCode, FilterKeyRange, testing::ValuesIn(KeyRanges),
                         [](const testing::TestParamInfo<KeyRange>& info) { return std::string(info.param.Label); });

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
