// The title screen end to end: the real program in-process, driven through the automation
// driver the way a script would drive it. The catalog is read from the bundled document or from
// a small HTTP responder on loopback, so every outcome of the fetch is a real one.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/App.h"
#include "app/AutomationDriver.h"
#include "data/DataReader.h"
#include "data/DataReaderFb.h"
#include "engine/Drawable.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TypeScale.h"
#include "platform/CatalogClient.h"
#include "platform/Device.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "service/GameMngr.h"
#include "tests/support/TempDir.h"
#include "ui/CatalogFetcher.h"
#include "ui/LangMngr.h"

using nlohmann::json;

namespace {

// Answers every request with one fixed reply; the reply can be changed between requests.
class LoopbackResponder {
public:
    LoopbackResponder() {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        const int yes = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(m_listener, 8) != 0)
            return;
        socklen_t len = sizeof addr;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackResponder() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        close(m_listener);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void Reply(int status, std::string body) {
        std::lock_guard lock(m_mutex);
        m_status = status;
        m_body = std::move(body);
    }
    int Requests() const { return m_requests; }

private:
    void Serve() {
        while (!m_stop) {
            pollfd p{m_listener, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[2048];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            std::string reply;
            {
                std::lock_guard lock(m_mutex);
                reply = "HTTP/1.1 " + std::to_string(m_status) +
                        " X\r\nContent-Type: application/json\r\n" +
                        "Content-Length: " + std::to_string(m_body.size()) +
                        "\r\nConnection: close\r\n\r\n" + m_body;
            }
            ++m_requests;
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    int m_status = 200;
    std::string m_body = "{}";
};

std::string Bundled() {
    return Resources::ReadText("data.json").value_or("");
}

std::vector<std::string> Texts(const json& answer) {
    std::vector<std::string> out;
    if (answer.contains("texts"))
        for (const auto& t : answer["texts"]) out.push_back(t.get<std::string>());
    return out;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    for (const auto& t : texts)
        if (t == text) return true;
    return false;
}

class TitleTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_temp = std::make_unique<TempDir>("daybrew-title");
        m_dir = m_temp->path();
        DataReader::Forget();
        DataReader::fbData.reset();
        Device::SetLanguageOverride(std::nullopt);
        CatalogFetcher::SetReachabilityOverride(std::nullopt);
    }
    void TearDown() override {
        m_driver.reset();
        m_app.reset();
        DataReader::Forget();
        DataReader::fbData.reset();
        Device::SetLanguageOverride(std::nullopt);
        CatalogFetcher::SetReachabilityOverride(std::nullopt);
        CatalogFetcher::SetEndpoint(CatalogClient::kEmbedded);
        m_temp.reset();
    }

    // Writes the store before the program opens it, as an earlier run would have.
    void Seed(const std::function<void(SettingsStore&)>& write) {
        std::string error;
        auto store = SettingsStore::Open(m_dir, &error);
        ASSERT_TRUE(store) << error;
        write(*store);
    }

    void Launch(const std::string& endpoint = CatalogClient::kEmbedded) {
        Options options;
        options.headless = true;
        options.automation = true;
        options.dataDir = m_dir;
        options.dbUrl = endpoint;
        CatalogFetcher::SetEndpoint(endpoint);
        m_app = std::make_unique<App>(options);
        std::string error;
        ASSERT_TRUE(m_app->Init(&error)) << error;
        m_driver = std::make_unique<AutomationDriver>(*m_app);
    }

    json Run(const std::string& command) { return m_driver->Execute(command); }
    json Get(const std::string& name) { return Run("get " + name); }
    bool Shown(const std::string& path) {
        const json answer = Get(path);
        return answer["ok"] == true && answer["shown"] == true;
    }
    std::string Setting(const std::string& key) {
        const json s = Run("settings")["settings"];
        return s.contains(key) && s[key].is_string() ? s[key].get<std::string>() : std::string();
    }

    // The fetch runs on a worker in real time while game time moves in fixed steps.
    bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            Run("step 0.05");
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    bool WaitForStart() {
        return StepUntil([this] { return Shown("Canvas/BtnWrap/Btn_Start"); });
    }
    bool WaitForAlert() {
        return StepUntil([this] { return Shown("Canvas/Alert_Title"); });
    }
    std::string AlertText() { return Get("Canvas/Alert_Title/Text")["text"].get<std::string>(); }

    std::unique_ptr<TempDir> m_temp;
    std::string m_dir;  // m_temp's path
    std::unique_ptr<App> m_app;
    std::unique_ptr<AutomationDriver> m_driver;
};

// --- the title's type ---

// Each label of the title's interface, hidden ones too (the language panel, the error box), is
// set in a role of the game's type scale, and shrinks no lower than its caption size; only the
// café's name on the sign is lettering above the scale.
TEST_F(TitleTest, EveryLabelIsSetInARoleOfTheTypeScale) {
    Launch();
    ASSERT_TRUE(WaitForStart());
    GameObject* canvas = m_app->world().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<TextLabel*> labels;
    canvas->GetComponentsInChildren<TextLabel>(labels, true);
    ASSERT_FALSE(labels.empty());
    const float roles[] = {TypeScale::kTitle, TypeScale::kHeading, TypeScale::kBody,
                           TypeScale::kButton, TypeScale::kCaption};
    int lettering = 0;
    for (const TextLabel* label : labels) {
        const std::string path = label->go().Path();
        if (TypeScale::Lettering(label->fontSize)) {
            EXPECT_NE(path.find("Canvas/Logo/Title"), std::string::npos) << path;
            ++lettering;
            continue;
        }
        EXPECT_NE(std::find(std::begin(roles), std::end(roles), label->fontSize), std::end(roles))
            << path << " is set at " << label->fontSize;
        EXPECT_FLOAT_EQ(label->minFontSize, TypeScale::kCaption) << path;
    }
    EXPECT_EQ(lettering, 2) << "the name and its shadow";
}

// --- the first run picks the device's language ---

struct FirstRunCase {
    const char* device;
    const char* stored;
    const char* caption;
    const char* nextCode;  // the document the next scene's table loads
};

class TitleFirstRun : public TitleTest, public testing::WithParamInterface<FirstRunCase> {};

TEST_P(TitleFirstRun, StoresTheDeviceLanguageAndCaptionsTheButton) {
    const FirstRunCase& c = GetParam();
    Device::SetLanguageOverride(std::string(c.device));
    Launch();
    ASSERT_TRUE(WaitForStart());

    EXPECT_EQ(Setting("lang"), c.stored);
    EXPECT_EQ(Get("Btn_Lang")["texts"], json::array({c.caption}));
    EXPECT_EQ(Get("Btn_Start")["texts"], json::array({"DAY 1"}));

    // The table of the next scene speaks the stored language.
    ASSERT_EQ(Run("tap Btn_Start")["ok"], true);
    ASSERT_TRUE(StepUntil([this] { return Run("state")["scene"] == "Game"; }, 5));
    LangMngr::LangContainer expected;
    LangMngr::Parse(Resources::ReadText(std::string("Lang/") + c.nextCode + ".json").value(),
                    expected);
    for (const LangMngr::Lang& entry : expected.langList)
        EXPECT_EQ(LangMngr::Get(entry.key), entry.str) << "key " << entry.key;
}

INSTANTIATE_TEST_SUITE_P(Devices, TitleFirstRun,
                         testing::Values(FirstRunCase{"Japanese", "Japanese", "日本語", "jp"},
                                         FirstRunCase{"Korean", "Korean", "한국어", "kr"},
                                         FirstRunCase{"French", "English", "English", "en"}),
                         [](const auto& info) { return std::string(info.param.device); });

TEST_F(TitleTest, BeforeTheFirstChoiceTheTitleSpeaksEnglish) {
    Device::SetLanguageOverride(std::string("Japanese"));
    Launch();
    ASSERT_TRUE(WaitForStart());
    // The table was loaded before the default was stored.
    EXPECT_EQ(Get("Tagline")["text"], "A cozy café, one day at a time");
}

TEST_F(TitleTest, AStrangeStoredValueReadsAsEnglishAndSwitchesNoToggle) {
    Seed([](SettingsStore& s) { s.SetString("lang", "Klingon"); });
    Launch();
    ASSERT_TRUE(WaitForStart());
    EXPECT_EQ(Setting("lang"), "Klingon");
    EXPECT_EQ(Get("Btn_Lang")["texts"], json::array({"English"}));
    EXPECT_EQ(Get("Tagline")["text"], "A cozy café, one day at a time");
}

// --- the start button ---

TEST_F(TitleTest, StartButtonShowsTheSavedDay) {
    Seed([](SettingsStore& s) {
        DataReader::UseStore(&s);
        DataReader::GetData().day = 7;
        EXPECT_TRUE(DataReader::Save());
        DataReader::UseStore(nullptr);
        DataReader::Forget();
    });
    Launch();
    EXPECT_FALSE(Shown("Canvas/BtnWrap")) << "the buttons wait for the catalog";
    ASSERT_TRUE(WaitForStart());
    EXPECT_EQ(Get("Btn_Start")["texts"], json::array({"DAY 7"}));
}

TEST_F(TitleTest, StartLoadsTheGameSceneOnTheFetchedCatalog) {
    Launch();
    ASSERT_TRUE(WaitForStart());
    ASSERT_EQ(Run("tap Btn_Start")["ok"], true);
    ASSERT_TRUE(StepUntil([this] { return Run("state")["scene"] == "Game"; }, 5));
    Run("step 0.1");
    EXPECT_EQ(Get("Txt_Day")["texts"], json::array({"DAY 1"}));
    ASSERT_TRUE(DataReader::fbData.has_value());
    EXPECT_EQ(*DataReader::fbData, Bundled());
    EXPECT_TRUE(GameMngr::g_Menu.Contains(1000));
}

// --- the language panel ---

TEST_F(TitleTest, ChoosingEnglishStoresItAndRelabelsTheTitleAtOnce) {
    // Japanese is the last row: the group alone would switch the first one on.
    Seed([](SettingsStore& s) { s.SetString("lang", "Japanese"); });
    Launch();
    ASSERT_TRUE(WaitForStart());
    EXPECT_EQ(Get("Btn_Lang")["texts"], json::array({"日本語"}));
    const json taglineBefore = Get("Tagline")["text"];
    EXPECT_EQ(taglineBefore, "毎日すこしずつ、わたしの小さなカフェ");

    ASSERT_EQ(Run("tap Btn_Lang")["ok"], true);
    Run("step 0.1");
    EXPECT_TRUE(Shown("Pn_Lang"));
    EXPECT_TRUE(Shown("Canvas/Back"));
    EXPECT_TRUE(Shown("Canvas/Pn_Lang/Langs/Japanese/Check")) << "the stored language is on";
    EXPECT_FALSE(Shown("Canvas/Pn_Lang/Langs/Korean/Check"));
    EXPECT_FALSE(Shown("Canvas/Pn_Lang/Langs/English/Check"));

    ASSERT_EQ(Run("tap English")["ok"], true);
    EXPECT_TRUE(Shown("Canvas/Pn_Lang/Langs/English/Check"));
    EXPECT_FALSE(Shown("Canvas/Pn_Lang/Langs/Japanese/Check")) << "the group keeps one on";
    EXPECT_EQ(Setting("lang"), "Japanese") << "nothing is stored before the confirm";

    ASSERT_EQ(Run("tap Btn_LangOk")["ok"], true);
    EXPECT_EQ(Setting("lang"), "English");
    EXPECT_EQ(Get("Btn_Lang")["texts"], json::array({"English"}));
    EXPECT_FALSE(Shown("Pn_Lang"));
    EXPECT_FALSE(Shown("Canvas/Back"));
    EXPECT_EQ(Get("Tagline")["text"], "A cozy café, one day at a time");
    EXPECT_EQ(Get("Canvas/Pn_Lang/Title")["text"], "Language");
    EXPECT_EQ(Get("Canvas/Pn_Lang/Btn_LangOk/Text")["text"], "OK");
    // The game scene reads the stored choice as before.
    ASSERT_EQ(Run("tap Btn_Start")["ok"], true);
    ASSERT_TRUE(StepUntil([this] { return Run("state")["scene"] == "Game"; }, 5));
    Run("step 0.1");
    EXPECT_EQ(LangMngr::Get(200), "Take order");
}

TEST_F(TitleTest, TheBackdropKeepsTheStartButtonFromBeingPressed) {
    Launch();
    ASSERT_TRUE(WaitForStart());
    ASSERT_EQ(Run("tap Btn_Lang")["ok"], true);
    Run("tap Canvas/BtnWrap/Btn_Start");
    Run("step 0.2");
    EXPECT_EQ(Run("state")["scene"], "Title");
}

// --- a fetch that fails, and the retry ---

struct FailureCase {
    const char* name;
    bool reachable;  // what the device reports
    int status;      // the responder's reply; 0: nothing listens on the port
    const char* notice;
};

class TitleFetchFailure : public TitleTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(TitleFetchFailure, ShowsTheAlertAndARetryThatRecovers) {
    const FailureCase& c = GetParam();
    LoopbackResponder responder;
    responder.Reply(c.status, R"({"error":"busy"})");
    std::string endpoint = responder.Url();
    if (c.status == 0) {
        // A port that was just free: nothing answers there.
        LoopbackResponder closed;
        endpoint = closed.Url();
    }
    CatalogFetcher::SetReachabilityOverride(c.reachable);
    Launch(endpoint);
    ASSERT_TRUE(WaitForAlert());
    EXPECT_EQ(AlertText(), c.notice);
    EXPECT_TRUE(Shown("Btn_Retry"));
    Run("step 1");
    EXPECT_FALSE(Shown("Canvas/BtnWrap")) << "no start after a failure";
    EXPECT_FALSE(DataReader::fbData.has_value());
    if (!c.reachable) {
        EXPECT_EQ(responder.Requests(), 0) << "nothing is asked without a network";
    }

