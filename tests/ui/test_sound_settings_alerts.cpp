// The shared interface services driven the way a player drives them: real taps through the input
// queue, a real settings store in a temporary folder, the audio mixer on its dummy driver and the
// popup templates the game registers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "platform/Audio.h"
#include "platform/SettingsStore.h"
#include "scenes/PopupTemplates.h"
#include "tests/support/PointerFixture.h"
#include "tests/support/TempStore.h"
#include "ui/AlertMngr.h"
#include "ui/BtnClick.h"
#include "ui/BtnClose.h"
#include "ui/BtnConfirm.h"
#include "ui/ButtonAnimator.h"
#include "ui/LangMngr.h"
#include "ui/SettingController.h"
#include "ui/SoundMngr.h"

namespace {

using Kind = InputEvent::Kind;

// Runs the sound player, the settings panel, the alerts and the popup buttons together on one
// canvas. PopupTest brings up audio, store, templates, backdrop and alert wrap; SettingsTest adds
// a sound player and the settings panel. Input goes in as pointer events and takes effect when
// frames are stepped, and the tests then read the mixer, the store, the clock's scale and the
// object tree. Much of this state is shared through statics, so play counts are compared with a
// value taken just before the action, and TearDown clears the hooks and texts.
class PopupTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        // Audio must be up before a SoundMngr is made, because that sets the volumes and starts
        // the music at once.
        ASSERT_TRUE(Audio::Init(true));

        m_store = std::make_unique<TempStore>("daybrew-popups");
        store = m_store->store();
        ASSERT_NE(store, nullptr) << m_store->error();

        // Has to come before the first message or confirmation, which are built from these
        // templates.
        RegisterPopupTemplates(world);
        // Created before the wrap, so that the popups lie in front of it.
        backdrop = GameObject::Create("o_Back", canvas);
        backdrop->AddComponent<Image>(Color::FromBytes(0, 0, 0, 120))->size = {1920, 1080};
        backdrop->SetActive(false);
        wrap = BuildAlertWrap(canvas);
        alerts = wrap->GetComponent<AlertMngr>();
    }

    void TearDown() override {
        // The hooks are static and the tests' lambdas capture local counters by reference, so a
        // hook must not outlive its test.
        BtnClose::resumeGame = nullptr;
        BtnConfirm::onRewardRequested = nullptr;
        LangMngr::langDic.clear();
        m_store.reset();
        store = nullptr;
        Audio::Shutdown();
        PointerTest::TearDown();
    }

    // Left out of SetUp because the first-run test has to see the store before a sound player
    // writes to it.
    SoundMngr* MakeSound(const std::string& name = "SoundMngr") {
        return GameObject::Create(name)->AddComponent<SoundMngr>();
    }

    // A running total since an earlier point, not since the test began; callers compare it with a
    // count they took before.
    static int Played(Sound s) { return SoundMngr::PlayCounts()[static_cast<std::size_t>(s)]; }

    // Pointer events are flat, so z is dropped. The base's name is needed in the call because this
    // overload hides it.
    void Push(Kind kind, Vec3 at) const { PointerTest::Push(kind, {at.x, at.y}); }
    GameObject* Shown(const std::string& name) {
        GameObject* go = world.Find(name);
        EXPECT_NE(go, nullptr) << name << " is not shown";
        return go;
    }
    // A finger on the object's centre: down, and one frame later up.
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        // Taken before the press, since the touch itself may destroy the object.
        const Vec3 at = go->position();
        Push(Kind::PointerDown, at);
        // Down and up fall into separate frames, so the button sees a held finger in between.
        StepFrames(1);
        Push(Kind::PointerUp, at);
        StepFrames(1);
    }
    void Tap(const std::string& name) { Tap(Shown(name)); }

    // A panel of the scene with a close button on it.
    GameObject* PanelWithClose(const std::string& name) {
        GameObject* panel = GameObject::Create(name, canvas);
        panel->AddComponent<Image>()->size = {600, 400};
        GameObject* btn = GameObject::Create("Btn_Close", panel);
        // Keeps the button inside its panel: it reaches 240 of the 300 units to the right and 190
        // of the 200 upwards.
        btn->SetLocalPosition({200, 150, 0});
        btn->AddComponent<Image>()->size = {80, 80};
        btn->AddComponent<Button>();
        // Tells the button which object to close.
        btn->AddComponent<BtnClose>()->pannel = panel;
        return panel;
    }

    std::unique_ptr<TempStore> m_store;
    SettingsStore* store = nullptr;  // the temporary store's
    GameObject* backdrop = nullptr;
    // Parent of the raised messages and confirmations, so its child count is the number of popups.
    GameObject* wrap = nullptr;
    AlertMngr* alerts = nullptr;
};

