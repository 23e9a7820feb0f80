/*
 * Passes a press to the DispenserController on the parent object; without that parent or component
 * nothing happens.
 */
#include "stations/DBtnController.h"

#include "engine/GameObject.h"
#include "stations/DispenserController.h"

void DBtnController::OnPointerDown(const PointerEvent&) {
    GameObject* dispenser = go().parent();
    if (auto* station = dispenser ? dispenser->GetComponent<DispenserController>() : nullptr)
        station->ClickBtn(Role(go().name));
}

std::string_view DBtnController::Role(std::string_view name) {
    const std::size_t first = name.find('_');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = name.substr(first + 1);
    // Without a second underscore, find gives npos and substr keeps everything: "D_L" yields "L".
    return rest.substr(0, rest.find('_'));
}
