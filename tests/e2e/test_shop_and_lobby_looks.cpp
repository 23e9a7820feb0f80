// Where the parts of the shop, the lobby, the short notices and the rewarded card stand on
// screen, measured on the scene the game built, after real taps; and what a press on a buy
// button the money does not reach, or on the reject button, shows. With DAYBREW_SHOTS set, the
// screens are written out in the chosen language as well (Shots.h).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/TextRasterizer.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/SdlTextRasterizer.h"
#include "service/GameMngr.h"
#include "tests/e2e/ProgressFixture.h"
#include "tests/e2e/Shots.h"
#include "ui/LangMngr.h"

namespace {

constexpr const char* kMenuList = "Canvas/Upgrade/List_1";
constexpr const char* kToolList = "Canvas/Upgrade/List_2";
constexpr const char* kDecoList = "Canvas/Upgrade/List_3";

std::string Show(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.w) +
           " x " + std::to_string(r.h);
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The part of `outer` given in fractions of its width and height, measured from its upper left
// (as a picture's own pixels are).
Rect Part(const Rect& outer, float x0, float x1, float y0, float y1) {
    return {outer.x + outer.w * x0, outer.y + outer.h * (1 - y1), outer.w * (x1 - x0),
            outer.h * (y1 - y0)};
}

class LooksTest : public ProgressTest {
protected:
    void SetUp() override {
        // Words are measured by the font they are drawn in; a headless run that draws nothing
        // has put the rasteriser in place only once a screenshot was asked for.
        TextRasterizer::Install(&SdlTextRasterizer::Instance());
        ProgressTest::SetUp();
        Shots::UseLanguage(session);
    }

    static SaveData Decorated(std::int32_t money) {
        SaveData save = NewSave(money);
        for (std::int32_t id = 200; id <= 217; ++id) save.decoList.push_back(id);
        return save;
    }

