// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// How fast the reckoning answers: a click must feel instant, and a pasted
// megabyte of digits must be read in time linear in its length.
#include "reckoning.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

void ReadShortNumber(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNumber("12.5"));
}
BENCHMARK(ReadShortNumber);

void ReadLongNumber(benchmark::State& state)
{
    // The string is built once, outside the timed loop, and is two characters longer than the
    // range: 1024 gives "1." and 1024 sevens.
    const std::string digits = "1." + std::string(static_cast<std::size_t>(state.range(0)), '7');
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNumber(digits));
    // Counts the sevens only, so the leading "1." is left out of the throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
// The length grows fourfold from 1024 to 1048576, six sizes in all, and the times are fitted to a
// straight line.
BENCHMARK(ReadLongNumber)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void ReckonTypicalAltitude(benchmark::State& state)
{
    Form1Values values{};
    for (auto _ : state)
        benchmark::DoNotOptimize(ReckonAltitude("3", "4", values));
}
BENCHMARK(ReckonTypicalAltitude);

void ReckonDecimalAltitude(benchmark::State& state)
{
    Form1Values values{};
    for (auto _ : state)
        benchmark::DoNotOptimize(ReckonAltitude("1.75", "2.125", values));
}
BENCHMARK(ReckonDecimalAltitude);

void FilterEveryKey(benchmark::State& state)
{
    for (auto _ : state) {
        // The counter is an int because a 16-bit one could not pass 32767, and the loop would
        // never end.
        for (int code = -32768; code <= 32767; ++code)
            benchmark::DoNotOptimize(FilterKey(static_cast<std::int16_t>(code)));
    }
    // Each pass filters 32768 negative codes, zero and 32767 positive ones: 65536.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 65536);
}
BENCHMARK(FilterEveryKey);

} // namespace

BENCHMARK_MAIN();
