// Keyframed clips started by triggers, and particles that ask for frames only while they live.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/SpriteRenderer.h"
#include "tests/support/WorldFixture.h"

namespace {

// An animator on the root drives both the root and its child "Lid" through two clips: "pop" plays
// once for a second, and "blink" loops every half second.
class AnimatorTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        root = GameObject::Create("root");
        lid = GameObject::Create("Lid", root);
        sprite = lid->AddComponent<SpriteRenderer>();
        animator = root->AddComponent<Animator>();
        AnimationClip pop;
        pop.name = "pop";
        // Tracks find their target by name below the animator's object; the empty name means that
        // object itself, here the root.
        pop.Position("Lid", {{0.f, {0, 0, 0}}, {1.f, {0, 2, 0}}})
            .Scale("", {{0.f, {1, 1, 1}}, {0.5f, {2, 2, 1}}, {1.f, {1, 1, 1}}})
            .RotationZ("Lid", {{0.f, 0.f}, {1.f, 90.f}})
            .Alpha("Lid", {{0.f, 1.f}, {1.f, 0.f}})
            .Active("Lid", {{0.f, true}, {0.7f, false}});  // steps, so clear of a frame boundary
        animator->AddClip(pop);
        AnimationClip blink;
        blink.name = "blink";
        blink.loop = true;
        blink.Tint("Lid", {{0.f, Color{1, 0, 0, 1}}, {0.5f, Color{0, 0, 1, 1}}});
        animator->AddClip(blink);
        // Triggers have names of their own, apart from the clips they start.
        animator->BindTrigger("Open", "pop");
        animator->BindTrigger("Flash", "blink");
    }
    GameObject* root = nullptr;
    GameObject* lid = nullptr;
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysItsClipThroughTheKeys) {
    // With no default clip set, a first frame starts nothing.
    StepFrames(1);
    EXPECT_FALSE(animator->IsPlaying());
    // A trigger that is bound to no clip is ignored.
    animator->SetTrigger("Unknown");
    EXPECT_FALSE(animator->IsPlaying());

    animator->SetTrigger("Open");
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(animator->CurrentClip(), "pop");
    EXPECT_EQ(lid->localPosition(), (Vec3{0, 0, 0}));  // the first key shows at once

    struct Sample {
        float time;
        float y, scale, angle, alpha;
        bool active;
    };
    // Values are interpolated linearly between keys: at 0.25 s the scale is halfway from 1 to 2,
    // so 1.5, and at 0.75 s halfway back. The active flag isn't blended; it flips at its key at
    // 0.7 s.
    const Sample samples[] = {
        {0.25f, 0.5f, 1.5f, 22.5f, 0.75f, true},
        {0.5f, 1.0f, 2.0f, 45.f, 0.5f, true},
        {0.75f, 1.5f, 1.5f, 67.5f, 0.25f, false},
        {1.0f, 2.0f, 1.0f, 90.f, 0.f, false},
    };
    float now = 0;
    for (const auto& s : samples) {
        // Sample times count from the trigger, so only the difference from the previous sample is
        // stepped.
        StepSeconds(s.time - now);
        now = s.time;
        SCOPED_TRACE(s.time);
        EXPECT_NEAR(lid->localPosition().y, s.y, 1e-3);
        EXPECT_NEAR(root->localScale().x, s.scale, 1e-3);
        EXPECT_NEAR(lid->localEulerAngles().z, s.angle, 1e-2);
        EXPECT_NEAR(sprite->color.a, s.alpha, 1e-3);
        // Hiding the lid doesn't halt the clip, since the animator sits on the root; the lid's
        // other tracks still reach their last keys.
        EXPECT_EQ(lid->activeSelf(), s.active);
    }
    // A once clip holds its last frame.
    StepSeconds(0.5f);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_NEAR(lid->localPosition().y, 2.f, 1e-4);
}

