#pragma once

namespace host {

// Where text sits in its rectangle: a row (upper, middle, lower) and a column
// (left, centre, right). The numeric value is row * 3 + column.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

}  // namespace host
