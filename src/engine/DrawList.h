// One frame's drawing, kept as a list of commands, and what changed between two such frames.
//
// A renderer that keeps the last frame's pixels records every drawable's calls first, compares
// them with the last frame's, and redraws only the screen rectangles where something differs: a
// command that changed, appeared, went, or moved in the drawing order. A change that is drawn is
// never missed (every call is compared whole), and a screen where nothing moved costs no drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

struct DrawCommand {
    enum class Kind : std::uint8_t { Sprite, RoundedRect };
    Kind kind = Kind::Sprite;
    SpriteDraw sprite;                      // Kind::Sprite; its clip is `clip` when drawn again
    Rect local;                             // Kind::RoundedRect, in the object's local units
    float radius = 0;                       // Kind::RoundedRect
    Color color;                            // Kind::RoundedRect
    std::optional<Rect> clip;               // world space
    Rect screen;                            // the pixels it may touch (y down), cut to its clip
    std::array<std::uint32_t, 28> words{};  // everything that decides its pixels, packed
    std::uint64_t key = 0;                  // a hash of `words`
    // A hash of the call exactly as made. A gauge's fill moves a little every frame but its
    // pixels only now and then: `words` holds the fill in drawn pixels, this the fill itself.
    std::uint64_t exactKey = 0;

    static DrawCommand ForSprite(const SpriteDraw& draw);
    static DrawCommand ForRoundedRect(const Affine& transform, Rect local, float radius,
                                      Color color, const Rect* clip);
    bool SameAs(const DrawCommand& o) const { return key == o.key && words == o.words; }
};

// Screen rectangles to draw again, merged where they touch so the count stays small.
class DirtyRegion {
public:
    // Past this many separate rectangles they become their common bounds.
    static constexpr std::size_t kMaxRects = 12;

    void Add(Rect screen);
    void Clear() { m_rects.clear(); }
    bool Empty() const { return m_rects.empty(); }
    const std::vector<Rect>& Rects() const { return m_rects; }
    // The total area, for deciding when a whole redraw is cheaper.
    float Area() const;

private:
    std::vector<Rect> m_rects;
};

// Adds to `dirty` where the two frames differ. Commands are matched by their whole content;
// those that keep their relative order (the runs both frames start and end with, and the longest
// such run between them) are unchanged, and everything else (changed, new, gone, reordered)
// marks its old and new pixels.
void AddDifferences(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                    DirtyRegion& dirty);

// One number for a frame's calls exactly as made, in order: it differs between two frames when
// anything drawn is changing, even while no pixel has changed yet.
std::uint64_t ExactSignature(const std::vector<DrawCommand>& frame);
