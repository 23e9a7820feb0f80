/*
 * Carries out one line of driver text against the running App and gives back a JSON answer.
 * Execute parses the line and hands it to the handler for its verb. Handlers that aim at something
 * turn the text into a screen point through AnchorOf and Resolve, queue input events and, except
 * for a plain move, run fixed frames so the game reacts before the answer is built. Get, State and
 * Settings run no frame and report things as they stand. A refusal is an answer too: handlers
 * return Fail, and Execute turns standard exceptions into one.
 */
#include "app/AutomationDriver.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "app/App.h"
#include "app/DayJournal.h"
#include "app/DriverCommand.h"
#include "app/GameState.h"
#include "app/JournalPlayer.h"
#include "engine/Camera.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/InputQueue.h"
#include "engine/Pointer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "platform/Device.h"
#include "platform/SettingsStore.h"

using nlohmann::json;

namespace {

// One hook for the whole process, shared by every driver and by the static StateOf. Setting it
// again replaces the earlier one, and while it is empty StateOf skips it.
AutomationDriver::StateProvider g_stateProvider;

using DriverProtocol::Fail;
using DriverProtocol::Ok;

json VecJson(Vec3 v) {
    return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

}  // namespace

void AutomationDriver::SetStateProvider(StateProvider provider) {
    g_stateProvider = std::move(provider);
}

json AutomationDriver::Execute(const std::string& line) {
    // A std::exception thrown by a handler becomes a failed answer, so one bad command does not
    // end the session. Frames or writes done before the throw are not undone.
    try {
        ParsedCommand parsed = DriverProtocol::Parse(line);
        if (!parsed.command) return Fail(parsed.error);
        // This refers into parsed, which therefore has to outlive the switch.
        const DriverCommand& c = *parsed.command;
        using Verb = DriverCommand::Verb;
        switch (c.verb) {
            case Verb::Step:
                return Step(c.number);
            case Verb::Tap:
                return Pointer("tap", c.target);
            case Verb::Down:
                return Pointer("down", c.target);
            case Verb::Move:
                return Pointer("move", c.target);
            case Verb::Up:
                return Pointer("up", c.target);
            case Verb::Wheel:
                return Wheel(c.target, c.number);
            case Verb::Get:
                return Get(c.target);
            case Verb::State:
                return State();
            case Verb::Settings:
                return Settings();
            case Verb::SetStr:
                if (!m_app.store().SetString(c.target, c.text))
                    return Fail("the store did not take the write");
                return Ok();
            case Verb::SetNum:
                if (!m_app.store().SetFloat(c.target, c.number))
                    return Fail("the store did not take the write");
                return Ok();
            case Verb::Screenshot: {
                std::string error;
                if (!m_app.Screenshot(c.target, &error)) return Fail(error);
                return Ok();
            }
            case Verb::Replay:
                return Replay(c.target);
            case Verb::Quit:
                // Only raises the flag, so the command still gets its answer. Ending the run is
                // left to whoever reads QuitRequested.
                m_quit = true;
                return Ok();
            case Verb::Clipboard:
                return {{"ok", true}, {"text", Device::ClipboardText()}};
            case Verb::SetClip:
                if (!Device::SetClipboardText(c.text)) return Fail("the clipboard refused it");
                return Ok();
        }
        return Fail("unknown command");
    } catch (const std::exception& e) {
        return Fail(std::string("command failed: ") + e.what());
    }
}

json AutomationDriver::Step(float seconds) {
    // Rounds to the nearest whole frame, because the float division can land just below the
    // intended count and a plain cast would lose a frame. For example 1 gives 60 frames, 0.02
    // gives 1.2 and so 1 frame, and 0.005 gives 0.3 and so none. A negative time runs no frame
    // either.
    const int frames = static_cast<int>(std::lround(seconds / App::kFixedStep));
    for (int i = 0; i < frames; ++i) m_app.Frame(App::kFixedStep);
    return {{"ok", true}, {"time", GameClock::time()}};
}

GameObject* AutomationDriver::Resolve(const std::string& name, std::string* error) const {
    World& world = m_app.world();
    if (name.empty()) {
        *error = "no object named";
        return nullptr;
    }
    // A slash marks the name as a path, which is looked up once with no fallback to the search by
    // bare name. The count of shown objects below does not apply here, so a path is the way to
    // pick one of several objects with the same name.
    if (name.find('/') != std::string::npos) {
        if (GameObject* go = world.Find(name)) return go;
        *error = "no object at path \"" + name + "\"";
        return nullptr;
    }
    const auto shown = world.FindAll(name, true);
    if (shown.size() == 1) return shown.front();
    // An ambiguous name is refused instead of taking the first match, so a command cannot land on
    // an arbitrary object. With two shown objects called Btn_OK, the error reports 2.
    if (shown.size() > 1) {
        *error = "\"" + name + "\" names " + std::to_string(shown.size()) + " shown objects";
        return nullptr;
    }
    *error = "no shown object named \"" + name + "\"";
    return nullptr;
}

bool AutomationDriver::AnchorOf(const std::string& args, float& sx, float& sy,
                                std::string* error) const {
    // "X Y" is a world point; anything else names an object.
    std::istringstream in(args);
    std::string a, b, rest;
    in >> a >> b;
    float wx = 0, wy = 0;
    // A point needs exactly two words that both parse as numbers. "3 -1.5" is a point; "3 4 5" is
    // not, because a third word can be read; "Start Button" is not, because its words are no
    // numbers. Whatever fails the test goes to Resolve whole, so object names may contain spaces.
    if (!b.empty() && !(in >> rest) && DriverProtocol::ParseFloat(a, wx) &&
        DriverProtocol::ParseFloat(b, wy)) {
        const Vec2 s = Camera::WorldToScreen({wx, wy, 0});
        sx = s.x;
        sy = s.y;
        return true;
    }
    GameObject* go = Resolve(args, error);
    if (!go) return false;
    Vec3 anchor = go->position();
    // A widget is aimed at by the centre of its rectangle, since its position need not lie in the
    // middle. With x = 2 and w = 4 the anchor's x is 4. Other objects use their own position.
    if (auto* w = go->GetComponent<Widget>()) {
        const Rect r = w->WorldRect();
        anchor = {r.x + r.w / 2, r.y + r.h / 2, 0};
    }
    const Vec2 s = Camera::WorldToScreen(anchor);
    sx = s.x;
    sy = s.y;
    return true;
}

json AutomationDriver::Pointer(const std::string& verb, const std::string& args) {
    InputEvent e;
    // A release takes no target: args is ignored and the event happens wherever the pointer is
    // now, which lets down, move and up make a drag. The leading :: is needed because this
    // method's name hides the Pointer type.
    if (verb == "up") {
        e.kind = InputEvent::Kind::PointerUp;
        e.screen = ::Pointer::ScreenPosition();
        InputQueue::Push(e);
        m_app.Frame(App::kFixedStep);
        return Ok();
    }
    std::string error;
    float sx = 0, sy = 0;
    if (!AnchorOf(args, sx, sy, &error)) return Fail(error);
    e.screen = {sx, sy};
    if (verb == "move") {
        e.kind = InputEvent::Kind::PointerMove;
        // Queued without running a frame, so game time does not advance. The move takes effect
        // with the next frame, for instance that of a following up or step.
        InputQueue::Push(e);
        return Ok();
    }
    e.kind = InputEvent::Kind::PointerDown;
    InputQueue::Push(e);
    // The press gets a frame of its own before a tap queues its release, so the game sees the two
    // in separate frames. A tap thus advances the game by 2 frames, a down by 1.
    m_app.Frame(App::kFixedStep);
    if (verb == "tap") {
        // The same event is reused, so the release lands on the point worked out before the press,
        // even if the target moved during the frame between.
        e.kind = InputEvent::Kind::PointerUp;
        InputQueue::Push(e);
        m_app.Frame(App::kFixedStep);
    }
    return Ok();
}

json AutomationDriver::Wheel(const std::string& args, float notches) {
    // The pointer goes there first, as a hand moves the mouse over the list before turning.
    std::string error;
    float sx = 0, sy = 0;
    if (!AnchorOf(args, sx, sy, &error)) return Fail(error);
    InputEvent move;
    move.kind = InputEvent::Kind::PointerMove;
    move.screen = {sx, sy};
    InputQueue::Push(move);
    InputEvent turn;
    turn.kind = InputEvent::Kind::Wheel;
    turn.wheel = {0, notches};
    // The turn carries no position of its own, so it has to be queued after the move. Both are
    // handled in the one frame that follows.
    InputQueue::Push(turn);
    m_app.Frame(App::kFixedStep);
    return Ok();
}

json AutomationDriver::Get(const std::string& name) {
    std::string error;
    GameObject* go = Resolve(name, &error);
    if (!go) return Fail(error);
    json out = Ok();
    out["name"] = go->name;
    out["path"] = go->Path();
    out["active"] = go->activeSelf();
    out["shown"] = go->shown();
    out["position"] = VecJson(go->position());
    out["localPosition"] = VecJson(go->localPosition());
    out["rotation"] = go->rotationZ();  // world, degrees about z
    const auto* label = go->GetComponent<TextLabel>();
    // text and fill are present for every object and null when the component is missing, whereas
    // lines, interactable and the sprite's keys are left out altogether.
    out["text"] = label ? json(label->text()) : json(nullptr);
    std::vector<TextLabel*> labels;
    go->GetComponentsInChildren<TextLabel>(labels, true);
    json texts = json::array();
    for (auto* l : labels) texts.push_back(l->text());
    out["texts"] = texts;
    // The lines the label is laid out in now, as the player reads them.
    if (label) out["lines"] = label->Lines();
    const auto* image = go->GetComponent<Image>();
    out["fill"] = image ? json(image->fillAmount) : json(nullptr);
    json children = json::array();
    for (auto& ch : go->children())
        if (ch->Alive()) children.push_back(ch->name);
    out["children"] = children;
    if (auto* button = go->GetComponent<Button>()) out["interactable"] = button->interactable;
    if (const auto* sprite = go->GetComponent<SpriteRenderer>()) {
        const Color32 tint = Color32::From(sprite->color);
        out["color"] = {tint.r, tint.g, tint.b, tint.a};
        out["sortingOrder"] = sprite->sortingOrder;
        out["sprite"] = sprite->sprite ? json(sprite->sprite->name()) : json(nullptr);
    }
    return out;
}

json AutomationDriver::State() {
    return StateOf(m_app.world());
}

// Static and given the world, so the answer can be built without a driver. The order matters: the
// null defaults come first, then FillGameState, then the provider, and a later step may overwrite
// an earlier one.
json AutomationDriver::StateOf(World& world) {
    json s = Ok();
    s["scene"] = world.SceneName();
    s["timeScale"] = GameClock::timeScale();
    // The game's own fields; null until the scene has them.
    for (const char* key : {"save", "order", "cup", "mixer", "coffeeMachine", "dispenser",
                            "ingrList", "curIdx", "orderCnt", "isTimeOut", "turnRevenue",
                            "turnIngrPrice", "totalRevenue", "totalIngrPrice"})
        s[key] = nullptr;
    s["popups"] = json::array();
    FillGameState(s);
    if (g_stateProvider) g_stateProvider(s);
    return s;
}

json AutomationDriver::Replay(const std::string& file) {
    std::string error;
    const std::optional<DayJournal> journal = DayJournal::Load(file, &error);
    if (!journal) return Fail(error);
    const std::optional<JournalPlayer::Outcome> outcome =
        JournalPlayer::Play(m_app, *journal, &error);
    if (!outcome) return Fail(error);
    // ok means the journal could be played to an outcome, not that the day ended the same. That is
    // told by saveMatches, stateMatches and differing.
    return {{"ok", true},
            {"frames", outcome->frames},
            {"saveMatches", outcome->saveMatches},
            {"stateMatches", outcome->stateMatches},
            {"differing", outcome->differing}};
}

json AutomationDriver::Settings() {
    // Made an object at once, so a store with no entries answers {} and not null.
    json values = json::object();
    for (const auto& [key, value] : m_app.store().All()) {
        // Each value keeps its stored type: a text "1" comes out quoted and a number 1 does not.
        if (const auto* text = std::get_if<std::string>(&value)) {
            values[key] = *text;
        } else {
            values[key] = std::get<float>(value);
        }
    }
    return {{"ok", true}, {"settings", values}};
}
