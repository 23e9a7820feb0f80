// The streams the stations pour with: copies of a stream template, tinted with what pours, hung
// from the pourer's lip or nozzle down into what they fill.
#pragma once

#include <string>

#include "engine/Math.h"

class GameObject;

class Streams {
public:
    // How far below the rim of what it fills a stream still runs, behind the rim (world units).
    static constexpr float kIntoRim = 0.3f;
    // The child of a vessel that is its see-through front, drawn over what it holds.
    static constexpr const char* kGlass = "Glass";

    // A copy of the template at `path` under `parent`, its sprites tinted `tint`; null when the
    // scene registers no such template or there is no parent.
    static GameObject* Copy(const std::string& path, GameObject* parent, Color tint);
    // The root of place `index` of the work area; null without a screen manager.
    static GameObject* Place(int index);
    // The middle of the top edge of `vessel`'s picture, world: its opening, where what pours
    // goes in.
    static Vec3 Opening(const GameObject& vessel);
    // Hangs the copy `stream` (its picture a child that hangs down from the copy's origin) from
    // the world point `from` into `vessel`: it ends kIntoRim below the opening and is drawn just
    // behind the vessel's front (its kGlass child where it has one, else the vessel itself), so
    // the rim hides its end or the glass shows it running into the drink.
    static void Hang(GameObject& stream, Vec3 from, const GameObject& vessel);
    // Where a pourer stands (world) so that, turned to `tippedDeg` with its x scale `facing`
    // (-1 when mirrored), its child `lip` is at `lipAt`.
    static Vec3 StandToPour(const GameObject& lip, float tippedDeg, float facing, Vec3 lipAt);
    // Where a pourer's lip goes over `vessel`: above its opening, `side` units right of the
    // middle (negative: left).
    static Vec3 OverOpening(const GameObject& vessel, float side);
};
