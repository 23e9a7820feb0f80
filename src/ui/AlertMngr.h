// Popups of three kinds: a short message that goes after 4 s, a lasting message that stays until
// closed, and a confirmation with a confirm button.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

enum class Alert : int { INFO = 0, ERROR = 1 };
// What a short message tells: a refusal or a warning, or good news (a reward). Its kind still
// decides the sound.
enum class NoticeLook { Warning, Success };

class AlertMngr : public Behaviour {
public:
    static AlertMngr* Instance() { return instance; }

    Ref<GameObject> alertWrap;              // parent of every popup copy
    std::string p_Alert = "Prefabs/Alert";  // template paths (registered by the scene)
    std::string p_Alert2 = "Prefabs/Alert2";
    std::string p_Confirm = "Prefabs/Confirm";
    // A scene that keeps a place of its own for short messages names an object so; a short
    // message stands there, else where its template puts it.
    static constexpr const char* kNoticePlace = "NoticePlace";

    void Awake() override;
    void OnDestroy() override;
    // Shows what the player must be told about their progress, as a lasting message each.
    void Update() override;

    void ShowAlert(const std::string& text, Alert type, NoticeLook look = NoticeLook::Warning);
    void ShowAlert2(const std::string& text, Alert type);
    GameObject* Confirm(const std::string& text);
    // Closes every popup as its close button would (a confirmation goes, the others hide), and
    // the short messages with them: nothing of a day outlives its end.
    void CloseAll();

    // The short error popup for a language key, the refusal every station shows.
    static void Error(int langKey);
    // The same for good news: the success icon in the warning's place, the same error sound.
    static void Success(int langKey);

private:
    // A copy of the template under alertWrap; null (and a log line) when either is missing.
    GameObject* MakeCopy(const std::string& templatePath);

    static inline AlertMngr* instance = nullptr;
};
