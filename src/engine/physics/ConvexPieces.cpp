/*
 * Turns an outline into convex pieces for Box2D. Cut cleans the outline, winds it
 * counter-clockwise and returns it whole or as triangles. Physics2D passes in points that are
 * already scaled, then filters each piece through Usable, because clipping can leave slivers too
 * small for a fixture.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Log.h"

namespace ConvexPieces {
namespace {

// Positive when the path a, b, c turns left at b, which is a convex corner once the outline is
// counter-clockwise.
float Cross(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return b2Cross(b - a, c - b);
}

// Positive for counter-clockwise points, so Cut reads the winding from the sign.
float SignedArea(const std::vector<b2Vec2>& pts) {
    float area = 0;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        area += b2Cross(pts[j], pts[i]);
    return area / 2;
}

// Needs a, b, c counter-clockwise. The comparisons are strict, so a point on an edge doesn't block
// an ear.
bool InsideTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return b2Cross(b - a, p - a) > 0 && b2Cross(c - b, p - b) > 0 && b2Cross(a - c, p - c) > 0;
}

}  // namespace

bool Usable(const std::vector<b2Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > static_cast<std::size_t>(b2_maxPolygonVertices))
        return false;
    for (std::size_t i = 0; i < pts.size(); ++i)
        for (std::size_t j = i + 1; j < pts.size(); ++j)
            if (b2DistanceSquared(pts[i], pts[j]) < kMinExtent * kMinExtent) return false;
    return std::fabs(SignedArea(pts)) > kMinArea;
}

std::vector<std::vector<b2Vec2>> Cut(std::vector<b2Vec2> pts) {
    std::vector<std::vector<b2Vec2>> out;
    // Repeated and collinear points would stall the clipping; drop them first.
    for (bool changed = true; changed && pts.size() >= 3;) {
        changed = false;
        // An erase moves the next point into slot i, which this pass then steps over; the outer
        // loop repeats until a pass removes nothing.
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const b2Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i],
                         c = pts[(i + 1) % pts.size()];
            if (b2DistanceSquared(a, b) < kMinExtent * kMinExtent ||
                std::fabs(Cross(a, b, c)) < 1e-7f) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    if (pts.size() < 3) return out;
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());

    bool convex = true;
    for (std::size_t i = 0; i < pts.size() && convex; ++i)
        convex = Cross(pts[i], pts[(i + 1) % pts.size()], pts[(i + 2) % pts.size()]) > 0;
    if (convex && pts.size() <= static_cast<std::size_t>(b2_maxPolygonVertices)) {
        out.push_back(pts);
        return out;
    }

    // Each clip removes one point and adds one triangle, so five points end as three triangles,
    // counting the last one pushed after the loop.
    while (pts.size() > 3) {
        bool clipped = false;
        const std::size_t n = pts.size();
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const b2Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                empty = !InsideTriangle(pts[k], a, b, c);
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // Without an ear the point count can't shrink and the loop would never end, so the
        // triangles cut so far are returned.
        if (!clipped) {
            Log::Warning("a polygon collider's outline crosses itself; part of it is left out");
            return out;
        }
    }
    out.push_back(pts);
    return out;
}

}  // namespace ConvexPieces
