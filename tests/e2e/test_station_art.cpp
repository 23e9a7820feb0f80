// What the player reads at the stations, end to end: each pump, jar and bottle says what it
// holds in the chosen language, each fruit has a shape of its own, the spoons keep clear of the
// order ticket, and each place is dressed for what is done there.
#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/Coffee.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "service/GameMngr.h"
#include "tests/e2e/Shots.h"
#include "tests/e2e/StationsFixture.h"

namespace {

// A fruit's outline as the player sees it on the shelf: the cells of a square grid that its
// pieces cover, the whole scaled so its longer side spans the grid and centred in it (so size
// alone tells no two fruits apart, proportions and outline do).
constexpr int kGrid = 24;
using Silhouette = std::array<std::array<bool, kGrid>, kGrid>;

bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

Silhouette SilhouetteOf(const GameObject& fruit) {
    std::vector<std::vector<Vec2>> outlines;
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& piece : fruit.children()) {
        const auto* area = piece->GetComponent<Collider2D>();
        if (!area || area->shape() != Collider2D::Shape::Polygon) continue;
        std::vector<Vec2>& world = outlines.emplace_back();
        for (Vec2 p : area->points()) {
            const Vec3 w = piece->LocalToWorld().Apply({p.x, p.y, 0});
            world.emplace_back(w.x, w.y);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
    }
    const float side = std::max(hi.x - lo.x, hi.y - lo.y);
    const Vec2 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    Silhouette cells{};
    for (int row = 0; row < kGrid; ++row)
        for (int col = 0; col < kGrid; ++col) {
            const Vec2 p{mid.x + ((col + 0.5f) / kGrid - 0.5f) * side,
                         mid.y + ((row + 0.5f) / kGrid - 0.5f) * side};
            for (const auto& outline : outlines)
                cells[row][col] = cells[row][col] || Inside(outline, p);
        }
    return cells;
}

// The share of cells that one silhouette covers and the other does not, of those either covers.
float Differ(const Silhouette& a, const Silhouette& b) {
    int either = 0, one = 0;
    for (int row = 0; row < kGrid; ++row)
        for (int col = 0; col < kGrid; ++col) {
            either += a[row][col] || b[row][col];
            one += a[row][col] != b[row][col];
        }
    return either ? static_cast<float>(one) / static_cast<float>(either) : 0.f;
}

class StationArtTest : public StationsTest {
protected:
    // Every fruit, syrup, powder and topping owned, every tool at its top level, in `language`.
    void StartOwningEverything(const std::string& language) {
        std::vector<int> all;
        for (int code = 3; code <= 13; code += 2) all.push_back(code);
        for (int code = 15; code <= 29; ++code) all.push_back(code);
        for (int code = 36; code <= 40; ++code) all.push_back(code);
        Run("setstr lang " + language);
        StartOwning(kFreeChoice, all, {{kMachine, 3}, {kDispenser, 3}, {kCupSize, 3}});
    }
};

// A station of each row and what its tag must read in English, Korean and Japanese.
struct Named {
    const char* station;
    const char* english;
    const char* korean;
    const char* japanese;
};
const Named kNamed[] = {
    {"Game/P_Making/Place_1/Syrup_18", "Caramel", "카라멜", "キャラメル"},
    {"Game/P_Making/Place_1/Syrup_21", "Blue", "블루", "ブルー"},
    {"Game/P_Making/Place_2/Row/Powder_23", "Sweet Potato", "고구마", "さつまいも"},
    {"Game/P_Making/Place_2/Row/Powder_26", "Green Tea", "녹차", "抹茶"},
    {"Game/P_Making/Place_4/Row/Topping_35", "Whipped Cream", "휘핑크림", "ホイップクリーム"},
    {"Game/P_Making/Place_4/Row/Topping_39", "Sprinkles", "스프링클", "カラースプレー"},
};

TEST_F(StationArtTest, EveryStationOfARowNamesItsOwnIngredientInEachLanguage) {
    const struct Row {
        std::string parent, prefix;
        int first, last;
    } rows[] = {{"Game/P_Making/Place_1/", "Syrup_", 15, 21},
                {"Game/P_Making/Place_2/Row/", "Powder_", 22, 29},
                {"Game/P_Making/Place_4/Row/", "Topping_", 35, 40}};
    for (const std::string language : {"English", "Korean", "Japanese"}) {
        SCOPED_TRACE(language);
        StartOwningEverything(language);
        ToPlace(4);  // each station names itself as its place first shows

        for (const Row& row : rows) {
            std::set<std::string> names;
            for (int code = row.first; code <= row.last; ++code) {
                const std::string station = row.parent + row.prefix + std::to_string(code);
                const nlohmann::json texts = Get(station)["texts"];
                ASSERT_EQ(texts.size(), 1u) << station << " carries one name";
                const std::string name = texts[0].get<std::string>();
                EXPECT_FALSE(name.empty()) << station;
                EXPECT_TRUE(names.insert(name).second)
                    << station << " reads like another: " << name;
            }
        }
        for (const Named& named : kNamed) {
            const std::string expected = language == "English"  ? named.english
                                         : language == "Korean" ? named.korean
                                                                : named.japanese;
            EXPECT_EQ(Get(named.station)["texts"], nlohmann::json({expected})) << named.station;
        }
    }
}

TEST_F(StationArtTest, TheSpoonsStandingInTheJarsKeepClearOfTheOrderTicket) {
    StartOwningEverything("English");
    ToPlace(2);
    World& world = session.app->world();
    GameObject* ticket = world.Find("Canvas/P_Cooking/Ticket");
    ASSERT_NE(ticket, nullptr);
    ASSERT_TRUE(ticket->shown());
    const Rect paper = ticket->GetComponent<Image>()->WorldRect();
    for (int code = 22; code <= 29; ++code) {
        const std::string spoon =
            "Game/P_Making/Place_2/Row/Powder_" + std::to_string(code) + "/Spoon";
        GameObject* go = world.Find(spoon);
        ASSERT_NE(go, nullptr) << spoon;
        Rect handle;
        ASSERT_TRUE(go->GetComponent<SpriteRenderer>()->WorldBounds(handle));
        EXPECT_FALSE(handle.Overlaps(paper))
            << spoon << " at " << handle.x << "," << handle.y << " " << handle.w << "x" << handle.h;
    }
}

TEST_F(StationArtTest, EveryFruitOnTheShelfHasAnOutlineOfItsOwn) {
    StartOwningEverything("English");
    Run("tap Frige");
    Run("step 0.3");
    Shots::Shot(session, "fridge_open");
    World& world = session.app->world();
    const int fruits[] = {kStrawberry, kBlueberry, kMango, kKiwi, kPeach, kBanana};
    std::vector<Silhouette> shapes;
    for (int code : fruits) {
        GameObject* fruit = world.Find(Fruit(code));
        ASSERT_NE(fruit, nullptr) << code;
        shapes.push_back(SilhouetteOf(*fruit));
    }
    // At least as far apart as a circle and an ellipse a fifth flatter than it.
    constexpr float kApart = 0.2f;
    for (std::size_t a = 0; a < shapes.size(); ++a)
        for (std::size_t b = a + 1; b < shapes.size(); ++b)
            EXPECT_GT(Differ(shapes[a], shapes[b]), kApart)
                << "fruits " << fruits[a] << " and " << fruits[b] << " have one outline";
}

// The pictures `root` and everything under it draw, as their documents.
std::vector<std::string> PicturesUnder(GameObject& root) {
    std::vector<std::string> out;
    std::vector<SpriteRenderer*> sprites;
    root.GetComponentsInChildren<SpriteRenderer>(sprites, true);
    for (const SpriteRenderer* sprite : sprites)
        if (sprite->sprite) out.push_back(sprite->sprite->impl().svg);
    return out;
}

TEST_F(StationArtTest, EachPlaceIsDressedForWhatIsDoneThere) {
    StartOwningEverything(Shots::Language());
    for (int place = 0; place < 5; ++place) {
        if (place > 0) Move("Btn_Next");
        Shots::Shot(session, "place_" + std::to_string(place));
    }
    World& world = session.app->world();
    // No picture of one place's dressing hangs at another place.
    std::vector<std::set<std::string>> dressings;
    for (int place = 0; place < 5; ++place) {
        const std::string path = "Game/P_Making/Place_" + std::to_string(place);
        GameObject* panel = world.Find(path);
        ASSERT_NE(panel, nullptr) << path;
        // The pumps' place is rebuilt every day, so its dressing is drawn into its own picture.
        std::vector<std::string> pictures;
        if (place == 1) {
            pictures.push_back(panel->GetComponent<SpriteRenderer>()->sprite->impl().svg);
        } else {
            GameObject* dressing = world.Find(path + "/Dressing");
            ASSERT_NE(dressing, nullptr) << path << " has no dressing";
            pictures = PicturesUnder(*dressing);
        }
        ASSERT_FALSE(pictures.empty()) << path;
        for (std::size_t other = 0; other < dressings.size(); ++other)
            for (const std::string& picture : pictures)
                EXPECT_EQ(dressings[other].count(picture), 0u)
                    << path << " hangs a picture of place " << other;
        dressings.emplace_back(pictures.begin(), pictures.end());
    }
    // The chalk menu by the fridge lists drinks of the catalog in the chosen language.
    const std::string lines = Get("Game/P_Making/Place_0/Dressing/Lines")["text"];
    const Coffee* espresso = GameMngr::g_Menu.Find(1000);
    ASSERT_NE(espresso, nullptr);
    EXPECT_NE(lines.find(espresso->GetName()), std::string::npos) << lines;
}

}  // namespace
