/*
 * Runs the title's start button, language panel, alert, retry and loading displays. The language
 * lives in the settings store under one key: SetLang fills it on the first run and draws the
 * caption, OpenLangPannel switches on the matching toggle, and CloseLangPannel writes the chosen
 * toggle back. The toggles' object names are the stored language names, so renaming one in the
 * scene breaks that link. Most wired objects are optional and skipped when absent.
 */
#include "ui/TitleMngr.h"

#include <vector>

#include "data/CmmUtil.h"
#include "data/DataReader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/Device.h"
#include "platform/SettingsStore.h"
#include "ui/AlertMngr.h"
#include "ui/CText.h"
#include "ui/LangMngr.h"
#include "ui/SoundMngr.h"

namespace {

constexpr const char* kLangKey = "lang";

SettingsStore* Store() {
    return SettingsStore::Instance();
}

std::string StoredLang() {
    SettingsStore* store = Store();
    // No store reads the same as no language chosen yet.
    return store ? store->GetString(kLangKey) : std::string();
}

void StoreLang(const std::string& lang) {
    if (SettingsStore* store = Store()) store->SetString(kLangKey, lang);
}

TextLabel* LabelUnder(GameObject* box) {
    if (!box) return nullptr;
    GameObject* text = box->Find("Text");
    return text ? text->GetComponent<TextLabel>() : nullptr;
}

// The toggles of the group in hierarchy order: the group's own object and its descendants.
std::vector<Toggle*> GroupToggles(ToggleGroup* group) {
    std::vector<Toggle*> toggles;
    if (group) group->go().GetComponentsInChildren<Toggle>(toggles, true);
    return toggles;
}

}  // namespace

void TitleMngr::Awake() {
    // The scene's later copy gives way to a living instance; a pointer to one no longer alive is
    // simply replaced.
    if (instance != nullptr && instance != this && instance->Alive()) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void TitleMngr::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TitleMngr::ShowBtn() {
    if (btnWrap) btnWrap->SetActive(true);
    if (btnStart) btnStart->SetText("DAY " + std::to_string(DataReader::GetData().day));
    if (o_ClearMark) o_ClearMark->SetActive(DataReader::GetData().isClear);
    // Also settles the language on a first run, so the store holds one once the start button is
    // up.
    SetLang();
}

void TitleMngr::ShowAlert(const std::string& text) {
    if (o_Alert) {
        o_Alert->SetActive(true);
        if (TextLabel* label = LabelUnder(o_Alert.Get())) label->SetText(text);
    }
    // The sound plays even where no alert box is wired.
    SoundMngr::Play(Sound::ERROR);
}

void TitleMngr::SetLang() {
    // 1. The first run takes the device's language when the game speaks it.
    if (StoredLang().empty()) {
        const std::string device = Device::Language();
        // Stays the choice when the device's language is not in the game's list.
        std::string chosen = "English";
        for (const CmmUtil::Lang& lang : CmmUtil::Langs())
            if (lang.language == device) chosen = std::string(lang.language);
        StoreLang(chosen);
    }
    // 2. Read back what the store holds, so the caption shows what the next scene will load.
    if (btnLang) btnLang->SetText(LangCaption(StoredLang()));
}

// Falls back in steps: the language's own name, then the native name of the English entry, then
// the plain word. An empty string, as read without a store, therefore gives the English caption.
std::string TitleMngr::LangCaption(const std::string& lang) {
    const auto& langs = CmmUtil::Langs();
    for (const CmmUtil::Lang& entry : langs)
        if (entry.language == lang) return std::string(entry.native);
    for (const CmmUtil::Lang& entry : langs)
        if (entry.language == "English") return std::string(entry.native);
    return "English";
}

void TitleMngr::OpenLangPannel() {
    if (pn_Lang) pn_Lang->SetActive(true);
    if (o_Back) o_Back->SetActive(true);
    SoundMngr::Play(Sound::CMM);
    const std::string lang = StoredLang();
    // The group switches the others off as each one comes on.
    for (Toggle* toggle : GroupToggles(langGroup.Get()))
        if (toggle->go().name == lang) toggle->SetIsOn(true);
}

void TitleMngr::CloseLangPannel() {
    // The first toggle that is on decides; with none on, the stored language is kept.
    for (Toggle* toggle : GroupToggles(langGroup.Get()))
        if (toggle->isOn()) {
            StoreLang(toggle->go().name);
            break;
        }
    SetLang();
    // The title speaks the new language at once: its table and every label drawn from it.
    if (LangMngr* table = LangMngr::Instance()) table->Reload();
    if (World* world = World::Current()) CText::Relabel(*world);
    SoundMngr::Play(Sound::CMM);
    if (pn_Lang) pn_Lang->SetActive(false);
    if (o_Back) o_Back->SetActive(false);
}

void TitleMngr::Quit() {
    Device::RequestQuit();
}

void TitleMngr::HideAlert() {
    if (o_Alert) o_Alert->SetActive(false);
}

void TitleMngr::ShowRetry(bool shown) {
    if (btnRetry) btnRetry->SetActive(shown);
}

void TitleMngr::ShowLoading(bool shown) {
    if (o_Loading) o_Loading->SetActive(shown);
}

// Without an alert manager in the scene the notice goes to the log instead of being lost.
void TitleMngr::ShowNotice(const std::string& text) {
    if (AlertMngr* alerts = AlertMngr::Instance())
        alerts->ShowAlert(text, Alert::INFO);
    else
        Log::Warning("title: " + text);
}
