#pragma once

#include <string_view>
#include <vector>

#include "core/content.h"
#include "core/int2.h"
#include "core/singleton_assistant.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/transform.h"
#include "host/math/vector3.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/item_color.h"

class ILevelExtension;
class Slot;

// Builds the board of the running level from its design and tears it down
// again; the one way gameplay puts a new content into a slot during play.
// One per play scene, reached as FieldAssistant::main().
class FieldAssistant : public Kestav::GameCore::SingletonAssistant<FieldAssistant> {
 public:
  static constexpr const char* kNoSlotTemplate = "There is no slot template in the content registry";
  // Wall-clock time after which the building routine gives the frame back.
  static constexpr float kSliceSeconds = 0.05f;

  // Parent of everything the field creation makes; empty until the first
  // field is built and after the field is removed.
  host::Ref<host::Transform> sceneFolder;

  // The field-building step routine over the running session's design; the
  // caller runs it to its end before play. Throws InvalidOperationError
  // (kNoSlotTemplate) when the registry has no slot template, and the layout
  // errors of big-object kinds. Bad design records are logged and skipped.
  host::Routine CreateField();
  // Kills every live object and destroys the scene folder (deferred).
  // Slot::all keeps naming the destroyed slots until the next CreateField.
  void RemoveField();
  // RemoveField of the scene's field assistant; without one, every live
  // object is killed.
  static void RemoveCurrentField();

  // A content made from `reference` (a template or a live copy) into the
  // slot: painted when coloured, standing where the slot's chip stands (else
  // at the slot plus the offset), attached, parented, set up. nullptr when
  // there is no slot or the reference makes no slot content.
  static ISlotContent* CreateNewContent(ISlotContent* reference, Slot* slot,
                                        const host::Vector3& positionOffset, ItemColor color);
  // Replaces the slot's content of the same kind (chip or block; modifiers
  // are added beside the others) with a new one. Without a slot, a random
  // active slot that suits: for a chip or block one with a plain chip and no
  // block, for a modifier one without a modifier of exactly that type.
  // ItemColor::Unknown keeps the replaced content's colour. nullptr when no
  // slot suits; then nothing changes.
  static ISlotContent* Add(ISlotContent* reference, Slot* slot, ItemColor color);
  static ISlotContent* Add(ISlotContent* reference, Kestav::GameCore::int2 slotCoord, ItemColor color);
  // With the first registered template carrying a T.
  template <class T>
  static ISlotContent* Add(Slot* slot, ItemColor color) {
    T* found = Kestav::GameCore::Content::GetTemplate<T>();
    if (found == nullptr) return nullptr;
    auto* reference = dynamic_cast<ISlotContent*>(found);
    if (reference == nullptr) return nullptr;
    return Add(reference, slot, color);
  }
  template <class T>
  static ISlotContent* Add(Kestav::GameCore::int2 slotCoord, ItemColor color) {
    Slot* slot = SlotAt(slotCoord);
    if (slot == nullptr) return nullptr;
    return Add<T>(slot, color);
  }

 private:
  static Slot* SlotAt(Kestav::GameCore::int2 coord);
};
