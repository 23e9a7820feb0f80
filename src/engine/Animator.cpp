/*
 * Builds clips out of keyed tracks and plays one clip at a time on a game object and the objects
 * below it. The builder methods turn their pairs into sorted tracks; Play selects a clip and shows
 * its first frame, Update moves the time on, and Sample writes the evaluated values to the
 * targets. A clip has to be added before Play can find it. The default clip begins in Start if
 * nothing else is playing, and takes over again when another clip that does not loop has ended.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace {

using Property = AnimationTrack::Property;

AnimationTrack MakeTrack(Property property, std::string path, std::vector<AnimationKey> keys) {
    // Evaluate and Length rely on keys in time order. The stable sort keeps keys of equal time as
    // given, so two of them make a jump from the first value to the second.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return {property, std::move(path), std::move(keys)};
}

AnimationKey Key(float t, float x, float y = 0, float z = 0, float w = 0) {
    AnimationKey k;
    k.time = t;
    k.value[0] = x;
    k.value[1] = y;
    k.value[2] = z;
    k.value[3] = w;
    return k;
}

// Keys from (time, value) pairs, each value spread over the key's four slots by `toKey`.
template <class V, class ToKey>
std::vector<AnimationKey> KeysOf(const std::vector<std::pair<float, V>>& pairs, ToKey toKey) {
    std::vector<AnimationKey> keys;
    keys.reserve(pairs.size());
    for (const auto& [t, v] : pairs) keys.push_back(toKey(t, v));
    return keys;
}

// The track's value at `time`: held before the first key and after the last.
AnimationKey Evaluate(const AnimationTrack& track, float time, bool step) {
    const auto& keys = track.keys;
    // The track must have at least one key; Sample skips empty tracks before calling.
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    // The first key later than `time`. The two returns above ensure that it exists and has a key
    // before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *std::prev(next);
    // On/off tracks keep the earlier key's value until the next key is reached.
    if (step) return a;
    const float span = b.time - a.time;
    // With keys of 10 at 1 s and 20 at 3 s, a time of 1.5 s gives u = 0.25 and the value 12.5.
    const float u = span > 0 ? (time - a.time) / span : 1.f;
    AnimationKey out = a;
    for (int i = 0; i < 4; ++i) out.value[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
    out.time = time;
    return out;
}

}  // namespace

AnimationClip& AnimationClip::Position(std::string path,
                                       const std::vector<std::pair<float, Vec3>>& keys) {
    auto key = [](float t, const Vec3& v) { return Key(t, v.x, v.y, v.z); };
    tracks.push_back(MakeTrack(Property::LocalPosition, std::move(path), KeysOf(keys, key)));
    return *this;
}
AnimationClip& AnimationClip::Scale(std::string path,
                                    const std::vector<std::pair<float, Vec3>>& keys) {
    auto key = [](float t, const Vec3& v) { return Key(t, v.x, v.y, v.z); };
    tracks.push_back(MakeTrack(Property::LocalScale, std::move(path), KeysOf(keys, key)));
    return *this;
}
AnimationClip& AnimationClip::RotationZ(std::string path,
                                        const std::vector<std::pair<float, float>>& keys) {
    auto key = [](float t, const float& v) { return Key(t, v); };
    tracks.push_back(MakeTrack(Property::RotationZ, std::move(path), KeysOf(keys, key)));
    return *this;
}
AnimationClip& AnimationClip::Tint(std::string path,
                                   const std::vector<std::pair<float, Color>>& keys) {
    auto key = [](float t, const Color& c) { return Key(t, c.r, c.g, c.b, c.a); };
    tracks.push_back(MakeTrack(Property::SpriteColor, std::move(path), KeysOf(keys, key)));
    return *this;
}
AnimationClip& AnimationClip::Alpha(std::string path,
                                    const std::vector<std::pair<float, float>>& keys) {
    auto key = [](float t, const float& v) { return Key(t, v); };
    tracks.push_back(MakeTrack(Property::SpriteAlpha, std::move(path), KeysOf(keys, key)));
    return *this;
}
AnimationClip& AnimationClip::Active(std::string path,
                                     const std::vector<std::pair<float, bool>>& keys) {
    // Stored as 1 or 0 to fit the float slots; Sample turns it back with a threshold of 0.5.
    auto key = [](float t, const bool& v) { return Key(t, v ? 1.f : 0.f); };
    tracks.push_back(MakeTrack(Property::Active, std::move(path), KeysOf(keys, key)));
    return *this;
}

float AnimationClip::Length() const {
    float length = 0;
    // Keys are sorted, so a track's last key is its latest; the longest track sets the length.
    for (const auto& track : tracks)
        if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
    return length;
}

void Animator::AddClip(AnimationClip clip) {
    // The name is copied before the clip is moved away. A clip added under a name already in use
    // replaces the old one.
    std::string name = clip.name;
    m_clips[name] = std::move(clip);
}

void Animator::BindTrigger(std::string trigger, std::string clipName) {
    m_triggers[std::move(trigger)] = std::move(clipName);
}

void Animator::SetDefaultClip(std::string clipName) {
    m_default = std::move(clipName);
}

void Animator::SetTrigger(const std::string& trigger) {
    // An unbound trigger does nothing, and neither does one bound to a clip that was not added.
    if (auto it = m_triggers.find(trigger); it != m_triggers.end()) Play(it->second);
}

bool Animator::Play(const std::string& clipName) {
    auto it = m_clips.find(clipName);
    // An unknown name leaves the clip now playing untouched.
    if (it == m_clips.end()) return false;
    m_current = clipName;
    // Playing the current clip again restarts it from the beginning.
    m_time = 0;
    m_finished = false;
    // The first frame shows at once, so a trigger set this frame is visible when it draws.
    Sample(it->second, 0);
    RequestFrames(true, it->second.loop);
    return true;
}

// Targets stay as the last sample left them, and the default clip is not started.
void Animator::Stop() {
    RequestFrames(false);
    m_current.clear();
    m_time = 0;
    m_finished = false;
}

void Animator::Start() {
    // A clip played before Start keeps running instead of giving way to the default.
    if (m_current.empty() && !m_default.empty()) Play(m_default);
}

void Animator::Update() {
    // A playing clip needs every frame drawn; a paused game's clips stand still.
    auto it = m_clips.find(m_current);
    const bool looping = it != m_clips.end() && it->second.loop;
    // Comes before the early returns, so that a finished or stopped clip also updates its request.
    RequestFrames(!m_current.empty() && !m_finished && GameClock::timeScale() > 0, looping);
    if (m_current.empty() || m_finished) return;
    if (it == m_clips.end()) return;
    const AnimationClip& clip = it->second;
    const float length = clip.Length();
    m_time += GameClock::deltaTime() * speed;
    if (clip.loop) {
        // At 5.5 s a clip of 2 s shows its 1.5 s point; fmod is skipped for a length of zero.
        Sample(clip, length > 0 ? std::fmod(m_time, length) : 0);
        return;
    }
    if (m_time < length) {
        Sample(clip, m_time);
        return;
    }
    // The last frame usually overshoots, so the end is sampled exactly to leave the final values
    // in place.
    Sample(clip, length);
    m_finished = true;
    // Play clears m_finished again. A default clip that does not loop is not restarted and rests
    // on its last frame.
    if (!m_default.empty() && m_default != m_current) Play(m_default);
}

void Animator::Sample(const AnimationClip& clip, float time) {
    GameObject* self = gameObject();
    if (!self) return;
    for (const auto& track : clip.tracks) {
        if (track.keys.empty()) continue;
        // An empty path means the animator's own object; a path that finds nothing skips just this
        // track.
        GameObject* target = track.path.empty() ? self : self->Find(track.path);
        if (!target) continue;
        const AnimationKey k = Evaluate(track, time, track.property == Property::Active);
        const float* v = k.value;
        switch (track.property) {
            case Property::LocalPosition:
                target->SetLocalPosition({v[0], v[1], v[2]});
                break;
            case Property::LocalScale:
                target->SetLocalScale({v[0], v[1], v[2]});
                break;
            case Property::RotationZ: {
                // Only z is animated, so x and y are read and written back unchanged.
                Vec3 e = target->localEulerAngles();
                e.z = v[0];
                target->SetLocalEulerAngles(e);
                break;
            }
            case Property::SpriteColor:
                if (auto* sr = target->GetComponent<SpriteRenderer>())
                    sr->color = {v[0], v[1], v[2], v[3]};
                break;
            case Property::SpriteAlpha:
                // Changes alpha alone, leaving the colour to other tracks or code.
                if (auto* sr = target->GetComponent<SpriteRenderer>()) sr->color.a = v[0];
                break;
            case Property::Active:
                target->SetActive(v[0] >= 0.5f);
                break;
        }
    }
}
