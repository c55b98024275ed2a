/*
 * Turns a table name and a colour into a solid, hands it to the object's CSGObject and has that
 * generate it, adding the components the object lacks on the way.
 */
#include "app/sample_solids.h"

#include "framework/geometry/csg_components.h"
#include "framework/geometry/primitive_tables.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/render/mesh.h"

namespace {

// The match is exact, case included: "Cone" finds its table, while "cone" gives null, which Awake
// answers with a warning and the box.
const Plomark::PrimitiveTable* TableNamed(const std::string& name) {
  if (name == "Box") return &Plomark::BoxTable();
  if (name == "Cone") return &Plomark::ConeTable();
  if (name == "Cylinder") return &Plomark::CylinderTable();
  if (name == "Sphere") return &Plomark::SphereTable();
  return nullptr;
}

}  // namespace

void SampleTableSolid::Awake() {
  const Plomark::PrimitiveTable* table = TableNamed(this->table);
  if (table == nullptr) {
    host::Log::Warning("SampleTableSolid: Awake: " + gameObject().name() + ": unknown table \"" + this->table +
                       "\"; the box is used");
    table = &Plomark::BoxTable();
  }
  Plomark::Solid solid;
  // Only red, green and blue go into the solid; the colour's alpha is dropped here.
  solid.setData(table->vertices, table->indices, Plomark::Color3f(color.r, color.g, color.b), Plomark::Vector3d(),
                Plomark::Point3d());
  CSGObject* csg = GetComponent<CSGObject>();
  if (csg == nullptr) csg = &gameObject().AddComponent<CSGObject>();
  csg->AssignSolid(solid);
  // Done ahead of GenerateSolid, so a mesh filter is present by then whether or not the object
  // came with one.
  if (GetComponent<host::MeshFilter>() == nullptr) gameObject().AddComponent<host::MeshFilter>();
  csg->GenerateSolid();
}

void RegisterSampleSolidTypes(host::TypeRegistry& registry) {
  // The registered names are plain strings, so renaming a member does not change them.
  host::Reflect<SampleTableSolid>(registry, "SampleTableSolid", "Component")
      .Field("table", &SampleTableSolid::table)
      .Field("color", &SampleTableSolid::color);
}
