// Registers every scene builder and template of the game with the world, in build-index order.
#pragma once

class World;

void RegisterScenes(World& world);
