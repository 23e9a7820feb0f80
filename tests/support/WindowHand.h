// A player's hand on the real program's window: clicks, drags and keys sent through the X
// server (xdotool) to the window of one process, at the pixels where a headless twin of the game
// shows the objects (the window is 1280 x 720: the camera's 17.78 x 10 world units at 72 pixels
// each, centred).
#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>
#include <cmath>
#include <cstdlib>
#include <string>

class WindowHand {
public:
    explicit WindowHand(pid_t pid) : m_pid(std::to_string(pid)) {}

    static int PixelX(float x) { return static_cast<int>(std::lround(kMidX + x * kPixelsPerUnit)); }
    static int PixelY(float y) { return static_cast<int>(std::lround(kMidY - y * kPixelsPerUnit)); }
    // The pixel of a world position as the driver's `get` reports it.
    static std::string Pixel(const nlohmann::json& at) {
        return std::to_string(PixelX(at["x"].get<float>())) + " " +
               std::to_string(PixelY(at["y"].get<float>()));
    }

    bool Click(const nlohmann::json& at) const {
        return Xdo("xdotool mousemove --window $w " + Pixel(at) + " click 1");
    }
    // Pressed on `from`, moved onto `to` and let go there, a tenth of a second between steps.
    bool Drag(const nlohmann::json& from, const nlohmann::json& to) const {
        return Xdo("xdotool mousemove --window $w " + Pixel(from) +
                   " mousedown 1 sleep 0.1 mousemove --window $w " + Pixel(to) +
                   " sleep 0.1 mousemove --window $w " + Pixel(to) + " sleep 0.1 mouseup 1");
    }
    bool Key(const std::string& key) const {
        return Xdo("xdotool windowfocus --sync $w key " + key);
    }
    // Runs xdotool `actions` with the window in $w and its size in $WIDTH and $HEIGHT.
    bool Xdo(const std::string& actions) const {
        const std::string cmd = "sh -c 'w=$(xdotool search --sync --pid " + m_pid +
                                " --onlyvisible --name Daybrew | head -1) && eval $(xdotool "
                                "getwindowgeometry --shell $w) && " +
                                actions + "' >/dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }

private:
    static constexpr float kPixelsPerUnit = 72.f, kMidX = 640.f, kMidY = 360.f;
    std::string m_pid;
};
