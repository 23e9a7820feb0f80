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

// One piece: its outline (local units, convex), where it sits in the whole, its colours.
struct PieceShape {
    std::vector<Vec2> outline;
    Vec2 at;
    std::string fill, extra;  // extra: SVG drawn over the fill, in the piece's pixels
};

float Area(const std::vector<Vec2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// A closed arc from `from` to `to` degrees of an ellipse of radii rx, ry, as an outline.
std::vector<Vec2> Arc(float rx, float ry, float from, float to, int steps) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float t = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) *
                        std::numbers::pi_v<float> / 180.f;
        out.emplace_back(rx * std::cos(t), ry * std::sin(t));
    }
    return out;
}

// A rounded flat picture of an outline: the fill, a darker rim, a soft highlight, extras.
std::shared_ptr<Sprite> PiecePicture(const PieceShape& shape, Vec2& size, Vec2& centre) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 p : shape.outline) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const float pad = 0.04f;
    size = {x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
    centre = {(x0 + x1) / 2, (y0 + y1) / 2};
    const int w = static_cast<int>(size.x * kPixelsPerUnit);
    const int h = static_cast<int>(size.y * kPixelsPerUnit);
    std::string d;
    for (std::size_t i = 0; i < shape.outline.size(); ++i) {
        const Vec2 p = shape.outline[i];
        d += Art::Fmt("%c%.1f %.1f ", i == 0 ? 'M' : 'L', (p.x - x0 + pad) * kPixelsPerUnit,
                      (y1 - p.y + pad) * kPixelsPerUnit);
    }
    d += "Z";
    std::string svg = Art::Open(w, h);
    svg += Art::Fmt("<path d='%s' fill='%s' stroke='%s' stroke-width='7' stroke-linejoin='round'/>",
                    d.c_str(), shape.fill.c_str(), Art::Shade(shape.fill, -0.45f).c_str());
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

std::string Seeds(float w, float h, const char* color, int count, float spread) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 2.4f;
        const float r =
            spread * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        out += Art::Fmt("<ellipse cx='%.1f' cy='%.1f' rx='3.5' ry='5' fill='%s'/>",
                        w / 2 + std::cos(a) * r * w, h / 2 + std::sin(a) * r * h, color);
    }
    return out;
}

// The pieces of fruit `i` (IFruit order), in its own colour from the fridge's table.
std::vector<PieceShape> FruitPieces(int i) {
    const std::string fill =
        Art::Hex(Color::FromBytes(static_cast<int>(FridgeController::kFruitColors[i].r),
                                  static_cast<int>(FridgeController::kFruitColors[i].g),
                                  static_cast<int>(FridgeController::kFruitColors[i].b)));
    switch (i) {
        case 0:  // strawberry: two halves of a rounded heart, seeds on each
            return {{Arc(0.36f, 0.4f, 90, 250, 8),
                     {-0.02f, 0},
                     fill,
                     Seeds(70, 160, "#fbe38e", 6, 0.3f)},
                    {Arc(0.36f, 0.4f, -70, 90, 8),
                     {0.02f, 0},
                     fill,
                     Seeds(70, 160, "#fbe38e", 6, 0.3f) +
                         "<path d='M8 14 q16 -14 34 0 q-14 4 -34 0z' fill='#6fae4f'/>"}};
        case 1:  // blueberries: three small berries
            return {{Arc(0.17f, 0.17f, 0, 360, 10),
                     {-0.18f, -0.1f},
                     fill,
                     "<circle cx='36' cy='24' r='6' fill='#8a93c8'/>"},
                    {Arc(0.17f, 0.17f, 0, 360, 10),
                     {0.18f, -0.1f},
                     fill,
                     "<circle cx='36' cy='24' r='6' fill='#8a93c8'/>"},
                    {Arc(0.17f, 0.17f, 0, 360, 10),
                     {0, 0.17f},
                     fill,
                     "<circle cx='36' cy='24' r='6' fill='#8a93c8'/>"}};
        case 2:  // mango: an oval in two halves
            return {{Arc(0.42f, 0.3f, 90, 270, 8), {-0.02f, 0}, fill, {}},
                    {Arc(0.42f, 0.3f, -90, 90, 8),
                     {0.02f, 0},
                     fill,
                     "<path d='M30 10 q14 -10 26 2' stroke='#6fae4f' stroke-width='8' "
                     "fill='none' stroke-linecap='round'/>"}};
        case 3:  // kiwi: two half slices, seeds around a pale heart
            return {{Arc(0.36f, 0.36f, 90, 270, 8),
                     {-0.02f, 0},
                     fill,
                     "<ellipse cx='78' cy='80' rx='20' ry='26' fill='#e6f2c4'/>" +
                         Seeds(150, 160, "#3a2a1e", 7, 0.28f)},
                    {Arc(0.36f, 0.36f, -90, 90, 8),
                     {0.02f, 0},
                     fill,
                     "<ellipse cx='0' cy='80' rx='20' ry='26' fill='#e6f2c4'/>" +
                         Seeds(150, 160, "#3a2a1e", 7, 0.28f)}};
        case 4:  // peach: a round fruit with its crease, in two halves
            return {{Arc(0.37f, 0.36f, 90, 270, 8),
                     {-0.02f, 0},
                     fill,
                     "<path d='M70 20 q-14 60 0 130' stroke='#f2a7a0' stroke-width='6' "
                     "fill='none'/>"},
                    {Arc(0.37f, 0.36f, -90, 90, 8),
                     {0.02f, 0},
                     fill,
                     "<path d='M10 8 q20 -10 34 6 q-20 6 -34 -6z' fill='#6fae4f'/>"}};
        default:  // banana: two thick rounded slices
            return {{Arc(0.24f, 0.2f, 0, 360, 10),
                     {-0.2f, 0},
                     fill,
                     "<circle cx='52' cy='46' r='12' fill='#f2e6a0'/>"},
                    {Arc(0.24f, 0.2f, 0, 360, 10),
                     {0.2f, 0.02f},
                     fill,
                     "<circle cx='52' cy='46' r='12' fill='#f2e6a0'/>"}};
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
