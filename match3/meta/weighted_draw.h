#pragma once

#include <vector>

#include "host/core/random.h"

// Draws one row of a reward table by its `weight`: a draw from 0 to the sum
// of the weights, both ends included, walked down the rows in order; the
// first row after whose weight the rest is 0 or less. A row of weight 0 is
// drawn only when it stands first and the draw is exactly 0. A draw that
// rounding carries past the last row gives the last row of positive weight
// when `fallBack` is set, else none; an empty table gives none.
template <class Row> Row* DrawByWeight(std::vector<Row>& rows, bool fallBack) {
  float sum = 0.0f;
  for (const Row& row : rows) sum += row.weight;
  float r = host::Random::Range(0.0f, sum);
  Row* lastPositive = nullptr;
  for (Row& row : rows) {
    r -= row.weight;
    if (r <= 0.0f) return &row;
    if (row.weight > 0.0f) lastPositive = &row;
  }
  return fallBack ? lastPositive : nullptr;
}
