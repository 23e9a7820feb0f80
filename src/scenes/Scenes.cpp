#include "scenes/Scenes.h"

#include <utility>

#include "engine/World.h"
#include "scenes/GameScene.h"
#include "scenes/PopupTemplates.h"
#include "scenes/TitleScene.h"
#include "ui/PlayerChoices.h"

namespace {

// Every scene starts from the choices as stored, the text already at the chosen size when its
// first label is laid out.
World::SceneBuilder WithChoices(World::SceneBuilder build) {
    return [build = std::move(build)](World& world) {
        PlayerChoices::Reload();
        build(world);
    };
}

}  // namespace

void RegisterScenes(World& world) {
    RegisterPopupTemplates(world);
    // The build's scene list: the title's start button loads index 1.
    world.RegisterScene("Title", WithChoices(BuildTitleScene));
    world.RegisterScene("Game", WithChoices(BuildGameScene));
}
