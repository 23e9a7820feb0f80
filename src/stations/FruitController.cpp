#include "stations/FruitController.h"

#include <vector>

#include "data/CmmUtil.h"
#include "data/Fruit.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "stations/FridgeController.h"
#include "stations/StationLookup.h"
#include "ui/SoundMngr.h"

namespace {

// The push each piece gets as it drops in: x in [0, 1], y in [-5, 0].
Vec2 DropImpulse() {
    const auto x = static_cast<float>(CmmUtil::GetMotionUnit());
    const auto y = static_cast<float>(CmmUtil::GetMotionUnit()) * -5.f;
    return {x, y};
}

}  // namespace

void FruitController::Start() {
    GameObject* holder = go().parent();
    parent = holder ? holder->parent() : nullptr;
}

FridgeController* FruitController::Fridge() {
    if (!parent) Start();
    GameObject* fridge = parent.Get();
    return fridge ? fridge->GetComponent<FridgeController>() : nullptr;
}

void FruitController::OnPointerDown(const PointerEvent&) {
    // 1. Only from an open fridge, one fruit at a time, and not under a popup.
    FridgeController* fridge = Fridge();
    const GameMngr* game = GameMngr::Instance();
    if (m_used || !fruit || !fridge || !fridge->isOpen) return;
    if (BackdropShown()) return;
    if (game && game->isDoing) {
        BusyCue::Give(go());
        return;
    }

    // 2.
    isDragging = true;
    SoundMngr::Play(Sound::CLICK1);

    // 3. The shelf keeps showing the fruit, its shadow with it: the shadow is the shelf's, and
    // the fruit in hand leaves it there.
    fridge->MakeFruit(fruit);
    if (auto* shadow = go().GetComponent<SpriteRenderer>()) shadow->SetEnabled(false);

    // 4.
    SetOrders(gameObject(), true);
}

void FruitController::OnPointerUp(const PointerEvent&) {
    // 1.
    if (!isDragging) return;
    SetOrders(gameObject(), false);
    isDragging = false;

    // 2. Over nothing, the fruit is gone, whatever the door's state.
    const Collider2D* area = curCollider.Get();
    if (!area || !fruit) {
        Discard();
        return;
    }

    // 3. Taken by the cup or the blender? (Each says when it is full; a busy one says nothing.)
    const GameObject* anchor = Anchor(*area);
    const Vec3 at = anchor->position();
    Cup* cup = GameMngr::g_Cup.get();
    Mixer* mixer = GameMngr::g_Mixer.get();
    const Target target = TargetOf(TargetName());
    bool accepted = false;
    if (target == Target::Cup && cup && mixer) {
        accepted = cup->CheckIsPour() && mixer->status != MixerStatus::POURING;
        if (accepted) {
            go().SetPosition({at.x - 0.5f, at.y, 0});
            cup->Add(*fruit);
            Destroy(gameObject(), kLifeInCup);
        }
    } else if (target == Target::Mixer && mixer) {
        accepted = mixer->CheckIsPour();
        if (accepted) {
            mixer->Add(std::make_shared<Fruit>(fruit->fruit, fruit->idx, fruit->color));
            go().SetPosition(at);
        }
    }

    // Refused: home, and gone.
    if (!accepted) {
        Discard();
        return;
    }

    // Taken: the cost, the falling pieces, the sound, and the stations wait while it settles.
    m_used = true;
    GameMngr* game = GameMngr::Instance();
    if (game) game->ingrList.push_back(fruit->ToIngredients());
    if (target == Target::Cup) {
        Release(StationLookup::FindAnywhere("Fruit_Mask"), true);
    } else {
        Release(StationLookup::MixerContents(), false);
        mixer->SetStatus(MixerStatus::POURING);
    }
    SoundMngr::Play(Sound::ADD);
    if (game) game->isDoing = true;
    StartRoutine("PourDelay", PourDelay(target == Target::Mixer));
}

void FruitController::Release(GameObject* holder, bool masked) {
    // The object itself no longer takes presses nor senses drop targets.
    for (const auto& c : go().components())
        if (auto* area = dynamic_cast<Collider2D*>(c.get())) area->SetEnabled(false);
    if (auto* shadow = go().GetComponent<SpriteRenderer>()) shadow->SetEnabled(false);

    for (const auto& child : go().children()) {
        GameObject* piece = child.get();
        if (auto* shape = piece->GetComponent<Collider2D>()) shape->SetEnabled(true);
        if (auto* body = piece->GetComponent<Rigidbody2D>()) {
            body->SetBodyType(Rigidbody2D::BodyType::Dynamic);
            body->AddImpulse(DropImpulse());
        }
    }
    if (masked)
        PutInsideMask(gameObject(), holder);
    else if (holder)
        go().SetParent(holder);
}

void FruitController::Discard() {
    go().SetPosition(initPos);
    Destroy(gameObject());
}

Routine FruitController::PourDelay(bool isM) {
    // 1. The fruit settles.
    m_settling = true;
    m_intoMixer = isM;
    co_await Wait(kSettle);

    // 2. The stations are free again; the blender takes the next ingredient.
    Settled();
}

void FruitController::Settled() {
    m_settling = false;
    if (GameMngr* game = GameMngr::Instance()) game->isDoing = false;
    if (m_intoMixer && GameMngr::g_Mixer) GameMngr::g_Mixer->SetStatus(MixerStatus::NORMAL);
}

void FruitController::OnDestroy() {
    if (m_settling) Settled();
}
