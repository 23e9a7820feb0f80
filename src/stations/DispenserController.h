// The drink dispenser on the "Coffee & Drink" place: the arrows choose among as many drinks as
// its level offers (water, milk, soda), and the pour button pours the chosen one into what
// stands under the spout, the serving cup or the steam pitcher. A cup filled here goes back to
// its place by itself once the pour is over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Dispenser;
class GameObject;
class Sprite;

class DispenserController : public Behaviour {
public:
    // Seconds the stream runs, and how long after it the served cup is sent home.
    static constexpr float kPourSeconds = 4.8f;
    static constexpr float kHomeDelay = 0.4f;
    // "Put the cup or the steam pitcher under the spout": a pour with nothing there.
    static constexpr int kNothingUnderSpoutKey = 440;

    std::int32_t curDrink = 0;  // the chosen drink's IDrink number
    Ref<GameObject> btnDrink;   // the window: first child the drink, second its name label
    std::vector<std::shared_ptr<Sprite>> drinks;  // by IDrink number
    std::vector<std::string> drinkTxts;           // the drinks' names, by IDrink number

    // Creation: on the first drink.
    void Awake() override;

    // Another model than the game's dispenser (tools and tests).
    void SetDispenser(Dispenser* model) { dispenser = model; }
    // Shows drink curDrink in the window and its name on the label.
    void SetSprites();
    // Back on the first drink.
    void Init();
    // A press on one of the dispenser's buttons: "L" and "R" choose, "Drink" pours; any other
    // role does nothing but beep.
    void ClickBtn(std::string_view btn);
    // The stream runs, then the spout is free to pour again.
    Routine Pour();

private:
    Dispenser* Model() const;
    // Starts a pour of the chosen drink into what stands under the spout; false when refused.
    bool StartPour(Dispenser& model);

    Dispenser* dispenser = nullptr;
};
