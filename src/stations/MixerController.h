// The blender on the "Ice & Fruits" place: blends what the fruit and the scoop put in (the jug
// shakes, the pieces go one by one and the contents rise in one mixed colour), pours the blend
// into the serving cup in its ground forms, and is emptied for every order.
#pragma once

#include <vector>

#include "data/Ingredients.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;
class Mixer;

class MixerController : public Behaviour {
public:
    Ref<GameObject> container;  // the jug, child "Container"
    Ref<GameObject> shake;      // the contents sprite, the jug's child "Shake"
    Ref<GameObject> dropMixer;  // "Drop_Mixer": hidden while a finished blend waits
    Vec3 initShakePos{};
    Color32 curColor{};

    // Creation: the jug, its contents and their rest positions.
    void Awake() override;
    // The drop target is built after the blender; it is found once the scene stands.
    void Start() override;

    // Empties the blender for a new order.
    void Init();
    // Starts a blend.
    void Shake();
    // Pours the finished blend into the cup; the jug returns to `initPos` afterwards.
    void Pour(Vec3 initPos);

    Routine ShakeCoroutine();
    Routine RemoveInnerCoroutine();
    Routine PourCoroutine(Vec3 initPos);
    Routine PourSondCo();

    // The jug's child the blend pours from, and how far the jug tips to pour (degrees).
    static constexpr const char* kLip = "Lip";
    static constexpr float kJugPoured = -100.f;

    // Seconds of a blend, and the radius the jug shakes in.
    static constexpr float kBlendSeconds = 4.5f;

    // The blend of `mixer`'s records: the cost list's whole codes become ground ones, in the
    // order of the records, and the colour mixed from the fruits (a pale ice blue for ice
    // alone; black for nothing to mix).
    static Color32 Grind(const Mixer& mixer, std::vector<Ingredients>& ingrList);

private:
    GameObject* DropTarget();
    void ShowDropTarget(bool shown);
    void RestContents();

    Vec3 _startPos{};
    float _timer = 0;
    Vec3 _randomPos{};
    float _time = kBlendSeconds;
    float _distance = 0.1f;
    Ref<GameObject> m_stream;  // the pouring stream while it runs
};
