// The popups of the game, as code: the short message, the lasting message and the confirmation
// templates, and the holder every popup copy goes under. The settings panel that the scenes
// build beside them is in SettingsPanel.h.
#pragma once

#include "scenes/SettingsPanel.h"

class GameObject;
class World;

// "Prefabs/Alert", "Prefabs/Alert2" and "Prefabs/Confirm".
void RegisterPopupTemplates(World& world);

// "Popup": the holder of every popup copy, carrying the AlertMngr. Place it above the other
// widgets of the canvas so popups draw on top.
GameObject* BuildAlertWrap(GameObject* canvas);