std::string LabelText(GameObject* go) {
    // Searches inactive children too. A missing object or label gives a text that fails the
    // comparison instead of a crash.
    TextLabel* label = go ? go->GetComponentInChildren<TextLabel>(true) : nullptr;
    return label ? label->text() : "<no label>";
}

// --- sound ---

TEST_F(PopupTest, FirstRunStoresFullVolumes) {
    // Both keys must be absent, otherwise the test would not show the first-run default.
    ASSERT_FALSE(store->HasKey("sBgm"));
    ASSERT_FALSE(store->HasKey("sEft"));
    MakeSound();
    EXPECT_EQ(store->GetFloat("sBgm"), 1.f);
    EXPECT_EQ(store->GetFloat("sEft"), 1.f);
    EXPECT_EQ(Audio::MusicVolume(), 1.f);
    EXPECT_EQ(Audio::EffectsVolume(), 1.f);
}

TEST_F(PopupTest, SoundMngrLoadsEveryClipAndLoopsTheMusic) {
    SoundMngr* sound = MakeSound();
    ASSERT_EQ(sound->audioClips.size(), static_cast<std::size_t>(SoundMngr::kSoundCount));
    for (int i = 0; i < SoundMngr::kSoundCount; ++i)
        EXPECT_NE(sound->audioClips[static_cast<std::size_t>(i)], nullptr) << "clip " << i;
    EXPECT_TRUE(Audio::MusicPlaying());

    // A copy, so that it does not move along with the counts.
    const std::vector<int> before = SoundMngr::PlayCounts();
    sound->PlayOnce(Sound::POUR);
    sound->PlayOnce(Sound::POUR);
    SoundMngr::Play(Sound::STAMP);
    for (int i = 0; i < SoundMngr::kSoundCount; ++i) {
        // Checks the whole list and not just the two sounds played, so a play booked under the
        // wrong index is noticed as well.
        const int expected = i == static_cast<int>(Sound::POUR)    ? 2
                             : i == static_cast<int>(Sound::STAMP) ? 1
                                                                   : 0;
        EXPECT_EQ(SoundMngr::PlayCounts()[static_cast<std::size_t>(i)] - before[i], expected)
            << "sound " << i;
    }
    EXPECT_GT(Audio::ActiveEffects(), 0);
    sound->Stop();
    EXPECT_EQ(Audio::ActiveEffects(), 0);
}

TEST_F(PopupTest, SecondSoundMngrDestroysItselfAndTheFirstOutlivesSceneLoads) {
    // Both scenes bring their own sound player, as happens when a game moves between scenes that
    // each contain one.
    const int first = world.RegisterScene(
        "First", [](World&) { GameObject::Create("SoundMngr")->AddComponent<SoundMngr>(); });
    const int second = world.RegisterScene(
        "Second", [](World&) { GameObject::Create("SoundMngr2")->AddComponent<SoundMngr>(); });
    world.LoadScene(first);
    SoundMngr* original = SoundMngr::Instance();
    ASSERT_NE(original, nullptr);
    Ref<GameObject> originalGo = original->gameObject();
    // The first player has moved under the persistent root, which a scene load spares.
    EXPECT_TRUE(originalGo->IsChildOf(world.PersistentRoot()));

    world.LoadScene(second);
    StepFrames(1);
    EXPECT_EQ(SoundMngr::Instance(), original);
    EXPECT_TRUE(originalGo);
    EXPECT_EQ(world.Find("SoundMngr2"), nullptr);
    EXPECT_EQ(world.FindAll("SoundMngr2", false).size(), 0u);

    // Straight away too, not at the frame's end.
    GameObject* third = GameObject::Create("SoundMngr3");
    third->AddComponent<SoundMngr>();
    // No frame has passed since AddComponent, so the object must already count as dead.
    EXPECT_FALSE(third->Alive());
    EXPECT_EQ(SoundMngr::Instance(), original);
}

