#include "scenes/GameScene.h"

#include "platform/World.h"
#include "scenes/GameSceneBuilder.h"

void BuildGameScene(World& world) {
    BuildGameSceneContent(world);
}