TEST_F(AnimatorTest, LoopingClipWrapsAndATriggerRestarts) {
    animator->SetTrigger("Flash");
    // Halfway between the red key at 0 and the blue key at 0.5, so both channels read 0.5.
    StepSeconds(0.25f);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-3);
    EXPECT_NEAR(sprite->color.b, 0.5f, 1e-3);
    StepSeconds(0.5f);  // 0.75 s wraps to 0.25 s of the 0.5 s clip
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-3);
    EXPECT_TRUE(animator->IsPlaying());

    // A trigger replaces the running clip, even one that loops and would not end by itself.
    animator->SetTrigger("Open");
    StepSeconds(0.5f);
    EXPECT_NEAR(lid->localPosition().y, 1.f, 1e-3);
    animator->SetTrigger("Open");  // from the start again
    // Checked without a step: the restart puts the first key's value back at once, from 1 to 0.
    EXPECT_NEAR(lid->localPosition().y, 0.f, 1e-4);
}

// The default clip resumes when a once clip ends, and clip time follows the scaled clock, so a
// pause must not bring that end nearer.
TEST_F(AnimatorTest, OnceClipHandsBackToTheDefaultAndPausesWithTheClock) {
    animator->SetDefaultClip("blink");
    StepFrames(1);  // Start plays the default
    EXPECT_EQ(animator->CurrentClip(), "blink");
    animator->SetTrigger("Open");
    GameClock::SetTimeScale(0);
    // Twice the length of "pop"; it would be over by now if the animator counted unscaled time.
    StepSeconds(2.f);
    EXPECT_EQ(animator->CurrentClip(), "pop");
    EXPECT_NEAR(lid->localPosition().y, 0.f, 1e-4);
    GameClock::SetTimeScale(1);
    // Just past the clip's one second, counted from the moment the clock runs again.
    StepSeconds(1.1f);
    EXPECT_EQ(animator->CurrentClip(), "blink");
}

TEST_F(WorldTest, ParticlesLiveTheirLifetimeAndRequestFramesOnlyMeanwhile) {
    GameObject* go = GameObject::Create("sparkle");
    go->SetLocalPosition({1, 1, 0});
    auto* emitter = go->AddComponent<ParticleEmitter>();
    emitter->rate = 60;
    emitter->burst = 10;
    emitter->lifetime = 0.5f;
    emitter->maxParticles = 100;
    // An emitter that hasn't been played asks for no frames.
    StepFrames(1);
    EXPECT_FALSE(world.IsLive());

    emitter->Play();
    // The burst is out as soon as Play returns, before any step.
    EXPECT_EQ(emitter->ParticleCount(), 10u);
    EXPECT_TRUE(world.IsLive());
    // After a second the burst of 10 has outlived its 0.5 s, leaving the stream: 60 x 0.5 = 30,
    // well under the cap of 100.
    StepSeconds(1.f);
    // A steady stream: about rate x lifetime alive, each younger than its lifetime.
    EXPECT_NEAR(static_cast<float>(emitter->ParticleCount()), 30.f, 3.f);
    Rect bounds;
    ASSERT_TRUE(emitter->WorldBounds(bounds));
    EXPECT_LT(bounds.y, 1.f + 2.f * 0.5f);  // speed 2 for 0.5 s at most, gravity pulls down

    // Stopping ends the emission but not the particles already out, so the emitter counts as alive
    // until the last one expires.
    emitter->Stop();
    EXPECT_TRUE(emitter->IsAlive());
    StepSeconds(0.55f);
    EXPECT_EQ(emitter->ParticleCount(), 0u);
    EXPECT_FALSE(emitter->IsAlive());
    EXPECT_FALSE(world.IsLive());

    // A timed emission ends on its own.
    emitter->duration = 0.25f;
    // Without a burst the count below is the stream alone: 60 x 0.25 = 15. At 0.3 s none has
    // reached its 0.5 s lifetime.
    emitter->burst = 0;
    emitter->Play();
    StepSeconds(0.3f);
    EXPECT_FALSE(emitter->IsEmitting());
    EXPECT_NEAR(static_cast<float>(emitter->ParticleCount()), 15.f, 2.f);
}

}  // namespace
