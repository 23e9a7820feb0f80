/*
 * Passes the world straight on to BuildGameSceneContent and adds nothing itself.
 */
#include "scenes/GameScene.h"

#include "engine/World.h"
#include "scenes/GameSceneBuilder.h"

void BuildGameScene(World& world) {
    BuildGameSceneContent(world);
}
