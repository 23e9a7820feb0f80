#include "scenes/Scenes.h"

#include "platform/World.h"

void RegisterScenes(World& /*world*/) {}
