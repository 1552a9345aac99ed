// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// What the web page calls: ReckonAltitude and JudgeTypedText, through a C
// interface of plain numbers, UTF-8 bytes and UTF-16 units in the module's
// own memory. The page writes the two lengths, one after the other, into the
// text buffer, and reads the result text back from ResultText; it writes
// what a keyboard types into the typed-text buffer before asking for a
// verdict on it.
#include "reckoning.h"

#include <cstdint>
#include <string>

namespace {

// The page's form owns one record of working values, as the window does.
Form1Values values;
std::string texts;
std::string result;
std::u16string typed;

} // namespace

// Room for the two texts of the given length in all; valid until the next call.
extern "C" __attribute__((export_name("TextBuffer"))) char* WebTextBuffer(std::uint32_t size)
{
    texts.resize(size);
    return texts.data();
}

// Reckons the height (the first heightLength bytes of the text buffer) over
// the shadow (the rest), and gives the length of the result text.
extern "C" __attribute__((export_name("ReckonAltitude"))) std::uint32_t WebReckonAltitude(std::uint32_t heightLength)
{
    const std::string_view both = texts;
    result = ReckonAltitude(both.substr(0, heightLength), both.substr(heightLength), values);
    return static_cast<std::uint32_t>(result.size());
}

extern "C" __attribute__((export_name("ResultText"))) const char* WebResultText() { return result.data(); }

// Room for a typed run of the given number of UTF-16 units; valid until the
// next call.
extern "C" __attribute__((export_name("TypedTextBuffer"))) char16_t* WebTypedTextBuffer(std::uint32_t length)
{
    typed.resize(length);
    return typed.data();
}

// The verdict on the typed run in the typed-text buffer: bit 0 set when the
// box takes it, bit 1 when the comma warning is due.
extern "C" __attribute__((export_name("JudgeTypedText"))) std::uint32_t WebJudgeTypedText()
{
    const TypedTextVerdict verdict = JudgeTypedText(typed);
    return (verdict.Accepted ? 1u : 0u) | (verdict.ShowCommaWarning ? 2u : 0u);
}
