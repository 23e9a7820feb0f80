/*
 * Reports a failed start through the system's message box and, when that gives no result, through
 * a small world built for one scene. The fallback makes its own renderer, input system and scene,
 * then steps and draws at a fixed pace until a quit is requested or the event pump ends. The
 * scene's button reaches the loop only through the device's quit request.
 */
#include "app/StartFailureScreen.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/TextLabel.h"
#include "platform/Device.h"
#include "platform/Resources.h"
#include "platform/SdlPlatform.h"
#include "scenes/GameSceneKit.h"

namespace {

// The title's pictures: 108 pixels of their 1920 x 1080 sheet to the world unit.
constexpr float kPixelsPerUnit = 108.f;

constexpr Color kCream = GameSceneKit::kCream;
constexpr Color kInk = Color::FromBytes(74, 50, 35);
constexpr Color kShade = Color::FromBytes(47, 31, 21, 150);

// The card: the title's panel, drawn larger; the texts stand on its cream part, under the
// ribbon that carries the name.
constexpr Vec2 kCardSize = {1240, 860};
// Leaves 100 on either side of the 1240 wide card.
constexpr float kTextWidth = 1040;
constexpr Vec2 kButtonSize = {360, 124};

// Gives null when the file is not found. At 108 pixels to the unit, a 1920 x 1080 picture spans
// about 17.8 by 10 units.
std::shared_ptr<Sprite> Picture(const std::string& file) {
    const auto path = Resources::FindFile("sprites/title/" + file);
    return path ? Sprite::Load(*path, kPixelsPerUnit, {0.5f, 0.5f}) : nullptr;
}

// A frame of the message's window lasts this long while nothing moves on it.
constexpr auto kFrame = std::chrono::milliseconds(33);

}  // namespace

void StartFailureScreen::Show(const Message& message) {
    std::string text;
    // Empty parts leave no gap: with no hint, lead and detail stand one blank line apart. The quit
    // text is left out, as it labels only the window's button.
    for (const std::string* part : {&message.lead, &message.hint, &message.detail})
        if (!part->empty()) text += (text.empty() ? "" : "\n\n") + *part;
    if (Device::ShowErrorBox("Daybrew", text)) return;
    std::string error;
    if (!ShowInWindow(message, &error))
        Log::Error("the start-up failure could not be shown in a window either: " + error);
}

bool StartFailureScreen::ShowInWindow(const Message& message, std::string* error) {
    Renderer::Config config;
    std::unique_ptr<Renderer> renderer = SdlPlatform::CreateRenderer(config, error);
    if (!renderer) return false;
    World world;
    world.AddSystem(std::make_unique<InputSystem>());
    // The builder holds its own copy of the message, so it does not depend on the caller's
    // reference.
    world.RegisterScene("StartFailure", [message](World&) { Build(message); });
    world.LoadScene(0);

    // Until the player quits, by the button or by closing the window.
    Device::ClearQuitRequest();
    bool shown = false;
    while (!Device::QuitRequested() && renderer->PumpEvents()) {
        world.Step(kFrame.count() / 1000.f);
        renderer->RenderFrame(world);
        // The exchange hands back the old value, so the log line comes once, after the first frame
        // has been drawn.
        if (!std::exchange(shown, true)) Log::Info("start-up failure shown in the game's window");
        std::this_thread::sleep_for(kFrame);
    }
    // True says that a renderer was made and the loop has ended, even if the player closed the
    // window at once.
    return true;
}

void StartFailureScreen::Build(const Message& message) {
    using Kit = GameSceneKit;
    GameObject* street = GameObject::Create("Street");
    street->AddComponent<SpriteRenderer>(Picture("bg_street.svg"), 0);

    GameObject* canvas = Canvas::Create("Canvas");
    auto* shade = Kit::Node("Back", canvas)->AddComponent<Image>(kShade);
    shade->size = {Canvas::kWidth, Canvas::kHeight};
    shade->cornerRadius = 0;

    GameObject* card = Kit::Node("Alert_Start", canvas);
    Kit::Picture(card, Picture("panel.svg"), kCardSize, true);
    // The ribbon's middle, on the panel's sheet at y = 64 of 660.
    const float ribbonY = kCardSize.y * (0.5f - 64.f / 660.f);
    // The ribbon's height comes to 860 * (0.5 - 64/660), about 347 above the card's middle.
    Kit::Label(Kit::Node("Title", card, {0, ribbonY}), "Daybrew", 56.f, {640, 90}, kCream, true);
    // Lead, hint and detail are centred at 210, 40 and -120; with heights of 150, 150 and 120 that
    // leaves gaps of 20 and 25 between their boxes. Moving or enlarging one must keep them apart.
    Kit::Label(Kit::Node("Text", card, {0, 210}), message.lead, 48.f, {kTextWidth, 150}, kInk,
               true);
    Kit::Label(Kit::Node("Hint", card, {0, 40}), message.hint, 36.f, {kTextWidth, 150}, kInk);
    Kit::Label(Kit::Node("Detail", card, {0, -120}), message.detail, 26.f, {kTextWidth, 120},
               Kit::kCoffee);

    GameObject* quit = Kit::Node("Btn_Quit", card, {0, -290});
    Image* face = Kit::Picture(quit, Picture("btn_ok.svg"), kButtonSize);
    auto* button = quit->AddComponent<Button>();
    button->size = kButtonSize;
    button->targetImage = face;
    // Only records the request. The loop sees it at its next test, so the world is not torn down
    // inside its own click handler.
    button->onClick = [] { Device::RequestQuit(); };
    Kit::Label(Kit::Node("Text", quit, {0, 6}), message.quit, 44.f, {300, 90}, kCream, true);
}
