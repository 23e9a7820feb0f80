// End-to-end helpers for the progression screens: a prepared save put in the store before the
// game starts (as a returning player's would be), a day played through to its settlement with
// real taps, and lists scrolled with real drags until an entry is in view.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DayInProgress.h"
#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "tests/e2e/DriverFixture.h"

class ProgressTest : public DriverTest {
protected:
    // A new player's save with `money`.
    static SaveData NewSave(std::int32_t money) {
        SaveData d;
        d.Init();
        d.money = money;
        return d;
    }

    // The save goes into the store and the game starts on it, from the title to the first order.
    void StartWith(const SaveData& save, const std::string& houseAd = "") {
        Run("setstr data " + SaveDataCodec::ToText(save));
        Run(std::string("setstr ") + DayInProgress::kKey);  // no day of another save
        Run("setstr houseAd " + houseAd);
        Restart();
        ASSERT_TRUE(WaitForStart()) << "the title never offered the start";
        Run("tap Btn_Start");
        ASSERT_TRUE(StepUntilShown("Btn_OK", 20)) << "no customer came";
    }

    // What a day of empty cups brings in for `save` (the run is seeded, so the same save brings
    // the same): played once, so a second run can start with the money it needs to end with.
    int DayTakings(const SaveData& save) {
        StartWith(save);
        PlayToSettlement();
        return Money() - save.money;
    }

    // Serves the day's four orders as they come (empty cups).
    void ServeDay() {
        for (int order = 0; order < 4; ++order) {
            ASSERT_TRUE(StepUntilShown("Btn_OK", 30)) << "no customer came";
            Run("tap Btn_OK");
            for (int place = 1; place <= 4; ++place) Run("tap Btn_Next");
            Run("tap Btn_Serve");
        }
    }
    // The day served, and its settlement read to the end.
    void PlayToSettlement() {
        ServeDay();
        ASSERT_TRUE(StepUntilShown("Btn_NextDay", 30)) << "the settlement never finished";
    }

    // From the settlement's next button into the shop, on tab `tab` ("Toggle", "Toggle_Menu",
    // "Toggle_Tool" or "Toggle_Deco").
    void OpenShop(const std::string& tab = "Toggle") {
        Run("tap Btn_NextDay");
        Run("step 0.1");
        ASSERT_TRUE(Shown("Upgrade")) << "the shop did not open";
        Run("tap " + tab);
        Run("step 0.1");
    }

    // The path of an entry's part inside the shop.
    static std::string Entry(const std::string& entry, const std::string& part = "") {
        return entry + (part.empty() ? "" : "/" + part);
    }

    // How far from a list's middle a target may stand and still be well inside it (world units;
    // the lists are at least 5 high).
    static constexpr float kInView = 2.f;

    // Drags the list that holds `target` until the target's centre is well inside it, as a
    // player scrolls a list to find an entry.
    void ScrollIntoView(const std::string& list, const std::string& target) {
        const nlohmann::json view = Get(list);
        ASSERT_EQ(view["ok"], true) << list;
        const float centreY = view["position"]["y"].get<float>();
        for (int attempt = 0; attempt < 30; ++attempt) {
            const nlohmann::json t = Get(target);
            ASSERT_EQ(t["ok"], true) << target;
            const float off = t["position"]["y"].get<float>() - centreY;
            if (std::fabs(off) < kInView) return;
            // Dragging up brings lower entries up; a few world units at a time, held still
            // before the release so the list does not coast.
            const float move = std::clamp(-off, -2.5f, 2.5f);
            const float x = view["position"]["x"].get<float>();
            Run("down " + std::to_string(x) + " " + std::to_string(centreY));
            for (int i = 1; i <= 10; ++i) {
                Run("move " + std::to_string(x) + " " +
                    std::to_string(centreY + move * static_cast<float>(i) / 10.f));
                Run("step 0.02");
            }
            Run("step 0.2");
            Run("up");
            Run("step 0.1");
        }
        FAIL() << target << " never came into view in " << list;
    }

    // Taps `button` of a shop or book entry after scrolling it into view.
    void TapInList(const std::string& list, const std::string& button) {
        ScrollIntoView(list, button);
        Run("tap " + button);
        Run("step 0.1");
    }

    int Money() { return State()["save"]["money"].get<int>(); }
    std::string Popups() { return State()["popups"].dump(); }
    // Whether a popup now shown says `text`.
    bool PopupHas(const std::string& text) {
        const nlohmann::json state = State();
        for (const auto& popup : state["popups"])
            if (popup.get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }
    // The full path of a named object, for parts whose names repeat across entries.
    std::string PathOf(const std::string& name) {
        const nlohmann::json answer = Get(name);
        EXPECT_EQ(answer["ok"], true) << name << " -> " << answer.dump();
        return answer.value("path", name);
    }
};
