// The drawing service: a window (or a headless surface) and the calls drawables make.
// Everything is given in world space; the renderer maps it through the camera. The engine
// declares it; the machine's layer implements it (platform/SdlRenderer) and the program hands
// it over at start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

class Sprite;
class World;

// How an image is cut by its fill amount (the game's gauges and timers).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct SpriteDraw {
    const Sprite* sprite = nullptr;
    Affine transform;        // local to world of the drawing object
    Vec2 size{1, 1};         // in the object's local units
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of size
    Color tint = Color::White();
    bool flipX = false, flipY = false;
    const Rect* clip = nullptr;  // world-space rectangle to draw inside (masks, scroll views)
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.f;    // 0..1
    bool fillFromEnd = false;  // Horizontal: from the right; Vertical: from the top
    // Radial360: where the sweep starts (degrees, 0 = right, 90 = top) and which way it turns.
    float radialStartDegrees = 90.f;
    bool radialClockwise = true;
};

class Renderer {
public:
    struct Config {
        bool headless = false;  // no window: draws into an offscreen software surface
        bool fullscreen = false;
        int width = 1280, height = 720;
        std::string title = "Daybrew";
        bool vsync = true;
        // Skips the hardware renderer even when a display offers one (benchmarks, comparisons).
        bool forceSoftware = false;
    };

    // The renderer the machine's layer made at start (see platform/SdlPlatform.h), or null.
    static Renderer* Instance();

    virtual ~Renderer() = default;

    // Draws every shown drawable of the world (letterboxed, bars black) and presents.
    virtual void RenderFrame(const World& world) = 0;
    // Writes the last drawn frame as PNG.
    virtual bool Screenshot(const std::string& path, std::string* error) = 0;
    // Polls window events (resize, close); returns false once the window asked to close.
    // Pointer and keyboard events go to the input queue (see Input).
    virtual bool PumpEvents() = 0;
    // Waits for an event or the timeout (a still screen does not spin).
    virtual void WaitEvent(int timeoutMs) = 0;
    // Whether anything the last RenderFrame drew differs from the frame before, even below a
    // pixel. A screen whose drawing changes keeps the frame loop awake while it changes.
    virtual bool DrewChanges() const { return true; }
    // Whether the window asked to be drawn again (exposed, resized, shown) since the last call.
    virtual bool ConsumeRedraw() = 0;
    virtual bool Headless() const = 0;
    virtual std::string DriverName() const = 0;
    // Resizes the window, or the offscreen surface when headless; the camera follows (16:9
    // letterbox, black bars).
    virtual void Resize(int width, int height) = 0;
    // Draws the current world without presenting and reads it back, RGBA rows from the top.
    virtual bool ReadPixels(std::vector<Color32>& out, int& width, int& height) = 0;

    // --- calls for drawables ---
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    // A solid rounded rectangle in an object's local units (flat UI shapes without a picture).
    virtual void FillRoundedRect(const Affine& transform, Rect local, float radius, Color color,
                                 const Rect* clip = nullptr) = 0;
    // Screen pixels per world unit now (text and SVG rasterise at drawn size with it).
    virtual float PixelsPerUnit() const = 0;

protected:
    // A backend names itself the current renderer once it is ready, and clears it when it goes.
    static void SetInstance(Renderer* renderer);
};
