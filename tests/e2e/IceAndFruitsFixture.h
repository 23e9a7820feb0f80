// End-to-end play at "Ice & Fruits" and the serving cup: a save that owns the fridge, the
// blender and every fruit, and the gestures a player makes there, all through the driver.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/DayInProgress.h"
#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "tests/e2e/DriverFixture.h"
#include "tests/support/Barista.h"
#include "ui/SoundMngr.h"

class IceAndFruitsTest : public DriverTest {
protected:
    static constexpr const char* kFruits = Barista::kFruits;
    static constexpr const char* kJug = Barista::kJug;
    static constexpr const char* kContents = "Game/P_Making/Place_0/Mixer/Igr";
    static constexpr int kStrawberry = 3, kBlueberry = 5, kMango = 7, kKiwi = 9, kPeach = 11;
    static constexpr int kBanana = 13;

    // A save owning the fridge, the blender and the six fruits, whose only order is `menuNo`;
    // the game is restarted on it and the first order accepted, so play starts at place 0.
    void StartWith(int menuNo, int day = 1, int cupLevel = 1) {
        StartOwning(menuNo, {kStrawberry, kBlueberry, kMango, kKiwi, kPeach, kBanana},
                    {{104, cupLevel}}, day);
    }

    // A save owning `ingredients` (whipped cream always) with the tools at `tools` (the fridge
    // and the blender bought), whose only order is `menuNo` (its iced form when `iced`), every
    // owned drink served `serves` times already; the game restarts on it and the first order is
    // accepted.
    void StartOwning(int menuNo, std::vector<int> ingredients, const std::map<int, int>& tools,
                     int day = 1, bool iced = false, int serves = 0) {
        SaveData save;
        save.Init();
        save.day = day;
        save.toolDic.Set(100, 3);
        save.toolDic.Set(101, 3);
        for (const auto& [tool, level] : tools) save.toolDic.Set(tool, level);
        ingredients.insert(ingredients.begin(), 35);
        save.ingrList = ingredients;
        if (!save.cntDic.ContainsKey(menuNo)) {
            save.coffeeList.push_back(menuNo);
            save.cntDic.Add(menuNo, 0);
        }
        for (std::int32_t no : save.coffeeList) save.cntDic.Set(no, serves);
        save.weightDic.Clear();
        save.weightDic.Add(iced ? menuNo + SaveData::kIcedOffset : menuNo, 10.0);
        Run("setstr data " + SaveDataCodec::ToText(save));
        Run(std::string("setstr ") + DayInProgress::kKey);  // no day of another save
        Restart();
        ASSERT_TRUE(session.ToFirstOrder()) << "no customer came";
        Run("tap Btn_OK");
        Run("step 0.3");  // the work area slides in
    }

    // The gestures a player makes (tests/support/Barista), each command checked by Run.
    Barista barista{[this](const std::string& command) { return Run(command); }};
    void Move(const std::string& button) { barista.Move(button); }
    static std::string Fruit(int code) { return Barista::Fruit(code); }
    void Drag(const std::string& from, const std::string& to) { barista.Drag(from, to); }
    void FruitInto(int code, const std::string& target) { barista.FruitInto(code, target); }
    void ScoopInto(const std::string& target) { barista.ScoopInto(target); }

    nlohmann::json Cup() { return State()["cup"]["list"]; }
    nlohmann::json Mixer() { return State()["mixer"]; }
    nlohmann::json CostList() { return State()["ingrList"]; }
    int Played(Sound sound) { return State()["sounds"][static_cast<int>(sound)].get<int>(); }
    std::vector<std::string> Popups() {
        std::vector<std::string> out;
        const nlohmann::json state = State();
        for (const auto& text : state["popups"]) out.push_back(text.get<std::string>());
        return out;
    }
    // The alert of language key 402, in English.
    bool CupFullShown() {
        for (const std::string& text : Popups())
            if (text == "No more room in there!") return true;
        return false;
    }
    // Whether `name` stands at the world point `at` (a position answer of `get`).
    bool StandsAt(const std::string& name, const nlohmann::json& at) {
        const nlohmann::json now = Get(name)["position"];
        return std::abs(now["x"].get<float>() - at["x"].get<float>()) < 1e-3f &&
               std::abs(now["y"].get<float>() - at["y"].get<float>()) < 1e-3f;
    }
    nlohmann::json Codes(std::vector<int> codes) { return nlohmann::json(codes); }
};
