#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextRasterizer.h"
#include "engine/World.h"
#include "engine/ui/LineBreaks.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/TextScale.h"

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

// The face of the font collection every label draws with, and the language its lines break by
// (see SetLanguage).
int s_face = 0;
TextLanguage s_language = TextLanguage::English;

int Measure(TextRasterizer& fonts, const FontSpec& font, const std::string& text) {
    return text.empty() ? 0 : fonts.Measure(font, text);
}

std::size_t TrailingSpaces(const std::string& text) {
    std::size_t n = 0;
    while (n < text.size() && text[text.size() - 1 - n] == ' ') ++n;
    return n;
}

// Builds the lines of one layout: pieces of the text go onto the current line in their runs'
// styles, and a line's width is always what the rasteriser measures for its runs as drawn.
class LineBuilder {
public:
    // Only the text before byte `shown` goes onto the lines; where they break is decided for the
    // whole text.
    LineBuilder(TextRasterizer& fonts, const std::vector<TextMarkup::Run>& runs, Color base,
                bool bold, int px, const FontSpec& regular, std::size_t shown)
        : m_fonts(fonts),
          m_runs(runs),
          m_base(base),
          m_bold(bold),
          m_px(px),
          m_regular(regular),
          m_shown(shown) {
        std::size_t at = 0;
        for (const auto& run : runs) {
            m_starts.push_back(at);
            m_text += run.text;
            at += run.text.size();
        }
        m_lines.emplace_back();
    }

    const std::string& text() const { return m_text; }
    bool LineEmpty() const { return Whole().runs.empty(); }
    // The width of the current line with the text [from, to) added, trailing spaces not counted.
    int WidthWith(std::size_t from, std::size_t to) const {
        Line line = Whole();
        Append(line, from, to);
        return Width(line);
    }
    void Add(std::size_t from, std::size_t to) {
        if (Typing()) Append(m_whole, from, to);
        Append(m_lines.back(), from, std::min(to, m_shown));
    }
    // Ends the current line: its trailing spaces go (a wrapped line shows none) and its width is
    // measured as drawn.
    void EndLine() {
        Line& line = m_lines.back();
        while (!line.runs.empty()) {
            LineRun& last = line.runs.back();
            last.text.resize(last.text.size() - TrailingSpaces(last.text));
            if (!last.text.empty()) break;
            line.runs.pop_back();
        }
        for (LineRun& run : line.runs) run.width = Measure(m_fonts, Font(run.bold), run.text);
        line.width = Width(line);
        m_lines.emplace_back();
        m_whole = Line();
    }
    std::vector<Line> Finish() {
        EndLine();
        m_lines.pop_back();
        return std::move(m_lines);
    }

private:
    // While typing, the current line as the whole text fills it decides where lines end.
    bool Typing() const { return m_shown != std::string::npos; }
    const Line& Whole() const { return Typing() ? m_whole : m_lines.back(); }
    FontSpec Font(bool bold) const {
        FontSpec font{m_px, bold, s_face};
        return m_fonts.LineSkip(font) > 0 ? font : m_regular;
    }
    void Append(Line& line, std::size_t from, std::size_t to) const {
        for (std::size_t r = 0; r < m_runs.size() && from < to; ++r) {
            const std::size_t runEnd = m_starts[r] + m_runs[r].text.size();
            if (from >= runEnd) continue;
            const std::size_t end = std::min(to, runEnd);
            std::string piece = m_text.substr(from, end - from);
            std::erase(piece, '\n');
            std::erase(piece, '\r');
            from = end;
            if (piece.empty()) continue;
            const TextMarkup::Run& run = m_runs[r];
            const Color color = run.hasColor ? run.color : m_base;
            const bool bold = m_bold || run.bold;
            if (line.runs.empty() || line.runs.back().color != color ||
                line.runs.back().bold != bold)
                line.runs.push_back({{}, color, bold, 0});
            line.runs.back().text += piece;
            line.runs.back().width = Measure(m_fonts, Font(bold), line.runs.back().text);
        }
    }
    int Width(const Line& line) const {
        int width = 0;
        for (std::size_t i = 0; i < line.runs.size(); ++i) {
            const LineRun& run = line.runs[i];
            const std::size_t spaces = i + 1 == line.runs.size() ? TrailingSpaces(run.text) : 0;
            width += spaces == 0 ? run.width
                                 : Measure(m_fonts, Font(run.bold),
                                           run.text.substr(0, run.text.size() - spaces));
        }
        return width;
    }

