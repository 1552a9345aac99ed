// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Runs the reckoning tests under the locale named by the environment (LC_ALL),
// so that one binary shows the program answers the same under every locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <locale>
#include <stdexcept>
#include <string_view>

namespace {

// ctest reports a test that exits with this code as skipped.
constexpr int SkipExitCode = 77;

bool SetLocaleFromEnvironment()
{
    if (std::setlocale(LC_ALL, "") == nullptr)
        return false;
#if __cpp_exceptions
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
#ifdef _WIN32
        // MinGW's C++ library knows no locale but "C"; the C runtime's locale,
        // set above, is the one that could change how numbers read and print.
        return true;
#else
        return false;
#endif
    }
#else
    // Built without exceptions (for WebAssembly), where the C library takes
    // every locale name and the decimal point tells what it made of it.
    std::locale::global(std::locale(""));
#endif
    return true;
}

// The decimal point that the test expects of the locale, where it names one:
// a locale that falls back to another unnoticed would prove nothing.
bool HasExpectedDecimalPoint()
{
    const char* expected = std::getenv("EXPECTED_DECIMAL_POINT");
    return expected == nullptr || std::string_view(std::localeconv()->decimal_point) == expected;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!SetLocaleFromEnvironment() || !HasExpectedDecimalPoint()) {
        std::cerr << "Skipped: the locale that LC_ALL names is not installed\n";
        return SkipExitCode;
    }
    std::cout << "Running under locale " << std::setlocale(LC_ALL, nullptr) << ", decimal point "
              << std::localeconv()->decimal_point << '\n';
    return RUN_ALL_TESTS();
}
