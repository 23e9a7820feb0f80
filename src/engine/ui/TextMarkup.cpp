/*
 * Turns label markup into styled runs, plain text, counts and partial reveals. Parse, Strip and
 * Reveal each walk the token list built by Tokenize, which asks MatchTag at every '<' whether a
 * tag starts there. A refused tag stays in the surrounding text, so all three agree on what is
 * visible. Nothing is kept between calls.
 */
#include "engine/ui/TextMarkup.h"

#include <algorithm>

namespace TextMarkup {
namespace {

struct Token {
    enum class Kind { Text, OpenColor, CloseColor, OpenBold, CloseBold };
    Kind kind = Kind::Text;
    // A view into the caller's markup, so a token must not outlive that buffer.
    std::string_view source;  // the bytes of the token as written
    Color color;
};

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Recognises one tag at the start of `s`; its length in bytes, or 0 when `s` starts no tag.
std::size_t MatchTag(std::string_view s, Token& out) {
    if (StartsWith(s, "</color>")) {
        out.kind = Token::Kind::CloseColor;
        return 8;
    }
    if (StartsWith(s, "<b>")) {
        out.kind = Token::Kind::OpenBold;
        return 3;
    }
    if (StartsWith(s, "</b>")) {
        out.kind = Token::Kind::CloseBold;
        return 4;
    }
    if (!StartsWith(s, "<color=")) return 0;
    std::size_t i = 7;
    char quote = 0;
    // Without a quote this stays 0, and the checks for a closing quote below are skipped.
    if (i < s.size() && (s[i] == '\'' || s[i] == '"')) quote = s[i++];
    // The value scan is capped at 10 bytes, enough for the 7 of "#rrggbb", so a tag that never
    // closes costs only a short look ahead. A longer value stops on a byte that is neither quote
    // nor '>' and is refused below.
    const std::size_t start = i;
    while (i < s.size() && s[i] != '>' && s[i] != quote && i - start < 10) ++i;
    const std::string value(s.substr(start, i - start));
    if (quote) {
        if (i >= s.size() || s[i] != quote) return 0;
        ++i;
    }
    if (i >= s.size() || s[i] != '>') return 0;
    // Returning 0 for a colour that does not parse leaves the whole tag visible as text.
    if (!Color::FromHex(value.c_str(), out.color)) return 0;
    out.kind = Token::Kind::OpenColor;
    // `i` stands on the '>', hence the 1: for <color=#ff0000> the value spans bytes 7 to 13, `i`
    // is 14 and the length is 15.
    return i + 1;
}

std::vector<Token> Tokenize(std::string_view markup) {
    std::vector<Token> tokens;
    std::size_t textStart = 0, i = 0;
    // Emits the text pending since the last tag. Nothing is pushed for an empty stretch, so
    // adjacent tags yield no empty Text token.
    auto flushText = [&](std::size_t end) {
        if (end > textStart)
            tokens.push_back({Token::Kind::Text, markup.substr(textStart, end - textStart), {}});
    };
    while (i < markup.size()) {
        if (markup[i] == '<') {
            Token tag;
            if (const std::size_t n = MatchTag(markup.substr(i), tag)) {
                flushText(i);
                tag.source = markup.substr(i, n);
                tokens.push_back(tag);
                i += n;
                textStart = i;
                continue;
            }
        }
        // A '<' that starts no tag also lands here and stays part of the pending text.
        ++i;
    }
    flushText(markup.size());
    return tokens;
}

bool IsContinuation(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx. For C3 A9, one code point, C3 masks to C0
    // and A9 to 80, so only the first byte is counted.
    return (c & 0xC0) == 0x80;
}

}  // namespace

int CodePointCount(std::string_view utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return !IsContinuation(static_cast<unsigned char>(c));
    }));
}

std::vector<Run> Parse(std::string_view markup) {
    std::vector<Run> runs;
    // Colours need a stack, since a closer brings back the colour outside it; bold needs only a
    // depth. Being separate, the two kinds may close in crossed order.
    std::vector<Color> colors;
    int boldDepth = 0;
    for (const Token& t : Tokenize(markup)) {
        switch (t.kind) {
            case Token::Kind::OpenColor:
                colors.push_back(t.color);
                break;
            case Token::Kind::CloseColor:
                if (!colors.empty()) colors.pop_back();
                break;
            case Token::Kind::OpenBold:
                ++boldDepth;
                break;
            case Token::Kind::CloseBold:
                if (boldDepth > 0) --boldDepth;
                break;
            case Token::Kind::Text: {
                Run run;
                run.hasColor = !colors.empty();
                if (run.hasColor) run.color = colors.back();
                run.bold = boldDepth > 0;
                // Text of the same style joins the previous run, so "a<b></b>b" gives the single
                // run "ab". Colours are compared only when set, as the field means nothing
                // otherwise.
                if (!runs.empty() && runs.back().hasColor == run.hasColor &&
                    runs.back().bold == run.bold &&
                    (!run.hasColor || runs.back().color == run.color)) {
                    runs.back().text += t.source;
                } else {
                    run.text = std::string(t.source);
                    runs.push_back(std::move(run));
                }
                break;
            }
        }
    }
    return runs;
}

std::string Strip(std::string_view markup) {
    std::string out;
    for (const Token& t : Tokenize(markup))
        if (t.kind == Token::Kind::Text) out += t.source;
    return out;
}

int VisibleCount(std::string_view markup) {
    return CodePointCount(Strip(markup));
}

std::string Reveal(std::string_view markup, int visible) {
    if (visible <= 0) return {};
    std::string out;
    std::vector<Token::Kind> open;  // tags left open, innermost last
    int shown = 0;
    for (const Token& t : Tokenize(markup)) {
        if (t.kind != Token::Kind::Text) {
            if (t.kind == Token::Kind::OpenColor || t.kind == Token::Kind::OpenBold) {
                open.push_back(t.kind);
            } else {
                const auto want = t.kind == Token::Kind::CloseColor ? Token::Kind::OpenColor
                                                                    : Token::Kind::OpenBold;
                const auto it = std::find(open.rbegin(), open.rend(), want);
                if (it == open.rend()) continue;  // stray closer: the label drops it too
                // A reverse iterator's base() points one past its element, so it is advanced once
                // to erase the matched opener itself. That opener need not be the innermost, which
                // lets crossed tags close as they do in Parse.
                open.erase(std::next(it).base());
            }
            out += t.source;
            continue;
        }
        std::size_t i = 0;
        while (i < t.source.size() && shown < visible) {
            std::size_t n = 1;
            // Takes the continuation bytes along with their lead byte, so a code point is copied
            // whole and counted once.
            while (i + n < t.source.size() &&
                   IsContinuation(static_cast<unsigned char>(t.source[i + n])))
                ++n;
            out += t.source.substr(i, n);
            i += n;
            ++shown;
        }
        // Stops before copying any later tag. Revealing 1 of "<b>hi</b> yo" copies "<b>h", breaks
        // here, and the loop below adds "</b>".
        if (shown >= visible) break;
    }
    // Innermost first. (Not std::views::reverse: clang 14 cannot compile libstdc++ 12's ranges,
    // and the fuzz build uses it.)
    for (auto it = open.rbegin(); it != open.rend(); ++it)  // NOLINT(modernize-loop-convert)
        out += *it == Token::Kind::OpenColor ? "</color>" : "</b>";
    return out;
}

}  // namespace TextMarkup
