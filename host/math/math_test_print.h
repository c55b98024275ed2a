/*
 * Gives gtest a PrintTo overload for each value type, so a failed expectation shows components
 * instead of raw bytes. The overloads must stay in the namespace of the types, because gtest finds
 * them by argument-dependent lookup. They are inline so that several test sources can include
 * them.
 */
#pragma once

// Readable gtest failure output for the value types; included by tests only.

#include <ostream>

#include "host/math/bounds.h"
#include "host/math/color.h"
#include "host/math/matrix4x4.h"
#include "host/math/quaternion.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/math/vector4.h"

namespace host {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Without the int casts the stream would write each byte as a character.
inline void PrintTo(const Color32& c, std::ostream* os) {
  *os << "RGBA32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ")";
}
inline void PrintTo(const Bounds& b, std::ostream* os) {
  *os << "Center: ";
  // Reuses the Vector3 overload, so centre and extents print as plain vectors.
  PrintTo(b.center, os);
  *os << ", Extents: ";
  PrintTo(b.extents, os);
}
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
  // One line per row, with tabs between columns.
  for (int row = 0; row < 4; ++row) {
    *os << (row == 0 ? "[" : " ");
    for (int col = 0; col < 4; ++col) *os << m(row, col) << (col < 3 ? "\t" : "");
    *os << (row == 3 ? "]" : "\n");
  }
}

}  // namespace host