    TextRasterizer& m_fonts;
    const std::vector<TextMarkup::Run>& m_runs;
    Color m_base;
    bool m_bold;
    int m_px;
    FontSpec m_regular;
    std::size_t m_shown;
    Line m_whole;
    std::string m_text;
    std::vector<std::size_t> m_starts;
    std::vector<Line> m_lines;
};

// Lays the runs out at `px` pixels; maxWidth <= 0 means no wrapping. Lines end where the
// language's line-breaking rules allow, at the last such place that still fits; a piece with no
// such place that is wider than a whole line is cut between characters.
// `shown` (bytes of the runs' text) keeps the rest off the lines, as typing does.
Layout LayOut(const std::vector<TextMarkup::Run>& runs, Color base, bool bold, int px, int maxWidth,
              float lineSpacing, std::size_t shown = std::string::npos) {
    Layout out;
    TextRasterizer* installed = TextRasterizer::Instance();
    if (!installed) return out;
    TextRasterizer& fonts = *installed;
    const FontSpec regular{px, bold, s_face};
    const int regularSkip = fonts.LineSkip(regular);
    if (regularSkip <= 0) return out;
    out.lineSkip = std::max(1, static_cast<int>(std::lround(regularSkip * lineSpacing)));

    LineBuilder lines(fonts, runs, base, bold, px, regular, shown);
    const std::string& text = lines.text();
    auto fits = [&](std::size_t from, std::size_t to) {
        return maxWidth <= 0 || lines.WidthWith(from, to) <= maxWidth;
    };
    // A highlighted term reads as one: no line ends inside a coloured run.
    std::vector<TextSpan> whole;
    for (std::size_t at = 0; const TextMarkup::Run& run : runs) {
        if (run.hasColor) whole.push_back({at, at + run.text.size()});
        at += run.text.size();
    }
    std::size_t from = 0;
    for (const LineBreak& brk : LineBreaks::Find(text, s_language, whole)) {
        const std::size_t to = brk.at;
        if (!lines.LineEmpty() && !fits(from, to)) lines.EndLine();
        if (lines.LineEmpty() && !fits(from, to)) {
            // Wider than a line on its own: as much as fits on each line, cut where the strict
            // rules allow (or between any two characters).
            std::size_t piece = from, last = from;
            for (std::size_t cut : LineBreaks::Emergency(text.substr(from, to - from))) {
                cut += from;
                if (last > piece && !fits(piece, cut)) {
                    lines.Add(piece, last);
                    lines.EndLine();
                    piece = last;
                }
                last = cut;
            }
            lines.Add(piece, to);
        } else {
            lines.Add(from, to);
        }
        if (brk.mandatory) lines.EndLine();
        from = to;
    }
    out.lines = lines.Finish();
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

// Everything the layout depends on but the text and the pixel scale, as values: compared every
// drawn frame, where building a key string would cost more than the rest of the label.
struct LayoutInputs {
    float fontSize = 0, minFontSize = 0, lineSpacing = 0;
    Vec2 size;
    Color32 color;
    bool bold = false, wrap = false, bestFit = false, richText = false;
    int face = 0;
    TextLanguage language = TextLanguage::English;
    std::uint64_t rasterizer = 0;
    unsigned textScale = 0;
    int shownCharacters = -1;
    bool operator==(const LayoutInputs&) const = default;
};

struct TextLabel::Cache {
    // Layout inputs (the text, the rest, and the key of both with the pixel scale) and results.
    std::string inputsText;
    std::optional<LayoutInputs> inputs;
    std::string layoutKey;
    Layout layout;
    float fittedSize = 0;
    float scale = 1;  // pixels per local unit the layout was made at
    // The picture: made from the layout of that key, aligned so.
    std::string pictureKey;
    int pictureAlign = -1;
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

void TextLabel::SetTyped(std::string full, int visible) {
    m_text = TextMarkup::Reveal(full, visible);
    m_typing = std::move(full);
    m_shown = std::max(0, visible);
}

std::string TextLabel::PlainText() const {
    return richText ? TextMarkup::Strip(m_text) : m_text;
}

void TextLabel::SetLanguage(std::string_view language) {
    const bool korean = language == "Korean" || language == "ko" || language == "korean";
    const bool japanese = language == "Japanese" || language == "ja" || language == "japanese";
    s_face = korean ? 1 : 0;
    s_language = korean     ? TextLanguage::Korean
                 : japanese ? TextLanguage::Japanese
                            : TextLanguage::English;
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
static const Layout& EnsureLayout(const TextLabel& label, TextLabel::Cache& cache, float k);

float TextLabel::FittedFontSize() const {
    EnsureLayout(*this, *m_cache, PixelScale(gameObject()));
    return m_cache->fittedSize;
}

Vec2 TextLabel::PreferredSize() const {
    const Layout& l = EnsureLayout(*this, *m_cache, PixelScale(gameObject()));
    return {l.width / m_cache->scale, l.height / m_cache->scale};
}

int TextLabel::LineCount() const {
    const Layout& l = EnsureLayout(*this, *m_cache, PixelScale(gameObject()));
    return static_cast<int>(l.lines.size());
}

std::vector<std::string> TextLabel::Lines() const {
    const Layout& l = EnsureLayout(*this, *m_cache, PixelScale(gameObject()));
    std::vector<std::string> out;
    for (const Line& line : l.lines) {
        std::string& text = out.emplace_back();
        for (const LineRun& run : line.runs) text += run.text;
    }
    return out;
}

struct TextLabelAccess {
    static LayoutInputs Inputs(const TextLabel& l) {
        TextRasterizer* fonts = TextRasterizer::Instance();
        return {l.fontSize,
                l.minFontSize,
                l.lineSpacing,
                l.size,
                Color32::From(l.color),
                l.bold,
                l.wrap,
                l.bestFit,
                l.richText,
                s_face,
                s_language,
                fonts ? fonts->Version() : 0,
                TextScale::Generation(),
                l.shownCharacters()};
    }
    // Everything the layout depends on but the pixel scale.
    static std::string Key(const TextLabel& l, const std::string& text) {
        const Color32 c = Color32::From(l.color);
        std::string key = text;
        key += '\x1f';
        key +=
            std::to_string(l.fontSize) + ',' + std::to_string(l.minFontSize) + ',' +
            std::to_string(l.size.x) + ',' + std::to_string(l.size.y) + ',' +
            std::to_string(l.lineSpacing) + ',' + std::to_string(c.r) + ',' + std::to_string(c.g) +
            ',' + std::to_string(c.b) + ',' + std::to_string(l.bold) + std::to_string(l.wrap) +
            std::to_string(l.bestFit) + std::to_string(l.richText) + ',' + std::to_string(s_face) +
            std::to_string(static_cast<int>(s_language)) + ',' +
            std::to_string(TextRasterizer::Instance() ? TextRasterizer::Instance()->Version() : 0) +
            ',' + std::to_string(TextScale::Generation());
        return key;
    }
};

static const Layout& EnsureLayout(const TextLabel& label, TextLabel::Cache& cache, float k) {
    // A label that an animation scales a little (a pulse, a press) keeps its picture, which the
    // transform then scales with everything else; a real change of size lays it out afresh.
    constexpr float kScaleSlack = 0.08f;
    // Text being typed in is laid out whole and shown in part.
    const bool typing = label.shownCharacters() >= 0;
    const std::string& text = typing ? label.typing() : label.text();
    const LayoutInputs inputs = TextLabelAccess::Inputs(label);
    if (cache.inputs == inputs && text == cache.inputsText &&
        std::fabs(k / cache.scale - 1.f) <= kScaleSlack)
        return cache.layout;
    cache.layoutKey = TextLabelAccess::Key(label, text) + ',' +
                      std::to_string(label.shownCharacters()) + '\x1f' + std::to_string(k);
    cache.inputsText = text;
    cache.inputs = inputs;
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
    // The player's text size scales the size asked for; the floor stays where it is, so a
    // larger text size fills what room a box has and gives it up to no smaller text than before.
    const float wanted = label.fontSize * TextScale::Factor(), floor = label.minFontSize;
    float size = wanted;
    Layout best = layoutAt(size);
    if (label.bestFit && !fits(best) && floor < wanted) {
        // The largest whole pixel size that fits, by bisection (each probe may open a font).
        int lo = std::max(1, static_cast<int>(std::floor(floor * k)));
        int hi = static_cast<int>(std::lround(wanted * k)) - 1;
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
    if (typing) {
        std::size_t shown = 0;
        int left = label.shownCharacters();
        std::string plain;
        for (const TextMarkup::Run& run : runs) plain += run.text;
        while (shown < plain.size() && left > 0) {
            ++shown;
            while (shown < plain.size() &&
                   (static_cast<unsigned char>(plain[shown]) & 0xC0) == 0x80)
                ++shown;
            --left;
        }
        best = LayOut(runs, base, label.bold, std::max(1, static_cast<int>(std::lround(size * k))),
                      maxWidth, label.lineSpacing, shown);
    }
    cache.layout = std::move(best);
    cache.fittedSize = size;
    return cache.layout;
}

void TextLabel::Draw(Renderer& renderer) {
    GameObject* go = gameObject();
    TextRasterizer* fonts = TextRasterizer::Instance();
    if (!fonts || !go || m_text.empty() || color.a <= 0.f) return;
    const Layout& layout = EnsureLayout(*this, *m_cache, PixelScale(go));
    // The scale the picture was made at, which may differ a little from the current one.
    const float k = m_cache->scale;
    if (layout.width <= 0 || layout.height <= 0) return;
    Cache& cache = *m_cache;

    const int halign = Horizontal(alignment);
    if (cache.pictureKey != cache.layoutKey || cache.pictureAlign != halign || !cache.picture) {
        cache.picture.reset();
        cache.pictureKey = cache.layoutKey;
        cache.pictureAlign = halign;
        const int px = std::max(1, static_cast<int>(std::lround(cache.fittedSize * k)));
        // Every run drawn first: the block takes the size of what the glyphs really cover, so
        // a last glyph that reaches past its advance is never cut at the block's edge.
        std::vector<std::vector<TextBitmap>> drawn(layout.lines.size());
        std::vector<int> lineWidths(layout.lines.size(), 0);
        int blockW = layout.width, blockH = layout.height;
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            for (const LineRun& run : layout.lines[i].runs) {
                TextBitmap& glyphs = drawn[i].emplace_back();
                if (!run.text.empty())
                    fonts->Rasterize({px, run.bold, s_face}, run.text, Color32::From(run.color),
                                     glyphs);
                lineWidths[i] += std::max(run.width, glyphs.width);
                blockH = std::max(blockH, static_cast<int>(i) * layout.lineSkip + glyphs.height);
            }
            blockW = std::max(blockW, lineWidths[i]);
        }
        std::vector<Color32> block(static_cast<std::size_t>(blockW) * blockH, Color32{0, 0, 0, 0});
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            int x = halign == 0   ? 0
                    : halign == 1 ? (blockW - lineWidths[i]) / 2
                                  : blockW - lineWidths[i];
            const int y = static_cast<int>(i) * layout.lineSkip;
            for (std::size_t r = 0; r < drawn[i].size(); ++r) {
                const TextBitmap& glyphs = drawn[i][r];
                // Runs sit side by side, so a plain copy keeps the glyphs' own alpha.
                CopyInto(block, blockW, blockH, glyphs, x, y);
                x += std::max(layout.lines[i].runs[r].width, glyphs.width);
            }
        }
        cache.picture = Sprite::FromPixels(
            blockW, blockH, block, {static_cast<float>(blockW) / k, static_cast<float>(blockH) / k},
            {0.5f, 0.5f}, "text");
        if (!cache.picture) return;
        cache.texW = blockW;
        cache.texH = blockH;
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
            label->SetTyped(*full, n);
        });
    tween.SetEase(Ease::Linear);
    return tween;
}

}  // namespace Tweens
