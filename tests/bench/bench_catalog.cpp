// Reading and checking the catalog happens while the title waits for its start button and again
// when the game scene is built: the bundled document must take well under 5 ms, and a larger
// hosted catalog must cost in proportion to its size.
#include "data/Catalog.h"
#include "platform/Resources.h"
#include "service/GameMngr.h"
#include "tests/data/CatalogFixture.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

const std::string& BundledText() {
    static const std::string text = Resources::ReadText("data.json").value_or("");
    return text;
}

void BM_CatalogParseBundled(benchmark::State& state) {
    const std::string& text = BundledText();
    if (text.empty()) {
        state.SkipWithError("data.json not found");
        return;
    }
    for (auto _ : state) {
        CatalogResult result = Catalog::Parse(text);
        if (!result) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CatalogParseBundled)->Unit(benchmark::kMicrosecond);

// The whole of the game scene's step: parse, check, and fill both maps.
void BM_CatalogSetDatas(benchmark::State& state) {
    const std::string& text = BundledText();
    for (auto _ : state) {
        if (!GameMngr::SetDatas(text)) {
            state.SkipWithError("bundled catalog refused");
            return;
        }
        benchmark::DoNotOptimize(GameMngr::g_Menu.Size());
    }
}
BENCHMARK(BM_CatalogSetDatas)->Unit(benchmark::kMicrosecond);

// A valid catalog of `items` (at most 400) menu items dealt over the four pages in turn; the
// first page starts with the new player's three.
std::string SyntheticCatalog(int items) {
    nlohmann::json doc;
    doc["coffeeList"] = nlohmann::json::array();
    for (int i = 0; i < items; ++i) {
        const int page = i % 4;
        const int no = (page + 1) * 1000 + i / 4;
        doc["coffeeList"].push_back({{"no", no},
                                     {"key", no},
                                     {"weight", 2.5},
                                     {"price", 100 + i},
                                     {"type", page},
                                     {"listHot", {30, 31, 31}},
                                     {"listIce", {1, 30, 32, 32, 15}}});
    }
    doc["ingrList"] = AllIngredients();
    return doc.dump();
}

void BM_CatalogParseScaled(benchmark::State& state) {
    const std::string text = SyntheticCatalog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CatalogResult result = Catalog::Parse(text);
        if (!result) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CatalogParseScaled)
    ->RangeMultiplier(2)
    ->Range(25, 400)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
