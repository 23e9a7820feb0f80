#include "scenes/GameSceneBuilder.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "scenes/CustomerArt.h"
#include "scenes/GameSceneAmbient.h"
#include "scenes/GameSceneKit.h"
#include "scenes/HouseAdScene.h"
#include "service/GameMngr.h"
#include "ui/KeyboardControls.h"
#include "ui/LangMngr.h"
#include "ui/SaveTransferController.h"
#include "ui/SceneMngr.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

constexpr int kTitleScene = 0;

// The game must not stand on a catalog that failed its checks: back to the title, whose fetch
// then says what went wrong.
class GameSceneGuard : public Behaviour {
public:
    void Start() override {
        if (!GameMngr::g_Menu.Empty()) return;
        Log::Error("game scene: no catalog passes its checks; back to the title");
        if (SceneMngr* scenes = SceneMngr::Instance()) scenes->Move(kTitleScene);
    }
};

}  // namespace

void BuildGameSceneContent(World& world) {
    RegisterGameSceneTemplates(world);

    // The sound player normally survives from the title; a game scene started on its own makes
    // one so every sound still has somewhere to go.
    if (!SoundMngr::Instance()) GameObject::Create("SoundMngr")->AddComponent<SoundMngr>();

    // The language table first: every label below reads it as it is built.
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<LangMngr>();
    managers->AddComponent<SceneMngr>();
    auto* game = GameObject::Create("GameMngr")->AddComponent<GameMngr>();
    auto* ui = GameObject::Create("UIMngr")->AddComponent<UIMngr>();
    managers->AddComponent<KeyboardControls>();
    managers->AddComponent<GameSceneGuard>();
    // The ads normally come up with the title; a game scene started on its own makes them.
    BuildHouseAds();

    // The customers are drawn here rather than loaded from a folder.
    game->customers = CustomerArt::Make(GameMngr::kCustomerPictures);
    game->reactions = CustomerArt::MakeReactions(GameMngr::kCustomerPictures);

    BuildGameWorkArea(*game, *ui);
    GameObject* canvas = Canvas::Create("Canvas");
    ui->canvas = canvas;
    BuildGameLobby(canvas, *game, *ui);
    BuildGameHud(canvas, *game, *ui);
    BuildFirstOrderGuide(canvas);
    BuildGameOverlays(canvas, *game, *ui);
    BuildCelebrations(canvas, *ui);

    // The save's travelling code lives on the settings panel's "SaveTransfer" row; a panel laid
    // out without one gets it in its lower third.
    if (GameObject* settings = canvas->FindDeep("Pn_Setting");
        settings && !settings->FindDeep("SaveTransfer"))
        GameSceneKit::Node("SaveTransfer", settings, {0, -250})
            ->AddComponent<SaveTransferController>();
}
