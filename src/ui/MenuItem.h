// One entry of the menu book: a drink's lock, serve gauge and medal, and the purchase of its
// gold medal, which may complete the game.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/ServeTally.h"

class GameObject;
class Image;
class TextLabel;

class MenuItem : public Behaviour {
public:
    // Serves graded S that earn each medal; the gold one is bought at kGold and sets kBought.
    static constexpr std::int32_t kBronze = 10, kSilver = 25, kGold = 50, kBought = 100;
    static constexpr std::int32_t kGoldPrice = 2000;
    static constexpr float kGagePerServe = 0.02f;
    static constexpr int kAskGoldKey = 660;
    static constexpr float kAskPoll = 0.1f;  // how often the open question is looked at

    // --- wired by the template ---
    Ref<GameObject> o_Lock;
    Ref<GameObject> o_GageWrap;
    Ref<Image> o_Gage;
    Ref<Image> o_Medal;
    Ref<GameObject> o_Btn;
    Ref<TextLabel> o_Share;  // the drink's share of S grades among its serves

    std::int32_t id = 0;

    void SetLock(bool open);
    void Init(std::int32_t no);
    // The medal stage of `cnt` serves; -1 reads the count from the save.
    void UpdateMedal(std::int32_t cnt);
    void UpdateGage();
    // The gold medal's button: asks before buying (a purse too light is told at once).
    void AskPurchase();
    void Purchase();
    Routine KeepBackdropCo(Ref<GameObject> ask);
    void CheckClear();
    // The share of S among the drink's serves in `tally`; nothing before its first serve or
    // while it is locked.
    void ShowShare(const ServeTally::Counts& tally);
};
