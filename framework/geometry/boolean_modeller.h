#pragma once

#include <memory>

#include "framework/geometry/object3d.h"
#include "framework/geometry/solid.h"

namespace Plomark {

// Cuts two solids along each other and classifies their faces once, at
// construction; union, intersection and difference are then cheap
// compositions of the classified faces. A solid without positions is the
// empty set.
class BooleanModeller {
 public:
  BooleanModeller() = default;
  BooleanModeller(const Solid& solid1, const Solid& solid2);

  Solid getUnion();
  Solid getIntersection();
  // solid1 minus solid2.
  Solid getDifference();
  // Every triangle of both solids, nothing cut.
  static Solid ComposeSolidByMerge(const Solid& solid1, const Solid& solid2);
  // Throws "CLONE of adjacents! " once the objects are classified.
  std::unique_ptr<BooleanModeller> Clone() const;

  const Object3D* getObject1() const { return object1_.get(); }
  const Object3D* getObject2() const { return object2_.get(); }

 private:
  Solid composeSolid(int faceStatus1, int faceStatus2, int faceStatus3, int faceInvertStatus) const;

  std::unique_ptr<Object3D> object1_;
  std::unique_ptr<Object3D> object2_;
};

}  // namespace Plomark
