#include "scenes/PopupTemplates.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "scenes/GameSceneKit.h"
#include "ui/AlertMngr.h"
#include "ui/BtnClose.h"
#include "ui/BtnConfirm.h"

namespace {

// The café palette of the interface.
constexpr Color kCream = Color::FromBytes(255, 246, 230);
constexpr Color kLatte = Color::FromBytes(242, 215, 182);
constexpr Color kCoffee = Color::FromBytes(111, 78, 55);
constexpr Color kCaramel = Color::FromBytes(214, 150, 84);
constexpr Color kMint = Color::FromBytes(152, 212, 187);
constexpr Color kShadow = Color::FromBytes(60, 40, 28, 70);
// Lighter than the screen manager's backdrop: a popup opened over it darkens the screen only a
// little more.
constexpr Color kBackdrop = Color::FromBytes(40, 26, 16, 90);

// Canvas units. A card is a coffee-brown rim with a cream face inset by kRim and a soft shadow
// dropped below it.
constexpr float kRim = 8.f;
constexpr float kShadowDrop = 10.f;

// Larger than the screen, so nothing shows round its edges on any window shape.
constexpr Vec2 kCover{2400, 1400};
constexpr Vec2 kToastSize{920, 150};
constexpr float kToastY = 300.f;  // where a scene keeps no place of its own for short messages
constexpr Vec2 kMessageSize{1000, 560};
constexpr Vec2 kConfirmSize{1000, 600};
constexpr Vec2 kRoundButton{96, 96};
constexpr Vec2 kWideButton{280, 100};

const char* const kCheckSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <path d="M14 33 L27 46 L50 19" fill="none" stroke="#6f4e37" stroke-width="9"
        stroke-linecap="round" stroke-linejoin="round"/>
</svg>)";

const char* const kCrossSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <path d="M18 18 L46 46 M46 18 L18 46" fill="none" stroke="#6f4e37" stroke-width="9"
        stroke-linecap="round"/>
</svg>)";

const char* const kBangSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <circle cx="32" cy="32" r="29" fill="#d69654"/>
  <path d="M32 15 V37" stroke="#fff6e6" stroke-width="9" stroke-linecap="round"/>
  <circle cx="32" cy="49" r="5" fill="#fff6e6"/>
</svg>)";

const char* const kTickSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <circle cx="32" cy="32" r="29" fill="#5c9c84"/>
  <path d="M18 33 L28 43 L46 22" fill="none" stroke="#fff6e6" stroke-width="8"
        stroke-linecap="round" stroke-linejoin="round"/>
</svg>)";

GameObject* Node(const std::string& name, GameObject* parent, Vec2 at = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLocalPosition({at.x, at.y, 0});
    return go;
}

Image* Flat(GameObject* go, Vec2 size, Color color, float radius, bool takesPresses = false) {
    auto* image = go->AddComponent<Image>(color);
    image->size = size;
    image->cornerRadius = radius;
    image->raycastTarget = takesPresses;
    return image;
}

Image* Icon(const std::string& name, GameObject* parent, const char* svg, Vec2 size, Vec2 at = {}) {
    GameObject* go = Node(name, parent, at);
    auto* image = go->AddComponent<Image>(Sprite::FromSvg(svg, Canvas::ToWorld(size)), size);
    image->raycastTarget = false;
    return image;
}

TextLabel* Label(GameObject* go, const std::string& text, float fontSize, Vec2 size,
                 TextAlignment alignment = TextAlignment::MiddleCenter) {
    return GameSceneKit::Label(go, text, fontSize, size, kCoffee, false, alignment);
}

// A card on `go`: a soft shadow dropped below, a coffee-brown rim that takes presses (nothing
// behind the card can be touched through it) and a cream face inset by the rim.
void Card(GameObject* go, Vec2 size, float radius, bool takesPresses = true) {
    Flat(Node("Shadow", go, {0, -kShadowDrop}), size, kShadow, radius);
    Flat(Node("Rim", go), size, kCoffee, radius, takesPresses);
    Flat(Node("Face", go), {size.x - 2 * kRim, size.y - 2 * kRim}, kCream, radius - kRim);
}

