/*
 * Mirrors the coffee machine's current drink on a child sprite of the pitcher: Attach builds that
 * child once, then Update polls the machine and swaps the child's picture.
 */
#include "scenes/PitcherContents.h"

#include <string>

#include "data/Drink.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "scenes/CupArt.h"
#include "scenes/GameSceneArt.h"
#include "service/CoffeeMachine.h"
#include "service/GameMngr.h"

// The pitcher needs its SpriteRenderer beforehand; size and sorting order are read from it only
// here, so later changes to them don't reach the contents.
PitcherContents* PitcherContents::Attach(GameObject* pitcher) {
    auto* own = pitcher->GetComponent<SpriteRenderer>();
    GameObject* contents = GameObject::Create("Milk", pitcher);
    auto* look = contents->AddComponent<SpriteRenderer>(nullptr, own->sortingOrder + 1);
    look->sizeOverride = own->DrawSize();
    auto* view = pitcher->AddComponent<PitcherContents>();
    view->contents = contents;
    return view;
}

void PitcherContents::Update() {
    // While it pours, what it held is on its way into the cup.
    const CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    const int drink = machine && !machine->SteamPouring() ? machine->CurDrink() : -1;
    const bool steamed =
        drink >= 0 && machine->GetDrink() && machine->GetDrink()->status == IStatus::STEAMED;
    // An empty pitcher's -1 still differs from the initial -2, so the first Update gets past this.
    if (drink == m_drink && steamed == m_steamed) return;
    m_drink = drink;
    m_steamed = steamed;
    GameObject* o = contents.Get();
    auto* look = o ? o->GetComponent<SpriteRenderer>() : nullptr;
    if (!look) return;
    // Both states go into the name: drink 2 gives "pitcher_2", or "pitcher_2_steamed" once
    // steamed.
    look->sprite =
        drink < 0 ? nullptr
                  : GameSceneArt::Make(
                        CupArt::Pitcher(drink, steamed), look->sizeOverride.value_or(Vec2{1, 1}),
                        "pitcher_" + std::to_string(drink) + (steamed ? "_steamed" : ""));
}
