#include "stations/MixerController.h"

#include <algorithm>

#include "data/CmmUtil.h"
#include "data/Fruit.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "service/GameMngr.h"
#include "stations/StationLookup.h"
#include "stations/Streams.h"
#include "stations/WaterFlow2Controller.h"
#include "ui/ScreenSlide.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

constexpr const char* kContents = "Igr";
// The colour of a blend of ice alone (r, g, b on the 0-255 scale).
constexpr Color kIceColor{221, 255, 255, 1};
// The contents rise by this while the blender runs, and sink by as much while the jug pours.
constexpr float kRiseBy = 1.1f;

// A point inside the unit sphere, by rejection from the cube around it.
Vec3 InsideUnitSphere() {
    for (;;) {
        const Vec3 p{static_cast<float>(CmmUtil::GetMotionUnit() * 2 - 1),
                     static_cast<float>(CmmUtil::GetMotionUnit() * 2 - 1),
                     static_cast<float>(CmmUtil::GetMotionUnit() * 2 - 1)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

// Replaces the first `whole` in the list by `ground` at its end (the ground one is appended
// even when the whole one is not there, so the blend is counted either way).
void ToGround(std::vector<Ingredients>& list, Ingredients whole, Ingredients ground) {
    const auto found = std::find(list.begin(), list.end(), whole);
    if (found != list.end()) list.erase(found);
    list.push_back(ground);
}

}  // namespace

void MixerController::Awake() {
    container = go().Find("Container");
    shake = container ? container->Find("Shake") : nullptr;
    if (container) _startPos = ScreenSlide::AtRest(*container);
    if (shake) initShakePos = ScreenSlide::AtRest(*shake);
}

void MixerController::Start() {
    DropTarget();
}

GameObject* MixerController::DropTarget() {
    if (!dropMixer) dropMixer = StationLookup::FindAnywhere("Drop_Mixer");
    return dropMixer.Get();
}

void MixerController::ShowDropTarget(bool shown) {
    if (GameObject* target = DropTarget()) target->SetActive(shown);
}

void MixerController::RestContents() {
    // Below the jug's bottom, where its mask hides them, and upright.
    GameObject* contents = shake.Get();
    if (!contents) return;
    Tweens::Kill(contents);
    contents->SetPosition(initShakePos);
    contents->SetLocalEulerAngles({});
}

void MixerController::Init() {
    // 1. Nothing of an earlier blend or pour carries on into the new order.
    StopAllRoutines();
    if (GameObject* copy = m_stream.Get()) Destroy(copy);
    if (GameObject* jug = container.Get()) {
        Tweens::Kill(jug);
        jug->SetPosition(_startPos);
        jug->SetLocalEulerAngles({});
    }
    if (GameMngr::g_Mixer) GameMngr::g_Mixer->Init();

    // 2.
    RestContents();

    // 3. A new, empty holder in place of whatever was dropped in.
    if (GameObject* old = go().Find(kContents)) Destroy(old);
    GameObject::Create(kContents, gameObject());

    // 4.
    ShowDropTarget(true);
}

Color32 MixerController::Grind(const Mixer& mixer, std::vector<Ingredients>& ingrList) {
    std::vector<Color> colors;
    bool ice = false;
    for (const auto& record : mixer.list) {
        if (!record) continue;
        if (record->type == IType::FRUIT) {
            const auto* fruit = dynamic_cast<const Fruit*>(record.get());
            if (!fruit) continue;
            colors.push_back(fruit->color);
            const Ingredients whole = fruit->ToIngredients();
            ToGround(ingrList, whole, static_cast<Ingredients>(ToInt(whole) + 1));
        } else if (record->type == IType::ICE) {
            ToGround(ingrList, Ingredients::ICE, Ingredients::ICE_GROUND);
            ice = true;
        }
    }
    // Ice alone gives the blend a colour of its own; with fruit it adds none.
    if (ice && colors.empty()) colors.push_back(kIceColor);
    return CmmUtil::BlendColor(colors);
}

void MixerController::Shake() {
    Mixer* mixer = GameMngr::g_Mixer.get();
    if (!mixer) return;

    // 1.
    mixer->SetStatus(MixerStatus::BLENDING);
    SoundMngr::Play(Sound::MIXER);

    // 2.
    StartRoutine("RemoveInnerCoroutine", RemoveInnerCoroutine());
    StartRoutine("ShakeCoroutine", ShakeCoroutine());

    // 3-5. The cost list in ground codes, and the blend's colour on the contents.
    std::vector<Ingredients> noList;
    GameMngr* game = GameMngr::Instance();
    curColor = Grind(*mixer, game ? game->ingrList : noList);
    GameObject* contents = shake.Get();
    if (!contents) return;
    if (auto* sprite = contents->GetComponent<SpriteRenderer>()) sprite->color = curColor.ToColor();

    // 6. The contents rise while the blender runs.
    Tweens::MoveLocalY(contents, kRiseBy, kBlendSeconds).SetRelative().SetEase(Ease::OutCubic);
}

Routine MixerController::ShakeCoroutine() {
    // 1.
    _timer = 0;

    // 2. The jug shakes about its rest position every frame for the length of the blend.
    while (_timer < _time) {
        _timer += GameClock::deltaTime();
        _randomPos = _startPos + InsideUnitSphere() * _distance;
        if (GameObject* jug = container.Get()) jug->SetPosition(_randomPos);
        co_await NextFrame();
    }

    // 3. Still again, and finished: nothing more goes in until it is poured.
    if (GameObject* jug = container.Get()) jug->SetPosition(_startPos);
    if (GameMngr::g_Mixer) GameMngr::g_Mixer->SetStatus(MixerStatus::BLENDED);
    ShowDropTarget(false);
}

Routine MixerController::RemoveInnerCoroutine() {
    // 1.
    co_await Wait(1.2f);

    // 2-3. The pieces go one by one.
    for (;;) {
        GameObject* contents = go().Find(kContents);
        if (!contents || contents->childCount() == 0) break;
        Destroy(contents->child(0));
        co_await Wait(1.1f);
    }
}

void MixerController::Pour(Vec3 initPos) {
    Mixer* mixer = GameMngr::g_Mixer.get();
    Cup* cup = GameMngr::g_Cup.get();
    if (!mixer || !cup) return;

    // 1.
    mixer->SetStatus(MixerStatus::POURING);

    // 2. Every record enters the cup ground.
    for (const auto& record : mixer->list) {
        if (!record) continue;
        record->status = IStatus::GROUND;
        cup->Add(*record);
    }

    // 3.
    StartRoutine("PourCoroutine", PourCoroutine(initPos));
    StartRoutine("PourSondCo", PourSondCo());
}

Routine MixerController::PourCoroutine(Vec3 initPos) {
    // 1. Tip the jug over the cup.
    if (GameObject* jug = container.Get())
        Tweens::RotateLocal(jug, {0, 0, kJugPoured}, 1.f).SetEase(Ease::OutQuart);
    co_await Wait(0.2f);

    // 2. The blend runs out of the jug's lip into the cup as a stream of its colour, and the
    // contents sink in the jug as it empties.
    if (GameObject* contents = shake.Get())
        Tweens::MoveLocalY(contents, -kRiseBy, 4.5f).SetRelative();
    const GameMngr* game = GameMngr::Instance();
    UIMngr* ui = UIMngr::Instance();
    GameObject* place = ui ? ui->Panels[0].Get() : nullptr;
    if (GameObject* copy =
            game ? Streams::Copy(game->p_Ani_Pour, place, curColor.ToColor()) : nullptr) {
        GameObject* jug = container.Get();
        if (auto* flow = copy->GetComponent<WaterFlow2Controller>(); flow && jug)
            flow->Follow(jug->Find(kLip), game->o_Cup.Get());
        m_stream = copy;
    }
    co_await Wait(4.3f);

    // 3. The stream stops; the jug rights itself and goes home.
    if (GameObject* copy = m_stream.Get()) Destroy(copy);
    if (GameObject* jug = container.Get()) {
        Tweens::RotateLocal(jug, {0, 0, 0}, 1.f);
        Tweens::Move(jug, initPos, 1.f).SetEase(Ease::OutBack);
    }
    co_await Wait(1.f);

    // 4. Empty, and open for the next blend.
    if (GameMngr::g_Mixer) {
        GameMngr::g_Mixer->Clear();
        GameMngr::g_Mixer->SetStatus(MixerStatus::NORMAL);
    }
    ShowDropTarget(true);
    RestContents();
}

Routine MixerController::PourSondCo() {
    // The blend pours audibly three times.
    co_await Wait(0.8f);
    SoundMngr::Play(Sound::DRINK);
    co_await Wait(1.3f);
    SoundMngr::Play(Sound::DRINK);
    co_await Wait(1.3f);
    SoundMngr::Play(Sound::DRINK);
}
