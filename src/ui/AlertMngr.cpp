/*
 * Builds each popup as a fresh copy of a template under one shared holder, then writes its text
 * into a label found inside the copy. Update turns waiting player notices into lasting messages
 * along the same path that direct callers use. One live manager is reached through a static
 * pointer, which Awake claims and OnDestroy gives up.
 */
#include "ui/AlertMngr.h"

#include <vector>

#include "data/PlayerNotices.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "ui/LangMngr.h"
#include "ui/SoundMngr.h"

namespace {

// How long a short message stays, in game seconds.
constexpr float kAlertSeconds = 4.f;

// The first label of the copy and its descendants, hidden ones included: a template may keep
// its text on a child that only shows once the copy is placed.
TextLabel* FirstLabel(GameObject* go) {
    // Null in, null out, so a caller may pass on a Find that missed; SetText then logs a warning
    // and the popup still shows.
    return go ? go->GetComponentInChildren<TextLabel>(true) : nullptr;
}

void SetText(TextLabel* label, const std::string& text, const char* what) {
    if (label)
        label->SetText(text);
    else
        Log::Warning(std::string("AlertMngr: ") + what + " has no text label");
}

}  // namespace

void AlertMngr::Awake() {
    // A second manager destroys itself and leaves the pointer alone; its OnDestroy then finds the
    // first one there and does not clear it.
    if (instance && instance->Alive()) {
        World::Current()->Destroy(gameObject());
        return;
    }
    instance = this;
}

void AlertMngr::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AlertMngr::Update() {
    if (!PlayerNotices::Pending()) return;
    for (int key : PlayerNotices::Take()) ShowAlert2(LangMngr::Get(key), Alert::ERROR);
}

GameObject* AlertMngr::MakeCopy(const std::string& templatePath) {
    GameObject* wrap = alertWrap.Get();
    if (!wrap) {
        Log::Error("AlertMngr: no alertWrap to put " + templatePath + " under");
        return nullptr;
    }
    return World::Current()->Instantiate(templatePath, wrap);
}

void AlertMngr::ShowAlert(const std::string& text, Alert type, NoticeLook look) {
    GameObject* copy = MakeCopy(p_Alert);
    if (copy) {
        SetText(FirstLabel(copy), text, "the short message");
        if (GameObject* place = World::Current()->Find(kNoticePlace)) {
            Vec3 at = place->position();
            // Only x and y come from the place; the copy keeps the depth its template gave it.
            at.z = copy->position().z;
            copy->SetPosition(at);
        }
        const bool good = look == NoticeLook::Success;
        if (GameObject* warning = copy->Find("Icon")) warning->SetActive(!good);
        if (GameObject* success = copy->Find("IconOk")) success->SetActive(good);
        World::Current()->Destroy(copy, kAlertSeconds);
    }
    // Outside the null check, so an error is heard even when no popup could be made.
    if (type == Alert::ERROR) SoundMngr::Play(Sound::ERROR);
}

void AlertMngr::ShowAlert2(const std::string& text, Alert type) {
    GameObject* copy = MakeCopy(p_Alert2);
    if (copy) SetText(FirstLabel(copy->Find("Text")), text, "the lasting message");
    if (type == Alert::ERROR) SoundMngr::Play(Sound::ERROR);
}

GameObject* AlertMngr::Confirm(const std::string& text) {
    GameObject* copy = MakeCopy(p_Confirm);
    if (copy) SetText(FirstLabel(copy->Find("Frame/Text")), text, "the confirmation");
    return copy;
}

void AlertMngr::CloseAll() {
    GameObject* wrap = alertWrap.Get();
    if (!wrap) return;
    // Destroying takes a copy out of the holder at once, so the list is taken first.
    std::vector<GameObject*> popups;
    // Popups already hidden are skipped: a lasting message closed earlier stays in the holder,
    // inactive.
    for (const auto& child : wrap->children())
        if (child->Alive() && child->activeSelf()) popups.push_back(child.get());
    for (GameObject* popup : popups) {
        // Any part of the name may match, so Confirm_Ad counts as a confirmation too.
        if (popup->name.find("Confirm") != std::string::npos)
            World::Current()->Destroy(popup);
        else
            popup->SetActive(false);
    }
}