TEST_F(PopupTest, GetSourceAndResumeMapOntoTheTwoChannels) {
    SoundMngr* sound = MakeSound();
    EXPECT_EQ(sound->GetSource(0).kind(), AudioChannel::Kind::Music);
    // Index 0 alone is the music; any other index tried here, even -1, gives the effects channel.
    for (int i : {1, 2, -1, 22}) EXPECT_EQ(sound->GetSource(i).kind(), AudioChannel::Kind::Effects);

    struct Case {
        const char* name;
        bool startPaused;
        // Effects follow stop in each case. Music follows it only when isBgmPlay is false; when it
        // is true, the music stays as it was, playing or paused.
        bool stop, isBgmPlay;
        bool effectsPaused, musicPlaying;
    };
    const std::vector<Case> cases = {
        {"pause both", false, true, false, true, false},
        {"pause effects, music plays on", false, true, true, true, true},
        {"resume both", true, false, false, false, true},
        {"resume effects, music stays paused", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With false as the second argument both channels follow, which gives each row a known
        // start.
        sound->Resume(c.startPaused, false);
        ASSERT_EQ(Audio::EffectsPaused(), c.startPaused);
        ASSERT_EQ(Audio::MusicPlaying(), !c.startPaused);
        sound->Resume(c.stop, c.isBgmPlay);
        EXPECT_EQ(Audio::EffectsPaused(), c.effectsPaused);
        EXPECT_EQ(Audio::MusicPlaying(), c.musicPlaying);
    }
}

// --- settings ---

class SettingsTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The sound player comes first, since the panel works on its volumes and pauses.
        MakeSound();
        panel = BuildSettingsPanel(canvas);
        // The new panel was added in front, so the wrap is moved back to the top and alerts stay
        // touchable.
        wrap->SetAsLastSibling();
        settings = panel->GetComponent<SettingController>();
        ASSERT_NE(settings, nullptr);
    }
    Slider* SliderNamed(const char* name) {
        GameObject* go = panel->Find(name);
        return go ? go->GetComponent<Slider>() : nullptr;
    }
    // What the settings button does: the backdrop, then the panel.
    void OpenPanel() {
        // Raised here by hand, as opening the panel is not what shows it; closing the panel hides
        // it again.
        backdrop->SetActive(true);
        settings->Open();
        StepFrames(1);
    }
    // A finger that grabs the handle and pulls it well past the track's end.
    void DragToEnd(Slider* slider, bool left) {
        const Vec3 from = slider->handle->position();
        // Far more than the track's length, so the slider has to clamp at its end.
        const Vec3 to = from + Vec3{left ? -8.f : 8.f, 0, 0};
        Push(Kind::PointerDown, from);
        StepFrames(1);
        // Four moves of two units, one per frame, so that the slider follows a drag and not a
        // single jump.
        for (int i = 1; i <= 4; ++i) {
            Push(Kind::PointerMove, from + (to - from) * (static_cast<float>(i) / 4));
            StepFrames(1);
        }
        Push(Kind::PointerUp, to);
        StepFrames(1);
    }

    GameObject* panel = nullptr;
    SettingController* settings = nullptr;
};

