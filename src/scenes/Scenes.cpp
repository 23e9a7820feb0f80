#include "scenes/Scenes.h"

#include "engine/World.h"
#include "scenes/GameScene.h"
#include "scenes/PopupTemplates.h"
#include "scenes/TitleScene.h"

void RegisterScenes(World& world) {
    RegisterPopupTemplates(world);
    // The build's scene list: the title's start button loads index 1.
    world.RegisterScene("Title", BuildTitleScene);
    world.RegisterScene("Game", BuildGameScene);
}
