#include "stations/PowderController.h"

#include "data/Powder.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/physics/Collider2D.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "ui/ScreenSlide.h"
#include "ui/SoundMngr.h"

namespace {

// The spoon tips a little below the cup's anchor, in front of the scene.
constexpr float kBelowAnchor = 0.5f;
constexpr float kPourZ = 10.f;

void Tint(GameObject* go, Color color) {
    if (!go) return;
    if (auto* sprite = go->GetComponent<SpriteRenderer>()) sprite->color = color;
}

void Trigger(GameObject* go, const char* trigger) {
    if (!go) return;
    if (auto* animator = go->GetComponent<Animator>()) animator->SetTrigger(trigger);
}

}  // namespace

const std::array<Color, 8> PowderController::kColors = {
    Color::FromBytes(0xFF, 0xFA, 0x8F), Color::FromBytes(0xFD, 0xE5, 0x9C),
    Color::FromBytes(0xAB, 0xDD, 0x6E), Color::FromBytes(0xCD, 0x6B, 0x5A),
    Color::FromBytes(0x58, 0x89, 0x33), Color::FromBytes(0x82, 0x65, 0x51),
    Color::FromBytes(0x3F, 0x17, 0x17), Color::FromBytes(0xF3, 0xF3, 0xF3),
};

void PowderController::SetPowder(std::shared_ptr<Powder> record) {
    powder = std::move(record);
    spoon = go().Find("Spoon");
    spoonInner = spoon ? spoon->child(0) : nullptr;
    if (!powder) return;
    Tint(go().Find("Particle"), powder->color);
    Tint(spoonInner.Get(), powder->color);
    if (GameObject* spoonObject = spoon.Get())
        if (auto* dust = spoonObject->GetComponentInChildren<ParticleEmitter>(true)) {
            dust->startColor = powder->color;
            dust->endColor = Color{powder->color.r, powder->color.g, powder->color.b, 0};
        }
    const GameMngr* game = GameMngr::Instance();
    GameObject* title = go().Find("Title");
    const auto i = static_cast<std::size_t>(powder->idx);
    if (game && title && i < game->powderTits.size())
        if (auto* sprite = title->GetComponent<SpriteRenderer>())
            sprite->sprite = game->powderTits[i];
}

void PowderController::Start() {
    if (GameObject* s = spoon.Get()) initSpoonPos = ScreenSlide::AtRest(*s);
}

void PowderController::SetSpoonOrder(short order) {
    if (GameObject* s = spoon.Get())
        if (auto* sprite = s->GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
    if (GameObject* inner = spoonInner.Get())
        if (auto* sprite = inner->GetComponent<SpriteRenderer>()) sprite->sortingOrder = order + 1;
}

void PowderController::OnPointerDown(const PointerEvent&) {
    const GameMngr* game = GameMngr::Instance();
    if (BackdropShown()) return;
    if (game && game->curSpkPowder) {
        // Another jar's spoon pours; this jar's own spoon is on its way and is left alone.
        if (game->curSpkPowder != powder) BusyCue::Give(go());
        return;
    }
    isDragging = true;
    SetSpoonOrder(2);
    SoundMngr::Play(Sound::CLICK1);
    // Taken up on its way back from a pour, the spoon goes where the finger takes it: what is
    // left of the glide must not carry it, or its next spoonful, back to the jar.
    if (GameObject* s = spoon.Get()) Tweens::Kill(s);
}

void PowderController::OnPointerDrag(const PointerEvent& e) {
    if (!isDragging) return;
    const Vec3 at = PointerAt(e, 10);
    if (GameObject* s = spoon.Get()) s->SetPosition({at.x, at.y, -1});
}

void PowderController::SpoonHome() {
    if (GameObject* s = spoon.Get()) s->SetPosition(initSpoonPos);
    SetSpoonOrder(0);
}

void PowderController::OnPointerUp(const PointerEvent&) {
    if (!isDragging) return;
    isDragging = false;

    // Over nothing, or over a cup without room (which says so): back in the jar at once.
    GameMngr* game = GameMngr::Instance();
    Cup* cup = GameMngr::g_Cup.get();
    const Collider2D* area = curCollider.Get();
    if (!area || !game || !cup || !powder || !cup->CheckIsPour()) {
        SpoonHome();
        return;
    }

    // The spoon tips over the cup's anchor, and the spoonful is counted.
    const Vec3 at = Anchor(*area)->position();
    if (GameObject* s = spoon.Get()) s->SetPosition({at.x, at.y - kBelowAnchor, kPourZ});
    cup->Add(*powder);
    SoundMngr::Play(Sound::POWDER);
    game->curSpkPowder = powder;
    game->ingrList.push_back(static_cast<Ingredients>(IngredientBlock::kPowder + powder->idx));
    StartRoutine("Pour", Pour());
}

Routine PowderController::Pour() {
    // 1. The spoon tips and the heap slides off it in a puff of powder.
    GameObject* s = spoon.Get();
    Trigger(s, "Pour");
    Trigger(spoonInner.Get(), "Pour");
    ParticleEmitter* dust = s ? s->GetComponentInChildren<ParticleEmitter>() : nullptr;
    if (dust) dust->Play();
    co_await Wait(0.65f);

    // 2. The spoon is empty.
    if (GameObject* inner = spoonInner.Get()) inner->SetActive(false);
    co_await Wait(0.5f);

    // 3. Back to the jar.
    SetSpoonOrder(0);
    if (GameObject* back = spoon.Get())
        Tweens::Move(back, initSpoonPos, 1.f).SetEase(Ease::OutQuart);
    co_await Wait(0.5f);

    // 4. A fresh spoonful shows.
    if (GameObject* inner = spoonInner.Get()) inner->SetActive(true);
    co_await Wait(0.4f);

    // 5. The next spoon may pour.
    if (GameMngr* game = GameMngr::Instance()) game->curSpkPowder = nullptr;
}
