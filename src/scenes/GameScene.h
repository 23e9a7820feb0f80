// The game scene: the café's day, from the first customer to the settlement and the shop. Its
// objects and templates are built by GameSceneBuilder and the files beside it.
#pragma once

class World;

void BuildGameScene(World& world);
