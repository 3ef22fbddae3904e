/*
 * Small value types for geometry and colour, passed and returned by value with no shared state.
 * Rectangles combine a point and a size, and the affine transform maps points and rectangles
 * between coordinate spaces and chains with others. Comparisons are exact, member by member, with
 * no tolerance for float rounding.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    // The upper edges assume a size that is not negative; with a negative width maxX falls below
    // minX and containsPoint is false for every point.
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width / 2; }
    float midY() const { return origin.y + size.height / 2; }

    bool containsPoint(Vec2 p) const {
        // All four edges count as inside, so an empty rectangle still contains its own origin.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Tests for a gap on either axis and negates it. Touching edges leave no gap, so x ranges
        // 0..10 and 10..20 intersect if the y ranges also meet.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
};

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity. Braced initialisers throughout rely on this member order,
    // with (a, b) the image of the x axis and (c, d) that of the y axis.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this, then `outer`: outer.apply(this->apply(p)).
    AffineTransform then(const AffineTransform& outer) const {
        // Order matters: scaling by 2 and then translating by 10 takes x = 1 to 12, while the
        // reverse order gives 22.
        return {outer.a * a + outer.c * b,
                outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,
                outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the identity comes back instead,
        // which a caller cannot tell from a real result. Only an exact zero is caught, so a tiny
        // determinant gives very large values.
        if (det == 0) {
            return {};
        }
        float inv = 1.0f / det;
        // The translation is the original one negated and taken through the inverted linear part.
        // For scale 2 and tx 10, det is 4, a becomes 0.5 and tx becomes -5, so 12 maps back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // Axis-aligned bounds of a transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        // All four corners are needed because rotation or shear can make any of them the extreme.
        // A quarter turn with b = 1 and c = -1 takes a 4 by 2 rectangle at the origin to x -2..0
        // and y 0..4.
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Vec2& q : p) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool operator==(const AffineTransform&) const = default;
};

// The default is white, which leaves a picture's colours unchanged when used as a multiplying
// tint.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Channels use 1 as full strength and are not limited here, so code that converts them to bytes
// has to clamp.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

} // namespace engine
