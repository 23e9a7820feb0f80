// Small keyframed clips started by named triggers. A clip is a set of tracks, each animating one
// property of the animator's object or of a descendant (by path) over time: local position,
// local scale, rotation about z, sprite tint or alpha, and the active flag. Values between keys
// are linear; the active flag steps. Time is game time, read in Update, so pausing stops clips.
//
// SetTrigger(name) plays the clip bound to that trigger from its start. A clip that plays once
// holds its last frame, or hands back to the default clip when one is set; a looping clip wraps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;

struct AnimationKey {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
};

struct AnimationTrack {
    enum class Property { LocalPosition, LocalScale, RotationZ, SpriteColor, SpriteAlpha, Active };
    Property property = Property::LocalPosition;
    std::string path;                // from the animator's object; empty is the object itself
    std::vector<AnimationKey> keys;  // sorted by time
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Builders, in the clip's own terms: each takes (time, value) keys.
    AnimationClip& Position(std::string path, const std::vector<std::pair<float, Vec3>>& keys);
    AnimationClip& Scale(std::string path, const std::vector<std::pair<float, Vec3>>& keys);
    AnimationClip& RotationZ(std::string path, const std::vector<std::pair<float, float>>& keys);
    AnimationClip& Tint(std::string path, const std::vector<std::pair<float, Color>>& keys);
    AnimationClip& Alpha(std::string path, const std::vector<std::pair<float, float>>& keys);
    AnimationClip& Active(std::string path, const std::vector<std::pair<float, bool>>& keys);

    // The time of the last key of any track.
    float Length() const;
};

class Animator : public Behaviour {
public:
    float speed = 1.f;

    void AddClip(AnimationClip clip);
    void BindTrigger(std::string trigger, std::string clipName);
    // The clip played when nothing else is: from Start, and after a once-clip ends.
    void SetDefaultClip(std::string clipName);

    // Plays the clip bound to `trigger` from its start (unknown triggers do nothing).
    void SetTrigger(const std::string& trigger);
    // Plays a clip by name from its start; false when there is no such clip.
    bool Play(const std::string& clipName);
    void Stop();

    const std::string& CurrentClip() const { return m_current; }
    bool IsPlaying() const { return !m_current.empty() && !m_finished; }
    float ClipTime() const { return m_time; }

    void Start() override;
    void Update() override;

    // Sets every track of `clip` to its value at `time` (no looping applied).
    void Sample(const AnimationClip& clip, float time);

private:
    std::map<std::string, AnimationClip> m_clips;
    std::map<std::string, std::string> m_triggers;
    std::string m_default;
    std::string m_current;
    float m_time = 0;
    bool m_finished = false;
};
