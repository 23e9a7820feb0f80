// The popups of the game and the settings panel, as code: the short message, the lasting
// message and the confirmation templates, the holder every popup copy goes under, and the
// settings panel with its two volume sliders.
#pragma once

class GameObject;
class World;

// "Prefabs/Alert", "Prefabs/Alert2" and "Prefabs/Confirm".
void RegisterPopupTemplates(World& world);

// "Popup": the holder of every popup copy, carrying the AlertMngr. Place it above the other
// widgets of the canvas so popups draw on top.
GameObject* BuildAlertWrap(GameObject* canvas);

// "Pn_Setting" with "Slider_Bgm", "Slider_Eft" and "Btn_SettingClose", wired to its
// SettingController; built hidden (the settings button opens it).
GameObject* BuildSettingsPanel(GameObject* parent);
