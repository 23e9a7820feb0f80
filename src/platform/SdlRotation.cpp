#include "platform/SdlRotation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::int64_t kOne = 1 << 16;  // one pixel in 16.16
constexpr std::int64_t kHalf = 1 << 15;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Narrows [x0, x1) to the x with lo <= start + x * step < hi.
void Narrow(std::int64_t start, std::int64_t step, std::int64_t lo, std::int64_t hi, int& x0,
            int& x1) {
    std::int64_t first = 0, end = 0;
    if (step == 0) {
        if (start >= lo && start < hi) return;
        end = -1;
    } else if (step > 0) {
        first = -FloorDiv(start - lo, step);
        end = -FloorDiv(start - hi, step);
    } else {
        first = FloorDiv(start - hi, -step) + 1;
        end = FloorDiv(start - lo, -step) + 1;
    }
    x0 = static_cast<int>(std::clamp<std::int64_t>(first, x0, x1));
    x1 = static_cast<int>(std::clamp<std::int64_t>(end, x0, x1));
}

// A pixel's four 8-bit channels, each in a 16-bit lane of its own: room for a channel times an
// 8-bit weight.
constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffULL;
std::uint64_t Spread(std::uint32_t pixel) {
    return (pixel & 0x00ff00ffU) | (static_cast<std::uint64_t>(pixel & 0xff00ff00U) << 24);
}
std::uint32_t Gather(std::uint64_t lanes) {
    return static_cast<std::uint32_t>((lanes & 0x00ff00ffU) | ((lanes >> 24) & 0xff00ff00U));
}

// a + (b - a) * f / 256 in every lane, rounded down.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b, std::uint64_t f) {
    return ((a * (256 - f) + b * f) >> 8) & kLanes;
}

}  // namespace

SdlRotation::SdlRotation(int w, int h, double degrees, SDL_FPoint centre, bool flipX, bool flipY)
    : m_w(w), m_h(h), m_centre(centre), m_flipX(flipX), m_flipY(flipY) {
    // The box holds the centres of the four corner pixels turned about the centre.
    const double radians = degrees * (kPi / 180.0);
    const double sin = std::sin(radians), cos = std::cos(radians);
    double x[4], y[4];
    const double cornerX[4] = {0.5, w - 0.5, 0.5, w - 0.5};
    const double cornerY[4] = {0.5, 0.5, h - 0.5, h - 0.5};
    for (int i = 0; i < 4; ++i) {
        const double dx = cornerX[i] - centre.x, dy = cornerY[i] - centre.y;
        x[i] = cos * dx - sin * dy + centre.x;
        y[i] = sin * dx + cos * dy + centre.y;
    }
    const int minX = static_cast<int>(std::floor(*std::min_element(x, x + 4)));
    const int maxX = static_cast<int>(std::ceil(*std::max_element(x, x + 4)));
    const int minY = static_cast<int>(std::floor(*std::min_element(y, y + 4)));
    const int maxY = static_cast<int>(std::ceil(*std::max_element(y, y + 4)));
    m_box = {minX, minY, maxX - minX, maxY - minY};
    double sinStep = -sin, cosStep = cos;
    // A multiple of 90 degrees keeps its corner but takes the picture's exact size, the sine and
    // cosine exact too.
    const int quarters = static_cast<int>(degrees / 90);
    if (quarters == degrees / 90) {
        m_quarterTurns = ((quarters % 4) + 4) % 4;
        const bool across = (m_quarterTurns & 1) != 0;
        m_box.w = across ? h : w;
        m_box.h = across ? w : h;
        cosStep = across ? 0 : (m_quarterTurns == 0 ? 1 : -1);
        sinStep = across ? (m_quarterTurns == 1 ? -1 : 1) : 0;
    }
    m_sin = static_cast<int>(sinStep * 65536.0);
    m_cos = static_cast<int>(cosStep * 65536.0);
}

