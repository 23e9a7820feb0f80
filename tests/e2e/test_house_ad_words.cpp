// The house ads' words end to end: every card speaks the language table from its first frame
// and follows a change of language, the start asks the table for nothing it lacks, and the
// rewarded card says what happened once the reward is earned, in all three languages.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "platform/SettingsStore.h"
#include "tests/e2e/ProgressFixture.h"
#include "tests/support/TempDir.h"
#include "ui/LangMngr.h"

namespace {

class HouseAdWordsTest : public ProgressTest {
protected:
    // The texts of every label under `name` that show a key in place of a text.
    std::vector<std::string> RawKeys(const std::string& name) {
        std::vector<std::string> raw;
        const nlohmann::json shown = Get(name);
        for (const auto& text : shown["texts"])
            if (text.get<std::string>().rfind('#', 0) == 0) raw.push_back(text);
        return raw;
    }
    std::string Text(const std::string& path) {
        const nlohmann::json label = Get(path);
        return label["ok"] == true ? label["text"].get<std::string>() : "(none at " + path + ")";
    }
};

// The real program, fresh, driven over its standard input and output (its answers come back
// through a named pipe), with its log kept in a file: a process of its own, so nothing of an
// earlier game in this one stands in for what a fresh start builds.
class FreshProgram {
public:
    explicit FreshProgram(const std::string& dir) : m_log(dir + "/log") {
        const std::string answers = dir + "/answers";
        if (mkfifo(answers.c_str(), 0600) != 0) return;
        const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec \"") +
                                DAYBREW_EXE + "\" --headless --automation --seed 7 --data-dir \"" +
                                dir + "\" > \"" + answers + "\" 2> \"" + m_log + "\"";
        m_in = popen(cmd.c_str(), "w");
        if (m_in) m_out = std::fopen(answers.c_str(), "r");
    }
    ~FreshProgram() { Quit(); }
    FreshProgram(const FreshProgram&) = delete;
    FreshProgram& operator=(const FreshProgram&) = delete;

