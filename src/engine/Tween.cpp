/*
 * Creates, advances and ends tweens. The helpers in Tweens wrap a property in a track and hand it
 * to the current world's manager, which owns the tween and steps it in Tick: wait out the delay,
 * Begin to read the start value, then Apply eased progress until it reaches 1. Killing only sets a
 * flag, so a pass that is walking the list keeps its indices; the sweep at the end of Tick frees
 * the flagged ones. A Tween& returned to a caller is therefore good only until that sweep or a
 * Clear.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// A track made of two callbacks, for properties the engine has no track of its own for.
class FunctionTrack final : public TweenTrack {
public:
    FunctionTrack(std::function<void(bool)> begin, std::function<void(float)> apply)
        : m_begin(std::move(begin)), m_apply(std::move(apply)) {}
    void Begin(bool relative) override {
        if (m_begin) m_begin(relative);
    }
    void Apply(float eased) override {
        if (m_apply) m_apply(eased);
    }

private:
    std::function<void(bool)> m_begin;
    std::function<void(float)> m_apply;
};

// The transform tweens, with no callbacks: most tweens in the game are these, and thousands of
// them a frame stay cheap when each is one small block.
class TransformTrack final : public TweenTrack {
public:
    // Picks the getter in Read and the setter in Apply; a new value needs a case in both.
    enum class Property {
        LocalPosition,
        LocalX,
        LocalY,
        Position,
        PositionX,
        PositionY,
        LocalEuler,
        LocalScale
    };
    TransformTrack(GameObject* go, Property property, Vec3 to)
        : m_go(go), m_property(property), m_to(to) {}

    void Begin(bool relative) override {
        m_start = Read();
        // A relative one-axis tween needs no correction, as its other components are zero: a start
        // of 3, 5, 0 with LocalX by 2 ends at 5, 5, 0.
        m_end = relative ? m_start + m_to : m_to;
        if (!relative) {
            // One-axis tweens leave the other axes where they stand.
            if (m_property == Property::LocalX || m_property == Property::PositionX)
                m_end = {m_to.x, m_start.y, m_start.z};
            if (m_property == Property::LocalY || m_property == Property::PositionY)
                m_end = {m_start.x, m_to.y, m_start.z};
        }
    }
    void Apply(float eased) override {
        Vec3 v = Lerp(m_start, m_end, eased);
        switch (m_property) {
            case Property::LocalPosition:
                m_go->SetLocalPosition(v);
                break;
            case Property::LocalX:
                // The other two axes are read again on each update, not taken from the start
                // value, so a LocalY tween or a direct write can move them at the same time
                // without being undone.
                v = {v.x, m_go->localPosition().y, m_go->localPosition().z};
                m_go->SetLocalPosition(v);
                break;
            case Property::LocalY:
                v = {m_go->localPosition().x, v.y, m_go->localPosition().z};
                m_go->SetLocalPosition(v);
                break;
            case Property::Position:
                m_go->SetPosition(v);
                break;
            case Property::PositionX:
                v = {v.x, m_go->position().y, m_go->position().z};
                m_go->SetPosition(v);
                break;
            case Property::PositionY:
                v = {m_go->position().x, v.y, m_go->position().z};
                m_go->SetPosition(v);
                break;
            case Property::LocalEuler:
                m_go->SetLocalEulerAngles(v);
                break;
            case Property::LocalScale:
                m_go->SetLocalScale(v);
                break;
        }
    }

private:
    Vec3 Read() const {
        switch (m_property) {
            case Property::LocalPosition:
            case Property::LocalX:
            case Property::LocalY:
                return m_go->localPosition();
            case Property::Position:
            case Property::PositionX:
            case Property::PositionY:
                return m_go->position();
            case Property::LocalEuler:
                return m_go->localEulerAngles();
            case Property::LocalScale:
                return m_go->localScale();
        }
        return {};
    }

    GameObject* m_go;  // the tween's target: the tween dies before it does
    Property m_property;
    Vec3 m_to, m_start{}, m_end{};
};

}  // namespace

void Tween::Kill(bool complete) {
    if (m_killed) return;
    // With the target gone there is nothing to write to, so the tween is only flagged and its
    // callback does not run.
    if (complete && m_target) {
        // Begin works out the end value, so a tween still waiting needs it before it can jump
        // there.
        if (!m_started && m_track) m_track->Begin(m_relative);
        if (m_track) m_track->Apply(1.f);
        // Set before the callback, so a Kill made from inside it returns at once instead of
        // completing the tween again.
        m_killed = true;
        if (m_onComplete) m_onComplete();
        return;
    }
    m_killed = true;
}

Tween& TweenManager::Create(Object* target, float duration, std::function<void(bool)> begin,
                            std::function<void(float)> apply) {
    // Either callback may be empty; FunctionTrack skips the one that is.
    return Create(target, duration,
                  std::make_unique<FunctionTrack>(std::move(begin), std::move(apply)));
}

// Each tween has its own heap block, so the reference returned, on which callers chain the
// setters, holds when the vector grows. Nothing is applied here: ease, delay and the rest can
// still be set until the next Tick reaches it.
Tween& TweenManager::Create(Object* target, float duration, std::unique_ptr<TweenTrack> track) {
    auto t = std::make_unique<Tween>();
    t->m_target = target;
    t->m_duration = duration;
    t->m_track = std::move(track);
    m_tweens.push_back(std::move(t));
    return *m_tweens.back();
}

// The flag goes up first, so a Kill from the callback finds the tween already over. The callback
// runs from a local, and what it captured is released when this returns, not at the sweep.
void TweenManager::Finish(Tween& t) {
    t.m_killed = true;
    if (t.m_onComplete) {
        auto callback = std::move(t.m_onComplete);
        callback();
    }
}

void TweenManager::Tick(float dt, float unscaledDt) {
    // Tweens made by a callback during this pass start on the next one.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Bound to the tween, not to the vector's element, so it holds while callbacks add tweens
        // to the list.
        Tween& t = *m_tweens[i];
        if (t.m_killed) continue;
        if (!t.m_target) {  // dies with its target, silently
            t.m_killed = true;
            continue;
        }
        const float step = t.m_unscaled ? unscaledDt : dt;
        // The step that uses up the delay also starts the tween, and its surplus is dropped: a
        // delay of 0.1 with steps of 0.06 goes to 0.04, then to -0.02, and the tween begins with
        // nothing elapsed.
        if (t.m_delay > 0) {
            t.m_delay -= step;
            if (t.m_delay > 0) continue;
        }
        // The starting update adds no time, so it applies progress 0: a tween of 1 s stepped by
        // 0.5 applies 0, 0.5 and 1 over three updates.
        if (!t.m_started) {
            t.m_started = true;
            t.m_track->Begin(t.m_relative);
        } else {
            t.m_elapsed += step;
        }
        // A zero duration counts as finished at once, which also keeps it out of the division.
        const float progress = t.m_duration <= 0 ? 1.f : std::min(t.m_elapsed / t.m_duration, 1.f);
        t.m_track->Apply(Evaluate(t.m_ease, progress));
        // The setter behind Apply may have killed this tween; it has then ended already and must
        // not finish a second time.
        if (progress >= 1.f && !t.m_killed) Finish(t);
    }
    // Erasing waits until here because the loop above relies on its indices staying put.
    std::erase_if(m_tweens, [](const auto& t) { return t->m_killed; });
}

// Killed tweens stay in the list until the sweep, so they have to be left out of the count.
std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                                  [](const auto& t) { return !t->m_killed; }));
}

// One that has not started counts even with game time frozen, because with no delay left a start
// needs no time: Tick calls Begin and applies progress 0 on a step of zero.
bool TweenManager::AnyMoving(bool gameTimeFrozen) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const auto& t) {
        return !t->m_killed && (t->m_unscaled || !gameTimeFrozen || !t->m_started);
    });
}

// By index, here and below: completing a tween runs its callback, which may start others.
void TweenManager::Kill(const Object* target, bool complete) {
    // The size is read again on each turn, so a tween that a completion callback starts on the
    // same target is ended by this call too.
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {  // NOLINT(modernize-loop-convert)
        Tween& t = *m_tweens[i];
        if (!t.m_killed && t.m_target.Get() == target) t.Kill(complete);
    }
}

void TweenManager::KillById(const std::string& id, bool complete) {
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {  // NOLINT(modernize-loop-convert)
        Tween& t = *m_tweens[i];
        if (!t.m_killed && t.m_id == id) t.Kill(complete);
    }
}

namespace Tweens {
namespace {

// A world has to be current before any of the calls below is made.
TweenManager& Manager() {
    return World::Current()->Tweens();
}

// A tween of one value through its getter and setter: the start is read when the tween starts;
// relative adds `to` to it.
template <typename T>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T to)
        : m_get(std::move(get)), m_set(std::move(set)), m_to(to) {}
    void Begin(bool relative) override {
        m_start = m_get();
        m_end = relative ? m_start + m_to : m_to;
    }
    void Apply(float eased) override { m_set(Lerp(m_start, m_end, eased)); }

private:
    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_to, m_start{}, m_end{};
};

template <typename T>
Tween& Value(Object* target, std::function<T()> get, std::function<void(T)> set, T to,
             float duration) {
    return Manager().Create(target, duration,
                            std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to));
}

Tween& Transform(GameObject* go, TransformTrack::Property property, Vec3 to, float duration) {
    return Manager().Create(go, duration, std::make_unique<TransformTrack>(go, property, to));
}

}  // namespace

using P = TransformTrack::Property;
Tween& MoveLocal(GameObject* go, Vec3 to, float duration) {
    return Transform(go, P::LocalPosition, to, duration);
}
// The zeros are placeholders: Begin swaps them for the start value, or adds them to it when the
// tween is relative.
Tween& MoveLocalX(GameObject* go, float to, float duration) {
    return Transform(go, P::LocalX, {to, 0, 0}, duration);
}
Tween& MoveLocalY(GameObject* go, float to, float duration) {
    return Transform(go, P::LocalY, {0, to, 0}, duration);
}
Tween& Move(GameObject* go, Vec3 to, float duration) {
    return Transform(go, P::Position, to, duration);
}
Tween& MoveX(GameObject* go, float to, float duration) {
    return Transform(go, P::PositionX, {to, 0, 0}, duration);
}
Tween& MoveY(GameObject* go, float to, float duration) {
    return Transform(go, P::PositionY, {0, to, 0}, duration);
}
// The angles are interpolated as plain numbers, so going from 350 to 10 turns back through 180
// rather than on through 0.
Tween& RotateLocal(GameObject* go, Vec3 euler, float duration) {
    return Transform(go, P::LocalEuler, euler, duration);
}
Tween& Scale(GameObject* go, Vec3 to, float duration) {
    return Transform(go, P::LocalScale, to, duration);
}
Tween& Scale(GameObject* go, float to, float duration) {
    return Scale(go, Vec3{to, to, to}, duration);
}
// The target only ties the tween's life to an object and lets Kill find it; the value itself moves
// through get and set.
Tween& Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
             float duration) {
    return Value<float>(target, std::move(get), std::move(set), to, duration);
}
Tween& ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
               float duration) {
    return Value<Color>(target, std::move(get), std::move(set), to, duration);
}

void Kill(const Object* target, bool complete) {
    Manager().Kill(target, complete);
}
void KillById(const std::string& id, bool complete) {
    Manager().KillById(id, complete);
}

}  // namespace Tweens
