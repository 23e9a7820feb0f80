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
    SoundMngr::Play(Sound::CMM);

    // 1. The code, as far as it goes by itself.
    const SaveCode::Opened opened = SaveCode::Open(Device::ClipboardText());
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
