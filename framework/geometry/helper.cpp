#include "framework/geometry/helper.h"

namespace Plomark {

std::mt19937_64& Helper::rnd() {
  static std::mt19937_64 generator(kSeed);
  return generator;
}

double Helper::random() {
  // The top 53 bits as a fraction: the same on every standard library.
  return static_cast<double>(rnd()() >> 11) * 0x1.0p-53;
}

void Helper::Reset() { rnd().seed(kSeed); }

}  // namespace Plomark
