// The game scene's life beyond play: the served cup's trip to the customer, the customer at
// rest, the steam over a coffee machine that has worked, and the celebrations drawn over
// everything.
#pragma once

#include "engine/Math.h"

class GameObject;
class GameMngr;
class UIMngr;

// The served cup in the lobby (drawn over the counter, under the speech bubble), and the
// customer's breath and blinks.
void BuildServedCup(GameObject* lobby, UIMngr& ui);
void BuildCustomerIdle(GameObject* customer, GameMngr& game);
// Steam rising from the machine's top at `top` (local to `place`), drawn in sorting `order`.
void BuildMachineSteam(GameObject* place, Vec3 top, int order);
// The sparkle, the medal banner and the finished café, over every other widget of `canvas`.
void BuildCelebrations(GameObject* canvas, UIMngr& ui);
