#include "stations/SteamController.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"

void SteamController::SetPos() {
    isDragging = false;
    Tweens::Kill(gameObject());
    go().SetLocalPosition(kHome);
}
