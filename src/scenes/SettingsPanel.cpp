#include "scenes/SettingsPanel.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "scenes/GameSceneKit.h"
#include "ui/LangMngr.h"
#include "ui/PlayerChoices.h"
#include "ui/SaveTransferController.h"
#include "ui/SettingController.h"

namespace {

using K = GameSceneKit;

// Canvas units. The panel fills the screen between the HUD's buttons and the banner strip along
// the bottom edge: two columns (the sound, the ticket's recipe and the save on the left, the
// pace, the motion and the text size on the right) under a header band, and a footer with the
// version and the way back. It leaves the right edge of the work area uncovered, where a topping
// bottle sprinkles over the cup and may be taken up again (ToppingGrip).
constexpr Vec2 kPanelAt{0, -12};
constexpr Vec2 kPanelSize{1230, 860};
constexpr float kPanelRadius = 56.f;
constexpr float kBandCentre = 62.f;  // below the panel's top edge
constexpr float kTitleFont = 48.f;
constexpr float kCloseButton = 96.f;
constexpr float kColumnWidth = 540.f;
constexpr float kMargin = 44.f;
constexpr float kLeftX = -kPanelSize.x / 2 + kMargin + kColumnWidth / 2;
constexpr float kRightX = -kLeftX;
constexpr float kDividerX = 0.f;
constexpr float kFooterY = -368.f;
constexpr float kFooterRuleY = -306.f;

// Every label's box holds its text at the largest text size (1.5 times) on one line: the font's
// line is about 1.45 times its size.
constexpr float kRowFont = 34.f;
constexpr float kHintFont = 26.f;
constexpr float kSegmentFont = 28.f;
constexpr float kVersionFont = 26.f;

// The sound: a label over each slider, an icon before it.
constexpr float kBgmY = 196.f, kEftY = 52.f;
constexpr float kSliderLabelUp = 66.f;
constexpr Vec2 kSliderSize{430, 48};
constexpr float kTrackHeight = 22.f;
constexpr float kHandleSize = 60.f;
constexpr float kSliderIcon = 64.f;

// The save's travelling code: a row the save's own controller fills with its buttons.
constexpr Vec2 kSaveTransferAt{kLeftX, -236};
constexpr Vec2 kSaveTransferSize{560, 90};

// The choices: two switches with a hint under their names, and two rows of segments under
// theirs (the text size on the right, the ticket's recipe on the left under the sound).
constexpr float kPaceY = 222.f, kCalmY = 76.f;
constexpr float kTextSizeY = -70.f, kTicketHelpY = -16.f;
constexpr Vec2 kSwitchSize{132, 72};
constexpr float kSwitchKnob = 56.f;
constexpr Vec2 kRowLabelSize{kColumnWidth - kSwitchSize.x - 24, 80};
constexpr Vec2 kHintSize{kRowLabelSize.x, 60};
constexpr float kSegmentsDown = 82.f;  // from a row's name to its segments
constexpr Vec2 kSegmentsSize{kColumnWidth, 84};
constexpr float kSegmentInset = 7.f;

constexpr Vec2 kTitleButtonSize{460, 100};
constexpr float kTitleButtonFont = 34.f;
constexpr float kTitleButtonIcon = 58.f;
// Asked once more before the day is left: yes and no as round buttons beside the question.
constexpr float kAskButton = 92.f;
constexpr float kAskFont = 30.f;
constexpr Vec2 kAskSize{580, 70};
constexpr Vec2 kVersionSize{320, 60};

// Language keys: the panel's title and the sliders' names, then the choices and the footer.
constexpr std::int32_t kKeySettings = 217;
constexpr std::int32_t kKeyMusic = 218;
constexpr std::int32_t kKeyEffects = 219;
constexpr std::int32_t kKeyPace = 800, kKeyPaceHint = 801;
constexpr std::int32_t kKeyTextSize = 802;
constexpr std::array<std::int32_t, PlayerChoices::kTextSizes> kKeyTextSizes{803, 804, 805};
constexpr std::int32_t kKeyCalm = 806, kKeyCalmHint = 807;
constexpr std::int32_t kKeyTicketHelp = 808;
constexpr std::array<std::int32_t, PlayerChoices::kTicketHelpModes> kKeyTicketHelps{809, 810, 811};
constexpr std::int32_t kKeyVersion = 812;
constexpr std::int32_t kKeyTitle = 813;
constexpr std::int32_t kKeyTitleAsk = 815;

// The version of the build, as the command line's --version gives it.
constexpr const char* kVersion = DAYBREW_VERSION;

Slider* VolumeSlider(const std::string& name, GameObject* parent, Vec2 at) {
    GameObject* go = K::Node(name, parent, at);
    auto* slider = go->AddComponent<Slider>();
    slider->size = kSliderSize;
    K::Flat(K::Node("Background", go), {kSliderSize.x, kTrackHeight}, K::kLatte, kTrackHeight / 2);
    slider->fill =
        K::Flat(K::Node("Fill", go), {kSliderSize.x, kTrackHeight}, K::kCaramel, kTrackHeight / 2);
    GameObject* handle = K::Node("Handle", go);
    K::Flat(handle, {kHandleSize, kHandleSize}, K::kCoffee, kHandleSize / 2, true);
    K::Flat(K::Node("Dot", handle), {kHandleSize - 24.f, kHandleSize - 24.f}, K::kCream,
            (kHandleSize - 24.f) / 2);
    slider->handle = handle;
    return slider;
}

// A volume: its name above, its icon before the slider.
Slider* VolumeRow(const std::string& name, GameObject* panel, float y, std::int32_t key,
                  const std::string& icon) {
    K::KeyLabel(K::Node("Txt_" + name, panel, {kLeftX, y + kSliderLabelUp}), key, kRowFont,
                {kColumnWidth, kRowLabelSize.y}, K::kCoffee, true, TextAlignment::MiddleLeft);
    K::Art("Icon_" + name, panel, icon, {kSliderIcon, kSliderIcon},
           {kLeftX - kColumnWidth / 2 + kSliderIcon / 2, y});
    const float sliderX = kLeftX + kColumnWidth / 2 - kSliderSize.x / 2 - kHandleSize / 2;
    return VolumeSlider("Slider_" + name, panel, {sliderX, y});
}

// An on/off switch: a latte track with its knob on the left, and when on (the toggle's
// checkmark) a mint track with the knob on the right, ticked.
Toggle* Switch(const std::string& name, GameObject* parent, Vec2 at) {
    GameObject* go = K::Node(name, parent, at);
    const float r = kSwitchSize.y / 2;
    const float knobX = kSwitchSize.x / 2 - r;
    K::Flat(K::Node("Shadow", go, {0, -5}), kSwitchSize, K::kShadow, r);
    Image* track = K::Flat(go, kSwitchSize, K::kLatte, r, true);
    K::Flat(K::Node("Knob", go, {-knobX, 0}), {kSwitchKnob, kSwitchKnob}, K::kPaper,
            kSwitchKnob / 2);
    GameObject* on = K::Node("On", go);
    K::Flat(on, kSwitchSize, K::kMintDark, r);
    GameObject* knob = K::Node("Knob", on, {knobX, 0});
    K::Flat(knob, {kSwitchKnob, kSwitchKnob}, K::kPaper, kSwitchKnob / 2);
    K::Art("Tick", knob, "icon_check", {kSwitchKnob * 0.8f, kSwitchKnob * 0.8f})->color =
        K::kMintDark;
    auto* toggle = go->AddComponent<Toggle>();
    toggle->size = kSwitchSize;
    toggle->targetImage = track;
    toggle->checkmark = on;
    on->SetActive(false);
    return toggle;
}

// A choice that is on or off: its name and a hint under it on the left, the switch on the right.
Toggle* SwitchRow(const std::string& name, GameObject* panel, float y, std::int32_t key,
                  std::int32_t hint) {
    const float textX = kRightX - kColumnWidth / 2 + kRowLabelSize.x / 2;
    K::KeyLabel(K::Node("Txt_" + name, panel, {textX, y + 26}), key, kRowFont, kRowLabelSize,
                K::kCoffee, true, TextAlignment::MiddleLeft);
    K::KeyLabel(K::Node("Hint_" + name, panel, {textX, y - 38}), hint, kHintFont, kHintSize,
                K::kCoffee, false, TextAlignment::MiddleLeft);
    return Switch("Switch_" + name, panel, {kRightX + kColumnWidth / 2 - kSwitchSize.x / 2 - 6, y});
}

// One of several: a latte bar of segments in a toggle group, the chosen one a mint pill.
template <std::size_t N>
std::array<Toggle*, N> SegmentRow(const std::string& name, GameObject* panel, Vec2 at,
                                  std::int32_t key, const std::array<std::int32_t, N>& keys) {
    K::KeyLabel(K::Node("Txt_" + name, panel, at), key, kRowFont, {kColumnWidth, kRowLabelSize.y},
                K::kCoffee, true, TextAlignment::MiddleLeft);
    GameObject* bar = K::Node(name, panel, {at.x, at.y - kSegmentsDown});
    K::Flat(bar, kSegmentsSize, K::kLatte, kSegmentsSize.y / 2);
    auto* group = bar->AddComponent<ToggleGroup>();
    const float width = (kSegmentsSize.x - 2 * kSegmentInset) / static_cast<float>(N);
    const Vec2 size{width, kSegmentsSize.y - 2 * kSegmentInset};
    std::array<Toggle*, N> toggles{};
    for (std::size_t i = 0; i < N; ++i) {
        const float x =
            -kSegmentsSize.x / 2 + kSegmentInset + width * (static_cast<float>(i) + 0.5f);
        GameObject* segment = K::Node(name + "_" + std::to_string(i), bar, {x, 0});
        Image* face = K::Flat(segment, size, Color::Clear(), size.y / 2, true);
        GameObject* on = K::Node("On", segment);
        K::Flat(K::Node("Shadow", on, {0, -4}), size, K::kShadow, size.y / 2);
        K::Flat(on, size, K::kMint, size.y / 2);
        on->SetActive(false);
        K::KeyLabel(K::Node("Text", segment, {0, 2}), keys[i], kSegmentFont, {size.x - 12, size.y},
                    K::kDark, true);
        auto* toggle = segment->AddComponent<Toggle>();
        toggle->size = size;
        toggle->targetImage = face;
        toggle->checkmark = on;
        toggle->SetGroup(group);
        toggles[i] = toggle;
    }
    return toggles;
}

}  // namespace

