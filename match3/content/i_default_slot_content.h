#pragma once

// Marker of the plain contents: the plain chip and the generators. Adding a
// content to a random slot replaces only a plain chip.
class IDefaultSlotContent {
 public:
  virtual ~IDefaultSlotContent() = default;
};
