#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextRasterizer.h"
#include "engine/World.h"
#include "engine/ui/TextMarkup.h"

namespace {

struct LineRun {
    std::string text;
    Color color;
    bool bold = false;
    int width = 0;
};

struct Line {
    std::vector<LineRun> runs;
    int width = 0;  // without trailing spaces
};

struct Layout {
    std::vector<Line> lines;
    int width = 0, height = 0;  // pixels
    int lineSkip = 0;
};

std::uint32_t DecodeAt(const std::string& s, std::size_t i, std::size_t& len) {
    const auto c = static_cast<unsigned char>(s[i]);
    len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + len > s.size()) len = s.size() - i;
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Kana, Kanji and full-width forms break between any two characters; Hangul and Latin break at
// spaces (a word longer than the line still breaks between characters).
bool BreaksAnywhere(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// The face of the font collection every label draws with (see SetLanguage).
int s_face = 0;

int Measure(TextRasterizer& fonts, const FontSpec& font, const std::string& text) {
    return text.empty() ? 0 : fonts.Measure(font, text);
}

// Lays the runs out at `px` pixels; maxWidth <= 0 means no wrapping.
Layout LayOut(const std::vector<TextMarkup::Run>& runs, Color base, bool bold, int px, int maxWidth,
              float lineSpacing) {
    Layout out;
    TextRasterizer* installed = TextRasterizer::Instance();
    if (!installed) return out;
    TextRasterizer& fonts = *installed;
    const FontSpec regular{px, bold, s_face};
    const int regularSkip = fonts.LineSkip(regular);
    if (regularSkip <= 0) return out;
    out.lineSkip = std::max(1, static_cast<int>(std::lround(regularSkip * lineSpacing)));
    out.lines.emplace_back();
    int lineWidth = 0, trailingSpace = 0;

    auto newLine = [&] {
        out.lines.back().width = lineWidth - trailingSpace;
        out.lines.emplace_back();
        lineWidth = trailingSpace = 0;
    };
    auto append = [&](const std::string& unit, const TextMarkup::Run& run, const FontSpec& font,
                      int width, bool space) {
        Line& line = out.lines.back();
        const Color color = run.hasColor ? run.color : base;
        if (line.runs.empty() || line.runs.back().color != color ||
            line.runs.back().bold != (bold || run.bold))
            line.runs.push_back({{}, color, bold || run.bold, 0});
        line.runs.back().text += unit;
        line.runs.back().width = Measure(fonts, font, line.runs.back().text);
        lineWidth += width;
        trailingSpace = space ? trailingSpace + width : 0;
    };

    for (const auto& run : runs) {
        FontSpec font{px, bold || run.bold, s_face};
        if (fonts.LineSkip(font) <= 0) font = regular;
        const std::string& s = run.text;
        std::size_t i = 0;
        while (i < s.size()) {
            std::size_t len = 0;
            const std::uint32_t cp = DecodeAt(s, i, len);
            if (cp == '\n') {
                newLine();
                i += len;
                continue;
            }
            // The next unit: a run of spaces, one character that breaks anywhere, or a word.
            std::size_t end = i + len;
            const bool space = cp == ' ';
            if (space) {
                while (end < s.size() && s[end] == ' ') ++end;
            } else if (!BreaksAnywhere(cp)) {
                while (end < s.size()) {
                    std::size_t l2 = 0;
                    const std::uint32_t c2 = DecodeAt(s, end, l2);
                    if (c2 == ' ' || c2 == '\n' || BreaksAnywhere(c2)) break;
                    end += l2;
                }
            }
            std::string unit = s.substr(i, end - i);
            i = end;
            int width = Measure(fonts, font, unit);
            if (maxWidth > 0 && !space && lineWidth - trailingSpace + width > maxWidth &&
                lineWidth > 0)
                newLine();
            if (space && lineWidth == 0 && out.lines.size() > 1)
                continue;  // no leading space after a wrap
            if (maxWidth > 0 && !space && width > maxWidth) {
                // A word wider than the line: break it between characters.
                std::size_t k = 0;
                while (k < unit.size()) {
                    std::size_t l3 = 0;
                    DecodeAt(unit, k, l3);
                    const std::string ch = unit.substr(k, l3);
                    const int cw = Measure(fonts, font, ch);
                    if (lineWidth > 0 && lineWidth + cw > maxWidth) newLine();
                    append(ch, run, font, cw, false);
                    k += l3;
                }
                continue;
            }
            append(unit, run, font, width, space);
        }
    }
    out.lines.back().width = lineWidth - trailingSpace;
    for (const Line& line : out.lines) out.width = std::max(out.width, line.width);
    out.height = out.lineSkip * static_cast<int>(out.lines.size());
    return out;
}

// Copies a run's pixels into the label's block at (x, y) from the top, cut at the block's edges.
void CopyInto(std::vector<Color32>& block, int width, int height, const TextBitmap& run, int x,
              int y) {
    const int from = std::max(0, -x), to = std::min(run.width, width - x);
    if (from >= to) return;
    for (int row = std::max(0, -y); row < run.height && y + row < height; ++row)
        std::copy_n(run.pixels.begin() + static_cast<std::ptrdiff_t>(row) * run.width + from,
                    to - from,
                    block.begin() + static_cast<std::ptrdiff_t>(y + row) * width + x + from);
}

int Horizontal(TextAlignment a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Vertical(TextAlignment a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

struct TextLabel::Cache {
    // Layout inputs and results.
    std::string layoutKey;
    Layout layout;
    float fittedSize = 0;
    float scale = 1;  // pixels per local unit the layout was made at
    // The picture.
    std::string pictureKey;
    std::shared_ptr<Sprite> picture;
    int texW = 0, texH = 0;
};

TextLabel::TextLabel() : m_cache(std::make_unique<Cache>()) {
    raycastTarget = false;
}
TextLabel::TextLabel(std::string text, float size) : TextLabel() {
    m_text = std::move(text);
    fontSize = size;
}
TextLabel::~TextLabel() = default;

std::string TextLabel::PlainText() const {
    return richText ? TextMarkup::Strip(m_text) : m_text;
}

void TextLabel::SetLanguage(std::string_view language) {
    s_face = language == "Korean" || language == "ko" || language == "korean" ? 1 : 0;
}

namespace {

// Pixels per local (canvas) unit at the object's current scale on the current screen.
float PixelScale(const GameObject* go) {
    const float s = go ? std::fabs(go->lossyScale().y) : 1.f;
    const float k = s * Camera::PixelsPerUnit();
    return k > 1e-4f ? k : 1.f;
}

}  // namespace

// Lays the text out for the current scale, reusing the last layout when nothing it depends on
// has changed.
static const Layout& EnsureLayout(const TextLabel& label, TextLabel::Cache& cache,
                                  const std::string& text, float k);

float TextLabel::FittedFontSize() const {
    EnsureLayout(*this, *m_cache, m_text, PixelScale(gameObject()));
    return m_cache->fittedSize;
}

Vec2 TextLabel::PreferredSize() const {
    const float k = PixelScale(gameObject());
    const Layout& l = EnsureLayout(*this, *m_cache, m_text, k);
    return {l.width / k, l.height / k};
}

int TextLabel::LineCount() const {
    const Layout& l = EnsureLayout(*this, *m_cache, m_text, PixelScale(gameObject()));
    return static_cast<int>(l.lines.size());
}

struct TextLabelAccess {
    static std::string Key(const TextLabel& l, const std::string& text, float k) {
        const Color32 c = Color32::From(l.color);
        std::string key = text;
        key += '\x1f';
        key +=
            std::to_string(l.fontSize) + ',' + std::to_string(l.minFontSize) + ',' +
            std::to_string(k) + ',' + std::to_string(l.size.x) + ',' + std::to_string(l.size.y) +
            ',' + std::to_string(l.lineSpacing) + ',' + std::to_string(c.r) + ',' +
            std::to_string(c.g) + ',' + std::to_string(c.b) + ',' + std::to_string(l.bold) +
            std::to_string(l.wrap) + std::to_string(l.bestFit) + std::to_string(l.richText) + ',' +
            std::to_string(s_face) + ',' +
            std::to_string(TextRasterizer::Instance() ? TextRasterizer::Instance()->Version() : 0);
        return key;
    }
};

static const Layout& EnsureLayout(const TextLabel& label, TextLabel::Cache& cache,
                                  const std::string& text, float k) {
    std::string key = TextLabelAccess::Key(label, text, k);
    if (key == cache.layoutKey) return cache.layout;
    cache.layoutKey = std::move(key);
    cache.scale = k;
    std::vector<TextMarkup::Run> runs;
    if (label.richText) {
        runs = TextMarkup::Parse(text);
    } else {
        runs.push_back({text, false, {}, false});
    }
    const int maxWidth =
        label.wrap ? std::max(1, static_cast<int>(std::floor(label.size.x * k))) : 0;
    const float boxW = label.size.x * k, boxH = label.size.y * k;
    auto fits = [&](const Layout& l) { return l.width <= boxW + 0.5f && l.height <= boxH + 0.5f; };
    // The label's own alpha is applied when drawing, so fades reuse the picture.
    const Color base{label.color.r, label.color.g, label.color.b, 1.f};
    auto layoutAt = [&](float size) {
        return LayOut(runs, base, label.bold, std::max(1, static_cast<int>(std::lround(size * k))),
                      maxWidth, label.lineSpacing);
    };
    float size = label.fontSize;
    Layout best = layoutAt(size);
    if (label.bestFit && !fits(best) && label.minFontSize < label.fontSize) {
        // The largest whole pixel size that fits, by bisection (each probe may open a font).
        int lo = std::max(1, static_cast<int>(std::floor(label.minFontSize * k)));
        int hi = static_cast<int>(std::lround(label.fontSize * k)) - 1;
        Layout chosen = LayOut(runs, base, label.bold, lo, maxWidth, label.lineSpacing);
        int chosenPx = lo;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            Layout trial = LayOut(runs, base, label.bold, mid, maxWidth, label.lineSpacing);
            if (fits(trial)) {
                lo = mid;
                chosen = std::move(trial);
                chosenPx = mid;
            } else {
                hi = mid - 1;
            }
        }
        if (chosenPx != lo)
            chosen = LayOut(runs, base, label.bold, lo, maxWidth, label.lineSpacing);
        best = std::move(chosen);
        size = lo / k;
    }
    cache.layout = std::move(best);
    cache.fittedSize = size;
    return cache.layout;
}

void TextLabel::Draw(Renderer& renderer) {
    GameObject* go = gameObject();
    TextRasterizer* fonts = TextRasterizer::Instance();
    if (!fonts || !go || m_text.empty() || color.a <= 0.f) return;
    const float k = PixelScale(go);
    const Layout& layout = EnsureLayout(*this, *m_cache, m_text, k);
    if (layout.width <= 0 || layout.height <= 0) return;
    Cache& cache = *m_cache;

    const int halign = Horizontal(alignment);
    if (cache.pictureKey != cache.layoutKey + std::to_string(halign) || !cache.picture) {
        cache.picture.reset();
        cache.pictureKey = cache.layoutKey + std::to_string(halign);
        std::vector<Color32> block(static_cast<std::size_t>(layout.width) * layout.height,
                                   Color32{0, 0, 0, 0});
        const int px = std::max(1, static_cast<int>(std::lround(cache.fittedSize * k)));
        TextBitmap glyphs;
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const Line& line = layout.lines[i];
            int x = halign == 0   ? 0
                    : halign == 1 ? (layout.width - line.width) / 2
                                  : layout.width - line.width;
            const int y = static_cast<int>(i) * layout.lineSkip;
            for (const LineRun& run : line.runs) {
                if (!run.text.empty() && fonts->Rasterize({px, run.bold, s_face}, run.text,
                                                          Color32::From(run.color), glyphs))
                    // Runs sit side by side, so a plain copy keeps the glyphs' own alpha.
                    CopyInto(block, layout.width, layout.height, glyphs, x, y);
                x += run.width;
            }
        }
        cache.picture = Sprite::FromPixels(
            layout.width, layout.height, block,
            {static_cast<float>(layout.width) / k, static_cast<float>(layout.height) / k},
            {0.5f, 0.5f}, "text");
        if (!cache.picture) return;
        cache.texW = layout.width;
        cache.texH = layout.height;
    }

    // Place the block inside the widget's rectangle (local units, y up).
    const float bw = cache.texW / k, bh = cache.texH / k;
    const Rect box{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    float x = box.x, y = box.y;
    if (halign == 1) x = box.x + (box.w - bw) / 2;
    if (halign == 2) x = box.x + box.w - bw;
    const int valign = Vertical(alignment);
    if (valign == 0) y = box.y + box.h - bh;
    if (valign == 1) y = box.y + (box.h - bh) / 2;
    // Whole pixels keep the glyphs sharp when the label is not rotated.
    const Affine& t = go->LocalToWorld();
    const Vec2 corner = Camera::WorldToScreen(t.Apply({x, y + bh, 0}));
    x += (std::round(corner.x) - corner.x) / k;
    y -= (std::round(corner.y) - corner.y) / k;
    // A label inside a scroll view is cut at its viewport, like every other widget.
    Rect area{};
    const bool inherited = ClipRect(area);
    if (clip) area = inherited ? area.Intersect(*clip) : *clip;
    SpriteDraw draw;
    draw.sprite = cache.picture.get();
    draw.transform = t;
    draw.size = {bw, bh};
    draw.pivot = {-x / bw, -y / bh};  // puts the block's lower-left corner at (x, y)
    draw.tint = {1, 1, 1, color.a};
    draw.clip = (clip || inherited) ? &area : nullptr;
    renderer.DrawSprite(draw);
}

namespace Tweens {

Tween& TypeText(TextLabel* label, std::string fullText, float duration) {
    auto full = std::make_shared<std::string>(std::move(fullText));
    auto count = std::make_shared<int>(0);
    auto shown = std::make_shared<int>(-1);
    Tween& tween = World::Current()->Tweens().Create(
        label, duration,
        [full, count, shown](bool) {
            *count = TextMarkup::VisibleCount(*full);
            *shown = -1;
        },
        [label, full, count, shown](float e) {
            if (e >= 1.f) {
                label->SetText(*full);
                return;
            }
            const int n = std::clamp(static_cast<int>(std::floor(e * *count)), 0, *count);
            if (n == *shown) return;
            *shown = n;
            label->SetText(TextMarkup::Reveal(*full, n));
        });
    tween.SetEase(Ease::Linear);
    return tween;
}

}  // namespace Tweens
