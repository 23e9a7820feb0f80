// The house-ad banner's caption stays legible on its strip: the colours are read from the
// banner the layer builds, and their contrast is the relative-luminance ratio of the
// accessibility guidelines, at least 4.5 : 1 for text of the caption's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "scenes/HouseAdScene.h"
#include "tests/support/WorldFixture.h"

namespace {

// One sRGB channel in 0..1 to linear light.
double Linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ContrastRatio, MatchesTheGuidelinesEnds) {
    EXPECT_NEAR(Contrast(Color::Black(), Color::White()), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Color::White(), Color::White()), 1.0, 1e-9);
    // Mid grey #777777 on white is the guidelines' own borderline example, just under 4.5.
    EXPECT_NEAR(Contrast(Color::FromBytes(0x77, 0x77, 0x77), Color::White()), 4.48, 0.01);
}

class HouseAdBannerTest : public WorldTest {};

TEST_F(HouseAdBannerTest, TheCaptionStandsOutFromTheStrip) {
    BuildHouseAds();
    GameObject* root = world.Find("AdMngr");
    ASSERT_NE(root, nullptr);
    GameObject* strip = root->Find("AdCanvas/Ad_Banner");
    ASSERT_NE(strip, nullptr);
    GameObject* face = strip->Find("Face");
    GameObject* caption = strip->Find("Headline");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(caption, nullptr);
    const Image* fill = face->GetComponent<Image>();
    const TextLabel* words = caption->GetComponent<TextLabel>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(words, nullptr);

    EXPECT_GE(Contrast(words->color, fill->color), 4.5);
    // The body line under it is held to the same floor.
    GameObject* body = strip->Find("Body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetComponent<TextLabel>(), nullptr);
    EXPECT_GE(Contrast(body->GetComponent<TextLabel>()->color, fill->color), 4.5);
}

}  // namespace
