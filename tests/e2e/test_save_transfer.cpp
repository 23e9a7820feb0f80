// The save travels as a text code: exported from the settings on one data folder and imported on
// another (a second program, as a second device), it brings the same progress, the replaced one
// kept aside. A code that is damaged, foreign or hostile is refused with its own message, and
// nothing is replaced.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "data/SaveCode.h"
#include "data/SaveDataCodec.h"
#include "formats/Base32.h"
#include "formats/Crc32.h"
#include "platform/Deflate.h"
#include "tests/e2e/ProgressFixture.h"
#include "tests/support/DrivenProcess.h"
#include "tests/support/TempDir.h"
#include "ui/LangMngr.h"

namespace {

// A player some days in: money, a bought drink, an ingredient, a decoration, a tool raised.
SaveData Travelled() {
    SaveData save;
    save.Init();
    save.day = 6;
    save.money = 12345;
    save.coffeeList.push_back(1003);
    save.cntDic.Add(1003, 7);
    save.weightDic.Add(1003, 100);
    save.ingrList.push_back(15);
    save.decoList.push_back(203);
    save.toolDic.Set(104, 2);
    return save;
}

// The English text of a language key.
std::string English(int key) {
    return LangMngr::Load("English").at(key);
}

// The bytes of a code, sealed with a matching check, as a forger (or another build) makes one.
std::string Sealed(std::vector<std::uint8_t> bytes) {
    const std::uint32_t check = Crc32::Of(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(check >> (8 * i)));
    return Base32::Encode(bytes);
}
// Version, claimed length, the check of `inside` and a deflate stream of it.
std::string Forged(std::uint8_t version, std::uint32_t length, const std::string& inside) {
    std::vector<std::uint8_t> bytes = {version};
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    const std::uint32_t check = Crc32::Of(inside);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(check >> (8 * i)));
    const std::vector<std::uint8_t> packed = Deflate::Compress(
        std::span(reinterpret_cast<const std::uint8_t*>(inside.data()), inside.size()), {});
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return Sealed(bytes);
}

