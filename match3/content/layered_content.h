#pragma once

#include <string>

#include <pugixml.hpp>

#include "host/core/event.h"
#include "host/core/ref.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/project.h"

class Slot;
class SlotContent;

// What the obstacles of the board share: the "layer" attribute of their saved
// element and design record, and the rule that a chip matched beside them
// hits them.
namespace LayeredContent {

inline constexpr const char* kLayerParameter = "layer";

// Writes the layers left as the element's "layer".
void SerializeLayer(pugi::xml_node xml, int layer);
// Copies the element's "layer" into the record's "layer"; a text that is not
// a whole number is logged under the kind's name and left out.
void DeserializeLayer(const std::string& className, pugi::xml_node xml, SlotContent& info);
// The record's "layer", or the fallback when it has none.
int ReadLayer(SlotContent& info, int fallback);

// Whether the content, whose destruction begins, is a chip destroyed by a
// match in the cell or one straight step from it.
bool IsChipMatchedBeside(const ISlotContent* content, const Slot* home);
// The breaking show: the sound "Destroying", then the clip "Destroying" waited for.
[[nodiscard]] host::Routine BreakingShow(ISlotContent& content);
// A block over a chip lets it go: the slot loses its block and may let the
// chip fall at once; then the breaking show.
[[nodiscard]] host::Routine FreeChipAndBreak(IBlock& block);

// Hits the owner's slot, with score, when the content is such a chip.
void HitWhenMatchedBeside(ISlotContent& owner, const ISlotContent* content);

// Subscribes the owner's listener to the start of every destruction, for as
// long as the connection and the owner live.
template <class T>
host::ScopedConnection ListenToDestructions(T* owner, void (T::*listener)(ISlotContent*)) {
  host::Ref<T> self(owner);
  return Project::onSlotContentPrepareToDestroy.Add([self, listener](ISlotContent* content) {
    if (T* o = self.get()) (o->*listener)(content);
  });
}

}  // namespace LayeredContent
