// The tween facility: moves (absolute and relative, world and local, whole vector or one axis),
// rotations, scale, colours, fills and text typing, each with a duration, an easing, a delay and
// an optional completion callback.
//
// A tween takes its start value when it starts: on the first tween update after its delay. So a
// relative tween adds to wherever the target stands then, tweens made in one frame start in
// creation order, and a zero-duration tween applies on the next tween update, not at once.
// A tween dies with its target.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;

// What a tween moves: reads its start when the tween starts, then applies eased progress.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual void Begin(bool relative) = 0;
    virtual void Apply(float eased) = 0;
};

class Tween {
public:
    Tween& SetEase(Ease ease) {
        m_ease = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        m_delay = seconds;
        return *this;
    }
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true) {
        m_relative = relative;
        return *this;
    }
    // Runs on unscaled time, so it moves while the game is paused.
    Tween& SetUnscaled(bool unscaled = true) {
        m_unscaled = unscaled;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        m_onComplete = std::move(callback);
        return *this;
    }
    Tween& SetId(std::string id) {
        m_id = std::move(id);
        return *this;
    }

    // Stops the tween; with `complete` it jumps to its end (and runs its callback) first.
    void Kill(bool complete = false);
    bool Active() const { return !m_killed; }
    const std::string& Id() const { return m_id; }

private:
    friend class TweenManager;
    Ref<Object> m_target;
    std::unique_ptr<TweenTrack> m_track;
    std::function<void()> m_onComplete;
    std::string m_id;
    float m_delay = 0, m_duration = 0, m_elapsed = 0;
    Ease m_ease = Ease::OutQuad;
    bool m_started = false, m_relative = false, m_unscaled = false, m_killed = false;
};

class TweenManager {
public:
    // A tween on `target` that calls begin() when it starts and apply(eased t) every update.
    Tween& Create(Object* target, float duration, std::function<void(bool relative)> begin,
                  std::function<void(float)> apply);
    Tween& Create(Object* target, float duration, std::unique_ptr<TweenTrack> track);
    void Tick(float dt, float unscaledDt);
    void Kill(const Object* target, bool complete = false);
    void KillById(const std::string& id, bool complete = false);
    void Clear() { m_tweens.clear(); }
    std::size_t Count() const;
    // Whether a tween would move on the next update: with game time frozen only unscaled ones do.
    bool AnyMoving(bool gameTimeFrozen) const;

private:
    void Finish(Tween& t);
    std::vector<std::unique_ptr<Tween>> m_tweens;
};

// The tween calls the game writes, on the current world's tween manager.
namespace Tweens {

Tween& MoveLocal(GameObject* go, Vec3 to, float duration);
Tween& MoveLocalX(GameObject* go, float to, float duration);
Tween& MoveLocalY(GameObject* go, float to, float duration);
Tween& Move(GameObject* go, Vec3 to, float duration);  // world
Tween& MoveX(GameObject* go, float to, float duration);
Tween& MoveY(GameObject* go, float to, float duration);
Tween& RotateLocal(GameObject* go, Vec3 euler, float duration);
Tween& Scale(GameObject* go, Vec3 to, float duration);
Tween& Scale(GameObject* go, float to, float duration);

// Generic value tweens for any property with a getter and a setter.
Tween& Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
             float duration);
Tween& ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
               float duration);

void Kill(const Object* target, bool complete = false);
void KillById(const std::string& id, bool complete = false);

}  // namespace Tweens
