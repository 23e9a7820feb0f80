// Cutting a collider's outline into the convex pieces Box2D takes. Engine-internal: it speaks
// Box2D's types, so only the physics system's own files include it.
#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace ConvexPieces {

// Below these a piece is a point or a line; Box2D would replace such a polygon with a unit box.
inline constexpr float kMinExtent = b2_linearSlop;
inline constexpr float kMinArea = 1e-5f;

// A piece Box2D takes as it is: 3 to 8 points, no two closer than it welds, a real area.
bool Usable(const std::vector<b2Vec2>& pts);
// The outline itself when it is convex and small enough, triangles by ear clipping otherwise.
std::vector<std::vector<b2Vec2>> Cut(std::vector<b2Vec2> pts);

}  // namespace ConvexPieces
