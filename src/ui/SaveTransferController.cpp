#include "ui/SaveTransferController.h"

#include <utility>

#include "data/DataReader.h"
#include "data/PlayerNotices.h"
#include "data/SaveCode.h"
#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "formats/Base64.h"
#include "platform/Device.h"
#include "scenes/GameSceneKit.h"
#include "ui/AlertMngr.h"
#include "ui/CText.h"
#include "ui/LangMngr.h"
#include "ui/SceneMngr.h"
#include "ui/SettingController.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

// Language keys.
constexpr int kExportCaption = 821;
constexpr int kImportCaption = 822;
constexpr int kCopied = 823;
constexpr int kNotCopied = 824;
constexpr int kAsk = 831;
constexpr int kImported = 832;
constexpr int kNotReplaced = 833;
constexpr int kReading = 850;
constexpr int kFieldPrompt = 851;
constexpr int kFieldTake = 852;
constexpr int kFieldClose = 853;

// How often a read the device answers later is looked at, in unscaled seconds (the settings
// stand the game's time still).
constexpr float kReadPollSeconds = 0.05f;
constexpr const char* kPasteRoutine = "Paste";

// The row is 560 × 90: two buttons side by side with a gap between.
constexpr Vec2 kButtonSize{270, 94};
constexpr float kButtonX = 142.f;

constexpr int kTitleScene = 0;

}  // namespace

void SaveTransferController::Awake() {
    using K = GameSceneKit;
    Ref<SaveTransferController> self(this);
    Button* out = K::PillButton(kExportName, gameObject(), {-kButtonX, 0}, kButtonSize, K::kCaramel,
                                kExportCaption);
    out->onClick = [self] {
        if (self) self->Export();
    };
    Button* in = K::PillButton(kImportName, gameObject(), {kButtonX, 0}, kButtonSize, K::kMintDark,
                               kImportCaption);
    in->onClick = [self] {
        if (self) self->Import();
    };
    m_import = in;
}

void SaveTransferController::OnDisable() {
    StopRoutine(kPasteRoutine);
    m_reader.Cancel();
    ShowReading(false);
}

void SaveTransferController::Export() {
    SoundMngr::Play(Sound::CMM);
    const std::string code = SaveCode::Make(DataReader::GetData());
    if (code.empty() || !Device::SetClipboardText(code)) {
        AlertMngr::Error(kNotCopied);
        return;
    }
    Log::Info("SaveTransfer: the save's code (" + std::to_string(code.size()) +
              " characters) is on the clipboard");
    if (AlertMngr* alerts = AlertMngr::Instance())
        alerts->ShowAlert(LangMngr::Get(kCopied), Alert::INFO);
}

void SaveTransferController::Import() {
    if (IsRoutineRunning(kPasteRoutine)) return;
    SoundMngr::Play(Sound::CMM);
    StartRoutine(kPasteRoutine, Paste());
}

Routine SaveTransferController::Paste() {
    // 1. The clipboard's text: at once on the desktop; in a page when the browser answers, or
    // when the player takes the text pasted into the page's field.
    m_reader.Start(
        {LangMngr::Get(kFieldPrompt), LangMngr::Get(kFieldTake), LangMngr::Get(kFieldClose)});
    if (m_reader.Poll() == ClipboardReader::Status::Reading) {
        ShowReading(true);
        while (m_reader.Poll() == ClipboardReader::Status::Reading)
            co_await WaitRealtime(kReadPollSeconds);
        ShowReading(false);
    }

    // 2. A closed field is no paste: nothing to say.
    if (m_reader.Poll() != ClipboardReader::Status::Done) co_return;
    Log::Info("SaveTransfer: " + std::to_string(m_reader.Text().size()) +
              " characters read from the clipboard");
    Open(m_reader.Text());
}

void SaveTransferController::ShowReading(bool reading) {
    Button* button = m_import.Get();
    if (!button) return;
    // The caption is set again only when it changes: a language picked meanwhile shows in the
    // next scene, as on every other label.
    const bool showsReading = !button->interactable;
    if (showsReading == reading) return;
    button->interactable = !reading;
    if (GameObject* caption = button->gameObject()->Find("Text"))
        if (auto* text = caption->GetComponent<CText>()) {
            text->key = reading ? kReading : kImportCaption;
            text->Apply();
        }
}

void SaveTransferController::Open(const std::string& code) {
    // 1. The code, as far as it goes by itself.
    const SaveCode::Opened opened = SaveCode::Open(code);
    if (opened.failure != SaveCode::Failure::None) {
        Log::Warning("SaveTransfer: the code is refused: " + opened.detail);
        AlertMngr::Error(SaveCode::MessageKey(opened.failure));
        return;
    }

    // 2. What it holds, checked as a stored save is checked when it loads.
    const std::string text = Base64::Encode(opened.records);
    std::string why;
    std::unique_ptr<SaveData> incoming = DataReader::Read(text, &why);
    if (!incoming) {
        Log::Warning("SaveTransfer: the code's save cannot be read: " + why);
        AlertMngr::Error(SaveCode::MessageKey(SaveCode::Failure::Unreadable));
        return;
    }

    // 3. The player says yes (or no) to the café it holds.
    AlertMngr* alerts = AlertMngr::Instance();
    if (!alerts) {
        Log::Warning("SaveTransfer: no popups to ask in; nothing replaced");
        return;
    }
    const std::string question = LangMngr::Get(kAsk) + "\nDAY " + std::to_string(incoming->day) +
                                 "  ·  " + UIMngr::FormatMoney(incoming->money);
    GameObject* popup = alerts->Confirm(question);
    if (!popup) return;
    popup->name = kAskName;
    Ref<GameObject> ask = popup;
    std::shared_ptr<SaveData> held(incoming.release());
    if (GameObject* yes = popup->Find("Frame/Btns/Btn_Confirm"))
        if (auto* button = yes->GetComponent<Button>())
            button->onClick = [ask, held, text] {
                if (GameObject* p = ask.Get()) World::Current()->Destroy(p);
                Take(std::make_unique<SaveData>(*held), text);
            };
    // The question's close button takes the backdrop; the settings panel stays open and modal.
    if (GameObject* no = popup->Find("Frame/Btns/Btn_Close"))
        if (auto* button = no->GetComponent<Button>())
            button->onClick = [] {
                if (GameObject* back = SettingController::Backdrop()) back->SetActive(true);
            };
}

void SaveTransferController::Take(std::unique_ptr<SaveData> incoming, const std::string& text) {
    if (!DataReader::Replace(std::move(incoming), text)) {
        Log::Error("SaveTransfer: the store refused the new save; nothing replaced");
        AlertMngr::Error(kNotReplaced);
        return;
    }
    // Everything on screen belongs to the save just replaced: the game starts again from the
    // title on the new one.
    PlayerNotices::Post(kImported);
    SettingController::ResumeGame();
    if (SceneMngr* scenes = SceneMngr::Instance()) scenes->Move(kTitleScene);
}
