// The game's part of the automation driver's `state` answer: the save record, the current order,
// the containers, the place and the day's totals, and the texts of the popups now shown.
#pragma once

#include <nlohmann/json.hpp>

// Fills the game fields of `state`; fields the current scene does not have stay null.
void FillGameState(nlohmann::json& state);
