#pragma once

namespace host {

// Base of the marks an authoring tool reads off reflected fields; the
// running game gives them no behaviour.
class PropertyAttribute {
 public:
  virtual ~PropertyAttribute() = default;
};

}  // namespace host
