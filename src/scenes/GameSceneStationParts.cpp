// The templates the stations of "Ice & Fruits" copy: the six fruits (pieces that fall apart
// into the cup or the blender), a load of ice for the scoop, and the stream the blender pours.
// The pictures are drawn here from the same outlines the pieces collide with. World units.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneBuilder.h"
#include "stations/FridgeController.h"
#include "stations/WaterFlow2Controller.h"
#include "stations/WaterFlowController.h"

namespace {

using Art = GameSceneArt;

// Fruit pieces draw just behind the serving cup's front (its mask keeps them to its inside) and
// over the jug; the shadow of a whole fruit just below them.
constexpr int kPieceOrder = 19;
constexpr int kIceOrder = 5;
constexpr float kPixelsPerUnit = 200.f;
constexpr float kPieceFriction = 0.5f;
constexpr float kPieceBounce = 0.15f;  // ice and fruit bounce a little as they land
constexpr float kFruitPress = 0.45f;   // radius the finger finds a whole fruit in
constexpr Vec2 kShadowSize{0.9f, 0.9f};

// One piece: its outline (local units, simple), where it sits in the whole, its colours.
struct PieceShape {
    std::vector<Vec2> outline;
    Vec2 at;
    std::string fill, extra;  // extra: SVG drawn over the fill, in the piece's pixels
    std::string rim{};        // the outline's ink; empty: the fill darkened
};

float Area(const std::vector<Vec2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

constexpr float kPiecePad = 0.04f;  // around the outline in its picture, for the rim

// The corners of an outline's bounds.
void Bounds(const std::vector<Vec2>& outline, Vec2& lo, Vec2& hi) {
    lo = {1e9f, 1e9f};
    hi = {-1e9f, -1e9f};
    for (Vec2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}

// Where a local point of an outline lands in its piece's picture (pixels, y down).
Vec2 PixelOf(const std::vector<Vec2>& outline, Vec2 local) {
    Vec2 lo, hi;
    Bounds(outline, lo, hi);
    return {(local.x - lo.x + kPiecePad) * kPixelsPerUnit,
            (hi.y - local.y + kPiecePad) * kPixelsPerUnit};
}

// A closed arc from `from` to `to` degrees of an ellipse of radii rx, ry about `centre`, turned
// by `turn` degrees, as an outline.
std::vector<Vec2> Arc(float rx, float ry, float from, float to, int steps, Vec2 centre = {},
                      float turn = 0) {
    std::vector<Vec2> out;
    const float k = std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(turn * k), s = std::sin(turn * k);
    for (int i = 0; i <= steps; ++i) {
        const float t =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * k;
        const Vec2 p{rx * std::cos(t), ry * std::sin(t)};
        out.emplace_back(centre.x + p.x * c - p.y * s, centre.y + p.x * s + p.y * c);
    }
    return out;
}

// An outline of points given by angle (degrees) and radius about the origin, from `from` to
// `to`; a straight edge closes it.
std::vector<Vec2> Polar(float from, float to, int steps, float (*radius)(float)) {
    std::vector<Vec2> out;
    const float k = std::numbers::pi_v<float> / 180.f;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        out.emplace_back(radius(a) * std::cos(a * k), radius(a) * std::sin(a * k));
    }
    return out;
}

// The strawberry's right half, from its point up to the dip of its cap: broad rounded
// shoulders narrowing straight down to the point.
std::vector<Vec2> StrawberryHalf(bool right) {
    std::vector<Vec2> out = {{0, -0.45f},    {0.1f, -0.38f}, {0.21f, -0.23f},
                             {0.3f, -0.06f}, {0.35f, 0.1f},  {0.33f, 0.23f},
                             {0.25f, 0.31f}, {0.13f, 0.33f}, {0.02f, 0.29f}};
    if (!right)
        for (Vec2& p : out) p.x = -p.x;
    return out;
}

// The peach: round, with the soft point it grows to at the top.
float PeachRadius(float degrees) {
    const float t = (degrees - 90.f) * std::numbers::pi_v<float> / 180.f;
    const float up = std::max(0.f, std::cos(t));
    return 0.34f + 0.09f * std::pow(up, 12.f);
}

// A rounded flat picture of an outline: the fill, a darker rim, a soft highlight, extras.
std::shared_ptr<Sprite> PiecePicture(const PieceShape& shape, Vec2& size, Vec2& centre) {
    Vec2 lo, hi;
    Bounds(shape.outline, lo, hi);
    size = {hi.x - lo.x + 2 * kPiecePad, hi.y - lo.y + 2 * kPiecePad};
    centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    const int w = static_cast<int>(size.x * kPixelsPerUnit);
    const int h = static_cast<int>(size.y * kPixelsPerUnit);
    std::string d;
    for (std::size_t i = 0; i < shape.outline.size(); ++i) {
        const Vec2 p = PixelOf(shape.outline, shape.outline[i]);
        d += Art::Fmt("%c%.1f %.1f ", i == 0 ? 'M' : 'L', p.x, p.y);
    }
    d += "Z";
    const std::string rim = shape.rim.empty() ? Art::Shade(shape.fill, -0.45f) : shape.rim;
    std::string svg = Art::Open(w, h);
    svg += Art::Fmt("<path d='%s' fill='%s' stroke='%s' stroke-width='7' stroke-linejoin='round'/>",
                    d.c_str(), shape.fill.c_str(), rim.c_str());
    svg +=
        Art::Fmt("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='#ffffff' opacity='0.35'/>",
                 w * 0.36f, h * 0.32f, w * 0.1f, h * 0.07f);
    svg += shape.extra;
    svg += "</svg>";
    return Art::Make(svg, size, "piece");
}
// A piece that can fall: its outline as a shape that is off until it is dropped, and a body that
// stays still until then.
void MakeFalling(GameObject* piece, const std::vector<Vec2>& outline) {
    auto* area = piece->AddComponent<Collider2D>();
    area->SetPolygon(outline);
    // A piece weighs one unit of mass whatever its size, so the drop's push moves them alike.
    area->SetDensity(1.f / Area(outline));
    area->SetFriction(kPieceFriction);
    area->SetBounciness(kPieceBounce);
    area->SetEnabled(false);
    piece->AddComponent<Rigidbody2D>(Rigidbody2D::BodyType::Kinematic);
}

GameObject* Piece(GameObject* whole, const PieceShape& shape, int order, int index) {
    Vec2 size, centre;
    std::shared_ptr<Sprite> picture = PiecePicture(shape, size, centre);
    GameObject* piece = GameObject::Create("Piece_" + std::to_string(index), whole);
    piece->SetLocalPosition({shape.at.x + centre.x, shape.at.y + centre.y, 0});
    auto* sprite = piece->AddComponent<SpriteRenderer>(std::move(picture), order);
    sprite->sizeOverride = size;
    std::vector<Vec2> local;
    for (Vec2 p : shape.outline) local.push_back(p - centre);
    MakeFalling(piece, local);
    return piece;
}

// `count` small ellipses (pixels rx, ry) spread evenly over a disc of `radius` about `centre`,
// local units, drawn on the piece of `outline`.
std::string Dots(const std::vector<Vec2>& outline, Vec2 centre, Vec2 radius, int count,
                 const char* color, float rx = 3.5f, float ry = 5.f) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 2.4f;  // the golden angle keeps them apart
        const float r = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        const Vec2 p = PixelOf(outline, {centre.x + std::cos(a) * r * radius.x,
                                         centre.y + std::sin(a) * r * radius.y});
        out += Art::Fmt("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='%s'/>", p.x, p.y,
                        rx, ry, color);
    }
    return out;
}