    if (c.status == 0) return;  // the closed port stays closed
    // The network comes back and the database answers: the retry brings the start button.
    CatalogFetcher::SetReachabilityOverride(true);
    responder.Reply(200, Bundled());
    ASSERT_EQ(Run("tap Btn_Retry")["ok"], true);
    ASSERT_TRUE(WaitForStart());
    EXPECT_FALSE(Shown("Canvas/Alert_Title"));
    ASSERT_TRUE(DataReader::fbData.has_value());
    EXPECT_EQ(*DataReader::fbData, Bundled());
}

TEST_F(TitleTest, AnEndpointIsLoggedWithoutItsSecrets) {
    CatalogFetcher::SetReachabilityOverride(false);
    testing::internal::CaptureStderr();
    Launch("https://reader:hunter2@db.example.com/?auth=T0KEN");
    const bool alerted = WaitForAlert();
    const std::string logged = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(alerted);
    EXPECT_NE(logged.find("db.example.com"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("hunter2"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("T0KEN"), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TitleFetchFailure,
    testing::Values(FailureCase{"NoNetwork", false, 200, DataReaderFb::kNetworkNotice},
                    FailureCase{"ServerError", true, 503, DataReaderFb::kFailedNotice},
                    FailureCase{"NotFound", true, 404, DataReaderFb::kFailedNotice},
                    // With the device online, a refused connection is a failed read.
                    FailureCase{"NothingListens", true, 0, DataReaderFb::kFailedNotice}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string body;
};

class TitleRefusedCatalog : public TitleTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(TitleRefusedCatalog, FallsBackToTheBundledOneWithANotice) {
    LoopbackResponder responder;
    responder.Reply(200, GetParam().body);
    DataReader::fbData = Bundled();  // an earlier visit's text must not stand in for it
    Seed([](SettingsStore& s) { s.SetString("lang", "Korean"); });
    Launch(responder.Url());
    ASSERT_TRUE(WaitForStart());
    EXPECT_FALSE(Shown("Canvas/Alert_Title"));
    EXPECT_FALSE(DataReader::fbData.has_value());
    // In the player's language, as every notice is.
    EXPECT_TRUE(
        Holds(Texts(Get("Canvas/Popup")), "온라인 메뉴를 읽을 수 없어 기본 메뉴를 사용해요"));

    ASSERT_EQ(Run("tap Btn_Start")["ok"], true);
    ASSERT_TRUE(StepUntil([this] { return Run("state")["scene"] == "Game"; }, 5));
    Run("step 0.1");
    EXPECT_TRUE(GameMngr::g_Menu.Contains(1000)) << "the game runs on the bundled catalog";
}

// A copy of the bundled catalog whose second menu item repeats the first one's number.
std::string WithRepeatedMenuNumber() {
    nlohmann::json doc = nlohmann::json::parse(Bundled());
    doc["coffeeList"][1]["no"] = doc["coffeeList"][0]["no"];
    return doc.dump();
}

INSTANTIATE_TEST_SUITE_P(Documents, TitleRefusedCatalog,
                         testing::Values(
                             // Parses as JSON, but the menu is not a list.
                             RefusedCase{"WrongShape", R"({"coffeeList": 5, "ingrList": []})"},
                             RefusedCase{"Malformed", R"({"coffeeList": [{"no": 1000, "key": )"},
                             RefusedCase{"RepeatedNumber", WithRepeatedMenuNumber()}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- where the title's notices stand ---

// A catalog that cannot be read: refused, the game goes on with the bundled one and says so in a
// short message beside the start button; unreachable, the error box stands in the buttons' place.
struct FailedRead {
    const char* name;
    bool refused;
    const char* notice;                // its path
    std::vector<const char*> clearOf;  // what it must not cover
};

const FailedRead kFailedReads[] = {
    {"Refused",
     true,
     "Canvas/Popup/Alert",
     {"Canvas/Logo", "Title/Sign", "Canvas/ClearMark", "Canvas/BtnWrap/Btn_Start",
      "Canvas/BtnWrap/Btn_Lang", "Ad_Banner"}},
    {"Unreachable", false, "Canvas/Alert_Title", {"Canvas/Logo", "Title/Sign", "Ad_Banner"}},
};

class TitleNoticePlace
    : public TitleTest,
      public testing::WithParamInterface<std::tuple<FailedRead, const char*, int>> {
protected:
    // The world box round everything drawn in the shown subtree at `path`; none when nothing
    // is drawn there.
    std::optional<Rect> Drawn(const std::string& path) {
        GameObject* root = m_app->world().Find(path);
        if (!root) return std::nullopt;
        std::vector<Drawable*> drawables;
        root->GetComponentsInChildren<Drawable>(drawables);
        std::optional<Rect> box;
        for (const Drawable* drawable : drawables) {
            Rect r;
            if (!drawable->enabled() || !drawable->WorldBounds(r)) continue;
            if (!box) {
                box = r;
                continue;
            }
            const float x0 = std::min(box->x, r.x), y0 = std::min(box->y, r.y);
            const float x1 = std::max(box->x + box->w, r.x + r.w);
            const float y1 = std::max(box->y + box->h, r.y + r.h);
            box = Rect{x0, y0, x1 - x0, y1 - y0};
        }
        return box;
    }
};

// In each language and at each of the player's text sizes (0, 1, 2: texts at 1, 1.25, 1.5).
TEST_P(TitleNoticePlace, CoversNeitherTheSignNorTheButtonsNorTheBanner) {
    const auto& [read, lang, textSize] = GetParam();
    LoopbackResponder responder;
    responder.Reply(200, "no catalog here");
    std::string endpoint = responder.Url();
    if (!read.refused) {
        LoopbackResponder closed;  // a port that was just free: nothing answers there
        endpoint = closed.Url();
    }
    // A finished café, so its mark stands beside the sign too.
    Seed([lang = lang, textSize = textSize](SettingsStore& s) {
        s.SetString("lang", lang);
        s.SetFloat("sTextSize", static_cast<float>(textSize));
        DataReader::UseStore(&s);
        DataReader::GetData().isClear = true;
        EXPECT_TRUE(DataReader::Save());
        DataReader::UseStore(nullptr);
        DataReader::Forget();
    });
    Launch(endpoint);
    ASSERT_TRUE(read.refused ? WaitForStart() : WaitForAlert());
    ASSERT_TRUE(StepUntil([this] { return Shown("Ad_Banner"); }, 5));
    const std::optional<Rect> notice = Drawn(read.notice);
    ASSERT_TRUE(notice) << read.notice << " shows";
    for (const char* path : read.clearOf) {
        const std::optional<Rect> other = Drawn(path);
        ASSERT_TRUE(other) << path;
        EXPECT_FALSE(notice->Overlaps(*other))
            << path << " at " << other->x << ", " << other->y << " (" << other->w << " x "
            << other->h << "); the notice at " << notice->x << ", " << notice->y << " ("
            << notice->w << " x " << notice->h << ")";
    }
    // And it is on the screen: the camera shows 10 units from bottom to top.
    EXPECT_GE(notice->y, -5.f);
    EXPECT_LE(notice->y + notice->h, 5.f);
}

INSTANTIATE_TEST_SUITE_P(Failures, TitleNoticePlace,
                         testing::Combine(testing::ValuesIn(kFailedReads),
                                          testing::Values("Korean", "English", "Japanese"),
                                          testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param) + "_" +
                                    std::to_string(std::get<2>(info.param));
                         });

// --- pictures of the finished title, one per language ---

// A PNG file's pixels as RGBA, row by row; empty when it cannot be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

Picture ReadPng(const std::string& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w)],
            static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return picture;
}

// A label's box on the title, in world units: its centre and half its size.
struct Box {
    float x, y, halfW, halfH;
};

// The camera shows 10 world units from the bottom of the picture to its top, centred on 0.
int DifferingPixels(const Picture& a, const Picture& b, const Box& box) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return -1;
    const float perUnit = static_cast<float>(a.height) / 10.f;
    auto column = [&](float x) {
        return std::clamp(static_cast<int>(static_cast<float>(a.width) / 2 + x * perUnit), 0,
                          a.width);
    };
    auto row = [&](float y) {
        return std::clamp(static_cast<int>(static_cast<float>(a.height) / 2 - y * perUnit), 0,
                          a.height);
    };
    int differing = 0;
    for (int y = row(box.y + box.halfH); y < row(box.y - box.halfH); ++y)
        for (int x = column(box.x - box.halfW); x < column(box.x + box.halfW); ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                   static_cast<std::size_t>(x);
            differing += a.pixels[at] != b.pixels[at] ? 1 : 0;
        }
    return differing;
}

// Each language's title drawn and written; where the three say different words (the tagline and
// the language button's caption), the pictures differ.
TEST_F(TitleTest, ScreenshotsInEveryLanguage) {
    const TempDir shots("daybrew-title-shots");
    const std::string& out = shots.path();
    // The labels whose words change with the language, and how far around their centres the
    // words reach (world units).
    const std::vector<std::pair<std::string, Box>> worded = {
        {"Canvas/Logo/Tagline", {0, 0, 2.5f, 0.18f}},
        {"Canvas/BtnWrap/Btn_Lang/Text", {0, 0, 0.7f, 0.22f}}};
    struct Shot {
        std::string lang;
        Picture picture;
        std::vector<std::string> texts;
        std::vector<Box> boxes;
    };
    std::vector<Shot> taken;
    for (const char* lang : {"Korean", "English", "Japanese"}) {
        SCOPED_TRACE(lang);
        TearDown();
        SetUp();
        Seed([lang](SettingsStore& s) { s.SetString("lang", lang); });
        Launch();
        ASSERT_TRUE(WaitForStart());
        Run("step 1.3");
        const std::string file = out + "/title_" + lang + ".png";
        ASSERT_EQ(Run("screenshot " + file)["ok"], true);
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
        Shot shot{lang, ReadPng(file), {}, {}};
        ASSERT_FALSE(shot.picture.pixels.empty()) << file << ": " << IMG_GetError();
        for (const auto& [path, reach] : worded) {
            const json label = Get(path);
            ASSERT_EQ(label["ok"], true) << path;
            shot.texts.push_back(label["text"].get<std::string>());
            shot.boxes.push_back({label["position"]["x"].get<float>(),
                                  label["position"]["y"].get<float>(), reach.halfW, reach.halfH});
        }
        taken.push_back(std::move(shot));
        ASSERT_EQ(Run("tap Btn_Lang")["ok"], true);
        ASSERT_EQ(Run("screenshot " + out + "/lang_" + lang + ".png")["ok"], true);
    }
    for (std::size_t i = 0; i < taken.size(); ++i)
        for (std::size_t j = i + 1; j < taken.size(); ++j)
            for (std::size_t k = 0; k < worded.size(); ++k) {
                SCOPED_TRACE(taken[i].lang + " and " + taken[j].lang + ", " + worded[k].first);
                ASSERT_NE(taken[i].texts[k], taken[j].texts[k]) << "the words differ";
                EXPECT_GT(DifferingPixels(taken[i].picture, taken[j].picture, taken[i].boxes[k]),
                          200)
                    << "so do the pictures";
            }
    TearDown();
    SetUp();
    CatalogFetcher::SetReachabilityOverride(false);
    Launch("https://catalog.example.invalid");
    ASSERT_TRUE(WaitForAlert());
    ASSERT_EQ(Run("screenshot " + out + "/alert.png")["ok"], true);
}

}  // namespace
