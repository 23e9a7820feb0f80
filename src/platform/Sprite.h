// A picture: an SVG document (rasterised at the size it is drawn, so it stays crisp) or a PNG.
// A sprite knows its pivot (0..1 of its size, from the lower-left) and its size in world units.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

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

    struct Impl;
    explicit Sprite(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}
    Impl& impl() const { return *m_impl; }

private:
    std::shared_ptr<Impl> m_impl;
};
