/*
 * Builds sprites from files, SVG text or raw pixels, keeping the source undecoded and working out
 * just its pixel size. Each factory fills a fresh Impl and hands it to a Sprite; the accessors
 * then read from that shared Impl. Files pass through the header parsers, which reject pictures
 * without a usable size, and their world size follows from pixels per unit. Pictures made in code
 * take their world size from the caller instead.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace {

// Returns the quoted value of an attribute, or an empty string when it is absent, unquoted or
// unterminated. A hit counts only at the start or after whitespace, and only with '=' behind it:
// in stroke-width="2" width="64", the first "width" follows '-' and is skipped, so the result is
// 64.
std::string Attribute(const std::string& tag, const char* name) {
    std::size_t pos = 0;
    const std::string key = name;
    while ((pos = tag.find(key, pos)) != std::string::npos) {
        const bool boundary = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        std::size_t i = pos + key.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (boundary && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char q = tag[i];
                const std::size_t end = tag.find(q, i + 1);
                if (end != std::string::npos) return tag.substr(i + 1, end - i - 1);
            }
            return {};
        }
        pos += key.size();
    }
    return {};
}

// A length such as "120", "120px" or "12.5"; percentages and other units have no natural size.
bool ParseLength(const std::string& text, float& out) {
    // On failure `out` keeps its old value, so callers must check the result.
    if (text.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || v <= 0) return false;
    const std::string unit(end);
    // strtof stops at the first character it cannot use, leaving the unit: "120px" leaves "px" and
    // passes, "100%" leaves "%" and fails. A pt value is taken as it stands, without conversion.
    if (!unit.empty() && unit != "px" && unit != "pt") return false;
    out = v;
    return true;
}

// Accepts both slash styles and drops only the last extension: "art/cup.v2.png" becomes "cup.v2".
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

bool EndsWith(const std::string& s, const char* suffix) {
    const std::string x = suffix;
    // The three-iterator std::equal has no end for `s`, so a shorter string would be read past its
    // beginning.
    if (s.size() < x.size()) return false;
    return std::equal(x.rbegin(), x.rend(), s.rbegin(), [](char a, char b) {
        // Only the path's character is lowered, so suffixes must be passed in lower case.
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::uint64_t Sprite::NewId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: the atomic add alone makes ids unique across threads, and no other
    // data depends on it.
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool ParseSvgSize(const std::string& svg, Vec2& out) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string::npos) return false;
    const std::size_t close = svg.find('>', open);
    if (close == std::string::npos) return false;
    // Limits the search to the root tag, so a child's width or height cannot be picked up.
    const std::string tag = svg.substr(open + 4, close - open - 4);
    float w = 0, h = 0;
    const bool hasW = ParseLength(Attribute(tag, "width"), w);
    const bool hasH = ParseLength(Attribute(tag, "height"), h);
    float vb[4] = {0, 0, 0, 0};
    bool hasViewBox = false;
    if (const std::string viewBox = Attribute(tag, "viewBox"); !viewBox.empty()) {
        std::string text = viewBox;
        // viewBox numbers may be separated by commas or spaces; stream extraction skips only
        // spaces.
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream in(text);
        // Positive sides keep the aspect divisions below valid. With viewBox "0 0 64 32" and only
        // width 128, the height becomes 128 * 32 / 64 = 64.
        hasViewBox =
            static_cast<bool>(in >> vb[0] >> vb[1] >> vb[2] >> vb[3]) && vb[2] > 0 && vb[3] > 0;
    }
    if (hasW && hasH) {
        out = {w, h};
    } else if (hasViewBox) {
        // One given side keeps the viewBox's aspect.
        if (hasW)
            out = {w, w * vb[3] / vb[2]};
        else if (hasH)
            out = {h * vb[2] / vb[3], h};
        else
            out = {vb[2], vb[3]};
    } else {
        return false;
    }
    return true;
}

bool ParsePngSize(const std::string& png, Vec2& out) {
    // The signature, then the IHDR chunk: length, type, width and height (big-endian).
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first because the later reads reach byte 23: signature 0-7, chunk
    // length 8-11, type 12-15, width 16-19, height 20-23.
    if (png.size() < 24 || std::memcmp(png.data(), kSignature, 8) != 0 ||
        png.compare(12, 4, "IHDR") != 0)
        return false;
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        // The cast stops bytes from 0x80 up being sign-extended where char is signed. Bytes 00 00
        // 01 40 give 320.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    const std::uint32_t w = word(16), h = word(20);
    // Whole numbers up to 2^24 convert to float exactly, so the sizes stored below lose nothing.
    if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, float pixelsPerUnit, Vec2 pivot) {
    auto impl = std::make_shared<Impl>();
    impl->name = BaseName(path);
    impl->pivot = pivot;
    // Also keeps the division for the world size away from zero.
    if (pixelsPerUnit <= 0) pixelsPerUnit = 100.f;
    // The extension alone picks the SVG branch; any other file must pass the PNG header check.
    if (EndsWith(path, ".svg")) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Warning("sprite: cannot read " + path);
            return nullptr;
        }
        std::ostringstream text;
        text << in.rdbuf();
        impl->svg = text.str();
        impl->vector = true;
        if (!ParseSvgSize(impl->svg, impl->naturalPixels)) {
            Log::Warning("sprite: " + path + " has no usable width/height/viewBox");
            return nullptr;
        }
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Warning("sprite: cannot read " + path);
            return nullptr;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        impl->png = bytes.str();
        if (!ParsePngSize(impl->png, impl->naturalPixels)) {
            Log::Warning("sprite: " + path + " is not a PNG picture");
            return nullptr;
        }
    }
    // A 200 x 100 pixel picture at 100 pixels per unit measures 2 x 1 world units.
    impl->size = impl->naturalPixels * (1.f / pixelsPerUnit);
    return std::make_shared<Sprite>(std::move(impl));
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string svg, Vec2 worldSize, Vec2 pivot,
                                        std::string name) {
    auto impl = std::make_shared<Impl>();
    impl->name = std::move(name);
    impl->pivot = pivot;
    impl->vector = true;
    impl->svg = std::move(svg);
    impl->size = worldSize;
    if (!ParseSvgSize(impl->svg, impl->naturalPixels)) {
        // Without its own size the document is rasterised against the world size at 100 px/unit.
        impl->naturalPixels = worldSize * 100.f;
    }
    // A zero or negative world size can reach this point through the fallback above; the pixel
    // size then becomes 1 x 1, while the world size stays as given.
    if (impl->naturalPixels.x <= 0 || impl->naturalPixels.y <= 0) impl->naturalPixels = {1, 1};
    return std::make_shared<Sprite>(std::move(impl));
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, const std::vector<Color32>& rgba,
                                           Vec2 worldSize, Vec2 pivot, std::string name) {
    // Widening before the multiplication avoids int overflow. A mismatched buffer gives null
    // without a log line.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height)
        return nullptr;
    auto impl = std::make_shared<Impl>();
    impl->name = std::move(name);
    impl->pivot = pivot;
    impl->size = worldSize;
    // Copies the pixels, so the caller's buffer may change or go afterwards.
    impl->pixels = rgba;
    impl->naturalPixels = {static_cast<float>(width), static_cast<float>(height)};
    return std::make_shared<Sprite>(std::move(impl));
}

const std::string& Sprite::name() const {
    return m_impl->name;
}
Vec2 Sprite::size() const {
    return m_impl->size;
}
Vec2 Sprite::pivot() const {
    return m_impl->pivot;
}
bool Sprite::IsVector() const {
    return m_impl->vector;
}
Vec2 Sprite::PixelSize() const {
    return m_impl->naturalPixels;
}
