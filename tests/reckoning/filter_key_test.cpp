// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "key_verdicts.h"
#include "reckoning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// Found by GoogleTest beside KeyRange, to name a range by its label.
void PrintTo(const KeyRange& range, std::ostream* os) { *os << range.Label; }

namespace {

// One test instance runs for each row of KeyRanges, so a wrong answer is reported under the label
// of the range it falls in.
class FilterKeyRange : public testing::TestWithParam<KeyRange> {};

TEST_P(FilterKeyRange, AnswersEveryCodeInTheRangeAlike)
{
    const KeyRange& range = GetParam();
    // The counter is an int because the last range ends at 32767: a 16-bit counter could not step
    // past that value to end the loop.
    for (int i = range.First; i <= range.Last; ++i) {
        const auto code = static_cast<std::int16_t>(i);
        const KeyVerdict verdict = FilterKey(code);
        // An accepted code must come back unchanged and a rejected one as 0: '7' gives 55, '-'
        // gives 0. ASSERT leaves the test at the first wrong code, so a range of thousands of
        // codes reports one failure and not thousands.
        ASSERT_EQ(verdict.Code, range.Accepted ? code : 0) << "code " << i;
        ASSERT_EQ(verdict.ShowCommaWarning, range.Warns) << "code " << i;
    }
}

// Together the ranges hold every 16-bit code, each once.
INSTANTIATE_TEST_SUITE_P(EveryCode, FilterKeyRange, testing::ValuesIn(KeyRanges),
                         [](const testing::TestParamInfo<KeyRange>& info) { return std::string(info.param.Label); });

// The one range that warns, written out apart from the table, so that a wrong row for the comma
// there would not go unnoticed.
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
    // U+FFFF is 65535, which less 65536 is -1 as a signed 16-bit code.
    EXPECT_EQ(FilterKey(static_cast<std::int16_t>(-1)).Code, 0);
    EXPECT_FALSE(FilterKey(static_cast<std::int16_t>(-1)).ShowCommaWarning);
}

// A run of typed text with the verdict JudgeTypedText must give on the whole of it.
struct TypedRun {
    const char* Label;
    std::u16string_view Text;
    bool Accepted;
    bool ShowCommaWarning;
};

void PrintTo(const TypedRun& run, std::ostream* os) { *os << run.Label; }

class JudgeTypedTextRun : public testing::TestWithParam<TypedRun> {};

// There is no partial verdict: one refused character refuses the run, whatever stands around it.
TEST_P(JudgeTypedTextRun, TakesTheRunWholeOrNotAtAll)
{
    const TypedRun& run = GetParam();
    const TypedTextVerdict verdict = JudgeTypedText(run.Text);
    EXPECT_EQ(verdict.Accepted, run.Accepted);
    EXPECT_EQ(verdict.ShowCommaWarning, run.ShowCommaWarning);
}

// An empty run holds nothing to refuse and is accepted. "1,5" is refused for its comma alone, and
// the comma's warning carries over to the run. The emoji arrives as the two UTF-16 units D83D and
// DE00, both from U+8000 up, so each is a negative code to FilterKey.
INSTANTIATE_TEST_SUITE_P(Runs, JudgeTypedTextRun,
                         testing::Values(TypedRun{"Digit", u"7", true, false},
                                         TypedRun{"DigitsAndPoints", u"12.5.", true, false},
                                         TypedRun{"Backspace", u"\b", true, false},
                                         TypedRun{"Nothing", u"", true, false}, TypedRun{"Comma", u",", false, true},
                                         TypedRun{"CommaAmongDigits", u"1,5", false, true},
                                         TypedRun{"LetterAfterDigit", u"1e", false, false},
                                         TypedRun{"EmojiAsTwoSurrogates", u"\U0001F600", false, false},
                                         TypedRun{"FullwidthDigit", u"\uFF11", false, false}),
                         [](const testing::TestParamInfo<TypedRun>& info) { return std::string(info.param.Label); });

} // namespace
