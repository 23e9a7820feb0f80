#include "stations/SteamController.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

void SteamController::SetPos() {
    isDragging = false;
    Tweens::Kill(gameObject());
    go().SetLocalPosition(kHome);
}
