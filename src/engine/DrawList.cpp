#include "engine/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"

namespace {

// Filtering and anti-aliased edges may reach a pixel past the exact rectangle.
constexpr float kEdgePixels = 2.f;
// Rectangles closer than this are drawn as one (fewer passes over the list).
constexpr float kMergeGap = 16.f;

class Packer {
public:
    explicit Packer(std::array<std::uint32_t, 28>& words) : m_words(words) {}
    void Add(float v) { Add(std::bit_cast<std::uint32_t>(v == 0.f ? 0.f : v)); }
    void Add(std::uint32_t v) {
        if (m_at < m_words.size()) m_words[m_at++] = v;
    }
    void Add(std::uint64_t v) {
        Add(static_cast<std::uint32_t>(v));
        Add(static_cast<std::uint32_t>(v >> 32));
    }
    void Add(const Affine& t) {
        for (float v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) Add(v);
    }
    void Add(const Rect& r) {
        for (float v : {r.x, r.y, r.w, r.h}) Add(v);
    }
    void Add(const Color& c) {
        const Color32 q = Color32::From(c);
        Add(static_cast<std::uint32_t>(q.r | (q.g << 8) | (q.b << 16) | (q.a << 24)));
    }
    void Add(const std::optional<Rect>& clip) {
        Add(static_cast<std::uint32_t>(clip.has_value()));
        Add(clip.value_or(Rect{}));
    }

private:
    std::array<std::uint32_t, 28>& m_words;
    std::size_t m_at = 0;
};

std::uint64_t Hash(const std::array<std::uint32_t, 28>& words) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (std::uint32_t w : words) {
        h ^= w;
        h *= 1099511628211ull;
    }
    return h;
}

// The pixels a local rectangle drawn through `t` may touch, cut to the clip and the viewport.
Rect ScreenBounds(const Affine& t, Rect local, const std::optional<Rect>& clip) {
    Rect world = t.Bounds(local);
    if (clip) world = world.Intersect(*clip);
    if (world.w <= 0 || world.h <= 0) return {};
    const Vec2 a = Camera::WorldToScreen({world.x, world.y, 0});
    const Vec2 b = Camera::WorldToScreen({world.x + world.w, world.y + world.h, 0});
    Rect screen{std::floor(std::min(a.x, b.x) - kEdgePixels),
                std::floor(std::min(a.y, b.y) - kEdgePixels), 0, 0};
    screen.w = std::ceil(std::max(a.x, b.x) + kEdgePixels) - screen.x;
    screen.h = std::ceil(std::max(a.y, b.y) + kEdgePixels) - screen.y;
    return screen.Intersect(Camera::ViewportPixels());
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool Near(const Rect& a, const Rect& b) {
    return a.x - kMergeGap < b.x + b.w && b.x - kMergeGap < a.x + a.w &&
           a.y - kMergeGap < b.y + b.h && b.y - kMergeGap < a.y + a.h;
}

}  // namespace

DrawCommand DrawCommand::ForSprite(const SpriteDraw& draw) {
    DrawCommand c;
    c.kind = Kind::Sprite;
    c.sprite = draw;
    if (draw.clip) c.clip = *draw.clip;
    c.sprite.clip = nullptr;
    Packer p(c.words);
    p.Add(static_cast<std::uint32_t>(c.kind));
    p.Add(draw.sprite ? draw.sprite->impl().id : 0);
    p.Add(draw.transform);
    for (float v : {draw.size.x, draw.size.y, draw.pivot.x, draw.pivot.y}) p.Add(v);
    p.Add(draw.tint);
    p.Add(static_cast<std::uint32_t>(draw.flipX | (draw.flipY << 1) | (draw.fillFromEnd << 2) |
                                     (draw.radialClockwise << 3) |
                                     (static_cast<int>(draw.fill) << 4)));
    p.Add(draw.fillAmount);
    p.Add(draw.radialStartDegrees);
    p.Add(c.clip);
    c.key = Hash(c.words);
    c.screen = ScreenBounds(
        draw.transform,
        {-draw.pivot.x * draw.size.x, -draw.pivot.y * draw.size.y, draw.size.x, draw.size.y},
        c.clip);
    return c;
}

