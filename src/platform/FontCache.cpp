/*
 * Finds the font files and keeps the opened fonts for labels to draw with. Get and Path both go
 * through Resolve, which does its search again only when the static version number has moved since
 * the last one. SetFace and SetFontPath just change static state and that number, so their effect
 * comes with the next Get or Path. That next call also closes every open font, so a pointer from
 * Get must not be kept across such a change.
 */
#include "platform/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "platform/FontLookup.h"

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    for (auto& [key, open] : m_fonts) TTF_CloseFont(open.font);
}

void FontCache::SetFace(int index) {
    index = std::max(0, index);
    // Setting the same face again leaves the version alone, so fonts stay open and cached pictures
    // stay valid.
    if (index != s_face) ++s_version;
    s_face = index;
}

void FontCache::SetFontPath(std::string path) {
    if (path != s_overridePath) ++s_version;
    s_overridePath = std::move(path);
}

void FontCache::Resolve() {
    if (m_resolved && m_resolvedVersion == s_version) return;
    // Open fonts may belong to the old file or face, so they are closed before the paths change.
    for (auto& [key, open] : m_fonts) TTF_CloseFont(open.font);
    m_fonts.clear();
    m_resolved = true;
    m_resolvedVersion = s_version;
    m_regular.clear();
    m_bold.clear();
    m_boldIsFile = false;
    // The first file that exists wins: the override, then the environment variable, then the
    // machine's font. A path that names no file is passed over without a message.
    if (Exists(s_overridePath)) {
        m_regular = s_overridePath;
    } else if (const char* env = std::getenv("DAYBREW_FONT"); env && Exists(env)) {
        m_regular = env;
    } else {
        m_regular = FontLookup::CjkFont();
    }
    if (!m_regular.empty()) {
        std::string bold = m_regular;
        if (const auto pos = bold.find("Regular"); pos != std::string::npos) {
            // 7 is the length of "Regular": "Sans-Regular.ttc" becomes "Sans-Bold.ttc", used only
            // if that file exists.
            bold.replace(pos, 7, "Bold");
            if (Exists(bold)) {
                m_bold = bold;
                m_boldIsFile = true;
            }
        }
    }
    // Without a bold file both weights share one file, and Get thickens the glyphs instead.
    if (!m_boldIsFile) m_bold = m_regular;
    // Labels ask for fonts again and again, so the flag keeps the same error from filling the log.
    if (m_regular.empty() && !m_warned) {
        m_warned = true;
        Log::Error("no CJK font found: install fonts-noto-cjk or set DAYBREW_FONT");
    }
}

const std::string& FontCache::Path(bool bold) {
    Resolve();
    return bold ? m_bold : m_regular;
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
    Resolve();
    if (m_regular.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!m_warned) Log::Error(std::string("TTF_Init: ") + TTF_GetError());
        m_warned = true;
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 4, 512);
    // One open font per weight and face, set to each size as it is asked for: every open size
    // of a CJK collection holds megabytes of FreeType tables.
    const auto key = std::make_pair(bold, s_face);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        OpenFont& open = it->second;
        // The size is recorded only when the change succeeded, so after a failure the next call
        // tries again.
        if (open.size != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0)
            open.size = pixelSize;
        return open.font;
    }
    const std::string& path = bold ? m_bold : m_regular;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, s_face);
    // A single-face file has no Korean face: fall back to its only one.
    if (!font && s_face != 0) font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
    if (!font) {
        if (!m_warned) Log::Error("cannot open font " + path + ": " + TTF_GetError());
        m_warned = true;
        return nullptr;
    }
    // SDL_ttf makes the bold itself here; a real bold file must not be thickened a second time.
    if (bold && !m_boldIsFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // Stored under the face asked for, even if face 0 was opened in its place, so the fallback is
    // not repeated on each call.
    m_fonts[key] = {font, pixelSize};
    return font;
}
