// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "reckoning.h"

// Folds FilterKey's verdicts on the single units into one; an empty run is accepted with no
// warning.
TypedTextVerdict JudgeTypedText(std::u16string_view text)
{
    TypedTextVerdict verdict{true, false};
    // Goes on after a refusal, so that a comma later in the run still raises the warning.
    for (const char16_t unit : text) {
        const KeyVerdict key = FilterKey(static_cast<std::int16_t>(unit));
        verdict.Accepted = verdict.Accepted && key.Code != 0;
        verdict.ShowCommaWarning = verdict.ShowCommaWarning || key.ShowCommaWarning;
    }
    return verdict;
}
