/*
 * Runs timed changes of values, stepped by Tick, with helpers for position, rotation, scale,
 * floats and colours. A helper turns a getter and a setter into a begin callback, which fixes the
 * start and end values, and an apply callback, which writes the blend between them. The manager
 * owns the tweens and, once the delay has run out, calls begin, then apply with eased progress,
 * and at the end the completion callback. Killing only marks a tween; the end of a Tick frees it.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

// With complete, the value jumps to its end and the completion callback runs, provided the target
// still exists; otherwise the tween stops where it is, silently.
void Tween::Kill(bool complete) {
    if (m_killed) return;
    if (complete && m_target) {
        // A tween that is still waiting has not read its start yet, so apply would blend unset
        // values without this call.
        if (!m_started && m_begin) m_begin(m_relative);
        if (m_apply) m_apply(1.f);
        m_killed = true;
        if (m_onComplete) m_onComplete();
        return;
    }
    m_killed = true;
}

// The returned reference survives later additions, because the vector holds pointers, but not the
// Tick that erases the tween once killed.
Tween& TweenManager::Create(Object* target, float duration, std::function<void(bool)> begin,
                            std::function<void(float)> apply) {
    auto t = std::make_unique<Tween>();
    t->m_target = target;
    t->m_duration = duration;
    t->m_begin = std::move(begin);
    t->m_apply = std::move(apply);
    m_tweens.push_back(std::move(t));
    return *m_tweens.back();
}

void TweenManager::Finish(Tween& t) {
    // Marked first, so a Kill from inside the callback finds this tween already over.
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
        Tween& t = *m_tweens[i];
        if (t.m_killed) continue;
        if (!t.m_target) {  // dies with its target, silently
            t.m_killed = true;
            continue;
        }
        const float step = t.m_unscaled ? unscaledDt : dt;
        // Time beyond the delay is dropped: with 0.1 left and a step of 0.25, the tween starts now
        // at elapsed 0.
        if (t.m_delay > 0) {
            t.m_delay -= step;
            if (t.m_delay > 0) continue;
        }
        // The first running tick adds no time: a duration of 1 with steps of 0.25 gives progress
        // 0, 0.25, 0.5, 0.75, 1.
        if (!t.m_started) {
            t.m_started = true;
            if (t.m_begin) t.m_begin(t.m_relative);
        } else {
            t.m_elapsed += step;
        }
        // A zero or negative duration finishes on the first running tick and skips the division.
        const float progress = t.m_duration <= 0 ? 1.f : std::min(t.m_elapsed / t.m_duration, 1.f);
        if (t.m_apply) t.m_apply(Evaluate(t.m_ease, progress));
        // A callback above may have killed this tween, and then its completion must not run from
        // here.
        if (progress >= 1.f && !t.m_killed) Finish(t);
    }
    // Erasing waits until the loop is done, because it works by index and holds references to the
    // tweens.
    std::erase_if(m_tweens, [](const auto& t) { return t->m_killed; });
}

std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) { return !t->m_killed; }));
}

void TweenManager::Kill(const Object* target, bool complete) {
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        Tween& t = *m_tweens[i];
        if (!t.m_killed && t.m_target.Get() == target) t.Kill(complete);
    }
}

void TweenManager::KillById(const std::string& id, bool complete) {
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        Tween& t = *m_tweens[i];
        if (!t.m_killed && t.m_id == id) t.Kill(complete);
    }
}

namespace Tweens {
namespace {

TweenManager& Manager() { return World::Current()->Tweens(); }

// A tween of one value: the start is read when the tween starts; relative adds `to` to it.
template <typename T>
Tween& Value(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    // Begin and apply sit in separate std::functions, so they share both values by pointer. From 3
    // with `to` 2, a relative tween ends at 5 and apply(0.5) sets 4; otherwise it ends at 2 and
    // sets 2.5.
    auto start = std::make_shared<T>();
    auto end = std::make_shared<T>(to);
    return Manager().Create(
        target, duration,
        [get, start, end, to](bool relative) {
            *start = get();
            *end = relative ? *start + to : to;
        },
        [set, start, end](float e) { set(Lerp(*start, *end, e)); });
}

}  // namespace

Tween& MoveLocal(GameObject* go, Vec3 to, float duration) {
    // The raw go is usable in these lambdas because Tick and Kill test the target before calling
    // them.
    return Value<Vec3>(go, [go] { return go->localPosition(); },
                       [go](Vec3 v) { go->SetLocalPosition(v); }, to, duration);
}
Tween& MoveLocalX(GameObject* go, float to, float duration) {
    return Value<float>(go, [go] { return go->localPosition().x; },
                        [go](float v) {
                            // The other axes are read afresh at each step, so a MoveLocalY on the
                            // same object can run alongside.
                            Vec3 p = go->localPosition();
                            p.x = v;
                            go->SetLocalPosition(p);
                        },
                        to, duration);
}
Tween& MoveLocalY(GameObject* go, float to, float duration) {
    return Value<float>(go, [go] { return go->localPosition().y; },
                        [go](float v) {
                            Vec3 p = go->localPosition();
                            p.y = v;
                            go->SetLocalPosition(p);
                        },
                        to, duration);
}
Tween& Move(GameObject* go, Vec3 to, float duration) {
    return Value<Vec3>(go, [go] { return go->position(); }, [go](Vec3 v) { go->SetPosition(v); },
                       to, duration);
}
Tween& MoveX(GameObject* go, float to, float duration) {
    return Value<float>(go, [go] { return go->position().x; },
                        [go](float v) {
                            Vec3 p = go->position();
                            p.x = v;
                            go->SetPosition(p);
                        },
                        to, duration);
}
Tween& MoveY(GameObject* go, float to, float duration) {
    return Value<float>(go, [go] { return go->position().y; },
                        [go](float v) {
                            Vec3 p = go->position();
                            p.y = v;
                            go->SetPosition(p);
                        },
                        to, duration);
}
Tween& RotateLocal(GameObject* go, Vec3 euler, float duration) {
    return Value<Vec3>(go, [go] { return go->localEulerAngles(); },
                       [go](Vec3 v) { go->SetLocalEulerAngles(v); }, euler, duration);
}
Tween& Scale(GameObject* go, Vec3 to, float duration) {
    return Value<Vec3>(go, [go] { return go->localScale(); },
                       [go](Vec3 v) { go->SetLocalScale(v); }, to, duration);
}
Tween& Scale(GameObject* go, float to, float duration) {
    return Scale(go, Vec3{to, to, to}, duration);
}
Tween& Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
             float duration) {
    return Value<float>(target, std::move(get), std::move(set), to, duration);
}
Tween& ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
               float duration) {
    // A relative end is summed channel by channel, alpha included, with no clamp here.
    auto start = std::make_shared<Color>();
    auto end = std::make_shared<Color>(to);
    return Manager().Create(
        target, duration,
        [get, start, end, to](bool relative) {
            *start = get();
            *end = relative ? Color{start->r + to.r, start->g + to.g, start->b + to.b, start->a + to.a}
                            : to;
        },
        [set, start, end](float e) { set(Lerp(*start, *end, e)); });
}

void Kill(const Object* target, bool complete) { Manager().Kill(target, complete); }
void KillById(const std::string& id, bool complete) { Manager().KillById(id, complete); }

}  // namespace Tweens
