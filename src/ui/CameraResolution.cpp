/*
 * Fits the camera's viewport to the screen once, at Awake.
 */
#include "ui/CameraResolution.h"

#include "engine/Camera.h"

void CameraResolution::Awake() {
    Camera::SetViewport(
        Camera::Letterbox(Camera::ScreenWidth(), Camera::ScreenHeight(), Camera::Viewport()));
}
