#pragma once

#include "core/sorting_layer_and_order.h"
#include "host/core/component.h"

// Puts the object's renderer of one kind on a sorting layer and order.
class SetSortingLayer : public host::Component {
 public:
  enum class SortingLayerType : int { Mesh = 0, Particle = 1, Trail = 2, Sprite = 3 };

  SortingLayerType type = SortingLayerType::Mesh;
  Kestav::GameCore::SortingLayerAndOrder sorting;

  void Start() override { Refresh(); }
  // Applies `sorting` to the renderer of kind `type`; nothing without one.
  void Refresh();
};