    bool Started() const { return m_in && m_out; }
    nlohmann::json Run(const std::string& command) {
        std::fputs((command + "\n").c_str(), m_in);
        std::fflush(m_in);
        char line[1 << 16];
        if (!std::fgets(line, sizeof line, m_out)) return {{"ok", false}, {"error", "no answer"}};
        nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        return answer.is_object() ? answer : nlohmann::json{{"ok", false}, {"error", line}};
    }
    bool Shown(const std::string& name) { return Run("get " + name).value("shown", false); }
    bool StepUntilShown(const std::string& name, float seconds) {
        for (float t = 0; t < seconds && !Shown(name); t += 0.25f) Run("step 0.25");
        return Shown(name);
    }
    // Ends the program and waits for it to go.
    void Quit() {
        if (m_in) {
            std::fputs("quit\n", m_in);
            pclose(m_in);
            m_in = nullptr;
        }
        if (m_out) std::fclose(m_out);
        m_out = nullptr;
    }
    std::string Log() const {
        std::ifstream in(m_log);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::string m_log;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
};

TEST(HouseAdWords, AFreshStartAsksForNoMissingKeyAndTheCardSpeaksFromItsFirstFrame) {
    const TempDir dir("daybrew-ad-words");
    {
        std::string error;
        auto store = SettingsStore::Open(dir.path(), &error);
        ASSERT_TRUE(store) << error;
        SaveData save;
        save.Init();
        save.day = 3;  // the settlements from day 3 on bring the full-screen card
        ASSERT_TRUE(store->SetString("data", SaveDataCodec::ToText(save)));
        ASSERT_TRUE(store->SetString("lang", "English"));
    }
    FreshProgram game(dir.path());
    ASSERT_TRUE(game.Started());
    // The catalog arrives from a worker thread in real time.
    for (int i = 0; i < 200 && !game.Shown("Btn_Start"); ++i) {
        game.Run("step 0.05");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    game.Run("tap Btn_Start");
    for (int order = 0; order < 4; ++order) {
        ASSERT_TRUE(game.StepUntilShown("Btn_OK", 30)) << "no customer came";
        game.Run("tap Btn_OK");
        for (int place = 1; place <= 4; ++place) game.Run("tap Btn_Next");
        game.Run("tap Btn_Serve");
    }
    // One frame at a time, so the frame the card comes up in is the one read.
    const std::string card = "AdMngr/AdCanvas/Ad_FullScreen";
    nlohmann::json shown = nlohmann::json::object();
    for (int i = 0; i < 1200 && shown.value("shown", false) == false; ++i) {
        game.Run("step 0.0166");
        shown = game.Run("get " + card);
    }
    ASSERT_EQ(shown.value("shown", false), true) << "no full-screen card";
    for (const auto& text : shown["texts"])
        EXPECT_NE(text.get<std::string>().rfind('#', 0), 0u) << shown["texts"].dump();
    const std::map<std::int32_t, std::string> english = LangMngr::Load("English");
    EXPECT_EQ(game.Run("get " + card + "/Card/Badge/Text")["text"], english.at(611));
    EXPECT_EQ(game.Run("get " + card + "/Card/Sign")["text"], english.at(615));

    game.Quit();
    EXPECT_EQ(game.Log().find("no text for key"), std::string::npos) << game.Log();
}

TEST_F(HouseAdWordsTest, TheBannerFollowsAChangeOfLanguageAtOnce) {
    ASSERT_TRUE(WaitForStart());
    Run("step 1.5");  // the banner loads after a moment
    ASSERT_TRUE(State()["banner"]);
    const std::map<std::int32_t, std::string> japanese = LangMngr::Load("Japanese");
    const std::string english = Text("AdMngr/AdCanvas/Ad_Banner/Headline");
    ASSERT_NE(english, japanese.at(612));

    Run("tap Btn_Lang");
    Run("step 0.1");
    Run("tap Japanese");
    Run("tap Btn_LangOk");
    Run("step 0.1");
    const std::string headline = Text("AdMngr/AdCanvas/Ad_Banner/Headline");
    EXPECT_TRUE(headline == japanese.at(612) || headline == japanese.at(614)) << headline;
    EXPECT_EQ(Text("AdMngr/AdCanvas/Ad_Banner/Badge/Text"), japanese.at(611));
    EXPECT_TRUE(RawKeys("Ad_Banner").empty()) << Get("Ad_Banner")["texts"].dump();
}

TEST_F(HouseAdWordsTest, TheRewardedCardSaysWhatHappenedInEveryLanguage) {
    struct Case {
        const char* language;
        const char* houseAd;  // how the service reports the reward
        std::int32_t says;    // the key of the note once the card has run to its end
    };
    for (const Case& c : {Case{"Korean", "", 617}, Case{"English", "", 617},
                          Case{"Japanese", "", 617}, Case{"English", "rewardAfterClose", 650}}) {
        SCOPED_TRACE(std::string(c.language) + " " + c.houseAd);
        Run(std::string("setstr lang ") + c.language);
        Run("setstr ad ");  // no cool-down from the case before
        StartWith(NewSave(0), c.houseAd);
        const std::map<std::int32_t, std::string> table = LangMngr::Load(c.language);
        Run("step 2");
        Run("tap Btn_Ad");
        Run("step 0.1");
        Run("tap Btn_Confirm");
        Run("step 0.1");
        ASSERT_EQ(State()["ad"], "rewarded");
        EXPECT_TRUE(Shown("AdMngr/AdCanvas/Ad_Rewarded/Card/Sign"))
            << "the card asks to be watched to its end";
        EXPECT_EQ(Text("AdMngr/AdCanvas/Ad_Rewarded/Card/Sign"), table.at(616));
        EXPECT_FALSE(Shown("AdMngr/AdCanvas/Ad_Rewarded/Card/Done"));

        Run("step 5.2");
        EXPECT_FALSE(Shown("AdMngr/AdCanvas/Ad_Rewarded/Card/Sign"))
            << "the ask outlived the reward";
        EXPECT_TRUE(Shown("AdMngr/AdCanvas/Ad_Rewarded/Card/Done"));
        EXPECT_EQ(Text("AdMngr/AdCanvas/Ad_Rewarded/Card/Done/Text"), table.at(c.says));
        EXPECT_EQ(Money(), c.says == 617 ? 1000 : 0) << "the note says what the money shows";
        Run("tap Btn_RewardClose");
        Run("step 0.2");
        EXPECT_EQ(Money(), 1000);
    }
}

}  // namespace
