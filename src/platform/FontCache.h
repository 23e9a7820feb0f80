// The fonts labels draw with: one CJK collection (Noto Sans CJK) opened per pixel size and
// weight. Found through the machine (FontLookup), or DAYBREW_FONT / SetFontPath. Private to the
// platform layer in spirit: the game chooses a language through TextLabel::SetLanguage.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

using TTF_Font = struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's name

class FontCache {
public:
    static FontCache& Instance();

    // The face of the collection: 0 is the Japanese regional design, 1 the Korean.
    static void SetFace(int index);
    static int Face() { return s_face; }
    // Overrides the font file (a setting); empty goes back to DAYBREW_FONT or the machine's font.
    static void SetFontPath(std::string path);
    // Counts face and path changes, so cached pictures know to redraw.
    static std::uint64_t Version() { return s_version; }

    // A font of `pixelSize` (clamped to 4..512), or null with a logged reason. Owned by the cache,
    // and set to another size by the next call that asks for one: use it before asking again.
    TTF_Font* Get(int pixelSize, bool bold);
    // The file in use ("" when none was found).
    const std::string& Path(bool bold);

    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

private:
    FontCache() = default;
    void Resolve();

    struct OpenFont {
        TTF_Font* font = nullptr;
        int size = 0;  // pixels it is set to now
    };
    std::map<std::pair<bool, int>, OpenFont> m_fonts;  // by weight (bold) and face
    std::string m_regular, m_bold;
    bool m_resolved = false;
    bool m_boldIsFile = false;
    bool m_warned = false;
    std::uint64_t m_resolvedVersion = 0;

    static inline int s_face = 0;
    static inline std::string s_overridePath;
    static inline std::uint64_t s_version = 1;
};
