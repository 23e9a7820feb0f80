// A picture: an SVG document (rasterised at the size it is drawn, so it stays crisp) or a PNG.
// A sprite knows its pivot (0..1 of its size, from the lower-left) and its size in world units.
// The engine keeps the picture's source (the document, the PNG file's bytes or RGBA pixels);
// the drawing backend turns it into textures when it is drawn and keeps them in the sprite's
// backend slot, which the engine owns but never looks into.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

class Sprite {
public:
    // Loads a .svg or .png file. `pixelsPerUnit` turns the picture's own size into world units.
    // Null (with a log line) when the file cannot be read.
    static std::shared_ptr<Sprite> Load(const std::string& path, float pixelsPerUnit = 100.f,
                                        Vec2 pivot = {0.5f, 0.5f});
    // An SVG document made in code (generated pictures), with its size in world units.
    static std::shared_ptr<Sprite> FromSvg(std::string svg, Vec2 worldSize,
                                           Vec2 pivot = {0.5f, 0.5f}, std::string name = "svg");

    // A bitmap made in code: RGBA rows from the top.
    static std::shared_ptr<Sprite> FromPixels(int width, int height,
                                              const std::vector<Color32>& rgba, Vec2 worldSize,
                                              Vec2 pivot = {0.5f, 0.5f},
                                              std::string name = "bitmap");

    const std::string& name() const;
    Vec2 size() const;   // world units
    Vec2 pivot() const;  // 0..1
    bool IsVector() const;
    // The picture's own size in pixels (the SVG document's width/height, or the bitmap's).
    Vec2 PixelSize() const;

    // What a drawing backend keeps for one picture (its textures). Freed with the sprite.
    class BackendData {
    public:
        virtual ~BackendData() = default;
    };

    // The picture's source, as the backend reads it.
    struct Impl {
        std::uint64_t id = NewId();  // never reused, unlike an address
        std::string name;
        Vec2 size{1, 1};  // world units
        Vec2 pivot{0.5f, 0.5f};
        bool vector = false;
        std::string svg;              // the document, kept to rasterise again at a new size
        Vec2 naturalPixels{1, 1};     // the document's own size, or the bitmap's
        std::string png;              // a PNG file's bytes, decoded by the backend when drawn
        std::vector<Color32> pixels;  // a bitmap made in code: RGBA rows from the top
        std::unique_ptr<BackendData> backend;

        Impl() = default;
        Impl(const Impl&) = delete;
        Impl& operator=(const Impl&) = delete;
        ~Impl() = default;
    };
    // A number no other picture of this run has.
    static std::uint64_t NewId();

    explicit Sprite(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}
    Impl& impl() const { return *m_impl; }

private:
    std::shared_ptr<Impl> m_impl;
};

// Reads the natural size of an SVG document from its root's width/height (or viewBox).
bool ParseSvgSize(const std::string& svg, Vec2& out);
// Reads the width and height from a PNG file's header; false when it is not a PNG.
bool ParsePngSize(const std::string& png, Vec2& out);
