// Labels drawn through the real renderer. Every text of the three language documents shows all of
// its glyphs: the drawn ink spans as wide as the same line drawn whole by the font itself, so no
// last letter or closing mark is cut at the edge of the label's picture. A label scaled a little
// with its button (a pulse) grows with it, smoothly, not in steps of whole font pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMarkup.h"
#include "platform/Resources.h"
#include "platform/SdlPlatform.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/WorldFixture.h"
#include "ui/LangMngr.h"

namespace {

// One band of the screen per label; 1920 x 1080 pixels make one canvas unit one pixel.
constexpr int kBand = 72;
constexpr int kBandsPerFrame = 1080 / kBand;
constexpr float kLeft = -950.f;  // the labels' left edge, 10 pixels from the screen's
constexpr int kWidest = 1880;    // wider lines do not fit the screen and are not drawn

struct Ink {
    int left = -1, right = -1;
    int Width() const { return left < 0 ? 0 : right - left + 1; }
};

struct Sample {
    std::string where;  // document, key and line, for the failure message
    std::string line;
    FontSpec font;
    Ink expected;
};

class LabelGlyphsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string error;
        renderer = HeadlessRenderer(1920, 1080, &error);
        ASSERT_TRUE(renderer) << error;
        canvas = Canvas::Create("Canvas");
        auto* paper = GameObject::Create("Paper", canvas)->AddComponent<Image>(Color::White());
        paper->size = {1920, 1080};
        paper->cornerRadius = 0;
        for (int i = 0; i < kBandsPerFrame; ++i) {
            GameObject* go = GameObject::Create("Label_" + std::to_string(i), canvas);
            go->SetLocalPosition({0, 540.f - kBand * (i + 0.5f), 0});
            auto* label = go->AddComponent<TextLabel>();
            label->size = {-2 * kLeft, kBand};
            label->wrap = false;
            label->richText = false;
            label->alignment = TextAlignment::MiddleLeft;
            label->color = Color::Black();
            labels.push_back(label);
        }
    }
    void TearDown() override {
        renderer.reset();
        TextLabel::SetLanguage("English");
        WorldTest::TearDown();
    }

    // Columns where the font's own picture of the whole line is mostly ink.
    static Ink FontInk(const FontSpec& font, const std::string& line) {
        Ink ink;
        TextBitmap bitmap;
        if (!TextRasterizer::Instance()->Rasterize(font, line, {0, 0, 0, 255}, bitmap)) return ink;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                if (bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x].a > 127) {
                    ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                }
        return ink;
    }

    // One frame drawn and read back: RGBA rows from the top, 1920 wide.
    std::vector<Color32> Frame() {
        renderer->RenderFrame(world);
        std::vector<Color32> px;
        int w = 0, h = 0;
        if (!renderer->ReadPixels(px, w, h) || w != 1920 || h != 1080) {
            ADD_FAILURE() << "no frame";
            px.assign(1920u * 1080u, Color32{255, 255, 255, 255});
        }
        return px;
    }

    // The ink of the frame's rows [top, bottom).
    static Ink InkOfRows(const std::vector<Color32>& px, int top, int bottom) {
        Ink drawn;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 1920; ++x) {
                const Color32 c = px[static_cast<std::size_t>(y) * 1920 + x];
                if ((c.r + c.g + c.b) / 3 < 128) {
                    drawn.left = drawn.left < 0 ? x : std::min(drawn.left, x);
                    drawn.right = std::max(drawn.right, x);
                }
            }
        return drawn;
    }

    // Draws up to one frame of samples and checks each band's ink against the font's.
    void DrawAndCheck(const std::vector<Sample>& samples) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            labels[i]->SetText(i < samples.size() ? samples[i].line : "");
            if (i < samples.size()) {
                labels[i]->fontSize = static_cast<float>(samples[i].font.pixelSize);
                labels[i]->bold = samples[i].font.bold;
            }
        }
        const std::vector<Color32> px = Frame();
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const Ink drawn =
                InkOfRows(px, static_cast<int>(i) * kBand, static_cast<int>(i + 1) * kBand);
            EXPECT_NEAR(drawn.Width(), samples[i].expected.Width(), 1)
                << samples[i].where << " \"" << samples[i].line << "\" at "
                << samples[i].font.pixelSize << (samples[i].font.bold ? " px bold" : " px");
        }
    }

    std::unique_ptr<Renderer> renderer;
    GameObject* canvas = nullptr;
    std::vector<TextLabel*> labels;
};

TEST_F(LabelGlyphsTest, EveryTextOfTheLanguageDocumentsKeepsItsLastGlyph) {
    struct Document {
        const char* code;
        const char* language;
    };
    // The sizes the game's labels use most: body text and bold headings and buttons.
    const FontSpec sizes[] = {{32, false, 0}, {46, true, 0}};
    for (const Document doc :
         {Document{"kr", "Korean"}, Document{"en", "English"}, Document{"jp", "Japanese"}}) {
        TextLabel::SetLanguage(doc.language);
        const auto text = Resources::ReadText(std::string("Lang/") + doc.code + ".json");
        ASSERT_TRUE(text) << doc.code;
        LangMngr::LangContainer table;
        LangMngr::Parse(*text, table);
        ASSERT_FALSE(table.langList.empty());

        std::vector<Sample> samples;
        int drawnLines = 0;
        for (const LangMngr::Lang& entry : table.langList) {
            std::istringstream lines(TextMarkup::Strip(entry.str));
            std::string line;
            while (std::getline(lines, line)) {
                if (line.find_first_not_of(' ') == std::string::npos) continue;
                for (FontSpec font : sizes) {
                    font.face = doc.code == std::string("kr") ? 1 : 0;
                    const Ink expected = FontInk(font, line);
                    if (expected.right >= kWidest) continue;
                    samples.push_back({std::string(doc.code) + " key " + std::to_string(entry.key),
                                       line, font, expected});
                    if (samples.size() == labels.size()) {
                        DrawAndCheck(samples);
                        drawnLines += static_cast<int>(samples.size());
                        samples.clear();
                    }
                }
            }
        }
        DrawAndCheck(samples);
        drawnLines += static_cast<int>(samples.size());
        EXPECT_GT(drawnLines, static_cast<int>(table.langList.size())) << doc.code;
    }
}

TEST_F(LabelGlyphsTest, ALabelScaledALittleGrowsWithItsParent) {
    for (TextLabel* label : labels) label->SetText("");
    GameObject* button = GameObject::Create("Button", canvas);
    auto* label =
        GameObject::Create("Text", button)->AddComponent<TextLabel>("DAY 12 DAY 12", 120.f);
    label->size = {1800, 200};
    label->color = Color::Black();
    const Ink rest = InkOfRows(Frame(), 400, 680);
    ASSERT_GT(rest.Width(), 100);
    // Each step is less than one font pixel: a label laid out afresh at every scale would not
    // grow at all over the first ones.
    for (const float scale : {1.005f, 1.01f, 1.02f, 1.03f, 1.04f}) {
        button->SetLocalScale({scale, scale, 1});
        const float grown = static_cast<float>(InkOfRows(Frame(), 400, 680).Width()) / rest.Width();
        EXPECT_NEAR(grown, scale, 2.5f / rest.Width()) << "at scale " << scale;
    }
}

}  // namespace
