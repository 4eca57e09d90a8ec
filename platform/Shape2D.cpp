#include "platform/Shape2D.h"

#include <utility>

namespace moffles {

namespace {

Vec2 Perp(Vec2 v) {
  return {-v.y, v.x};
}
bool IsZero(Vec2 v) {
  return v.x == 0 && v.y == 0;
}

// The axes to test for a box: its two edge normals. A box squashed to a segment by a zero scale has
// a zero-length edge; its direction then becomes an axis too, so points on the segment's line but
// beyond its ends stay outside. A box squashed to a point has no axes of its own.
int BoxAxes(const Shape2D& s, Vec2 out[4]) {
  Vec2 e0 = s.corners[1] - s.corners[0];
  Vec2 e1 = s.corners[2] - s.corners[1];
  int n = 0;
  if (!IsZero(e0)) out[n++] = Perp(e0);
  if (!IsZero(e1)) out[n++] = Perp(e1);
  if (n == 1) out[n++] = IsZero(e0) ? e1 : e0;
  return n;
}

void ProjectBox(const Shape2D& s, Vec2 axis, float& lo, float& hi) {
  lo = hi = Vec2::Dot(s.corners[0], axis);
  for (int i = 1; i < 4; ++i) {
    float d = Vec2::Dot(s.corners[i], axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

bool SeparatedOn(const Shape2D& a, const Shape2D& b, Vec2 axis) {
  float alo, ahi, blo, bhi;
  ProjectBox(a, axis, alo, ahi);
  ProjectBox(b, axis, blo, bhi);
  return ahi < blo || bhi < alo;
}

bool BoxBox(const Shape2D& a, const Shape2D& b) {
  Vec2 axes[4];
  for (const Shape2D* s : {&a, &b}) {
    int n = BoxAxes(*s, axes);
    for (int i = 0; i < n; ++i)
      if (SeparatedOn(a, b, axes[i])) return false;
  }
  return true;
}

// Circle against a convex polygon: the box's axes plus the one from the circle's centre to the
// nearest corner are enough to find a gap when there is one.
bool BoxCircle(const Shape2D& box, const Shape2D& circle) {
  Vec2 axes[5];
  int n = BoxAxes(box, axes);
  int nearest = 0;
  float best = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 d = box.corners[i] - circle.center;
    float dd = Vec2::Dot(d, d);
    if (i == 0 || dd < best) {
      best = dd;
      nearest = i;
    }
  }
  Vec2 toCorner = box.corners[nearest] - circle.center;
  if (!IsZero(toCorner)) axes[n++] = toCorner;
  for (int i = 0; i < n; ++i) {
    float len = axes[i].Length();
    if (len == 0) continue;
    Vec2 axis = axes[i] / len;  // unit, so the radius projects as itself
    float lo, hi;
    ProjectBox(box, axis, lo, hi);
    float c = Vec2::Dot(circle.center, axis);
    if (hi < c - circle.radius || c + circle.radius < lo) return false;
  }
  // A box squashed to a point has no axes; only the centre distance is left.
  return n > 0 || best <= circle.radius * circle.radius;
}

}  // namespace

Shape2D Shape2D::Box(const Affine2& m, Vec2 offset, Vec2 size) {
  Shape2D s;
  s.kind = Kind::Box;
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  s.corners[0] = m.Apply({offset.x - hx, offset.y - hy});
  s.corners[1] = m.Apply({offset.x + hx, offset.y - hy});
  s.corners[2] = m.Apply({offset.x + hx, offset.y + hy});
  s.corners[3] = m.Apply({offset.x - hx, offset.y + hy});
  // A mirroring map turns the winding around.
  if (m.a * m.d - m.b * m.c < 0) std::swap(s.corners[1], s.corners[3]);
  s.center = m.Apply(offset);
  return s;
}

Shape2D Shape2D::Circle(Vec2 center, float radius) {
  Shape2D s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = std::fabs(radius);
  return s;
}

Rect Shape2D::Bounds() const {
  if (kind == Kind::Circle) return {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, corners[i].x);
    x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y);
    y1 = std::max(y1, corners[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Shape2D::Contains(Vec2 p) const {
  if (kind == Kind::Circle) {
    Vec2 d = p - center;
    return Vec2::Dot(d, d) <= radius * radius;
  }
  Vec2 axes[4];
  int n = BoxAxes(*this, axes);
  if (n == 0) return p == corners[0];
  for (int i = 0; i < n; ++i) {
    float lo, hi;
    ProjectBox(*this, axes[i], lo, hi);
    float d = Vec2::Dot(p, axes[i]);
    if (d < lo || d > hi) return false;
  }
  return true;
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
  if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
    Vec2 d = a.center - b.center;
    float r = a.radius + b.radius;
    return Vec2::Dot(d, d) <= r * r;
  }
  if (a.kind == Kind::Box && b.kind == Kind::Box) {
    // Two boxes squashed to points have no axes between them.
    Rect ra = a.Bounds(), rb = b.Bounds();
    if (ra.x > rb.x + rb.width || rb.x > ra.x + ra.width || ra.y > rb.y + rb.height ||
        rb.y > ra.y + ra.height)
      return false;
    return BoxBox(a, b);
  }
  return a.kind == Kind::Box ? BoxCircle(a, b) : BoxCircle(b, a);
}

}  // namespace moffles
