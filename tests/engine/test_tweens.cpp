// The tween facility: start values, zero-duration order, death with the target, easings.
#include <cmath>

#include "engine/Easing.h"
#include "engine/Tween.h"
#include "tests/support/WorldFixture.h"

using TweenTest = WorldTest;

TEST_F(TweenTest, RelativeMoveTakesItsStartWhenItStarts) {
    GameObject* go = GameObject::Create("marker");
    go->SetLocalPosition({10, 0, 0});
    Tweens::MoveLocalX(go, 5, 0.5f).SetRelative().SetDelay(0.25f).SetEase(Ease::Linear);
    // Moved during the delay: the tween must add to where it stands when it starts.
    go->SetLocalPosition({20, 0, 0});
    // Covers the 0.25 delay and the 0.5 move with time to spare.
    StepSeconds(1.f);
    // 20 + 5; a start value read when the tween was created would give 10 + 5 = 15.
    EXPECT_FLOAT_EQ(go->localPosition().x, 25.f);
}

TEST_F(TweenTest, TwoZeroDurationTweensInOneFrameApplyInOrderOnTheNextUpdate) {
    GameObject* go = GameObject::Create("dot");
    go->SetLocalPosition({0, 3, 0});
    Tweens::MoveLocalX(go, -156, 0);
    Tweens::MoveLocalX(go, 52, 0).SetRelative();
    EXPECT_FLOAT_EQ(go->localPosition().x, 0.f) << "zero duration applies on the next update";
    StepFrames(1);
    // The first tween sets -156, then the second reads that as its start and adds 52. In the
    // opposite order the result would be -156.
    EXPECT_FLOAT_EQ(go->localPosition().x, -104.f);
    EXPECT_FLOAT_EQ(go->localPosition().y, 3.f);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCallingBack) {
    GameObject* go = GameObject::Create("cup");
    bool completed = false;
    Tweens::Scale(go, 2.f, 1.f).OnComplete([&] { completed = true; });
    StepFrames(3);
    Destroy(go);
    EXPECT_EQ(world.Tweens().Count(), 0u) << "killed at destroy";
    // Runs past the tween's one second, when the callback would have come had it lived.
    StepSeconds(2.f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CompletesWithCallbackAndFollowsTimeScale) {
    GameObject* go = GameObject::Create("cup");
    // A count and not a flag, so that a second call would show.
    int completed = 0;
    Tweens::MoveLocal(go, {1, 2, 0}, 1.f).OnComplete([&] { ++completed; });
    GameClock::SetTimeScale(0);
    StepSeconds(3.f);
    EXPECT_EQ(completed, 0);
    GameClock::SetTimeScale(1);
    // The extra tenth keeps rounding in the summed frame times from leaving the tween just short
    // of its end.
    StepSeconds(1.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(go->localPosition(), (Vec3{1, 2, 0}));
}

TEST_F(TweenTest, UnscaledTweenMovesWhilePaused) {
    GameObject* go = GameObject::Create("panel");
    Tweens::MoveLocalY(go, 100, 0.5f).SetUnscaled();
    GameClock::SetTimeScale(0);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(go->localPosition().y, 100.f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    GameObject* go = GameObject::Create("x");
    bool done = false;
    // The reference is used again after two frames, so the tween must still be running then; ten
    // seconds leaves ample room.
    Tween& t = Tweens::MoveLocalX(go, 8, 10.f).OnComplete([&] { done = true; });
    StepFrames(2);
    t.Kill(true);
    // Read with no step after Kill: both the end value and the callback come from inside the call.
    EXPECT_FLOAT_EQ(go->localPosition().x, 8.f);
    EXPECT_TRUE(done);
}

TEST(Easing, EndsAndMidpoints) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The out curves mirror the in ones: at 0.5, OutQuad is 1 - 0.5^2 = 0.75, OutCubic 1 - 0.5^3 =
    // 0.875 and OutQuart 1 - 0.5^4 = 0.9375. The in-out curves are symmetric and cross at 0.5.
    // OutBack is already past 1 here and comes back to it at the end.
    const Case cases[] = {
        {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},     {Ease::OutCubic, 0.875f}, {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},    {Ease::InOutQuint, 0.5f}, {Ease::InOutExpo, 0.5f},
        {Ease::OutBack, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.f), 0.f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.f), 1.f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-4f);
    }
}
