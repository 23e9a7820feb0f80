#include "scenes/Scenes.h"

#include "platform/World.h"
#include "scenes/DemoScene.h"

void RegisterScenes(World& world) { world.RegisterScene("Demo", BuildDemoScene); }
