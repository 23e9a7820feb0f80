// End-to-end play at the stations past "Ice & Fruits": a save that owns what a test needs (its
// ingredients and tool levels), the order accepted, and the gestures a player makes, all
// through the driver.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/InputQueue.h"
#include "tests/e2e/IceAndFruitsFixture.h"

class StationsTest : public IceAndFruitsTest {
protected:
    static constexpr int kFreeChoice = 1010;
    // Tools: 102 the coffee machine, 103 the dispenser, 104 the cup size.
    static constexpr int kMachine = 102, kDispenser = 103, kCupSize = 104;

    // Steps forward from place 0 to place `index`.
    void ToPlace(int index) {
        for (int place = 0; place < index; ++place) Move("Btn_Next");
        ASSERT_EQ(State()["curIdx"], index);
    }

    // Whether an open popup reads `text`.
    bool PopupShown(const std::string& text) {
        for (const std::string& shown : Popups())
            if (shown == text) return true;
        return false;
    }
    // Lets every popup go by itself.
    void LetPopupsGo() { Run("step 4.1"); }

    // A new run on the save the test set up, at the counter with the first order: no place has
    // been shown yet.
    void BackAtTheCounter() {
        Restart();
        ASSERT_TRUE(session.ToFirstOrder()) << "no customer came";
    }
    // A key pressed as the window's event pump reports it, and the slide it may start waited
    // for.
    void PressKey(Key key) {
        InputEvent press;
        press.kind = InputEvent::Kind::KeyDown;
        press.key = key;
        InputQueue::Push(press);
        Run("step 0.3");
    }

    // Whether the object the dispenser names as standing under its spout ("Steam", the pitcher,
    // or the serving cup) stands there: the pitcher right of the spout's anchor and low, the
    // cup right under it.
    bool StandsAtSpout(const std::string& layedObj) {
        const nlohmann::json anchor =
            Get("Game/P_Making/Place_3/Drop_Dispenser/Anchor")["position"];
        const bool pitcher = layedObj == "Steam";
        const nlohmann::json at = Get(pitcher ? "Game/P_Making/Place_3/SteamGroup/Steam"
                                              : "Game/P_Making/Cup")["position"];
        const float dx = at["x"].get<float>() - anchor["x"].get<float>();
        const float dy = at["y"].get<float>() - anchor["y"].get<float>();
        if (!pitcher) return std::abs(dx) < 1e-3f;
        return std::abs(dx - 0.5f) < 1e-3f && std::abs(dy + 0.8f) < 1e-3f;
    }

    nlohmann::json Machine() { return State()["coffeeMachine"]; }
    nlohmann::json Spout() { return State()["dispenser"]; }
    std::string SpriteOf(const std::string& name) {
        const nlohmann::json sprite = Get(name)["sprite"];
        return sprite.is_string() ? sprite.get<std::string>() : std::string();
    }
};
