#pragma once

// Marker of the chips that a shuffle may move to another slot.
class IShuffled {
 public:
  virtual ~IShuffled() = default;
};