// A leaf `length` long (local units) from `at`, pointing `degrees` from the right, on the piece
// of `outline`.
std::string Leaf(const std::vector<Vec2>& outline, Vec2 at, float degrees, float length,
                 const char* color = "#6fae4f") {
    const float k = std::numbers::pi_v<float> / 180.f;
    const Vec2 mid{at.x + std::cos(degrees * k) * length / 2,
                   at.y + std::sin(degrees * k) * length / 2};
    const Vec2 p = PixelOf(outline, mid);
    return Art::Fmt(
        "<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='%s' stroke='#4f8a37' "
        "stroke-width='3' transform='rotate(%.1f %.1f %.1f)'/>",
        p.x, p.y, length / 2 * kPixelsPerUnit, length / 5 * kPixelsPerUnit, color, -degrees, p.x,
        p.y);
}

// A curve through three local points, drawn on the piece of `outline`.
std::string Curve(const std::vector<Vec2>& outline, Vec2 a, Vec2 via, Vec2 b, const char* color,
                  float width) {
    const Vec2 pa = PixelOf(outline, a), pv = PixelOf(outline, via), pb = PixelOf(outline, b);
    return Art::Fmt(
        "<path d='M%.1f %.1f Q%.1f %.1f %.1f %.1f' stroke='%s' stroke-width='%.1f' "
        "fill='none' stroke-linecap='round'/>",
        pa.x, pa.y, pv.x, pv.y, pb.x, pb.y, color, width);
}

