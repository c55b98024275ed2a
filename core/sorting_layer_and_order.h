#pragma once

namespace Kestav::GameCore {

// A renderer's sorting layer id and its order within that layer.
struct SortingLayerAndOrder {
  int layerID = 0;
  int order = 0;

  SortingLayerAndOrder() = default;
  SortingLayerAndOrder(int _layerID, int _order) : layerID(_layerID), order(_order) {}

  bool operator==(const SortingLayerAndOrder&) const = default;
};

}  // namespace Kestav::GameCore
