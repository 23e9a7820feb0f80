// Saving and loading the player's progress: our codec against the class library's own
// formatter (Mono) on the same graph, and a whole DataReader::Save() with the store's commit.
// Budgets: ours at least 10x faster than the formatter; Save() median under 5 ms.
#include "data/DataReader.h"
#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "platform/SettingsStore.h"
#include "tests/support/SaveFixtures.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Every menu number there can be (hundreds digit 0) owned with both forms weighted, every
// ingredient, decoration and tool: the largest save the game can make.
// The largest save the game can make: 100 items on each page.
SaveData LateGame() {
    return LateGameSave(100);
}

void BM_SaveEncodeText(benchmark::State& state) {
    const SaveData d = LateGame();
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = SaveDataCodec::ToText(d);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["chars"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveEncodeText);

void BM_SaveDecodeText(benchmark::State& state) {
    const std::string text = SaveDataCodec::ToText(LateGame());
    for (auto _ : state) benchmark::DoNotOptimize(SaveDataCodec::FromText(text));
}
BENCHMARK(BM_SaveDecodeText);

void BM_SaveEncodeRecords(benchmark::State& state) {
    const SaveData d = LateGame();
    for (auto _ : state) benchmark::DoNotOptimize(SaveDataCodec::ToRecords(d));
}
BENCHMARK(BM_SaveEncodeRecords);

void BM_SaveDecodeRecords(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SaveDataCodec::ToRecords(LateGame());
    for (auto _ : state) benchmark::DoNotOptimize(SaveDataCodec::FromBytes(bytes));
}
BENCHMARK(BM_SaveDecodeRecords);

template <typename F>
double NanosPerOp(int n, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f();
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / n;
}

// The median of `values`, and their spread as min and max.
struct Spread {
    double median = 0, min = 0, max = 0;
};
Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

// The formatter writes and reads the same graph (records only, into and out of memory) in a
// Mono process; ours is timed the same way in this one, right after each of its samples, so
// each ratio is taken from a pair measured under the same load. Several pairs in turn: the
// figures are the median ratio with the lowest and highest beside it.
void BM_FormatterSideBySide(benchmark::State& state) {
    const fs::path source =
        fs::path(__FILE__).parent_path().parent_path() / "formats/mono/SaveGraph.cs";
    const TempDir temp("daybrew-bench");
    const std::string& dir = temp.path();
    const SaveData d = LateGame();
    const std::vector<std::uint8_t> bytes = SaveDataCodec::ToRecords(d);
    {
        std::ofstream out(dir + "/late.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    const std::string compile =
        "mcs -nologo -out:'" + dir + "/Daybrew.exe' '" + source.string() + "' >/dev/null 2>&1";
    if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0 ||
        std::system(compile.c_str()) != 0) {
        state.SkipWithError("Mono (mcs, mono) is not installed: tools/install-deps.sh --tests");
        for (auto _ : state) {
        }
        return;
    }
    constexpr int kOps = 2000;
    constexpr int kPairs = 7;
    std::vector<double> writeRatios, readRatios, monoWrites, monoReads, oursWrites, oursReads;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            double monoWrite = 0, monoRead = 0;
            FILE* pipe = ::popen(
                ("cd '" + dir + "' && mono Daybrew.exe bench late.bin " + std::to_string(kOps))
                    .c_str(),
                "r");
            char line[256] = {};
            const bool read =
                pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr &&
                std::sscanf(line, "write_ns=%lf read_ns=%lf", &monoWrite, &monoRead) == 2;
            if (pipe) ::pclose(pipe);
            if (!read) {
                state.SkipWithError("the formatter's timing run failed");
                return;
            }
            const double oursWrite =
                NanosPerOp(kOps, [&] { benchmark::DoNotOptimize(SaveDataCodec::ToRecords(d)); });
            const double oursRead = NanosPerOp(
                kOps, [&] { benchmark::DoNotOptimize(SaveDataCodec::FromBytes(bytes)); });
            monoWrites.push_back(monoWrite);
            monoReads.push_back(monoRead);
            oursWrites.push_back(oursWrite);
            oursReads.push_back(oursRead);
            writeRatios.push_back(monoWrite / oursWrite);
            readRatios.push_back(monoRead / oursRead);
        }
    }
    state.counters["formatter_write_ns"] = SpreadOf(monoWrites).median;
    state.counters["formatter_read_ns"] = SpreadOf(monoReads).median;
    state.counters["ours_write_ns"] = SpreadOf(oursWrites).median;
    state.counters["ours_read_ns"] = SpreadOf(oursReads).median;
    const Spread write = SpreadOf(writeRatios), read = SpreadOf(readRatios);
    state.counters["write_speedup"] = write.median;
    state.counters["write_speedup_min"] = write.min;
    state.counters["write_speedup_max"] = write.max;
    state.counters["read_speedup"] = read.median;
    state.counters["read_speedup_min"] = read.min;
    state.counters["read_speedup_max"] = read.max;
    state.counters["pairs"] = static_cast<double>(readRatios.size());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_FormatterSideBySide)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole save as the game makes it: encode, and two committed writes to a real store file.
void BM_DataReaderSave(benchmark::State& state) {
    const TempDir temp("daybrew-bench");
    const std::string& dir = temp.path();
    std::string error;
    auto store = SettingsStore::Open(dir, &error);
    if (!store) {
        state.SkipWithError(("no store: " + error).c_str());
        for (auto _ : state) {
        }
        return;
    }
    DataReader::UseStore(store.get());
    DataReader::Forget();
    DataReader::GetData() = LateGame();
    for (auto _ : state) {
        ++DataReader::GetData().money;
        if (!DataReader::Save()) state.SkipWithError("Save() failed");
    }
    DataReader::UseStore(nullptr);
    DataReader::Forget();
    store.reset();
}
BENCHMARK(BM_DataReaderSave)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