    GameObject* Object(const std::string& path) {
        GameObject* go = World::Current()->Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    // The world rectangle of the widget on `path`.
    Rect RectOf(const std::string& path) {
        GameObject* go = Object(path);
        const Widget* widget = go ? go->GetComponent<Widget>() : nullptr;
        EXPECT_NE(widget, nullptr) << path << " has no widget";
        return widget ? widget->WorldRect() : Rect{};
    }
    // The rectangle the words of the label on `path` take, not the box they may use.
    Rect TextRectOf(const std::string& path) {
        GameObject* go = Object(path);
        const TextLabel* label = go ? go->GetComponent<TextLabel>() : nullptr;
        EXPECT_NE(label, nullptr) << path << " has no label";
        if (!label) return {};
        const Rect box = label->WorldRect();
        const Vec2 words = Canvas::ToWorld(label->PreferredSize());
        EXPECT_GT(words.x * words.y, 0) << path << " measures nothing";
        const bool left = label->alignment == TextAlignment::MiddleLeft;
        const float x = left ? box.x : box.x + (box.w - words.x) / 2;
        return {x, box.y + (box.h - words.y) / 2, words.x, words.y};
    }
    // The newest short message on screen.
    std::string Notice() {
        GameObject* wrap = Object("Canvas/Popup");
        std::string found;
        if (wrap)
            for (const auto& child : wrap->children())
                if (child->name == "Alert" && child->shown()) found = child->Path();
        return found;
    }
};

// --- The shop ---

TEST_F(LooksTest, ALockedDrinksLockSitsOnItsPictureAndClearOfItsName) {
    StartWith(NewSave(0));
    PlayToSettlement();
    OpenShop("Toggle_Menu");
    Shots::Shot(session, "shop_menu");
    for (const char* entry : {"item_4", "item_9"}) {
        ASSERT_TRUE(Shown(PathOf(entry) + "/Lock")) << entry << " is locked";
        const Rect lock = RectOf(PathOf(entry) + "/Lock/Icon");
        const Rect picture = RectOf(PathOf(entry) + "/Picture/Img");
        const Rect name = TextRectOf(PathOf(entry) + "/Title");
        EXPECT_TRUE(Inside(lock, picture))
            << entry << ": " << Show(lock) << " in " << Show(picture);
        EXPECT_FALSE(lock.Overlaps(name)) << entry << ": " << Show(lock) << " on " << Show(name);
    }
}

TEST_F(LooksTest, EveryDecorationShowsWholeInItsSquare) {
    StartWith(NewSave(0));
    PlayToSettlement();
    OpenShop("Toggle_Deco");
    Shots::Shot(session, "shop_deco");
    // A picture much wider than tall shrinks to a streak in the entry's square.
    for (std::int32_t id = 200; id <= 217; ++id) {
        GameObject* img = Object(PathOf("Deco_" + std::to_string(id)) + "/Picture/Img");
        const Image* picture = img ? img->GetComponent<Image>() : nullptr;
        ASSERT_TRUE(picture && picture->sprite) << id;
        const Vec2 size = picture->sprite->size();
        EXPECT_GE(std::min(size.x, size.y) / std::max(size.x, size.y), 0.5f)
            << "decoration " << id << " is drawn " << size.x << " x " << size.y;
    }
}

TEST_F(LooksTest, TheShopTitleKeepsItsWordsClearOfItsIconInEveryLanguage) {
    for (const char* lang : {"Korean", "English", "Japanese"}) {
        Run(std::string("setstr lang ") + lang);
        StartWith(NewSave(0));
        const Rect icon = RectOf("Canvas/Upgrade/Icon");
        const Rect words = TextRectOf("Canvas/Upgrade/Title");
        const Rect band = RectOf("Canvas/Upgrade/Band");
        const float gap = words.x - (icon.x + icon.w);
        // A third of the icon's width at least: less reads as words run into the picture.
        EXPECT_GE(gap, Canvas::ToWorld({30, 0}).x)
            << lang << ": " << Show(icon) << " and " << Show(words);
        EXPECT_TRUE(Inside(words, band)) << lang << ": " << Show(words) << " in " << Show(band);
    }
}

TEST_F(LooksTest, ABuyButtonTheMoneyDoesNotReachLooksGreyedAndSaysWhyWhenPressed) {
    // Prepared so that the day ends with exactly 500: the blender's price.
    const int takings = DayTakings(NewSave(0));
    StartWith(NewSave(500 - takings));
    PlayToSettlement();
    ASSERT_EQ(Money(), 500);
    OpenShop();
    Shots::Shot(session, "shop_ingr");
    Run("tap Toggle_Deco");
    Run("step 0.1");
    auto poor = [&](const std::string& entry) { return Shown(PathOf(entry) + "/Btn_Buy/Poor"); };
    EXPECT_FALSE(poor("Deco_201")) << "480 is within 500";
    EXPECT_TRUE(poor("Deco_202")) << "560 is not";

    TapInList(kDecoList, PathOf("Deco_202") + "/Btn_Buy");
    EXPECT_EQ(Money(), 500) << "nothing charged";
    EXPECT_TRUE(PopupHas(LangMngr::Get(403))) << Popups();
    EXPECT_FALSE(Shown(PathOf("Deco_202") + "/Com"));
    Shots::Shot(session, "shop_notice");

    // Money spent elsewhere greys what it no longer reaches.
    Run("tap Toggle_Tool");
    Run("step 0.1");
    EXPECT_FALSE(poor("Tool_101"));
    TapInList(kToolList, PathOf("Tool_101") + "/Btn_Buy");
    ASSERT_EQ(Money(), 0);
    Shots::Shot(session, "shop_tool");
    EXPECT_TRUE(poor("Tool_102"));
    Run("tap Toggle_Deco");
    Run("step 0.1");
    EXPECT_TRUE(poor("Deco_201"));
}

// --- The lobby ---

TEST_F(LooksTest, TheFairyLightsHangBelowTheTopBarAndOffTheMenuBoard) {
    StartWith(Decorated(0));
    Shots::Shot(session, "lobby");
    const Rect lights = RectOf("Canvas/P_Order/Deco/208");
    ASSERT_TRUE(Shown("Canvas/P_Order/Deco/208"));

    // The bar's lowest point: every picture of the top bar, shadows included.
    std::vector<Image*> bar;
    Object("Canvas/HUD")->GetComponentsInChildren<Image>(bar, false);
    ASSERT_FALSE(bar.empty());
    float barBottom = 1e9f;
    for (const Image* image : bar) barBottom = std::min(barBottom, image->WorldRect().y);
    EXPECT_LT(lights.y + lights.h, barBottom) << "the lights' highest point is under the bar";

    // The menu board of the wall picture (lobby_wall.svg: x 130 to 600, y 120 to 420 of its
    // 1920 x 1080, shadow included).
    const Rect board =
        Part(RectOf("Canvas/P_Order/Wall"), 130 / 1920.f, 600 / 1920.f, 120 / 1080.f, 420 / 1080.f);
    EXPECT_FALSE(lights.Overlaps(board)) << Show(lights) << " on " << Show(board);
}

TEST_F(LooksTest, TheRejectButtonStandsClearOfTheBubblesTail) {
    StartWith(Decorated(0));
    ASSERT_TRUE(Shown("Btn_NO")) << "every decoration owned";
    // The tail of the bubble picture (bubble.svg: x 50 to 150, y 280 to 330 of 640 x 340).
    const Rect tail = Part(RectOf("Canvas/P_Order/Conversation"), 50 / 640.f, 150 / 640.f,
                           280 / 340.f, 330 / 340.f);
    const Rect no = RectOf(Get("Btn_NO")["path"].get<std::string>());
    EXPECT_FALSE(no.Overlaps(tail)) << Show(no) << " on " << Show(tail);
    EXPECT_TRUE(Inside(no, RectOf("Canvas/P_Order/Conversation"))) << "still on the bubble";
}

TEST_F(LooksTest, ATurnedAwayCustomerPutsOnAFaceAndWalksOff) {
    StartWith(Decorated(1000));
    GameObject* customer = Object("Canvas/P_Order/Customer");
    ASSERT_NE(customer, nullptr);
    const Image* face = customer->GetComponent<Image>();
    const GameMngr* gm = GameMngr::Instance();
    const float standX = customer->localPosition().x;
    ASSERT_FALSE(Shown("Canvas/P_Order/Customer/Puff"));

    Run("tap Btn_NO");
    Run("step 0.1");
    Shots::Shot(session, "turned_away");
    bool putOut = false;
    for (const GameMngr::Reactions& faces : gm->reactions)
        putOut |= face->sprite == faces[static_cast<std::size_t>(GameMngr::Reaction::Unhappy)];
    EXPECT_TRUE(putOut) << "the face falls";
    EXPECT_TRUE(Shown("Canvas/P_Order/Customer/Puff")) << "a puff by the head";
    EXPECT_EQ(Money(), 900) << "the fee, as before";

    Run("step 0.9");
    EXPECT_LT(customer->localPosition().x, standX - 100) << "walking off to the side";

    // The next customer stands where every customer stands, with no puff.
    ASSERT_TRUE(StepUntilShown("Btn_OK", 10));
    EXPECT_FLOAT_EQ(customer->localPosition().x, standX);
    EXPECT_FALSE(Shown("Canvas/P_Order/Customer/Puff"));
}

// --- Short notices and the rewarded card ---

TEST_F(LooksTest, ShortNoticesKeepClearOfThePlaceTitleAndTheShopTabs) {
    // Good news over the work area: the reward, taken at a place.
    StartWith(NewSave(0));
    Run("tap Btn_OK");
    Run("tap Btn_Next");
    Run("step 1");
    Run("tap Btn_Ad");
    Run("step 0.1");
    Run("tap Btn_Confirm");
    Run("step 5.2");
    Run("tap Btn_RewardClose");
    Run("step 0.2");
    std::string notice = Notice();
    ASSERT_FALSE(notice.empty()) << Popups();
    Shots::Shot(session, "place_notice");
    // The place's own notice (no syrup owned) shows too, and keeps its own place.
    ASSERT_TRUE(Shown("Notice_Syrup"));
    for (const char* part : {"Canvas/P_Cooking/Title/Rim", "Canvas/P_Cooking/TitleDots/Back",
                             "Canvas/P_Cooking/Notice_Syrup/Rim"})
        EXPECT_FALSE(RectOf(notice + "/Rim").Overlaps(RectOf(part))) << part;
    EXPECT_TRUE(Shown(notice + "/IconOk")) << "a success shows the success icon";
    EXPECT_FALSE(Shown(notice + "/Icon"));

    // A refusal over the shop: a press the money does not reach.
    StartWith(NewSave(-5000));
    PlayToSettlement();
    OpenShop("Toggle_Tool");
    TapInList(kToolList, PathOf("Tool_104") + "/Btn_Buy");
    notice = Notice();
    ASSERT_FALSE(notice.empty()) << Popups();
    for (const char* tab : {"Toggle", "Toggle_Menu", "Toggle_Tool", "Toggle_Deco"})
        EXPECT_FALSE(
            RectOf(notice + "/Rim").Overlaps(RectOf("Canvas/Upgrade/Tab/" + std::string(tab))))
            << tab;
    EXPECT_TRUE(Shown(notice + "/Icon")) << "a refusal keeps the warning";
    EXPECT_FALSE(Shown(notice + "/IconOk"));
}

TEST_F(LooksTest, TheRewardedCardsSecondsStayInsideTheCard) {
    StartWith(NewSave(0));
    Run("step 2");  // the rewarded ad loads after a short delay
    Run("tap Btn_Ad");
    Run("step 0.1");
    Run("tap Btn_Confirm");
    Run("step 0.3");
    ASSERT_EQ(State()["ad"], "rewarded");
    Shots::Shot(session, "rewarded");
    const Rect card = RectOf("AdMngr/AdCanvas/Ad_Rewarded/Card/Face");
    const std::string seconds = "AdMngr/AdCanvas/Ad_Rewarded/Card/Clock/Seconds";
    for (int shown = 5; shown >= 1; --shown) {
        ASSERT_EQ(Get(seconds)["text"], std::to_string(shown));
        const Rect words = TextRectOf(seconds);
        EXPECT_TRUE(Inside(words, card)) << shown << ": " << Show(words) << " in " << Show(card);
        Run("step 1");
    }
}

}  // namespace
