// The language table: every text the game shows that is not a fixed literal, by integer key,
// in the chosen language only. Loaded from "Lang/kr", "Lang/en" or "Lang/jp".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

class LangMngr : public Behaviour {
public:
    struct Lang {
        std::int32_t key = 0;
        std::string str;
    };
    struct LangContainer {
        std::vector<Lang> langList;
    };

    static inline std::map<std::int32_t, std::string> langDic;
    // Called after every load of the table (a scene's start, a change of language), so what
    // outlives a scene (the ads' layer) takes its words again. Set by that layer.
    static inline std::function<void()> onLoaded;

    static LangMngr* Instance() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void Init();
    // Loads the stored language's document afresh, in place of the table held now.
    void Reload();

    // The text of `key`, or "#key" (and a log line) when the document lacks it.
    static std::string Get(std::int32_t key);
    // The table of the document of `lang` (a stored "lang" value); empty when it is missing or
    // cannot be read (which is logged).
    static std::map<std::int32_t, std::string> Load(const std::string& lang);
    // "kr", "jp" or "en" for a stored "lang" value.
    static const char* FileCode(const std::string& lang);
    // Fills `out` from a language document; throws JsonError on a malformed one.
    static void Parse(const std::string& text, LangContainer& out);

private:
    static inline LangMngr* instance = nullptr;
};
