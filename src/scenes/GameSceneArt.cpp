/*
 * Builds SVG text and turns it into sprites, either from strings made in code or from files under
 * sprites/game. Fmt is the base the other text helpers use: Open starts a document with it and Hex
 * writes colours with it. Compose nests several documents in one, using PixelSize to scale each to
 * its place. No state is kept between calls, and files are read again on each call.
 */
#include "scenes/GameSceneArt.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "platform/Resources.h"

// Formats twice: the first pass only measures, the second writes. The measuring pass uses up its
// argument list, hence the copy. A formatting error or an empty result gives an empty string.
std::string GameSceneArt::Fmt(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // One extra char for the terminating zero, which vsnprintf writes but n does not count.
        std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        out.assign(buffer.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    return out;
}

std::string GameSceneArt::Shade(const std::string& hex, float amount) {
    Color c;
    // Text that is not a colour comes back unchanged.
    if (!Color::FromHex(hex.c_str(), c)) return hex;
    const float t = std::clamp(amount, -1.f, 1.f);
    const float target = t < 0 ? 0.f : 1.f;
    const float k = t < 0 ? -t : t;
    // Moves each channel the share k of the way to the target: 0.4 with amount -0.25 becomes 0.3,
    // and with 0.5 becomes 0.7.
    return Hex({c.r + (target - c.r) * k, c.g + (target - c.g) * k, c.b + (target - c.b) * k});
}

std::string GameSceneArt::Hex(Color color) {
    const Color32 c = Color32::From(color);
    return Fmt("#%02x%02x%02x", c.r, c.g, c.b);
}

std::string GameSceneArt::Open(int w, int h) {
    return Fmt(
        "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>", w, h,
        w, h);
}

std::shared_ptr<Sprite> GameSceneArt::Load(const std::string& name, Vec2 worldSize) {
    // The file's own pixel size only sets its aspect; the scene decides how big it stands.
    const std::optional<std::string> text = Resources::ReadText("sprites/game/" + name + ".svg");
    if (!text) {
        Log::Warning("game art sprites/game/" + name + ".svg is missing");
        return nullptr;
    }
    return Sprite::FromSvg(*text, worldSize, {0.5f, 0.5f}, name);
}

std::shared_ptr<Sprite> GameSceneArt::Make(const std::string& svg, Vec2 worldSize,
                                           const std::string& name, Vec2 pivot) {
    return Sprite::FromSvg(svg, worldSize, pivot, name);
}

Vec2 GameSceneArt::PixelSize(const std::string& svg) {
    const std::size_t open = svg.find("<svg");
    const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
    // Covers both a missing tag and one that is never closed.
    if (close == std::string::npos) return {};
    const std::string tag = svg.substr(open, close - open);
    auto attr = [&tag](const char* key) {
        // The leading space keeps "stroke-width=" from matching "width".
        const std::size_t at = tag.find(std::string(" ") + key + "=");
        if (at == std::string::npos) return 0.f;
        // The 3 skips the space, the equals sign and the opening quote. strtof stops at the first
        // character that is not part of a number, so "300px" gives 300.
        return std::strtof(tag.c_str() + at + std::strlen(key) + 3, nullptr);
    };
    return {attr("width"), attr("height")};
}

Vec2 GameSceneArt::SizeOf(const std::string& name) {
    const std::optional<std::string> text = Resources::ReadText("sprites/game/" + name + ".svg");
    return text ? PixelSize(*text) : Vec2{};
}

// A piece that cannot be read or measured is skipped, and the others are still drawn.
std::string GameSceneArt::Compose(int w, int h, const std::vector<Piece>& pieces) {
    std::string out = Open(w, h);
    for (const Piece& piece : pieces) {
        const std::optional<std::string> text =
            piece.svg.empty() ? Resources::ReadText("sprites/game/" + piece.name + ".svg")
                              : std::optional<std::string>(piece.svg);
        if (!text) {
            Log::Warning("game art sprites/game/" + piece.name + ".svg is missing");
            continue;
        }
        // The piece's own size comes from its opening tag; its body is everything inside.
        const std::size_t open = text->find("<svg");
        const std::size_t bodyStart = text->find('>', open);
        // The last closing tag is taken, so an svg nested inside the piece stays whole.
        const std::size_t bodyEnd = text->rfind("</svg>");
        if (open == std::string::npos || bodyStart == std::string::npos ||
            bodyEnd == std::string::npos || bodyEnd < bodyStart)
            continue;
        const Vec2 own = PixelSize(*text);
        const float pw = own.x, ph = own.y;
        // Guards the divisions below.
        if (pw <= 0 || ph <= 0) continue;
        // The axes scale separately: a 100 x 50 piece placed at 200 x 200 is scaled by 2 and 4, so
        // it stretches. The piece's viewBox is dropped with its tag, so its coordinates must match
        // its width and height.
        out += Fmt("<g transform='translate(%.1f %.1f) scale(%.4f %.4f)'>", piece.x, piece.y,
                   piece.w / pw, piece.h / ph);
        out += text->substr(bodyStart + 1, bodyEnd - bodyStart - 1);
        out += "</g>";
    }
    out += "</svg>";
    return out;
}