TEST_F(SettingsTest, ClosingStoresTheSlidersAndAMutedSliderStaysMutedNextRun) {
    struct Case {
        const char* name;
        // -1 is only a marker for the drag and is never given to the slider.
        float bgm, eft;  // slider values set before closing (-1: dragged to 0)
        float storedBgm, storedEft;
    };
    // A slider at 0 is stored as 0.00001, so that the next run can tell a muted channel from one
    // that was never stored. Other values are kept as they are, for example 0.6.
    const std::vector<Case> cases = {
        {"music dragged to 0", -1, 0.6f, 0.00001f, 0.6f},
        {"effects alone at 0", 0.8f, 0, 0.8f, 0.00001f},
        {"both at 0", 0, 0, 0.00001f, 0.00001f},
        {"both full", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPanel();
        Slider* bgm = SliderNamed("Slider_Bgm");
        Slider* eft = SliderNamed("Slider_Eft");
        ASSERT_TRUE(bgm && eft);
        if (c.bgm < 0)
            DragToEnd(bgm, true);
        else
            bgm->SetValue(c.bgm);
        eft->SetValue(c.eft);
        // The sliders act on the channels at once, before anything is stored.
        EXPECT_NEAR(Audio::MusicVolume(), c.bgm < 0 ? 0 : c.bgm, 1e-6f);
        // Checked before closing, because closing is what writes to the store.
        EXPECT_NEAR(Audio::EffectsVolume(), c.eft, 1e-6f);

        Tap("Btn_SettingClose");
        EXPECT_FLOAT_EQ(store->GetFloat("sBgm"), c.storedBgm);
        EXPECT_FLOAT_EQ(store->GetFloat("sEft"), c.storedEft);

        // The next run: a new sound player reads what was stored, not the first-run default.
        world.Destroy(SoundMngr::Instance()->gameObject());
        // Lets the old player go completely. While it still was the instance, the new one would
        // take itself for a second player and destroy itself.
        StepFrames(1);
        MakeSound();
        EXPECT_FLOAT_EQ(Audio::MusicVolume(), c.storedBgm);
        EXPECT_FLOAT_EQ(Audio::EffectsVolume(), c.storedEft);
        // Starting again must not write the full first-run volume over the stored one.
        EXPECT_FLOAT_EQ(store->GetFloat("sBgm"), c.storedBgm);

        // Reopening shows the stored values on the sliders.
        OpenPanel();
        // The slider pointers are still valid, because closing only hides the panel.
        EXPECT_FLOAT_EQ(bgm->value(), c.storedBgm);
        EXPECT_FLOAT_EQ(eft->value(), c.storedEft);
        // Leaves the panel closed and the game running for the next row.
        settings->Close();
    }
}

TEST_F(SettingsTest, ThePanelPausesEverythingFromOpenToClose) {
    OpenPanel();
    EXPECT_TRUE(panel->shown());
    EXPECT_EQ(GameClock::timeScale(), 0.f);
    EXPECT_TRUE(Audio::EffectsPaused());
    EXPECT_FALSE(Audio::MusicPlaying());

    // A short message raised before stays as long as the panel is open.
    alerts->ShowAlert("held", Alert::INFO);
    // Well beyond the four seconds of a short message. It stays because its time is game time,
    // which stands still at scale 0.
    StepSeconds(10);
    EXPECT_NE(wrap->Find("Alert"), nullptr);
    EXPECT_EQ(GameClock::timeScale(), 0.f);

    const int clicks = Played(Sound::CMM);
    Tap("Btn_SettingClose");
    EXPECT_EQ(Played(Sound::CMM), clicks + 1);
    EXPECT_FALSE(panel->shown());
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_EQ(GameClock::timeScale(), 1.f);
    EXPECT_FALSE(Audio::EffectsPaused());
    EXPECT_TRUE(Audio::MusicPlaying());
    // The message was raised during the pause, so nearly all of its four seconds only pass now.
    StepSeconds(4.1f);
    EXPECT_EQ(wrap->Find("Alert"), nullptr);
}

// --- alerts ---

TEST_F(PopupTest, ShortMessagesGoAfterFourSecondsEach) {
    MakeSound();
    const int errors = Played(Sound::ERROR);
    alerts->ShowAlert("first", Alert::ERROR);
    // Only the ERROR kind plays the error sound; the INFO message below leaves the count alone.
    EXPECT_EQ(Played(Sound::ERROR), errors + 1);
    ASSERT_EQ(wrap->childCount(), 1u);
    EXPECT_EQ(LabelText(wrap->child(0)), "first");

    StepSeconds(2);
    alerts->ShowAlert("second", Alert::INFO);
    EXPECT_EQ(Played(Sound::ERROR), errors + 1);
    EXPECT_EQ(wrap->childCount(), 2u);

    StepSeconds(1.9f);  // 3.9 s after the first
    EXPECT_EQ(wrap->childCount(), 2u);
    // The first message is now 4.1 seconds old and goes; the second is 2.1 seconds old and moves
    // up to child 0. Each message has its own time, and a new one does not extend the others.
    StepSeconds(0.2f);
    ASSERT_EQ(wrap->childCount(), 1u);
    EXPECT_EQ(LabelText(wrap->child(0)), "second");
    StepSeconds(2);
    EXPECT_EQ(wrap->childCount(), 0u);
}

TEST_F(PopupTest, LastingMessageAndConfirmationCarryTheirTexts) {
    MakeSound();
    const int errors = Played(Sound::ERROR);
    alerts->ShowAlert2("stays", Alert::ERROR);
    EXPECT_EQ(Played(Sound::ERROR), errors + 1);
    GameObject* confirm = alerts->Confirm("sure?");
    EXPECT_EQ(Played(Sound::ERROR), errors + 1);  // a confirmation is silent
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->parent(), wrap);
    EXPECT_EQ(LabelText(confirm->Find("Frame/Text")), "sure?");
    EXPECT_NE(confirm->Find("Frame/Btns/Btn_Confirm"), nullptr);

    // Longer than a short message lives, so whatever is still there has no time limit.
    StepSeconds(10);
    GameObject* lasting = world.Find("Alert2");
    ASSERT_NE(lasting, nullptr);
    EXPECT_EQ(lasting->parent(), wrap);
    EXPECT_EQ(LabelText(lasting->Find("Text")), "stays");
    EXPECT_TRUE(confirm->Alive());
}

