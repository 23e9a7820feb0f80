/*
 * Converts the stored screen position through the camera on every call.
 */
#include "engine/Pointer.h"

#include "engine/Camera.h"

Vec3 Pointer::WorldPosition() {
    return Camera::ScreenToWorld(s_screen);
}