void SdlRotation::Apply(const std::uint32_t* from, std::uint32_t* to, int pitch) const {
    if (m_w <= 0 || m_h <= 0 || m_box.w <= 0 || m_box.h <= 0) return;
    if (m_quarterTurns >= 0)
        Move(from, to, pitch);
    else
        Resample(from, to, pitch);
}

void SdlRotation::Move(const std::uint32_t* from, std::uint32_t* to, int pitch) const {
    for (int y = 0; y < m_box.h; ++y) {
        std::uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < m_box.w; ++x) {
            // The source pixel of a clockwise turn, then the mirroring done before it.
            int sx = x, sy = y;
            if (m_quarterTurns == 1) {
                sx = y;
                sy = m_h - 1 - x;
            } else if (m_quarterTurns == 2) {
                sx = m_w - 1 - x;
                sy = m_h - 1 - y;
            } else if (m_quarterTurns == 3) {
                sx = m_w - 1 - y;
                sy = x;
            }
            if (m_flipX) sx = m_w - 1 - sx;
            if (m_flipY) sy = m_h - 1 - sy;
            out[x] = from[static_cast<std::ptrdiff_t>(sy) * m_w + sx];
        }
    }
}

void SdlRotation::Resample(const std::uint32_t* from, std::uint32_t* to, int pitch) const {
    // Each box pixel's centre goes back through the turn to a 16.16 source position, read
    // between the pixel it falls in and the next one across and down; SDL leaves out a position
    // whose four pixels are not all in the picture. A mirrored axis reads its pixels from the
    // far edge, one pixel further on (as SDL mirrors the pixel found, not the position).
    const auto cx = static_cast<std::int64_t>(m_centre.x * 65536.0);
    const auto cy = static_cast<std::int64_t>(m_centre.y * 65536.0);
    const std::int64_t shiftX = m_flipX ? -kOne : 0, shiftY = m_flipY ? -kOne : 0;
    const std::ptrdiff_t across = m_flipX ? -1 : 1, down = m_flipY ? -m_w : m_w;
    const std::uint32_t* origin =
        from + (m_flipY ? static_cast<std::ptrdiff_t>(m_h - 1) * m_w : 0) + (m_flipX ? m_w - 1 : 0);
    const std::int64_t endX = (m_w - 1) * kOne, endY = (m_h - 1) * kOne;
    for (int y = 0; y < m_box.h; ++y) {
        std::uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * pitch;
        const double srcX = m_box.x + 0.5 - m_centre.x;
        const double srcY = m_box.y + y + 0.5 - m_centre.y;
        const std::int64_t u0 =
            static_cast<int>((m_cos * srcX - m_sin * srcY) + cx - kHalf) + shiftX;
        const std::int64_t v0 =
            static_cast<int>((m_sin * srcX + m_cos * srcY) + cy - kHalf) + shiftY;
        int x0 = 0, x1 = m_box.w;
        Narrow(u0, m_cos, 0, endX, x0, x1);
        Narrow(v0, m_sin, 0, endY, x0, x1);
        std::memset(out, 0, sizeof(std::uint32_t) * static_cast<std::size_t>(x0));
        std::int64_t u = u0 + x0 * static_cast<std::int64_t>(m_cos);
        std::int64_t v = v0 + x0 * static_cast<std::int64_t>(m_sin);
        for (int x = x0; x < x1; ++x, u += m_cos, v += m_sin) {
            const std::uint32_t* p = origin + (v >> 16) * down + (u >> 16) * across;
            // SDL weighs with all 16 bits of the fraction; 8 are within a level of it.
            const std::uint64_t fx = static_cast<std::uint64_t>(u & 0xffff) >> 8;
            const std::uint64_t fy = static_cast<std::uint64_t>(v & 0xffff) >> 8;
            const std::uint64_t top = Mix(Spread(p[0]), Spread(p[across]), fx);
            const std::uint64_t bottom = Mix(Spread(p[down]), Spread(p[down + across]), fx);
            out[x] = Gather(Mix(top, bottom, fy));
        }
        if (x1 < m_box.w)
            std::memset(out + x1, 0,
                        sizeof(std::uint32_t) * static_cast<std::size_t>(m_box.w - x1));
    }
}
