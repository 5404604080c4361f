/*
 * Value types for points and rectangles in PMReal coordinates, with a conversion from fixed-point
 * numbers, such as 0x00018000 to 1.5. The edges are stored as given: nothing sorts them or checks
 * that left lies before right, so callers keep that order themselves. Comparison is exact, without
 * a tolerance.
 */
#pragma once

#include "host/base/Types.h"

class PMPoint {
public:
    constexpr PMPoint() = default;
    constexpr PMPoint(PMReal x, PMReal y) : fX(x), fY(y) {}
    constexpr PMReal X() const { return fX; }
    constexpr PMReal Y() const { return fY; }
    void X(PMReal x) { fX = x; }
    void Y(PMReal y) { fY = y; }
    friend constexpr bool operator==(const PMPoint& a, const PMPoint& b) { return a.fX == b.fX && a.fY == b.fY; }

private:
    PMReal fX = 0.0;
    PMReal fY = 0.0;
};

class PMRect {
public:
    constexpr PMRect() = default;
    constexpr PMRect(PMReal left, PMReal top, PMReal right, PMReal bottom)
        : fLeft(left), fTop(top), fRight(right), fBottom(bottom) {}
    constexpr PMReal Left() const { return fLeft; }
    constexpr PMReal Top() const { return fTop; }
    constexpr PMReal Right() const { return fRight; }
    constexpr PMReal Bottom() const { return fBottom; }
    void Left(PMReal v) { fLeft = v; }
    void Top(PMReal v) { fTop = v; }
    void Right(PMReal v) { fRight = v; }
    void Bottom(PMReal v) { fBottom = v; }
    // Signed: left 10 and right 4 give -6, so a negative or zero width shows a reversed or empty
    // rectangle.
    constexpr PMReal Width() const { return fRight - fLeft; }
    constexpr PMReal Height() const { return fBottom - fTop; }
    constexpr PMPoint LeftTop() const { return {fLeft, fTop}; }
    constexpr PMPoint RightBottom() const { return {fRight, fBottom}; }
    // Both edges of an axis shift alike, which keeps the size: (0, 0, 10, 20) moved by 5, -2
    // becomes (5, -2, 15, 18).
    void MoveRel(PMReal dx, PMReal dy) { fLeft += dx; fRight += dx; fTop += dy; fBottom += dy; }
    friend constexpr bool operator==(const PMRect& a, const PMRect& b)
    {
        return a.fLeft == b.fLeft && a.fTop == b.fTop && a.fRight == b.fRight && a.fBottom == b.fBottom;
    }

private:
    PMReal fLeft = 0.0;
    PMReal fTop = 0.0;
    PMReal fRight = 0.0;
    PMReal fBottom = 0.0;
};

// 16.16 fixed-point value of the binary layout formats.
constexpr PMReal FixedToReal(int32 f) { return PMReal(f) / 65536.0; }
