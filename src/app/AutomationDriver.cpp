#include "app/AutomationDriver.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/App.h"
#include "app/GameState.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameClock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputQueue.h"
#include "platform/Pointer.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/Widget.h"
#include "platform/World.h"

using nlohmann::json;

namespace {

AutomationDriver::StateProvider g_stateProvider;

json Ok() {
    return {{"ok", true}};
}
json Fail(const std::string& why) {
    return {{"ok", false}, {"error", why}};
}

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

json VecJson(Vec3 v) {
    return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

// Splits "verb rest of line" at the first space.
std::pair<std::string, std::string> SplitVerb(const std::string& line) {
    std::string trimmed = line;
    while (!trimmed.empty() && (trimmed.back() == '\r' || trimmed.back() == ' '))
        trimmed.pop_back();
    const auto space = trimmed.find(' ');
    if (space == std::string::npos) return {trimmed, ""};
    return {trimmed.substr(0, space), trimmed.substr(space + 1)};
}

}  // namespace

void AutomationDriver::SetStateProvider(StateProvider provider) {
    g_stateProvider = std::move(provider);
}

json AutomationDriver::Execute(const std::string& line) {
    try {
        const auto [verb, args] = SplitVerb(line);
        if (verb.empty()) return Fail("empty command");
        if (verb == "step") {
            float seconds = 0;
            if (!ParseFloat(args, seconds) || seconds < 0 || seconds > 3600)
                return Fail("step needs seconds between 0 and 3600");
            return Step(seconds);
        }
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up")
            return Pointer(verb, args);
        if (verb == "get") return Get(args);
        if (verb == "state") return State();
        if (verb == "settings") return Settings();
        if (verb == "setstr" || verb == "setnum") {
            const auto [key, value] = SplitVerb(args);
            if (key.empty()) return Fail(verb + " needs a key");
            SettingsStore& store = m_app.store();
            if (verb == "setstr") {
                if (!store.SetString(key, value)) return Fail("the store did not take the write");
            } else {
                float number = 0;
                if (!ParseFloat(value, number)) return Fail("setnum needs a number");
                if (!store.SetFloat(key, number)) return Fail("the store did not take the write");
            }
            return Ok();
        }
        if (verb == "screenshot") {
            if (args.empty()) return Fail("screenshot needs a file");
            std::string error;
            if (!m_app.Screenshot(args, &error)) return Fail(error);
            return Ok();
        }
        if (verb == "quit") {
            m_quit = true;
            return Ok();
        }
        return Fail("unknown command \"" + verb + "\"");
    } catch (const std::exception& e) {
        return Fail(std::string("command failed: ") + e.what());
    }
}

json AutomationDriver::Step(float seconds) {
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
    if (name.find('/') != std::string::npos) {
        if (GameObject* go = world.Find(name)) return go;
        *error = "no object at path \"" + name + "\"";
        return nullptr;
    }
    const auto shown = world.FindAll(name, true);
    if (shown.size() == 1) return shown.front();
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
    if (!b.empty() && !(in >> rest) && ParseFloat(a, wx) && ParseFloat(b, wy)) {
        const Vec2 s = Camera::WorldToScreen({wx, wy, 0});
        sx = s.x;
        sy = s.y;
        return true;
    }
    GameObject* go = Resolve(args, error);
    if (!go) return false;
    Vec3 anchor = go->position();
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
        InputQueue::Push(e);
        return Ok();
    }
    e.kind = InputEvent::Kind::PointerDown;
    InputQueue::Push(e);
    m_app.Frame(App::kFixedStep);
    if (verb == "tap") {
        e.kind = InputEvent::Kind::PointerUp;
        InputQueue::Push(e);
        m_app.Frame(App::kFixedStep);
    }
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
    const auto* label = go->GetComponent<TextLabel>();
    out["text"] = label ? json(label->text()) : json(nullptr);
    std::vector<TextLabel*> labels;
    go->GetComponentsInChildren<TextLabel>(labels, true);
    json texts = json::array();
    for (auto* l : labels) texts.push_back(l->text());
    out["texts"] = texts;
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
    }
    return out;
}

json AutomationDriver::State() {
    json s = Ok();
    s["scene"] = m_app.world().SceneName();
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

json AutomationDriver::Settings() {
    json values = json::object();
    for (const auto& [key, value] : m_app.store().All()) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            values[key] = *text;
        } else {
            values[key] = std::get<float>(value);
        }
    }
    return {{"ok", true}, {"settings", values}};
}
