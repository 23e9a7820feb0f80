// What every object the player picks up and drops shares: a press picks it up, it follows the
// finger while dragged, and while carried it remembers the drop target it is over. What a
// release does is each station's own: a station that needs one overrides OnPointerUp.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Collider2D;
class GameObject;

class Draggable : public Behaviour {
public:
    // The drop targets the stations tell apart by name; any other name is kOther.
    enum class Target { Cup, Mixer, Dispenser, Other };
    static Target TargetOf(std::string_view name);

    Draggable();
    ~Draggable() override;
    Draggable(const Draggable&) = delete;
    Draggable& operator=(const Draggable&) = delete;

    Vec3 initPos{};  // home, in world coordinates: where the object was made, its place at rest
    bool isDragging = false;
    Ref<Collider2D> curCollider;  // the drop target the carried object overlaps

    // Creation: home is where the object stands now.
    void Awake() override;
    // A press picks the object up, unless a popup's backdrop is shown.
    void OnPointerDown(const PointerEvent& e) override;
    // A "Drop" area begins or stops overlapping; the end of any such contact clears the target.
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;
    // While carried, the object follows the pointer just in front of the scene.
    void OnPointerDrag(const PointerEvent& e) override;

    // Raises (isDown) or lowers the sorting order of the object and its shown sprites by 10.
    static void SetOrders(GameObject* go, bool isDown);
    // A child that owns the trigger area reports its contacts through this.
    void SetCollider(Collider2D* collider);

    // Whether `area` is a drop target (tagged "Drop").
    static bool IsDropArea(const Collider2D& area);
    // Whether the modal backdrop behind popups is shown: the stations then ignore presses.
    static bool BackdropShown();
    // The anchor point of the drop target `area` belongs to (its first child), or the target
    // itself when it has none.
    static GameObject* Anchor(const Collider2D& area);
    // The name of the stored target's object; empty when there is none.
    std::string_view TargetName() const;
    // Moves `go` under `holder` where it stands, its sprites drawn only inside the holder's mask.
    static void PutInsideMask(GameObject* go, GameObject* holder);
    // Whether any station object in the scene is being carried now.
    static bool AnyDragging();
    // A press takes `go` out of the glide it is in (home after a pour): it is in the hand now,
    // and a drop must not be carried off by what is left of the glide.
    static void StopGlide(GameObject* go);

protected:
    // The pointer in world coordinates, `depth` in front of the camera.
    static Vec3 PointerAt(const PointerEvent& e, float depth);
    // For behaviours that sense one target only: stores it as it begins to overlap (entering)
    // and clears it as it stops, for areas of that kind alone.
    void TrackTarget(Collider2D& other, Target only, bool entering);

private:
    // Every draggable alive, so the question asked each frame (AnyDragging) looks at these few
    // rather than at every component of the scene.
    static std::vector<Draggable*> s_live;
};
