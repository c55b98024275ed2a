#pragma once

#include <memory>
#include <string>

#include "host/core/component.h"
#include "host/math/vector3.h"

namespace host {

class Mesh;
class TypeRegistry;

// How a surface answers contact: kept with the colliders that name it.
class PhysicMaterial {
 public:
  explicit PhysicMaterial(std::string name = "") : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;

 private:
  std::string name_;
};

// A solid shape of its object for a 3D world. The game runs no 3D physics:
// the colliders are data that mesh tools set up and scene code may read.
class Collider : public Component {
 public:
  bool isTrigger = false;
  const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) { sharedMaterial_ = std::move(material); }

 protected:
  Collider() = default;

 private:
  std::shared_ptr<PhysicMaterial> sharedMaterial_;
};

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
};

class MeshCollider : public Collider {
 public:
  bool convex = false;
  const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> sharedMesh_;
};

// "Collider" (isTrigger), "BoxCollider" (center, size), "SphereCollider"
// (center, radius), "MeshCollider" (convex).
void RegisterPhysics3DTypes(TypeRegistry& registry);

}  // namespace host