// The first child of a popup that waits to be closed: it dims whatever lies below, a panel
// over the screen manager's backdrop as much as the bare game, and takes every press that
// misses the popup's card until the popup goes.
void Backdrop(GameObject* root) {
    Flat(Node("Back", root), kCover, kBackdrop, 0, true);
}

Button* PillButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, Color color,
                   const char* iconSvg) {
    GameObject* go = Node(name, parent, at);
    Flat(go, size, color, size.y / 2, true);
    auto* button = go->AddComponent<Button>();
    button->transition = Button::Transition::Scale;
    const float icon = size.y * 0.62f;
    Icon("Icon", go, iconSvg, {icon, icon});
    return button;
}

GameObject* BuildAlert(GameObject* parent) {
    GameObject* root = Node("Alert", parent, {0, kToastY});
    // A toast floats over play for its few seconds and never blocks a press.
    Card(root, kToastSize, kToastSize.y / 2, false);
    constexpr float kPad = 44.f, kIcon = 84.f, kGap = 24.f;
    const float textWidth = kToastSize.x - 2 * kPad - kIcon - kGap;
    Label(Node("Text", root, {(kIcon + kGap) / 2, 0}), "", 40.f,
          {textWidth, kToastSize.y - 2 * kRim - 20.f});
    Icon("Icon", root, kBangSvg, {kIcon, kIcon}, {-kToastSize.x / 2 + kPad + kIcon / 2, 0});
    // Shown in the warning's place when the news is good.
    Icon("IconOk", root, kTickSvg, {kIcon, kIcon}, {-kToastSize.x / 2 + kPad + kIcon / 2, 0})
        ->gameObject()
        ->SetActive(false);
    return root;
}

GameObject* BuildAlert2(GameObject* parent) {
    GameObject* root = Node("Alert2", parent);
    Backdrop(root);
    Card(root, kMessageSize, 48.f);
    Flat(Node("Accent", root, {0, kMessageSize.y / 2 - 44.f}), {160, 14}, kMint, 7.f);
    Label(Node("Text", root, {0, -10}), "", 44.f, {kMessageSize.x - 160.f, kMessageSize.y - 180.f});
    Button* close =
        PillButton("Btn_Close", root, {kMessageSize.x / 2 - 70.f, kMessageSize.y / 2 - 70.f},
                   kRoundButton, kMint, kCrossSvg);
    close->go().AddComponent<BtnClose>()->pannel = root;
    return root;
}

GameObject* BuildConfirm(GameObject* parent) {
    GameObject* root = Node("Confirm", parent);
    Backdrop(root);
    GameObject* frame = Node("Frame", root);
    Card(frame, kConfirmSize, 48.f);
    Flat(Node("Accent", frame, {0, kConfirmSize.y / 2 - 44.f}), {160, 14}, kCaramel, 7.f);
    Label(Node("Text", frame, {0, 60}), "", 44.f, {kConfirmSize.x - 160.f, 300.f});
    // The confirm button sits three levels below the root: the reward offer finds its popup so.
    GameObject* btns = Node("Btns", frame, {0, -kConfirmSize.y / 2 + 110.f});
    constexpr float kSpread = 170.f;
    Button* ok = PillButton("Btn_Confirm", btns, {kSpread, 0}, kWideButton, kMint, kCheckSvg);
    ok->go().AddComponent<BtnConfirm>();
    Button* close = PillButton("Btn_Close", btns, {-kSpread, 0}, kWideButton, kLatte, kCrossSvg);
    close->go().AddComponent<BtnClose>()->pannel = root;
    return root;
}

}  // namespace

void RegisterPopupTemplates(World& world) {
    world.RegisterTemplate("Prefabs/Alert", BuildAlert);
    world.RegisterTemplate("Prefabs/Alert2", BuildAlert2);
    world.RegisterTemplate("Prefabs/Confirm", BuildConfirm);
}

GameObject* BuildAlertWrap(GameObject* canvas) {
    GameObject* wrap = Node("Popup", canvas);
    wrap->AddComponent<AlertMngr>()->alertWrap = wrap;
    return wrap;
}