class SaveTransferTest : public ProgressTest {
protected:
    void OpenSettings() {
        Run("tap Btn_Setting");
        Run("step 0.3");
        ASSERT_TRUE(Shown("Btn_SaveExport")) << "the settings show the save's code buttons";
    }
    // The settings pause the game, and with it the short messages' time: they go once it runs.
    void CloseSettings() {
        Run("tap Btn_SettingClose");
        Run("step 4.1");
    }
    std::string Stored(const std::string& key) {
        return Run("settings")["settings"].value(key, std::string());
    }
    bool PopupStarts(const std::string& text) {
        for (const std::string& shown : Popups())
            if (shown.rfind(text, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> Popups() {
        std::vector<std::string> out;
        const nlohmann::json state = State();
        for (const auto& text : state["popups"]) out.push_back(text.get<std::string>());
        return out;
    }
};

TEST_F(SaveTransferTest, ExportedOnOneFolderAndImportedOnAnotherItBringsTheSameProgress) {
    StartWith(Travelled());
    OpenSettings();
    Run("tap Btn_SaveExport");
    Run("step 0.1");
    EXPECT_TRUE(PopupStarts(English(823))) << "the player hears the code is on the clipboard";
    const std::string code = Run("clipboard")["text"].get<std::string>();
    const nlohmann::json exported = State()["save"];
    ASSERT_FALSE(code.empty());

    // Another device: its own folder, a new player there, the code pasted in.
    const TempDir other("daybrew-other-device");
    DrivenProcess device(other.path(), 11);
    ASSERT_TRUE(device.WaitForStart());
    device.Execute("tap Btn_Start");
    ASSERT_TRUE(device.StepUntilShown("Btn_OK", 20));
    const nlohmann::json before = device.Execute("state")["save"];
    ASSERT_EQ(device.Execute("setclip " + code)["ok"], true);
    device.Execute("tap Btn_Setting");
    device.Execute("step 0.3");
    device.Execute("tap Btn_SaveImport");
    device.Execute("step 0.1");
    ASSERT_TRUE(device.Shown("Confirm_SaveImport")) << "the player is asked first";
    EXPECT_EQ(device.Execute("state")["save"], before) << "nothing replaced before the yes";
    device.Execute("tap Btn_Confirm");

    // Back at the title on the imported café, which the next day starts from.
    ASSERT_TRUE(device.WaitForStart());
    const nlohmann::json title = device.Execute("state");
    EXPECT_EQ(title["save"], exported) << "the same progress";
    const nlohmann::json settings = device.Execute("settings")["settings"];
    EXPECT_EQ(settings.value(DataReader::kKey, std::string()),
              settings.value(DataReader::kGoodKey, std::string()));
    const std::string aside = settings.value(std::string(DataReader::kReplacedPrefix) + "1", "");
    ASSERT_FALSE(aside.empty()) << "the replaced save is kept aside";
    EXPECT_EQ(SaveDataCodec::FromText(aside).day, before["day"].get<int>());
    device.Execute("tap Btn_Start");
    ASSERT_TRUE(device.StepUntilShown("Btn_OK", 20));
    EXPECT_EQ(device.Execute("state")["save"]["day"], 6);
}

TEST_F(SaveTransferTest, ACodeThatIsDamagedForeignOrHostileIsRefusedAndNothingReplaced) {
    StartWith(Travelled());
    OpenSettings();
    Run("tap Btn_SaveExport");
    const std::string code = Run("clipboard")["text"].get<std::string>();
    CloseSettings();

    std::string changed = code;
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'Q' ? 'R' : 'Q';
    const std::string notASave = "hello, café";
    struct Case {
        const char* name;
        std::string code;
        int message;
    };
    const std::vector<Case> cases = {
        {"one changed character", changed, 828},
        {"cut short", code.substr(0, code.size() - 7), 828},
        {"characters no code has", code.substr(0, 20) + "#!" + code.substr(20), 826},
        {"a text of any kind", "Meet me at the café at 5?", 826},
        {"far too long", std::string(SaveCode::kMaxChars + 1, '0'), 827},
        {"nothing at all", "   ", 825},
        {"another version", Forged(SaveCode::kVersion + 1, 11, notASave), 829},
        {"a length past any save", Forged(SaveCode::kVersion, 0xFFFFFFF0u, notASave), 830},
        {"a length that is not the stream's", Forged(SaveCode::kVersion, 5, notASave), 828},
        {"whole, but no save inside",
         Forged(SaveCode::kVersion, static_cast<std::uint32_t>(notASave.size()), notASave), 830},
    };
    const std::string save = Stored(DataReader::kKey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Popups().empty()) << "no message of the case before";
        OpenSettings();
        Run("setclip " + c.code);
        Run("tap Btn_SaveImport");
        Run("step 0.1");
        EXPECT_TRUE(PopupStarts(English(c.message))) << State()["popups"].dump();
        EXPECT_FALSE(Shown("Confirm_SaveImport")) << "nothing to say yes to";
        EXPECT_EQ(Stored(DataReader::kKey), save) << "nothing replaced";
        CloseSettings();
    }

    // The untouched code is still taken after all that.
    OpenSettings();
    Run("setclip " + code);
    Run("tap Btn_SaveImport");
    Run("step 0.1");
    EXPECT_TRUE(Shown("Confirm_SaveImport"));
}

TEST_F(SaveTransferTest, SayingNoKeepsTheSaveAndTheSettingsOpen) {
    StartWith(Travelled());
    OpenSettings();
    Run("tap Btn_SaveExport");
    const std::string save = Stored(DataReader::kKey);
    SaveData other = Travelled();
    other.day = 40;
    Run("setclip " + SaveCode::Make(other));
    Run("tap Btn_SaveImport");
    Run("step 0.1");
    ASSERT_TRUE(Shown("Confirm_SaveImport"));
    EXPECT_TRUE(PopupStarts(English(831) + "\nDAY 40")) << "it says which café it holds";
    Run("tap " + PathOf("Confirm_SaveImport") + "/Frame/Btns/Btn_Close");
    Run("step 0.1");
    EXPECT_FALSE(Shown("Confirm_SaveImport"));
    EXPECT_TRUE(Shown("Pn_Setting"));
    EXPECT_EQ(Stored(DataReader::kKey), save);
    EXPECT_EQ(State()["save"]["day"], 6);
}

}  // namespace
