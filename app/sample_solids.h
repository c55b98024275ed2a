#pragma once

#include <string>

#include "host/core/component.h"
#include "host/data/type_registry.h"
#include "host/math/color.h"

// Scene code that gives an operand of a CSG operator its solid: one of the
// geometry package's primitive tables ("Box", "Cone", "Cylinder" or
// "Sphere") in the object's own space, in one colour, moved into world space
// as the object stands. Runs in Awake, so the solids are there before the
// operator starts.
class SampleTableSolid : public host::Component {
 public:
  std::string table = "Box";
  host::Color color = host::Color::White();

  void Awake() override;
};

// "SampleTableSolid".
void RegisterSampleSolidTypes(host::TypeRegistry& registry);
