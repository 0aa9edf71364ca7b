/*
 * Plain value types for positions, sizes, rectangles and colours, with the conversion from seconds
 * to frames. A rectangle is stored as origin plus size and works out its far edges on demand.
 * Equality compares floats exactly, without a tolerance.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

struct Rect {
    Vec2 origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    // Edges count as inside.
    bool containsPoint(const Vec2& p) const {
        // A negative width or height leaves no point inside, while a zero-sized rectangle still
        // contains its origin.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    Color3B() = default;
    Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static Color3B white() { return {255, 255, 255}; }
};

struct Color4B {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    Color4B() = default;
    Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
};

// The frame loop runs in whole frames of 1/60 s; every duration is a whole
// number of frames.
constexpr int kFramesPerSecond = 60;
inline int secondsToFrames(float seconds) {
    // Written as a negation so that NaN also ends here instead of reaching the rounding.
    if (!(seconds > 0.0f)) return 0;
    // Rounding matters because 0.35f is stored slightly low: times 60 it falls just under 21,
    // which truncation would turn into 20. A tiny positive time such as 0.005 s still gives 0
    // frames.
    return static_cast<int>(std::lround(static_cast<double>(seconds) * kFramesPerSecond));
}

}  // namespace engine
