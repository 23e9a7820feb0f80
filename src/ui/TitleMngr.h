// The title screen: the start and language buttons, hidden until the catalog is ready; the
// language panel; the error box with its retry control after a failed fetch.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class TextLabel;
class ToggleGroup;

class TitleMngr : public Behaviour {
public:
    static TitleMngr* Instance() { return instance; }

    // --- wired by the scene builder ---
    Ref<GameObject> pn_Lang;  // the language panel
    Ref<GameObject> o_Alert;  // the error box; its child "Text" holds the message label
    Ref<GameObject> o_Back;   // the backdrop shown with the language panel
    Ref<GameObject> btnWrap;  // the start and language buttons
    Ref<TextLabel> btnStart;  // the start button's caption
    Ref<TextLabel> btnLang;   // the language button's caption
    Ref<ToggleGroup> langGroup;
    // A failed fetch can be tried again; shown with the error box after such a failure.
    Ref<GameObject> btnRetry;
    // Shown while the catalog is being fetched.
    Ref<GameObject> o_Loading;
    // The mark of a finished café (every owned drink gold), shown with the buttons once it is.
    Ref<GameObject> o_ClearMark;

    void Awake() override;
    void OnDestroy() override;

    void ShowBtn();
    void ShowAlert(const std::string& text);
    void SetLang();
    void OpenLangPannel();
    void CloseLangPannel();
    void Quit();

    // The fetcher's view of the screen while it tries again.
    void HideAlert();
    void ShowRetry(bool shown);
    void ShowLoading(bool shown);
    // A short popup that leaves by itself (no error sound: the game goes on).
    void ShowNotice(const std::string& text);

    // The caption of the language button for a stored "lang" value.
    static std::string LangCaption(const std::string& lang);

private:
    static inline TitleMngr* instance = nullptr;
};
