// What the web page calls: ReckonAltitude and FilterKey, through a C
// interface of plain numbers and UTF-8 bytes in the module's own memory.
// The page writes the two lengths, one after the other, into the text
// buffer, and reads the result text back from ResultText.
#include "reckoning.h"

#include <cstdint>
#include <string>

namespace {

// The page's form owns one record of working values, as the window does.
Form1Values values;
std::string texts;
std::string result;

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

// The verdict on one UTF-16 unit: the code to insert in the low 16 bits (0:
// nothing), and bit 16 set when the comma warning is due.
extern "C" __attribute__((export_name("FilterKey"))) std::uint32_t WebFilterKey(std::int32_t code)
{
    const KeyVerdict verdict = FilterKey(static_cast<std::int16_t>(code));
    return static_cast<std::uint16_t>(verdict.Code) | (verdict.ShowCommaWarning ? 0x10000u : 0u);
}
