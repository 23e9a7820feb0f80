// The automation driver: one command in, one line of JSON out. Every pointer input goes
// through the same routing a finger would; the driver only moves the pointer.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

class App;
class GameObject;
class World;

class AutomationDriver {
public:
    explicit AutomationDriver(App& app) : m_app(app) {}

    // Runs one command line ("step 1", "tap Btn_Start", "get Btn_OK", ...).
    nlohmann::json Execute(const std::string& line);
    // Whether `quit` has been executed.
    bool QuitRequested() const { return m_quit; }

    // The game's part of the `state` answer (order, cup, save, ...); registered by the game layer.
    using StateProvider = std::function<void(nlohmann::json& state)>;
    static void SetStateProvider(StateProvider provider);

    // The `state` answer for the scene now loaded in `world`.
    static nlohmann::json StateOf(World& world);

    // Resolves NAME: a path from a scene root, or a name unique among shown objects.
    GameObject* Resolve(const std::string& name, std::string* error) const;

private:
    nlohmann::json Step(float seconds);
    nlohmann::json Pointer(const std::string& verb, const std::string& args);
    // The wheel turned `notches` (away from the player when positive) over NAME or X Y.
    nlohmann::json Wheel(const std::string& args, float notches);
    nlohmann::json Get(const std::string& name);
    nlohmann::json State();
    nlohmann::json Settings();
    nlohmann::json Replay(const std::string& file);
    bool AnchorOf(const std::string& args, float& sx, float& sy, std::string* error) const;

    App& m_app;
    bool m_quit = false;
};
