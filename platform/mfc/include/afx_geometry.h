// The class library's points, sizes and rectangles over the system's POINT, SIZE and RECT.
#pragma once

#include <windows.h>

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx, int cy) : SIZE{cx, cy} {}
  CSize(SIZE size) : SIZE(size) {}
  bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
};

// Converts implicitly from POINT; equality compares both coordinates, as CSize's compares both
// extents.
class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x, int y) : POINT{x, y} {}
  CPoint(POINT point) : POINT(point) {}
  bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
};

// Right and bottom lie just outside the rectangle, as in RECT.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}
  CRect(LPCRECT rect) : RECT(*rect) {}

  // Negative when right lies left of left; for {2, 3, 7, 9}, Width is 5 and Height is 6.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Zero or negative extent on either axis counts as empty, so {5, 0, 5, 10} is empty.
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  // Each side moves outward, so width grows by 2*dx: {0, 0, 10, 10} inflated by (2, 1) becomes
  // {-2, -1, 12, 11}.
  void InflateRect(int dx, int dy) { left -= dx, top -= dy, right += dx, bottom += dy; }
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void OffsetRect(int dx, int dy) { left += dx, top += dy, right += dx, bottom += dy; }

  // Both answer this object itself, so a call writing through the LPRECT changes this rectangle.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
  bool operator==(const RECT& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
  bool operator!=(const RECT& other) const { return !(*this == other); }
};
