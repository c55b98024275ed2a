/*
 * Registers three named actions that return the field's static state to its starting values, so
 * one test's slots do not leak into the next.
 */
#include "match3/field/test_resets.h"

#include <vector>

#include "host/core/test_reset.h"
#include "match3/field/chips_provider.h"
#include "match3/field/field_area.h"
#include "match3/field/grouped_field_root.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/field/slot_generator.h"

void RegisterFieldTestResets() {
  host::TestReset::Add("match3/field: slots", [] {
    Slot::all = {};
    Slot::allActive = {};
    Slot::interactive = std::vector<Kestav::GameCore::int2>{};
    // An effect removes its lock only near the end of its flight, so one cut short would leave it
    // here.
    ISlotContent::gravityLockers.clear();
  });
  host::TestReset::Add("match3/field: generators", [] { SlotGenerator::initialized = false; });
  host::TestReset::Add("match3/field: field area", [] {
    FieldArea::ResetForTests();
    GroupedFieldRoot::ResetForTests();
  });
}
