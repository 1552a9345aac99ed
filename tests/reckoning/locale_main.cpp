// Runs the reckoning tests under the locale named by the environment (LC_ALL),
// so that one binary shows the program answers the same under every locale.
#include <gtest/gtest.h>

#include <clocale>
#include <iostream>
#include <locale>
#include <stdexcept>

namespace {

// ctest reports a test that exits with this code as skipped.
constexpr int SkipExitCode = 77;

bool SetLocaleFromEnvironment()
{
    if (std::setlocale(LC_ALL, "") == nullptr)
        return false;
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!SetLocaleFromEnvironment()) {
        std::cerr << "Skipped: the locale that LC_ALL names is not installed\n";
        return SkipExitCode;
    }
    std::cout << "Running under locale " << std::setlocale(LC_ALL, nullptr) << '\n';
    return RUN_ALL_TESTS();
}
