// The settings panel of the game scene, as code: the volumes, the player's choices, the save's
// travelling code, the game's version and the way back to the title.
#pragma once

class GameObject;

// "Pn_Setting" with "Slider_Bgm", "Slider_Eft", the switches "Switch_Pace" and "Switch_Calm",
// the segments "TextSize_0".."TextSize_2" and "TicketHelp_0".."TicketHelp_2", the row
// "SaveTransfer", "Txt_Version", "Btn_Title" and "Btn_SettingClose", wired to its
// SettingController; built hidden (the settings button opens it).
GameObject* BuildSettingsPanel(GameObject* parent);