TEST_F(PopupTest, ErrorShowsTheLanguageTextAndASecondAlertMngrGoes) {
    MakeSound();
    // Error looks its text up by number, so the entry has to exist before the call.
    LangMngr::langDic[402] = "The cup is full!";
    const int errors = Played(Sound::ERROR);
    AlertMngr::Error(402);
    ASSERT_EQ(wrap->childCount(), 1u);
    EXPECT_EQ(LabelText(wrap->child(0)), "The cup is full!");
    EXPECT_EQ(Played(Sound::ERROR), errors + 1);

    GameObject* other = GameObject::Create("Popup2", canvas);
    other->AddComponent<AlertMngr>();
    // A second AlertMngr destroys its own object at once, as a second SoundMngr does, and the
    // first stays the instance.
    EXPECT_FALSE(other->Alive());
    EXPECT_EQ(AlertMngr::Instance(), alerts);
}

// --- buttons ---

TEST_F(PopupTest, CloseButtonsHideOrDestroyAndLeaveTheBackdropAsTheRuleSays) {
    MakeSound();
    int resumedByHook = 0;
    struct Case {
        const char* name;
        std::string panelName;  // "Alert2" and "Confirm*" come from the templates
        bool backdropBefore;
        bool hookSet;
        // Destroyed and hidden are kept apart: a popup that is not destroyed must still exist but
        // be inactive.
        bool backdropAfter, destroyed, resumed;
    };
    // The panel's name decides. Alert2 leaves the backdrop as it was, the others hide it. Confirm
    // and Confirm_Ad are destroyed, the rest only hidden. Tuto alone resumes the game, and the
    // Tutorial row shows that the whole name must match.
    const std::vector<Case> cases = {
        {"lasting message over a shown backdrop", "Alert2", true, false, true, false, false},
        {"lasting message with no backdrop", "Alert2", false, false, false, false, false},
        {"a plain panel", "Pn_Shop", true, false, false, false, false},
        {"a confirmation", "Confirm", true, false, false, true, false},
        {"the reward offer", "Confirm_Ad", true, false, false, true, false},
        {"the tutorial", "Tuto", true, false, false, false, true},
        {"the tutorial, game manager's resume", "Tuto", true, true, false, false, true},
        {"not quite the tutorial", "Tutorial", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* popup = nullptr;
        if (c.panelName == "Alert2") {
            alerts->ShowAlert2("message", Alert::INFO);
            // A new popup is appended, so the last child is the one just raised.
            popup = wrap->child(wrap->childCount() - 1);
        } else if (c.panelName.starts_with("Confirm")) {
            popup = alerts->Confirm("offer");
            // One template serves both confirmation rows, because only the name matters to the
            // button.
            popup->name = c.panelName;
        } else {
            popup = PanelWithClose(c.panelName);
            wrap->SetAsLastSibling();
        }
        backdrop->SetActive(c.backdropBefore);
        // Stops the game first, so that a resume is visible as scale 1.
        GameClock::SetTimeScale(0);
        resumedByHook = 0;
        // An empty function stands for no game manager; the button then sets the scale back
        // itself. With a hook it calls that instead and leaves the scale to it, which is why 0 is
        // expected below.
        BtnClose::resumeGame =
            c.hookSet ? std::function<void()>([&] { ++resumedByHook; }) : std::function<void()>();
        // Turns empty if the popup is destroyed, where a plain pointer would dangle.
        Ref<GameObject> kept = popup;
        const int clicks = Played(Sound::CMM);

        // Searches at any depth, since the button sits at different places in the templates and
        // the plain panel.
        GameObject* close = popup->FindDeep("Btn_Close");
        ASSERT_NE(close, nullptr);
        const Vec3 at = close->position();  // the button may be gone after the touch
        Push(Kind::PointerDown, at);
        StepFrames(1);
        // It acts at the touch, before the finger lifts.
        EXPECT_EQ(Played(Sound::CMM), clicks + 1);
        EXPECT_EQ(backdrop->activeSelf(), c.backdropAfter);
        EXPECT_EQ(!kept, c.destroyed);
        if (kept) {
            EXPECT_FALSE(kept->activeSelf());
        }
        if (c.hookSet) {
            EXPECT_EQ(resumedByHook, 1);
            EXPECT_EQ(GameClock::timeScale(), 0.f);
        } else {
            EXPECT_EQ(GameClock::timeScale(), c.resumed ? 1.f : 0.f);
        }
        // Lifts the finger even if the button is gone, so the next row starts with a free pointer.
        Push(Kind::PointerUp, at);
        StepFrames(1);
        // A popup that was only hidden is removed here, so it cannot be mixed up with the next
        // row's.
        if (kept) world.Destroy(kept.Get());
        GameClock::SetTimeScale(1);
    }
}

TEST_F(PopupTest, ConfirmButtonOnlyActsOnTheRewardOffer) {
    MakeSound();
    LangMngr::langDic[429] = "Try again later";
    int rewards = 0;
    struct Case {
        const char* name;
        std::string rootName;
        std::string storedAd;
        bool hookSet;
        // Refused means the error sound together with a short message, while the offer stays open.
        bool offerGone, backdropAfter, rewardAsked, refused;
    };
    // Only Confirm_Ad does more than click. With an empty "ad" value it closes and asks for the
    // reward if a hook is set. A stored value refuses the offer; no present time is set here, so
    // it is the value's presence that counts and not its age.
    const std::vector<Case> cases = {
        {"a plain confirmation only clicks", "Confirm", "", true, false, true, false, false},
        {"the offer with no cool-down", "Confirm_Ad", "", true, true, false, true, false},
        {"the offer with no ad manager yet", "Confirm_Ad", "", false, true, false, false, false},
        {"the offer during the cool-down", "Confirm_Ad", "2024-05-01T13:45:07+09:00", true, false,
         true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* offer = alerts->Confirm("watch an ad?");
        offer->name = c.rootName;
        backdrop->SetActive(true);
        store->SetString("ad", c.storedAd);
        rewards = 0;
        BtnConfirm::onRewardRequested =
            c.hookSet ? std::function<void()>([&] { ++rewards; }) : std::function<void()>();
        Ref<GameObject> kept = offer;
        // Both counts are taken before the tap, because a refusal plays the click and the error
        // sound.
        const int clicks = Played(Sound::CMM), errors = Played(Sound::ERROR);

        Tap(offer->Find("Frame/Btns/Btn_Confirm"));
        EXPECT_EQ(Played(Sound::CMM), clicks + 1);
        EXPECT_EQ(!kept, c.offerGone);
        EXPECT_EQ(backdrop->activeSelf(), c.backdropAfter);
        EXPECT_EQ(rewards, c.rewardAsked ? 1 : 0);
        EXPECT_EQ(Played(Sound::ERROR), errors + (c.refused ? 1 : 0));
        GameObject* toast = world.Find("Alert");
        EXPECT_EQ(toast != nullptr, c.refused);
        if (toast) {
            EXPECT_EQ(LabelText(toast), "Try again later");
        }

        // Runs from the last child to the first, so removing one does not shift those still to
        // come. Testing i before lowering it keeps the unsigned index from wrapping at zero.
        for (std::size_t i = wrap->childCount(); i-- > 0;) world.Destroy(wrap->child(i));
        StepFrames(1);
    }
}

TEST_F(PopupTest, ClickSoundComesWithTheTouchOfAnEnabledButton) {
    MakeSound();
    GameObject* btn = GameObject::Create("Btn_Any", canvas);
    btn->AddComponent<Image>()->size = {200, 100};
    // Added before its button: it still hears it.
    auto* click = btn->AddComponent<BtnClick>();
    btn->AddComponent<Button>();
    StepFrames(1);

    const int clicks = Played(Sound::CMM);
    Push(Kind::PointerDown, btn->position());
    StepFrames(1);
    EXPECT_EQ(Played(Sound::CMM), clicks + 1);
    Push(Kind::PointerUp, btn->position());
    StepFrames(1);
    // The sound belongs to the touch, so lifting the finger must not add a second one.
    EXPECT_EQ(Played(Sound::CMM), clicks + 1);

    // Turns off the click component alone; the button itself stays enabled, and the tap must be
    // silent.
    click->SetEnabled(false);
    Tap(btn);
    EXPECT_EQ(Played(Sound::CMM), clicks + 1);
}

TEST_F(PopupTest, ButtonAnimatorFollowsThePointer) {
    GameObject* btn = GameObject::Create("Btn_Anim", canvas);
    btn->AddComponent<Image>()->size = {200, 100};
    btn->AddComponent<Button>();
    auto* animator = btn->AddComponent<Animator>();
    for (const char* clip : {"Highlighted", "Normal", "Pressed"}) {
        AnimationClip c;
        c.name = std::string("clip_") + clip;
        // The scale stays at one throughout, so the clips do not change the button; only their
        // names are of interest.
        c.Scale("", {{0.f, Vec3::One()}, {0.1f, Vec3::One()}});
        animator->AddClip(c);
        // Ties the trigger to a clip of a different name, so the checks below see the clip that
        // really plays and not just the trigger.
        animator->BindTrigger(clip, c.name);
    }
    btn->AddComponent<ButtonAnimator>();
    StepFrames(1);

    const Vec3 on = btn->position();
    const Vec3 off = on + Vec3{5, 0, 0};
    struct Step {
        const char* what;
        Kind kind;
        Vec3 at;
        const char* clip;
    };
    // The steps build on each other, so their order matters. A release over the button returns to
    // Highlighted, not Normal. Sliding off while held already gives Normal, and the release
    // outside keeps it.
    const std::vector<Step> steps = {
        {"pointer comes over", Kind::PointerMove, on, "clip_Highlighted"},
        {"press", Kind::PointerDown, on, "clip_Pressed"},
        {"release over it", Kind::PointerUp, on, "clip_Highlighted"},
        {"pointer leaves", Kind::PointerMove, off, "clip_Normal"},
        {"press again", Kind::PointerDown, on, "clip_Pressed"},
        {"slide off while held", Kind::PointerMove, off, "clip_Normal"},
        {"release off it", Kind::PointerUp, off, "clip_Normal"},
        {"come back and press", Kind::PointerDown, on, "clip_Pressed"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Push(s.kind, s.at);
        // One event per frame, so that no state is skipped before it is checked.
        StepFrames(1);
        EXPECT_EQ(animator->CurrentClip(), s.clip);
    }
}

}  // namespace
