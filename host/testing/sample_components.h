/*
 * Supplies a small family of components and a struct, and one function that describes them to a
 * TypeRegistry. Tests call RegisterSampleTypes on their registry first and then work with the
 * types by name. Sample also records what it looked like when Awake ran, so a test can tell
 * whether its fields were filled before that moment.
 */
#pragma once

// Component and struct types with one field of every kind the reflection
// reads, for tests of the type registry, cloning and scene files.

#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/data/type_registry.h"

namespace host::testing {

enum class SampleMode { Idle, Busy, Done };

// Used both as a single field and as a vector element in Sample, so a reference, a string and a
// list are also met one level down.
struct SampleEntry {
  Ref<GameObject> item;
  std::string path;
  std::vector<int> counts;
};

class SampleBase : public Component {
 public:
  int baseValue = 0;
};

class Sample : public SampleBase {
 public:
  bool flag = false;
  int count = 0;
  float speed = 1.0f;
  double precise = 0.0;
  std::string label;
  SampleMode mode = SampleMode::Idle;
  Vector2 v2;
  Vector3 v3;
  Vector4 v4;
  Quaternion rotation = Quaternion::Identity();
  Color color;
  Color32 color32;
  Rect rect;
  Ref<GameObject> target;
  Ref<Transform> place;
  // A reference to the component's own type, which lets two samples point at each other or one at
  // itself.
  Ref<Sample> peer;
  std::vector<int> numbers;
  std::vector<Ref<GameObject>> targets;
  std::vector<SampleEntry> entries;
  SampleEntry single;

  int level() const { return level_; }
  void SetLevel(int value) { level_ = value; }

  // What the creation hooks saw.
  int awakeCalls = 0;
  // Differs from the default speed of 1.0, so a value of -1 means that Awake has not run.
  float speedInAwake = -1.0f;
  GameObject* targetInAwake = nullptr;
  // Copies the fields instead of checking them, since a later assignment to speed or target would
  // hide what was there at creation.
  void Awake() override {
    ++awakeCalls;
    speedInAwake = speed;
    targetInAwake = target.get();
  }

 private:
  // Reached through the "level" property alone, so reading and writing it goes through level() and
  // SetLevel().
  int level_ = 0;
};

class Other : public Component {
 public:
  int value = 0;
};

// Never registered.
class Unlisted : public Component {};

// Has a pure virtual method, so it can be registered but no object of it can be made.
class Abstract : public Component {
 public:
  virtual void Act() = 0;
};

inline void RegisterSampleTypes(TypeRegistry& reg) {
  RegisterEnum<SampleMode>(reg, "SampleMode",
                           {{"Idle", SampleMode::Idle}, {"Busy", SampleMode::Busy}, {"Done", SampleMode::Done}});
  Reflect<SampleEntry>(reg, "SampleEntry")
      .Field("item", &SampleEntry::item)
      .Field("path", &SampleEntry::path)
      .Field("counts", &SampleEntry::counts);
  // The third argument names the base type. Sample names SampleBase, so baseValue is described
  // just here and not repeated among Sample's own fields.
  Reflect<SampleBase>(reg, "SampleBase", "Component").Field("baseValue", &SampleBase::baseValue);
  // The members written by Awake are not listed, so they stay outside the reflected data.
  Reflect<Sample>(reg, "Sample", "SampleBase")
      .Field("flag", &Sample::flag)
      .Field("count", &Sample::count)
      .Field("speed", &Sample::speed)
      .Field("precise", &Sample::precise)
      .Field("label", &Sample::label)
      .Field("mode", &Sample::mode)
      .Field("v2", &Sample::v2)
      .Field("v3", &Sample::v3)
      .Field("v4", &Sample::v4)
      .Field("rotation", &Sample::rotation)
      .Field("color", &Sample::color)
      .Field("color32", &Sample::color32)
      .Field("rect", &Sample::rect)
      .Field("target", &Sample::target)
      .Field("place", &Sample::place)
      .Field("peer", &Sample::peer)
      .Field("numbers", &Sample::numbers)
      .Field("targets", &Sample::targets)
      .Field("entries", &Sample::entries)
      .Field("single", &Sample::single)
      .Property("level", &Sample::level, &Sample::SetLevel);
  Reflect<Other>(reg, "Other", "Component").Field("value", &Other::value);
  Reflect<Abstract>(reg, "Abstract", "Component");
}

}  // namespace host::testing