// Two halves of a whole, split down the middle and drawn a little apart.
constexpr float kSplit = 0.02f;

// The banana's halves: the crescent between a lower circle and a higher one, its tips cut blunt.
constexpr Vec2 kPeelCentre{0, 0.25f}, kFleshCentre{0, 0.42f};
constexpr float kPeelRadius = 0.55f, kFleshRadius = 0.5f;
constexpr float kPeelTip = 22.f, kFleshTip = 4.f;  // degrees above each centre's level

std::vector<Vec2> BananaHalf(bool right) {
    std::vector<Vec2> out = Arc(kPeelRadius, kPeelRadius, -90.f, kPeelTip, 10, kPeelCentre);
    const std::vector<Vec2> inner =
        Arc(kFleshRadius, kFleshRadius, kFleshTip, -90.f, 8, kFleshCentre);
    out.insert(out.end(), inner.begin(), inner.end());
    if (!right)
        for (Vec2& p : out) p.x = -p.x;
    return out;
}

// The pieces of fruit `i` (IFruit order), in its own colour from the fridge's table, each fruit
// a shape of its own: a strawberry narrowing to its point, a cluster of three blueberries, a
// tilted mango, a kiwi's oval cut through its brown skin, a peach rising to its tip, and the
// crescent of a banana.
std::vector<PieceShape> FruitPieces(int i) {
    const std::string fill =
        Art::Hex(Color::FromBytes(static_cast<int>(FridgeController::kFruitColors[i].r),
                                  static_cast<int>(FridgeController::kFruitColors[i].g),
                                  static_cast<int>(FridgeController::kFruitColors[i].b)));
    switch (i) {
        case 0: {  // strawberry: two halves, seeds on each, the green cap across the top
            const std::vector<Vec2> left = StrawberryHalf(false);
            const std::vector<Vec2> right = StrawberryHalf(true);
            return {{left,
                     {-kSplit, 0},
                     fill,
                     Dots(left, {-0.15f, -0.04f}, {0.12f, 0.2f}, 6, "#fbe38e") +
                         Leaf(left, {-0.02f, 0.27f}, 160, 0.22f) +
                         Leaf(left, {-0.02f, 0.27f}, 205, 0.18f)},
                    {right,
                     {kSplit, 0},
                     fill,
                     Dots(right, {0.15f, -0.04f}, {0.12f, 0.2f}, 6, "#fbe38e") +
                         Leaf(right, {0.02f, 0.27f}, 20, 0.22f) +
                         Leaf(right, {0.02f, 0.27f}, -25, 0.18f) +
                         Curve(right, {0, 0.27f}, {0.03f, 0.36f}, {0.08f, 0.42f}, "#4f8a37", 6)}};
        }
        case 1: {  // blueberries: three small berries, each with its crown
            const std::vector<Vec2> berry = Arc(0.17f, 0.17f, 0, 360, 12);
            const std::string crown = Dots(berry, {0, 0.06f}, {0.03f, 0.03f}, 5, "#141b44", 4, 4);
            return {{berry, {-0.18f, -0.1f}, fill, crown},
                    {berry, {0.18f, -0.1f}, fill, crown},
                    {berry, {0, 0.17f}, fill, crown}};
        }
        case 2: {  // mango: a tilted oval in two cheeks, a blush and a leaf at its stem
            constexpr float kTurn = 32.f;
            const std::vector<Vec2> lower = Arc(0.43f, 0.27f, 90, 270, 12, {}, kTurn);
            const std::vector<Vec2> upper = Arc(0.43f, 0.27f, -90, 90, 12, {}, kTurn);
            const float k = std::numbers::pi_v<float> / 180.f;
            const Vec2 apart{std::cos(kTurn * k) * kSplit, std::sin(kTurn * k) * kSplit};
            return {{lower,
                     {-apart.x, -apart.y},
                     fill,
                     Dots(lower, {-0.18f, -0.1f}, {0.04f, 0.04f}, 1, "#f08a4b", 26, 18)},
                    {upper, apart, fill,
                     Leaf(upper, {0.34f, 0.22f}, 70, 0.24f) +
                         Curve(upper, {0.3f, 0.2f}, {0.36f, 0.25f}, {0.38f, 0.3f}, "#6b4a2a", 6)}};
        }
        case 3: {  // kiwi: an oval cut in half, green inside its brown skin, seeds round a heart
            const std::vector<Vec2> left = Arc(0.4f, 0.29f, 90, 270, 12);
            const std::vector<Vec2> right = Arc(0.4f, 0.29f, -90, 90, 12);
            const char* skin = "#7a5a36";
            return {{left,
                     {-kSplit, 0},
                     fill,
                     Dots(left, {-0.02f, 0}, {0.06f, 0.09f}, 1, "#eef5cf", 16, 22) +
                         Dots(left, {-0.12f, 0}, {0.08f, 0.16f}, 8, "#2f2418", 3, 4.5f),
                     skin},
                    {right,
                     {kSplit, 0},
                     fill,
                     Dots(right, {0.02f, 0}, {0.06f, 0.09f}, 1, "#eef5cf", 16, 22) +
                         Dots(right, {0.12f, 0}, {0.08f, 0.16f}, 8, "#2f2418", 3, 4.5f),
                     skin}};
        }
        case 4: {  // peach: round up to its soft tip, the crease down the cut, a leaf
            const std::vector<Vec2> left = Polar(90, 270, 14, PeachRadius);
            const std::vector<Vec2> right = Polar(-90, 90, 14, PeachRadius);
            return {{left,
                     {-kSplit, 0},
                     fill,
                     Curve(left, {-0.06f, 0.3f}, {-0.14f, 0}, {-0.05f, -0.3f}, "#f2a7a0", 6)},
                    {right,
                     {kSplit, 0},
                     fill,
                     Dots(right, {0.14f, 0.08f}, {0.04f, 0.04f}, 1, "#f7b7ae", 20, 26) +
                         Leaf(right, {0.02f, 0.4f}, 25, 0.26f)}};
        }
        default: {  // banana: a crescent in two halves, the brown ends of its peel
            const std::vector<Vec2> left = BananaHalf(false);
            const std::vector<Vec2> right = BananaHalf(true);
            const Vec2 tip{0.47f, 0.43f};
            return {
                {left,
                 {-kSplit, 0},
                 fill,
                 Dots(left, {-tip.x, tip.y}, {0.01f, 0.01f}, 1, "#6b4a2a", 7, 7)},
                {right,
                 {kSplit, 0},
                 fill,
                 Dots(right, {tip.x, tip.y}, {0.01f, 0.01f}, 1, "#6b4a2a", 7, 7) +
                     Curve(right, {0.05f, -0.2f}, {0.3f, -0.14f}, {0.42f, 0.2f}, "#e3d77a", 5)}};
        }
    }
}

