// Round trips through the class library's own binary formatter (Mono): it must read our saves
// as the same graph, and we must read its. Skipped where Mono is not installed.
#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "tests/support/SaveFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Shell(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        *status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    *status = ::pclose(pipe);
    return out;
}

bool OnPath(const char* tool) {
    int status = 0;
    Shell(std::string("command -v ") + tool + " >/dev/null 2>&1", &status);
    return status == 0;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The same text the reference program prints for its graph.
std::string Describe(const SaveData& d) {
    auto list = [](const std::vector<std::int32_t>& v) {
        std::string s;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) s += ',';
            s += std::to_string(v[i]);
        }
        return s;
    };
    auto dic = [](const auto& dic) {
        std::string s;
        for (const auto& [k, v] : dic) {
            if (!s.empty()) s += ",";
            s += std::to_string(k) + ":";
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>) {
                std::uint64_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                char hex[24];
                std::snprintf(hex, sizeof hex, "0x%016" PRIx64, bits);
                s += hex;
            } else {
                s += std::to_string(v);
            }
        }
        return s;
    };
    return "day=" + std::to_string(d.day) + "\nmoney=" + std::to_string(d.money) +
           "\ncoffeeList=" + list(d.coffeeList) + "\ningrList=" + list(d.ingrList) +
           "\ndecoList=" + list(d.decoList) + "\nweightDic=" + dic(d.weightDic) +
           "\ntoolDic=" + dic(d.toolDic) + "\ncntDic=" + dic(d.cntDic) +
           "\nisClear=" + (d.isClear ? "true" : "false") + "\n";
}

// The graphs the reference program builds under the same names.
SaveData Graph(const std::string& kind) {
    SaveData d;
    d.Init();
    if (kind == "late") {
        d = LateGameSave();
    } else if (kind == "edge") {
        d.day = 2147483647;
        d.money = -2147483647 - 1;
        d.decoList.clear();
        d.ingrList.clear();
        d.toolDic.Clear();
        d.cntDic.Clear();
        d.weightDic.Set(1000, -0.0);
        d.weightDic.Set(1001, 1e-300);
        d.weightDic.Set(1002, 0.12);
    } else if (kind == "full") {
        d.coffeeList.push_back(1003);
        d.cntDic.Set(1003, 0);
        d.weightDic.Set(1003, 100.0);
        for (int c : {3, 5, 7, 9, 11, 13, 15}) d.ingrList.push_back(c);
        for (int deco = 200; deco <= 215; ++deco) d.decoList.push_back(deco);
    }
    return d;
}

class NrbfMono : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!OnPath("mcs") || !OnPath("mono")) {
            s_skip = "Mono (mcs, mono) is not installed: tools/install-deps.sh --tests installs it";
            return;
        }
        // A folder of this process's own: ctest runs each case in its own process, side by
        // side, and a shared folder lets one case run the assembly another is still writing.
        s_temp = std::make_unique<TempDir>("daybrew-nrbf-mono");
        s_dir = s_temp->path();
        const fs::path source =
            fs::path(DAYBREW_TEST_SOURCE_DIR) / "tests/formats/mono/SaveGraph.cs";
        int status = 0;
        // The output's name is the assembly name the saves carry.
        const std::string log = Shell("mcs -nologo -out:'" + (s_dir / "Daybrew.exe").string() +
                                          "' '" + source.string() + "' 2>&1",
                                      &status);
        if (status != 0) s_compileError = "mcs failed: " + log;
    }

    static void TearDownTestSuite() { s_temp.reset(); }

    void SetUp() override {
        if (!s_skip.empty()) GTEST_SKIP() << s_skip;
        ASSERT_EQ(s_compileError, "");
    }

    static std::string Mono(const std::string& args, int* status) {
        return Shell("cd '" + s_dir.string() + "' && mono Daybrew.exe " + args + " 2>&1", status);
    }
    static fs::path File(const std::string& name) { return s_dir / name; }

    static inline std::string s_skip;
    static inline std::string s_compileError;
    static inline std::unique_ptr<TempDir> s_temp;
    static inline fs::path s_dir;
};

TEST_F(NrbfMono, ItReadsOurSavesAsTheSameGraph) {
    for (const char* kind : {"fresh", "late", "edge"}) {
        const SaveData d = Graph(kind);
        // As stored: the zero bytes after the end record included.
        WriteFile(File(std::string("ours-") + kind + ".bin"), SaveDataCodec::ToBytes(d));
        int status = 0;
        const std::string out = Mono(std::string("read ours-") + kind + ".bin", &status);
        EXPECT_EQ(status, 0) << kind << ": " << out;
        EXPECT_EQ(out, Describe(d)) << kind;
    }
}

TEST_F(NrbfMono, WeReadItsSavesAsTheSameGraph) {
    for (const char* kind : {"fresh", "late", "edge"}) {
        int status = 0;
        std::string out = Mono(std::string("write theirs-") + kind + ".bin " + kind, &status);
        ASSERT_EQ(status, 0) << kind << ": " << out;
        // A null list reads as an empty one.
        for (std::size_t at; (at = out.find("=null\n")) != std::string::npos;)
            out.replace(at, 6, "=\n");
        const SaveData d =
            SaveDataCodec::FromBytes(ReadFile(File(std::string("theirs-") + kind + ".bin")));
        EXPECT_EQ(Describe(d), out) << kind;
    }
}

// Lists of 4, 8 and 16 entries fill their backing arrays to the last slot: the capacity written
// is the count itself, not the next step up.
TEST_F(NrbfMono, ListsThatFillTheirArraysAreTheFormattersOwnBytes) {
    int status = 0;
    const std::string out = Mono("write theirs-full.bin full", &status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_EQ(out, Describe(Graph("full"))) << "the same graph on both sides";
    EXPECT_EQ(SaveDataCodec::ToRecords(Graph("full")), ReadFile(File("theirs-full.bin")));
}

TEST_F(NrbfMono, OurRecordsAreTheFormattersOwnBytes) {
    int status = 0;
    const std::string out = Mono("write theirs-fresh.bin fresh", &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(SaveDataCodec::ToRecords(Graph("fresh")), ReadFile(File("theirs-fresh.bin")));
    // What it writes back after reading ours is ours, byte for byte.
    for (const char* kind : {"late", "edge"}) {
        const std::vector<std::uint8_t> ours = SaveDataCodec::ToRecords(Graph(kind));
        WriteFile(File(std::string("echo-in-") + kind + ".bin"), ours);
        const std::string log =
            Mono(std::string("echo echo-in-") + kind + ".bin echo-out-" + kind + ".bin", &status);
        ASSERT_EQ(status, 0) << log;
        EXPECT_EQ(ReadFile(File(std::string("echo-out-") + kind + ".bin")), ours) << kind;
    }
}

}  // namespace
