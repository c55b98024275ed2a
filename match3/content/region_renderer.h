#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/int2.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "match3/field/slot_renderer.h"

class LevelDesign;
class SlotContent;

// A value kept across the contents of one board. Read on another board (a new
// field was built since it was set) it is the default again, so nothing of a
// removed board, neither its meshes nor its flags, reaches the next one.
template <class T>
class BoardLocal {
 public:
  T& Get() {
    host::Transform* board = CurrentBoard();
    if (!owned_ || board_.get() != board) {
      value_ = T{};
      board_ = host::Ref<host::Transform>(board);
      owned_ = true;
    }
    return value_;
  }
  void Set(T value) { Get() = std::move(value); }
  void Reset() {
    value_ = T{};
    owned_ = false;
  }

 private:
  // The scene folder of the field being played, or none.
  static host::Transform* CurrentBoard();

  T value_{};
  host::Ref<host::Transform> board_;
  bool owned_ = false;
};

// The region meshes that a kind draws over every cell it occupies.
namespace RegionRenderer {

// The scene folder of the field being played, or none.
host::Transform* Board();
// A copy of the template under the board's folder: with a reset local
// transform, or with the template's own placement when `keepPlacement`.
// None without a template.
SlotRenderer* Emit(SlotRenderer* reference, bool keepPlacement = false);
// The cells of the running design whose records hold a content named so;
// only block records when `blocksOnly`.
std::shared_ptr<std::vector<Kestav::GameCore::int2>> DesignCells(const std::string& name, bool blocksOnly);
// The shared mesh of a kind: made once per board from the template over the
// design's cells that name the kind.
void EmitShared(BoardLocal<host::Ref<SlotRenderer>>& shared, SlotRenderer* reference, const std::string& name,
                bool blocksOnly, bool keepPlacement);
// Makes the shared mesh when the board has none, then redraws it over the cells.
void RebuildShared(BoardLocal<host::Ref<SlotRenderer>>& shared, SlotRenderer* reference, const std::string& name,
                   bool blocksOnly, std::vector<Kestav::GameCore::int2> cells);

}  // namespace RegionRenderer

template <class T>
host::Transform* BoardLocal<T>::CurrentBoard() {
  return RegionRenderer::Board();
}
