// A text label widget: UTF-8 text with colour markup, drawn through the engine's text rasteriser
// (SDL2_ttf on the desktop) in a font that covers Hangul, Kana, Kanji and Latin. Sizes are canvas
// units (1080 to the screen's height); the text is rasterised at the pixel size it is drawn at.
//
// Markup: <color='#rrggbb'>…</color> (also <color=#rrggbb> and "#rrggbbaa"), <b>…</b>.
// The rendered picture is cached and redrawn only when what it shows changes (text, size, colour,
// style, wrap width or the window's scale). A label ignores presses unless raycastTarget is set.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/Widget.h"

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class TextLabel : public Widget {
public:
    TextLabel();
    explicit TextLabel(std::string text, float fontSize = 36.f);
    ~TextLabel() override;

    // The text as given, markup included.
    const std::string& text() const { return m_text; }
    void SetText(std::string text) {
        m_text = std::move(text);
        m_typing.clear();
        m_shown = -1;
    }
    // Shows the first `visible` characters of `full` (markup as Reveal keeps it), laid out as the
    // whole text will be: its size and its lines stay put while it is typed in.
    void SetTyped(std::string full, int visible);
    // While typed in: the whole text, and how many of its characters show (-1: not typing).
    const std::string& typing() const { return m_typing; }
    int shownCharacters() const { return m_shown; }
    // The text without markup (what a reader sees).
    std::string PlainText() const;

    // Canvas units at text size 1: the label lays out at fontSize × TextScale::Factor() and
    // again whenever the player's text size changes.
    float fontSize = 36.f;
    Color color = Color::Black();
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // Breaks lines to fit size.x where the language's line-breaking rules allow (see
    // LineBreaks.h). Explicit "\n" always breaks.
    bool wrap = true;
    // Shrinks the font (down to minFontSize, whatever the text scale) until the text fits.
    bool bestFit = false;
    float minFontSize = 10.f;
    // A multiple of the font's own line height.
    float lineSpacing = 1.f;
    // Off: tags are shown as typed.
    bool richText = true;
    // A world-space rectangle to draw inside (scroll views); unset draws everywhere.
    std::optional<Rect> clip;

    // The font size the label draws at now (fontSize × the text scale, or smaller under
    // bestFit). Opens the font to measure, which works without a window.
    float FittedFontSize() const;
    // The size the laid-out text takes, in canvas units (wrapped within size.x when wrap is on).
    Vec2 PreferredSize() const;
    // Number of lines the text breaks into at the fitted size.
    int LineCount() const;
    // The lines as laid out at the fitted size, without markup.
    std::vector<std::string> Lines() const;

    void Draw(Renderer& renderer) override;

    // The regional design of the CJK font (Korean uses face 1, Japanese and English face 0) and
    // the rules lines break by. Accepts "Korean"/"ko", "Japanese"/"ja", "English"/"en" (anything
    // else: face 0).
    static void SetLanguage(std::string_view language);

    struct Cache;

private:
    std::string m_text;
    std::string m_typing;
    int m_shown = -1;
    std::unique_ptr<Cache> m_cache;
};

namespace Tweens {
// Types the text in: reveals visible characters one by one (linear in time), never splitting a
// markup tag. The label shows the full text when the tween completes.
Tween& TypeText(TextLabel* label, std::string fullText, float duration);
}  // namespace Tweens
