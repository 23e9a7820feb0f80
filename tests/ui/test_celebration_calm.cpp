// The celebrations under the player's calm motion: the sparkle lights up where its burst would
// end without flying there, the medal banner is at its place at once instead of dropping in,
// and the finished café shows its card without falling confetti. The usual motion beside each,
// to show what calm motion takes away.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/WorldFixture.h"
#include "ui/Celebration.h"
#include "ui/PlayerChoices.h"

namespace {

constexpr float kBannerY = 300.f;

class CelebrationCalmTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* root = GameObject::Create("Celebrations");
        party = root->AddComponent<Celebration>();
        for (int i = 0; i < 4; ++i) party->sparkles.emplace_back(Piece("Sparkle", root));
        GameObject* banner = GameObject::Create("MedalBanner", root);
        banner->SetActive(false);
        party->o_Banner = banner;
        party->bannerY = kBannerY;
        GameObject* clear = GameObject::Create("GameClear", root);
        clear->SetActive(false);
        party->o_Clear = clear;
        for (int i = 0; i < 4; ++i) party->confetti.emplace_back(Piece("Piece", clear));
        StepFrames(1);
    }
    void TearDown() override {
        PlayerChoices::SetCalmMotion(false);
        WorldTest::TearDown();
    }
    static Image* Piece(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(false);
        return go->AddComponent<Image>(Color::White());
    }
    std::vector<Vec3> StarsAt() {
        std::vector<Vec3> at;
        for (const Ref<Image>& star : party->sparkles) at.push_back(star->go().localPosition());
        return at;
    }

    Celebration* party = nullptr;
};

TEST_F(CelebrationCalmTest, NothingFliesOrFallsUnderCalmMotion) {
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm motion" : "the usual motion");
        PlayerChoices::SetCalmMotion(calm);

        party->Sparkle();
        StepFrames(2);
        const std::vector<Vec3> lit = StarsAt();
        StepSeconds(0.4f);
        EXPECT_EQ(StarsAt() == lit, calm) << "the stars stay where they light up";
        StepSeconds(1.f);

        party->MedalReached(0, "Latte");
        StepFrames(2);
        ASSERT_TRUE(party->o_Banner->activeSelf());
        EXPECT_EQ(party->o_Banner->localPosition().y == kBannerY, calm)
            << "the banner at its place from its first frame";
        StepSeconds(Celebration::kBannerSeconds + 0.5f);
        EXPECT_FALSE(party->o_Banner->activeSelf()) << "and gone when its time is over";

        party->ShowClear();
        StepSeconds(0.5f);
        bool falling = false;
        for (const Ref<Image>& piece : party->confetti) falling |= piece->go().activeSelf();
        EXPECT_EQ(falling, !calm) << "confetti";
        party->CloseClear();
    }
}

}  // namespace