GameObject* BuildSettingsPanel(GameObject* parent) {
    GameObject* panel = K::Node("Pn_Setting", parent, kPanelAt);
    auto* controller = panel->AddComponent<SettingController>();
    Ref<SettingController> ctrl(controller);

    // 1. The look of the game's other panels: a header band with the title and a round close
    // button at the top right. Closing plays its click itself (SettingController::Close).
    K::Card(panel, kPanelSize, kPanelRadius);
    K::Band(panel, kPanelSize, kPanelRadius, kBandCentre, K::kLatte);
    K::KeyLabel(K::Node("Title", panel, {0, kPanelSize.y / 2 - kBandCentre}), kKeySettings,
                kTitleFont, {700, 2 * (kBandCentre - 8)}, K::kCoffee, true);
    Button* close =
        K::PillButton("Btn_SettingClose", panel,
                      {kPanelSize.x / 2 - kBandCentre - 6, kPanelSize.y / 2 - kBandCentre},
                      {kCloseButton, kCloseButton}, K::kLatte, 0, "icon_close");
    close->onClick = [ctrl] {
        if (ctrl) ctrl->Close();
    };
    const float columnsTop = kPanelSize.y / 2 - 2 * kBandCentre;
    K::Flat(K::Node("Divider", panel, {kDividerX, (columnsTop + kFooterRuleY) / 2}),
            {4, columnsTop - kFooterRuleY - 40}, K::kLatte, 2);

    // 2. The sound, live on the channels while the sliders move, stored on closing.
    Slider* bgm = VolumeRow("Bgm", panel, kBgmY, kKeyMusic, "icon_music");
    Slider* eft = VolumeRow("Eft", panel, kEftY, kKeyEffects, "icon_sound");
    controller->bgmSlider = bgm;
    controller->effectSlider = eft;
    bgm->onValueChanged = [ctrl](float) {
        if (ctrl) ctrl->ChangeVolumBgm();
    };
    eft->onValueChanged = [ctrl](float) {
        if (ctrl) ctrl->ChangeVolumEffect();
    };

    // 3. The save's travelling code: its controller builds its own buttons in the row, which
    // draws nothing itself and only gives them its size.
    GameObject* transfer = K::Node("SaveTransfer", panel, kSaveTransferAt);
    K::Flat(transfer, kSaveTransferSize, Color::Clear(), 0);
    transfer->AddComponent<SaveTransferController>();

    // 4. The choices, each stored and applied as it is touched.
    Toggle* pace = SwitchRow("Pace", panel, kPaceY, kKeyPace, kKeyPaceHint);
    Toggle* calm = SwitchRow("Calm", panel, kCalmY, kKeyCalm, kKeyCalmHint);
    const auto sizes =
        SegmentRow("TextSize", panel, {kRightX, kTextSizeY}, kKeyTextSize, kKeyTextSizes);
    const auto helps =
        SegmentRow("TicketHelp", panel, {kLeftX, kTicketHelpY}, kKeyTicketHelp, kKeyTicketHelps);
    controller->paceToggle = pace;
    controller->calmToggle = calm;
    pace->onValueChanged = [ctrl](bool on) {
        if (ctrl) ctrl->ChangePace(on);
    };
    calm->onValueChanged = [ctrl](bool on) {
        if (ctrl) ctrl->ChangeCalm(on);
    };
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        controller->textSizeToggles[i] = sizes[i];
        sizes[i]->onValueChanged = [ctrl, i](bool on) {
            if (ctrl && on) ctrl->ChangeTextSize(static_cast<int>(i));
        };
    }
    for (std::size_t i = 0; i < helps.size(); ++i) {
        controller->ticketHelpToggles[i] = helps[i];
        helps[i]->onValueChanged = [ctrl, i](bool on) {
            if (ctrl && on) ctrl->ChangeTicketHelp(static_cast<int>(i));
        };
    }
    // As stored from the start: the groups would otherwise switch their first segment on.
    controller->SetValues();

    // 5. The footer: the version on the left, the way back to the title on the right, which asks
    // once more before the day is left.
    K::Flat(K::Node("Rule", panel, {0, kFooterRuleY}), {kPanelSize.x - 120, 4}, K::kLatte, 2);
    K::Label(
        K::Node("Txt_Version", panel, {-kPanelSize.x / 2 + kMargin + kVersionSize.x / 2, kFooterY}),
        LangMngr::Get(kKeyVersion) + " " + kVersion, kVersionFont, kVersionSize, K::kCoffee, false,
        TextAlignment::MiddleLeft);
    const float footerRight = kRightX + kColumnWidth / 2;
    // The caption is the panel's own, sized like its other labels.
    Button* title =
        K::PillButton("Btn_Title", panel, {footerRight - kTitleButtonSize.x / 2, kFooterY},
                      kTitleButtonSize, K::kCaramel, 0);
    const float iconX = -kTitleButtonSize.x / 2 + 30 + kTitleButtonIcon / 2;
    K::Art("Icon", title->gameObject(), "icon_home", {kTitleButtonIcon, kTitleButtonIcon},
           {iconX, 2});
    const float textLeft = iconX + kTitleButtonIcon / 2 + 8,
                textRight = kTitleButtonSize.x / 2 - 24;
    K::KeyLabel(K::Node("Text", title->gameObject(), {(textLeft + textRight) / 2, 2}), kKeyTitle,
                kTitleButtonFont, {textRight - textLeft, kTitleButtonSize.y - 16}, Color::White(),
                true);
    title->onClick = [ctrl] {
        if (ctrl) ctrl->AskBackToTitle();
    };
    GameObject* ask = K::Node("TitleAsk", panel, {0, kFooterY});
    const float yesX = footerRight - kAskButton / 2, noX = yesX - kAskButton - 20;
    K::KeyLabel(K::Node("Text", ask, {noX - kAskButton / 2 - 20 - kAskSize.x / 2, 0}), kKeyTitleAsk,
                kAskFont, kAskSize, K::kCoffee, true, TextAlignment::MiddleRight);
    K::PillButton("Btn_TitleNo", ask, {noX, 0}, {kAskButton, kAskButton}, K::kLatte, 0,
                  "icon_close")
        ->onClick = [ctrl] {
        if (ctrl) ctrl->StayInTheDay();
    };
    K::PillButton("Btn_TitleYes", ask, {yesX, 0}, {kAskButton, kAskButton}, K::kMintDark, 0,
                  "icon_check")
        ->onClick = [ctrl] {
        if (ctrl) ctrl->BackToTitle();
    };
    ask->SetActive(false);
    controller->btnTitle = title->gameObject();
    controller->o_TitleAsk = ask;

    panel->SetActive(false);
    return panel;
}