GameObject* BuildFruit(GameObject* parent, int i) {
    GameObject* whole = GameObject::Create("Fruit_" + std::to_string(i), parent);
    // A soft shadow under the fruit on the shelf; as a drawable it is also what ranks the fruit
    // above the fridge's art for the finger.
    const std::string shadow = Art::Open(100, 100) +
                               "<ellipse cx='50' cy='86' rx='46' ry='12' fill='#000000' "
                               "opacity='0.16'/></svg>";
    auto* look = whole->AddComponent<SpriteRenderer>(Art::Make(shadow, kShadowSize, "shadow"),
                                                     kPieceOrder - 1);
    look->sizeOverride = kShadowSize;
    auto* press = whole->AddComponent<Collider2D>();
    press->SetCircle(kFruitPress);
    press->SetTrigger(true);
    int n = 0;
    for (const PieceShape& shape : FruitPieces(i)) Piece(whole, shape, kPieceOrder, n++);
    return whole;
}

GameObject* BuildIces(GameObject* parent) {
    GameObject* load = GameObject::Create("Ices", parent);
    const std::vector<Vec2> cube = {
        {-0.14f, -0.13f}, {0.14f, -0.13f}, {0.14f, 0.13f}, {-0.14f, 0.13f}};
    const std::string svg =
        Art::Open(64, 60) +
        "<rect x='4' y='4' width='56' height='52' rx='14' fill='#eaf7fd' stroke='#8fc3dd' "
        "stroke-width='6'/><path d='M16 18 q8 -6 18 -4' stroke='#ffffff' stroke-width='6' "
        "fill='none' stroke-linecap='round'/></svg>";
    // Four cubes heaped in the scoop's bowl: the load itself rests at the scoop's lip.
    const Vec2 heap[] = {{0.0f, 0.68f}, {0.3f, 0.74f}, {0.58f, 0.68f}, {0.28f, 0.98f}};
    const float tilt[] = {-12.f, 8.f, -6.f, 14.f};
    for (int i = 0; i < 4; ++i) {
        GameObject* piece = GameObject::Create("Ice_" + std::to_string(i), load);
        piece->SetLocalPosition({heap[i].x, heap[i].y, 0});
        piece->SetLocalEulerAngles({0, 0, tilt[i]});
        auto* sprite =
            piece->AddComponent<SpriteRenderer>(Art::Make(svg, {0.32f, 0.3f}, "ice"), kIceOrder);
        sprite->sizeOverride = Vec2{0.32f, 0.3f};
        MakeFalling(piece, cube);
    }
    return load;
}

