// Every text of the three language documents, laid out in the box it is shown in, at each of the
// player's text sizes: the labels of the built game scene with their language keys, and the texts
// the game puts into its boxes while it runs (the order bubble and the ticket for every drink, the
// notices and popups, the shop's and the book's lines). None may shrink below the caption size or
// run out of its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TextRasterizer.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/TypeScale.h"
#include "service/GameMngr.h"
#include "tests/support/DriverSession.h"
#include "tests/support/HeadlessRenderer.h"
#include "ui/AlertMngr.h"
#include "ui/LangMngr.h"
#include "ui/UIMngr.h"

namespace {

constexpr int kIcedWordKey = 318, kRequestKey = 319, kExtrasKey = 425;
// The notices by the popup that shows them.
constexpr int kShortNotices[] = {402, 403, 404, 428, 429, 430, 435, 440, 441, 442, 443};
constexpr int kLastingNotices[] = {431, 432, 433, 434, 640, 644};
constexpr int kQuestions[] = {427, 660};
constexpr int kFirstToolLineKey = 311, kLastToolLineKey = 316;

// Half a canvas unit of rounding to the window's pixels.
constexpr float kSlack = 0.5f;

class TextsInBoxesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // A headless run measures no text until it draws: the renderer brings the fonts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string error;
        fonts = HeadlessRenderer(1920, 1080, &error);
        ASSERT_TRUE(fonts && TextRasterizer::Instance()) << error;
        ASSERT_TRUE(session.Launch(&error)) << error;
        session.Execute(std::string("setstr lang ") + GetParam());
        // The title's labels, its language panel's too, before the game scene replaces them.
        ASSERT_TRUE(session.WaitForStart());
        session.Execute("tap Btn_Lang");
        session.Execute("step 0.5");
        for (const float factor : {1.f, 1.25f, 1.5f}) {
            TextScale::Set(factor);
            CheckSceneLabels();
        }
        TextScale::Set(1.f);
        session.Execute("tap " + std::string(GetParam()));
        session.Execute("tap Btn_LangOk");
        session.Execute("tap Btn_Start");
        ASSERT_TRUE(session.StepUntilShown("Btn_OK", 20));
    }
    void TearDown() override {
        TextScale::Set(1.f);
        session.Stop();
        fonts.reset();
    }

    // A failure for the label if its text shrinks below the caption size or overflows its box.
    void Check(const TextLabel& label, const std::string& what) {
        const float factor = TextScale::Factor();
        const float fitted = label.FittedFontSize();
        const Vec2 taken = label.PreferredSize();
        ASSERT_GT(taken.x, 0.f) << what << ": nothing measured";
        std::ostringstream where;
        where << GetParam() << " at text size " << factor << ": " << what << " \""
              << label.PlainText() << "\" in " << label.size.x << " x " << label.size.y;
        const bool readable = fitted + kSlack >= TypeScale::kCaption;
        const bool inside = taken.x <= label.size.x + kSlack && taken.y <= label.size.y + kSlack;
        EXPECT_TRUE(readable) << where.str() << " shrinks to " << fitted;
        EXPECT_TRUE(inside) << where.str() << " takes " << taken.x << " x " << taken.y;
    }
    void CheckText(TextLabel* label, const std::string& text, const std::string& what) {
        ASSERT_NE(label, nullptr) << what;
        label->SetText(text);
        Check(*label, what);
    }

    // Every label of the scene that holds a text, hidden ones too.
    void CheckSceneLabels() {
        session.app->world().ForEachObject([&](GameObject& go) {
            if (const auto* label = go.GetComponent<TextLabel>())
                if (!label->PlainText().empty()) Check(*label, go.Path());
        });
    }

    // The order bubble and the ticket with every drink, hot and iced, and the two longest
    // ingredient names as its extras, composed as the order routine composes them.
    void CheckOrders() {
        GameMngr* game = GameMngr::Instance();
        ASSERT_NE(game, nullptr);
        std::vector<std::string> names;
        for (const auto& [code, ingredient] : GameMngr::g_Ingredient)
            names.push_back(LangMngr::Get(ingredient.key));
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        ASSERT_GE(names.size(), 2u);
        const std::string sentence = names[0] + ", " + names[1] + LangMngr::Get(kExtrasKey);
        const std::string added = "+ " + names[0] + "\n+ " + names[1];
        GameObject* bubble = game->o_Conversation.Get();
        ASSERT_TRUE(bubble && bubble->child(0));
        auto* speech = bubble->child(0)->GetComponent<TextLabel>();
        CheckText(game->txtMenuAdded.Get(), added, "the ticket's extras");
        for (const auto& [no, coffee] : GameMngr::g_Menu) {
            std::vector<std::string> titles = {LangMngr::Get(coffee.key)};
            if (coffee.HasHot()) titles.push_back(LangMngr::Get(kIcedWordKey) + " " + titles[0]);
            for (const std::string& title : titles) {
                CheckText(game->txtMenu.Get(), title, "the ticket's drink");
                std::string request = title;
                request += LangMngr::Get(kRequestKey);
                request += '\n';
                request += sentence;
                CheckText(speech, request, "the order bubble");
            }
        }
    }

    // With DAYBREW_SHOTS set to a folder: the order bubble, the tutorial and the book as the
    // player opens them, at the text size now, written there as text_<what>_<size>_<language>.
    void Shots(const std::string& size) {
        const char* dir = std::getenv("DAYBREW_SHOTS");
        if (!dir || !*dir) return;
        auto shot = [&](const std::string& what) {
            session.Execute("step 0.5");
            session.Execute(std::string("screenshot ") + dir + "/text_" + what + "_" + size + "_" +
                            GetParam() + ".png");
        };
        shot("order");
        session.Execute("tap Btn_Tuto");
        shot("tutorial");
        session.Execute("tap Btn_TutoClose");
        session.Execute("tap Btn_MenuBook");
        shot("book");
        session.Execute("tap Btn_BookClose");
    }
    void ShopShot(const std::string& size) {
        const char* dir = std::getenv("DAYBREW_SHOTS");
        if (!dir || !*dir) return;
        for (const char* tab : {"Toggle_Menu", "Toggle_Tool"}) {
            session.Execute(std::string("tap ") + tab);
            session.Execute("step 0.5");
            session.Execute(std::string("screenshot ") + dir + "/text_shop_" + tab + "_" + size +
                            "_" + GetParam() + ".png");
        }
    }

    // The shop's entries, which its lists build when it first shows, and every tool's line in the
    // line box under a tool.
    void CheckShop() {
        UIMngr* ui = UIMngr::Instance();
        ASSERT_TRUE(ui && ui->o_Upgrade.Get());
        GameObject* shop = ui->o_Upgrade.Get();
        if (!shop->activeSelf()) {
            shop->SetActive(true);
            session.Execute("step 0.05");
        }
        TextLabel* line = nullptr;
        session.app->world().ForEachObject([&](GameObject& go) {
            if (!line && go.name == "SubTxt") line = go.GetComponentInChildren<TextLabel>(true);
        });
        for (int key = kFirstToolLineKey; key <= kLastToolLineKey; ++key)
            CheckText(line, LangMngr::Get(key), "the tool line " + std::to_string(key));
    }

    // Each notice in the popup that shows it.
    void CheckNotices() {
        AlertMngr* alerts = AlertMngr::Instance();
        ASSERT_NE(alerts, nullptr);
        GameObject* wrap = alerts->alertWrap.Get();
        ASSERT_NE(wrap, nullptr);
        auto last = [&]() -> TextLabel* {
            return wrap->children().empty()
                       ? nullptr
                       : wrap->children().back()->GetComponentInChildren<TextLabel>(true);
        };
        for (int key : kShortNotices) {
            alerts->ShowAlert(LangMngr::Get(key), Alert::INFO);
            CheckText(last(), LangMngr::Get(key), "the short notice " + std::to_string(key));
        }
        for (int key : kLastingNotices) {
            alerts->ShowAlert2(LangMngr::Get(key), Alert::INFO);
            TextLabel* label =
                wrap->children().back()->Find("Text")
                    ? wrap->children().back()->Find("Text")->GetComponentInChildren<TextLabel>(true)
                    : nullptr;
            CheckText(label, LangMngr::Get(key), "the lasting notice " + std::to_string(key));
        }
        for (int key : kQuestions) {
            GameObject* popup = alerts->Confirm(LangMngr::Get(key));
            ASSERT_NE(popup, nullptr);
            GameObject* text = popup->Find("Frame/Text");
            ASSERT_NE(text, nullptr);
            CheckText(text->GetComponentInChildren<TextLabel>(true), LangMngr::Get(key),
                      "the question " + std::to_string(key));
        }
        alerts->CloseAll();
    }

    std::unique_ptr<Renderer> fonts;
    DriverSession session;
};

TEST_P(TextsInBoxesTest, EveryTextFitsItsBoxAtEachTextSize) {
    const float factors[] = {1.f, 1.25f, 1.5f};
    for (const float factor : factors) {
        TextScale::Set(factor);
        Shots(std::to_string(factor).substr(0, 4));
    }
    for (const float factor : factors) {
        TextScale::Set(factor);
        CheckShop();
        ShopShot(std::to_string(factor).substr(0, 4));
        CheckSceneLabels();
        CheckOrders();
        CheckNotices();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsInBoxesTest,
                         ::testing::Values("Korean", "English", "Japanese"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
