/*
 * Holds the words of the chosen language in one static table that Get reads by key. Awake keeps a
 * single live instance and runs Init, which reads the stored language, sets the font's language,
 * fills the table through Load and then calls onLoaded. Load turns the language into a document
 * path, parses the document and builds the map; Reload empties the table and runs Init again.
 */
#include "ui/LangMngr.h"

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "formats/JsonMap.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"

namespace {

constexpr const char* kLangKey = "lang";

}  // namespace

// The mapper's hook for one entry of "langList"; found by argument-dependent lookup.
void FromJson(const nlohmann::json& obj, LangMngr::Lang& out, const std::string& path) {
    JsonMap::Field(obj, path, "key", out.key);
    JsonMap::Field(obj, path, "str", out.str);
}

void FromJson(const nlohmann::json& obj, LangMngr::LangContainer& out, const std::string& path) {
    JsonMap::Field(obj, path, "langList", out.langList);
}

void LangMngr::Awake() {
    if (instance != nullptr && instance != this && instance->Alive()) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    langDic = {};
    Init();
}

// Only the registered instance clears the pointer, so a duplicate turned away by Awake cannot
// unregister the live one. The static table stays filled.
void LangMngr::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LangMngr::Init() {
    SettingsStore* store = SettingsStore::Instance();
    // Without a store the language is empty, which FileCode maps to "en".
    const std::string lang = store ? store->GetString(kLangKey) : std::string();
    // The CJK font has a regional design per language; Korean reads best in its own.
    TextLabel::SetLanguage(lang);
    langDic = Load(lang);
    // Comes last, so that a listener calling Get already finds the new words.
    if (onLoaded) onLoaded();
}

std::map<std::int32_t, std::string> LangMngr::Load(const std::string& lang) {
    std::map<std::int32_t, std::string> table;
    const std::string path = std::string("Lang/") + FileCode(lang) + ".json";
    const std::optional<std::string> text = Resources::ReadText(path);
    if (!text) {
        Log::Error("LangMngr: the language document " + path + " is missing");
        return table;
    }
    LangContainer container;
    try {
        Parse(*text, container);
    } catch (const JsonError& e) {
        // Every label then shows its key, which names the fault on screen without a crash.
        Log::Error("LangMngr: " + path + " cannot be read: " + e.what());
        return table;
    }
    for (Lang& entry : container.langList) {
        // The first entry of a repeated key wins: emplace leaves the held text alone and returns
        // its iterator, so two entries of key 5 keep the first text and log 5.
        const auto [it, added] = table.emplace(entry.key, std::move(entry.str));
        if (!added) Log::Warning("LangMngr: " + path + " repeats key " + std::to_string(it->first));
    }
    return table;
}

void LangMngr::Reload() {
    langDic = {};
    Init();
}

std::string LangMngr::Get(std::int32_t key) {
    if (auto it = langDic.find(key); it != langDic.end()) return it->second;
    Log::Warning("LangMngr: no text for key " + std::to_string(key));
    return "#" + std::to_string(key);
}

const char* LangMngr::FileCode(const std::string& lang) {
    if (lang == "Korean") return "kr";
    if (lang == "Japanese") return "jp";
    return "en";
}

void LangMngr::Parse(const std::string& text, LangContainer& out) {
    const nlohmann::json root = JsonMap::Parse(text);
    JsonMap::Read(root, "", out);
}