// A falling stream's picture on `go`, white so a tint gives it the colour of what pours; it
// hangs down from the object's origin.
void StreamPicture(GameObject* go, Vec2 size, int order, const char* name) {
    const std::string svg =
        Art::Open(60, 360) +
        "<path d='M14 0 H46 Q40 90 44 180 Q48 270 40 360 H20 Q12 270 16 180 Q20 90 14 0 Z' "
        "fill='#ffffff'/><path d='M24 20 Q22 120 26 220' stroke='#ffffff' stroke-width='5' "
        "opacity='0.6' fill='none'/></svg>";
    auto* sprite = go->AddComponent<SpriteRenderer>(Art::Make(svg, size, name, {0.5f, 1.f}), order);
    sprite->sizeOverride = size;
}

// A stream's two clips on `root`'s animator, for its picture child "Stream": it falls on
// `fallTrigger` and dries up on "End". The picture starts with nothing fallen.
void StreamClips(GameObject* root, const char* fallTrigger) {
    const std::string path = "Stream";
    if (GameObject* picture = root->Find(path)) picture->SetLocalScale({1, 0, 1});
    auto* animator = root->AddComponent<Animator>();
    AnimationClip fall;
    fall.name = "Fall";
    fall.Scale(path, {{0.f, Vec3{1, 0, 1}}, {0.3f, Vec3{1, 1.05f, 1}}, {0.45f, Vec3::One()}});
    AnimationClip dry;
    dry.name = "Dry";
    dry.Scale(path, {{0.f, Vec3::One()}, {0.3f, Vec3{0.6f, 0, 1}}});
    animator->AddClip(std::move(fall));
    animator->AddClip(std::move(dry));
    animator->BindTrigger(fallTrigger, "Fall");
    animator->BindTrigger("End", "Dry");
}

// Both streams hang from the copy's origin (the lip or the nozzle) as a child picture of one
// unit's length, so the pourer can hang the copy from its own lip into what it fills (see
// Streams::Hang), which also puts it just behind that vessel's rim.
constexpr float kStreamLength = 1.f;
constexpr int kStreamOrder = 19;  // until it is hung: just behind the serving cup

// The stream of the tipped jug, shot cup or pitcher: it falls at once, on "Pour".
constexpr Vec2 kPourSize{0.26f, kStreamLength};
// Where it hangs before its pourer aims it: over the serving cup's opening, left of the middle.
constexpr Vec3 kPourAt{5.8f, -0.4f, 0};

GameObject* BuildPour(GameObject* parent) {
    GameObject* root = GameObject::Create("Ani_Pour", parent);
    root->SetLocalPosition(kPourAt);
    StreamPicture(GameObject::Create("Stream", root), kPourSize, kStreamOrder, "stream");
    StreamClips(root, "Pour");
    root->AddComponent<WaterFlow2Controller>();
    return root;
}

// The dispenser's and the extraction's stream: it falls a moment after it appears, on "Click".
constexpr Vec2 kFlowSize{0.22f, kStreamLength};

GameObject* BuildFlow(GameObject* parent) {
    GameObject* root = GameObject::Create("Ani_Flow", parent);
    StreamPicture(GameObject::Create("Stream", root), kFlowSize, kStreamOrder, "flow");
    StreamClips(root, "Click");
    root->AddComponent<WaterFlowController>();
    return root;
}

}  // namespace

void RegisterStationTemplates(World& world) {
    for (int i = 0; i < 6; ++i)
        world.RegisterTemplate("Prefabs/Fruit_" + std::to_string(i),
                               [i](GameObject* parent) { return BuildFruit(parent, i); });
    world.RegisterTemplate("Prefabs/Ices", BuildIces);
    world.RegisterTemplate("Prefabs/Ani_Pour", BuildPour);
    world.RegisterTemplate("Prefabs/Ani_Flow", BuildFlow);
    RegisterStationRowTemplates(world);
    RegisterToppingTemplates(world);
}
