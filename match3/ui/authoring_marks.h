#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/data/property_attribute.h"

namespace host {
class GameObject;
}

// A field shown but not edited in the authoring tool.
class ReadOnlyAttribute : public host::PropertyAttribute {};

// An enumeration field edited as a set of flags.
class EnumFlagAttribute : public host::PropertyAttribute {};

// Hides an object that is visible only while its template is edited.
class TemplateHiderInEditor : public host::Component {
 public:
  void Start() override { gameObject().SetActive(false); }
  void Update() override {}
};

// Settings an export tool of the authoring environment reads.
class ExportChangeDivider : public host::Component {
 public:
  int TextureDivider = 1;
  host::Ref<host::GameObject> Holder;
  std::string PackName;
};