DrawCommand DrawCommand::ForRoundedRect(const Affine& transform, Rect local, float radius,
                                        Color color, const Rect* clip) {
    DrawCommand c;
    c.kind = Kind::RoundedRect;
    c.sprite.transform = transform;
    c.local = local;
    c.radius = radius;
    c.color = color;
    if (clip) c.clip = *clip;
    Packer p(c.words);
    p.Add(static_cast<std::uint32_t>(c.kind));
    p.Add(transform);
    p.Add(local);
    p.Add(radius);
    p.Add(color);
    p.Add(c.clip);
    c.key = Hash(c.words);
    c.exactKey = c.key;
    c.screen = ScreenBounds(transform, local, c.clip);
    return c;
}

void DirtyRegion::Add(Rect screen) {
    if (screen.w <= 0 || screen.h <= 0) return;
    // Swallow every rectangle this one touches, again until none does.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = m_rects.begin(); it != m_rects.end(); ++it)
            if (Near(*it, screen)) {
                screen = Union(screen, *it);
                m_rects.erase(it);
                merged = true;
                break;
            }
    }
    m_rects.push_back(screen);
    if (m_rects.size() > kMaxRects) {
        Rect all = m_rects.front();
        for (const Rect& r : m_rects) all = Union(all, r);
        m_rects.assign(1, all);
    }
}

float DirtyRegion::Area() const {
    float area = 0;
    for (const Rect& r : m_rects) area += r.w * r.h;
    return area;
}

void AddDifferences(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                    DirtyRegion& dirty) {
    // 0. The runs both frames start and end with are kept as they are: in a frame where a few
    // things move, everything else is passed over here. (Matched from the front, each is the
    // first unmatched old command of its content, as step 1 would match it; any matching that
    // keeps the order of what it keeps redraws every pixel that changed.)
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head].SameAs(after[head])) ++head;
    std::size_t trailing = 0;
    while (trailing < before.size() - head && trailing < after.size() - head &&
           before[before.size() - 1 - trailing].SameAs(after[after.size() - 1 - trailing]))
        ++trailing;
    const std::size_t oldEnd = before.size() - trailing, newEnd = after.size() - trailing;
    if (head == oldEnd && head == newEnd) return;

    // 1. Match each new command with the first unmatched old one of the same content.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byKey;
    byKey.reserve(oldEnd - head);
    for (std::size_t i = oldEnd; i-- > head;) byKey[before[i].key].push_back(i);
    std::vector<bool> oldMatched(before.size(), false);
    std::vector<std::size_t> matchedNew, matchedOld;
    for (std::size_t j = head; j < newEnd; ++j) {
        auto found = byKey.find(after[j].key);
        bool matched = false;
        if (found != byKey.end()) {
            auto& candidates = found->second;  // last is the earliest
            for (std::size_t k = candidates.size(); k-- > 0;) {
                const std::size_t i = candidates[k];
                if (before[i].SameAs(after[j])) {
                    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
                    oldMatched[i] = true;
                    matchedNew.push_back(j);
                    matchedOld.push_back(i);
                    matched = true;
                    break;
                }
            }
        }
        // 2. A new or changed command marks where it draws now ...
        if (!matched) dirty.Add(after[j].screen);
    }
    // ... and a gone or changed one where it drew before.
    for (std::size_t i = head; i < oldEnd; ++i)
        if (!oldMatched[i]) dirty.Add(before[i].screen);

    // 3. Of the matched ones, the longest run that kept its order stays; any other one moved
    // past something in the drawing order and marks its pixels.
    std::vector<std::size_t> tails, tailAt, previous(matchedOld.size(), SIZE_MAX);
    for (std::size_t m = 0; m < matchedOld.size(); ++m) {
        const auto pos = static_cast<std::size_t>(
            std::lower_bound(tails.begin(), tails.end(), matchedOld[m]) - tails.begin());
        if (pos == tails.size()) {
            tails.push_back(matchedOld[m]);
            tailAt.push_back(m);
        } else {
            tails[pos] = matchedOld[m];
            tailAt[pos] = m;
        }
        previous[m] = pos > 0 ? tailAt[pos - 1] : SIZE_MAX;
    }
    std::vector<bool> kept(matchedOld.size(), false);
    for (std::size_t m = tailAt.empty() ? SIZE_MAX : tailAt.back(); m != SIZE_MAX; m = previous[m])
        kept[m] = true;
    for (std::size_t m = 0; m < matchedOld.size(); ++m)
        if (!kept[m]) dirty.Add(after[matchedNew[m]].screen);
}

std::uint64_t ExactSignature(const std::vector<DrawCommand>& frame) {
    std::uint64_t h = 1469598103934665603ull;
    for (const DrawCommand& c : frame) {
        h ^= c.exactKey;
        h *= 1099511628211ull;
    }
    return h ^ frame.size();
}
