// A headless game scene with just what the game manager reads: the counter (customer, bubble,
// order buttons and texts), the stations it shows and hides, the serving cup, the tutorial, a
// real settings store in a temporary folder, a new player's save and the bundled catalog.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/CmmUtil.h"
#include "data/DataReader.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/SettingsStore.h"
#include "service/GameMngr.h"
#include "stations/CupController.h"
#include "stations/FridgeController.h"
#include "tests/support/Frames.h"
#include "tests/support/TempStore.h"
#include "ui/AlertMngr.h"
#include "ui/LangMngr.h"

// Builds a small headless game world before each test and takes it down afterwards. SetUp opens a
// temporary settings store, writes the language into it, fills the text table and calls
// BuildScene, which creates the objects, wires them to the game manager and runs one frame. Tests
// then act on the scene through the raw pointers kept here, which own nothing, and move time on
// with StepFrames or StepSeconds. Much of the state is static (the clock, the reader's store, the
// containers), so both SetUp and TearDown reset parts of it to keep one test from leaking into the
// next.
class GameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = Frames::kFrame;
    // BuildScene puts the cup here before its controller is added, and the tests compare the cup's
    // position with this value after it has been sent home.
    static constexpr Vec3 kCupHome{5, -2, 0};

    // The language stored before the scene is built.
    std::string lang = "English";

    void SetUp() override {
        GameClock::Reset();
        // A fixed seed makes whatever is drawn from this generator come out the same in each run.
        CmmUtil::SetSeed(20240611);
        m_store = std::make_unique<TempStore>("daybrew-game");
        store = m_store->store();
        ASSERT_NE(store, nullptr) << m_store->error();
        // The reader needs its store before BuildScene, because the manager already has the save
        // after the scene's first frame.
        DataReader::UseStore(store);
        DataReader::fbData.reset();
        // Written before the scene is built, since the scene's start uses it to choose the
        // tutorial page; a derived fixture must therefore set lang before it calls this SetUp.
        store->SetString("lang", lang);
        FillLanguage();
        BuildScene();
    }

    void TearDown() override {
        // The world goes first, while the store and the text table still exist for anything its
        // components do as they are destroyed.
        world.reset();
        GameMngr::g_Cup.reset();
        // Detached before m_store is freed, or the reader would keep a pointer to a store that no
        // longer exists.
        DataReader::UseStore(nullptr);
        m_store.reset();
        store = nullptr;
        LangMngr::langDic.clear();
        GameClock::Reset();
    }

    // Texts that show which key produced them.
    static void FillLanguage() {
        LangMngr::langDic.clear();
        LangMngr::langDic[318] = "Iced";
        LangMngr::langDic[319] = " please";
        LangMngr::langDic[425] = " on top";
        LangMngr::langDic[402] = "The cup is full";
        // The text is a letter plus its key, so key 405 reads "R405" and key 501 reads "I501";
        // both ranges include their last key.
        for (int key = 405; key <= 419; ++key) LangMngr::langDic[key] = "R" + std::to_string(key);
        for (int key = 501; key <= 540; ++key) LangMngr::langDic[key] = "I" + std::to_string(key);
        for (int key : {1000, 1001, 1002, 1010, 2004, 2005})
            LangMngr::langDic[key] = "M" + std::to_string(key);
    }

    // The drawing is an empty 10 by 10 picture; what counts is the name, by which tests tell one
    // sprite from another.
    static std::shared_ptr<Sprite> Picture(const std::string& name) {
        return Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>",
                               {1, 1}, {0.5f, 0.5f}, name);
    }

    // Without a parent the object goes under root, so root must be set before the first call.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent : root);
    }

    void BuildScene() {
        world = std::make_unique<World>();
        root = GameObject::Create("Game");

        alert = AlertMngrOn(root);
        // Popups, with one shown, closed at the day's end.
        popups = Make("Popup");
        Make("Open", popups);

        cup = Make("Cup");
        cup->SetPosition(kCupHome);
        cup->AddComponent<SpriteRenderer>();
        cupCtl = cup->AddComponent<CupController>();
        // The order matters: the first sprite is the ordinary look and the second the one shown
        // once everything is completed.
        cupCtl->sprites = {Picture("plain"), Picture("gold")};

        customer = Make("Customer");
        customer->SetLocalPosition({0, -900, 0});
        customer->AddComponent<SpriteRenderer>();
        bubble = Make("Conversation");
        bubble->SetPosition({17, 2, 0});
        speech = Make("Text", bubble)->AddComponent<TextLabel>();
        Make("_BtnWrap", bubble);
        buttons = Make("BtnWrap");
        Make("Btn_NO", buttons)->SetActive(false);
        menu = Make("TxtMenu")->AddComponent<TextLabel>();
        menuAdded = Make("TxtMenuAdded")->AddComponent<TextLabel>();

        mixer = Make("Mixer");
        mixerDrop = Make("Drop_Mixer");
        fridge = Make("Fridge");
        fruits = Make("Fruits", fridge);
        fridgeCtl = fridge->AddComponent<FridgeController>();
        fridgeCtl->o_Fruits = fruits;
        steam = Make("CmSteam");
        port = Make("CmPort");
        tuto = Make("Tuto");
        tutoPanel = tuto->AddComponent<Image>();
        // TutorialTest measures against this size: the Korean page raises the height from 1200 to
        // 1465, and the width stays 1600.
        tutoPanel->size = {1600, 1200};
        for (const char* page : {"Korean", "English", "Japanese"}) Make(page, tuto);
        sprinkles = Make("Sprinkles");

        // The manager wakes as it is added and the builder wires it afterwards, as a scene does.
        GameObject* host = Make("GameMngr");
        gm = host->AddComponent<GameMngr>();
        gm->o_Cup = cup;
        gm->o_Customer = customer;
        gm->o_Conversation = bubble;
        gm->o_BtnWrap = buttons;
        gm->txtMenu = menu;
        gm->txtMenuAdded = menuAdded;
        gm->o_Mixer = mixer;
        gm->o_MixerDrop = mixerDrop;
        gm->o_Frige = fridge;
        gm->o_CmSteam = steam;
        gm->o_CmPort = port;
        gm->o_Tuto_P = tuto;
        gm->o_Sprinkles = sprinkles;
        // The template is registered under the manager's own path member, so gm has to exist by
        // now.
        world->RegisterTemplate(gm->p_Stamp, [](GameObject* parent) {
            GameObject* stamp = GameObject::Create("Stamp", parent);
            GameObject::Create("Letter", stamp)->AddComponent<TextLabel>();
            return stamp;
        });
        // The wiring above has to be complete before this frame, because the manager's start works
        // on it, for instance when it drops the tutorial pages of the other languages.
        StepFrames(1);  // Start
    }

    // The popup manager with a plain popup template, so a shown alert is a child of its wrap.
    AlertMngr* AlertMngrOn(GameObject* parent) {
        GameObject* wrap = Make("AlertWrap");
        auto* mngr = Make("AlertMngr", parent)->AddComponent<AlertMngr>();
        mngr->alertWrap = wrap;
        alertWrap = wrap;
        // The three popup kinds share one template, so AlertsShown counts them alike, and the
        // inner label gives tests a text to read.
        for (const std::string& path : {mngr->p_Alert, mngr->p_Alert2, mngr->p_Confirm})
            world->RegisterTemplate(path, [](GameObject* p) {
                GameObject* popup = GameObject::Create("Alert", p);
                GameObject::Create("Text", popup)->AddComponent<TextLabel>();
                return popup;
            });
        return mngr;
    }

    // Popups of earlier steps may still hang in the wrap, so a test that loops over cases compares
    // the count before and after.
    std::size_t AlertsShown() const { return alertWrap ? alertWrap->childCount() : 0; }

    void StepFrames(int frames) { Frames::Step(*world, frames); }
    void StepSeconds(float seconds) { StepFrames(Frames::In(seconds)); }

    // The save as the store holds it now (not the copy in memory).
    SaveData Stored() {
        // The record in memory is moved aside while the store is read and then put back, so
        // changes not yet saved survive the look. After ClearSaveData, for example, gm->data still
        // has 500 money while this returns 0.
        auto kept = std::move(DataReader::data);
        SaveData stored = DataReader::LoadData();
        DataReader::data = std::move(kept);
        return stored;
    }

    std::unique_ptr<TempStore> m_store;
    SettingsStore* store = nullptr;  // the temporary store's
    std::unique_ptr<World> world;
    GameObject* root = nullptr;
    GameObject *cup = nullptr, *customer = nullptr, *bubble = nullptr, *buttons = nullptr;
    GameObject *mixer = nullptr, *mixerDrop = nullptr, *fridge = nullptr, *fruits = nullptr;
    GameObject *steam = nullptr, *port = nullptr, *tuto = nullptr, *sprinkles = nullptr;
    GameObject *popups = nullptr, *alertWrap = nullptr;
    AlertMngr* alert = nullptr;
    Image* tutoPanel = nullptr;
    CupController* cupCtl = nullptr;
    FridgeController* fridgeCtl = nullptr;
    TextLabel *speech = nullptr, *menu = nullptr, *menuAdded = nullptr;
    GameMngr* gm = nullptr;
};
