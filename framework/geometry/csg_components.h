#pragma once

#include <memory>
#include <optional>

#include "framework/geometry/boolean_modeller.h"
#include "framework/geometry/solid.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/render/material.h"

namespace host {
class Mesh;
class TypeRegistry;
}  // namespace host

// Holds a solid for its scene object. Scene code assigns the solid in the
// object's own space; GenerateSolid makes the world-space solid from it.
class CSGObject : public host::Component {
 public:
  int MaterialIndex = 0;

  void AssignSolid(const Plomark::Solid& solid);
  // The world-space solid once GenerateSolid ran, else the assigned one;
  // none while nothing is assigned.
  const Plomark::Solid* GetSolid() const { return solidObject ? &*solidObject : nullptr; }
  // The assigned solid through the object's local-to-world matrix. Each
  // call starts again from the assigned solid, so a second call does not
  // move the solid twice.
  void GenerateSolid();

 private:
  std::optional<Plomark::Solid> assigned_;
  std::optional<Plomark::Solid> solidObject;
};

// Combines the solids of two CSGObjects and shows the result on a third
// object; a change of the operation or of the switch shows on the next
// physics step.
class CSGOperator : public host::Component {
 public:
  enum class OperatorType { Union = 0, Intersection = 1, Difference = 2 };

  OperatorType operation = OperatorType::Union;
  OperatorType lastop = OperatorType::Union;
  host::Ref<host::GameObject> objectA;
  host::Ref<host::GameObject> objectB;
  host::Ref<host::GameObject> output;
  std::shared_ptr<host::Material> ObjMaterial;
  bool enableOperator = false;
  bool lasten = false;

  void Start() override;
  void FixedUpdate() override;
  void ApplyCSG();

  const Plomark::BooleanModeller* modeller() const { return modeller_.get(); }
  const std::optional<Plomark::Solid>& result() const { return temp; }

 private:
  std::optional<Plomark::Solid> temp;
  std::optional<Plomark::Solid> solidA;
  std::optional<Plomark::Solid> solidB;
  std::unique_ptr<Plomark::BooleanModeller> modeller_;
};

class CSGSceneObject {
 public:
  // Gives the target a new mesh made from the solid, shown with the
  // material; a mesh filter and a mesh renderer are added when missing.
  static std::shared_ptr<host::Mesh> GenerateMesh(host::GameObject& target,
                                                  const std::shared_ptr<host::Material>& material,
                                                  const Plomark::Solid& solid);
};

namespace Assets {

// Marks an object as the result of an operator.
class CSGOperatorObject : public host::Component {
 public:
  host::Ref<host::GameObject> Result;
};

}  // namespace Assets

namespace Plomark {

void RegisterGeometryTypes(host::TypeRegistry& registry);

}  // namespace Plomark
