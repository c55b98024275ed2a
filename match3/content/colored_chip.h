#pragma once

#include <string_view>

#include <pugixml.hpp>

#include "host/core/routine.h"
#include "match3/field/item_color.h"

class ISlotContent;
class SlotContent;

// What the plain chip and the life buoy share: the colour in the saved level
// and in design records, the colour drawn during play, the destruction show.
struct ColoredChip {
  static constexpr const char* kColorAttribute = "color";
  static constexpr const char* kColorParameter = "color";

  // Writes the colour as its integer value.
  static void Serialize(pugi::xml_node xml, ItemColor color);
  // Puts the saved colour into the record's "color" parameter. A missing or
  // damaged attribute is logged as `kind` and leaves the record as it is.
  static void Deserialize(std::string_view kind, pugi::xml_node xml, SlotContent& info);
  // Paints the content with the record's colour (adding the parameter with
  // its default when missing).
  static void SetupByContentInfo(ISlotContent& content, SlotContent& info);
  // A random colour of the running level's mask; Unknown without a mask.
  static ItemColor RandomMaskColor();
  // Paints the content with a random colour of the running level's mask,
  // whatever it was painted with before; without a mask it keeps its colour.
  static void SetupAtRandom(ISlotContent& content);
  // Paints the content with its colour when that is a real one, else with
  // a random colour of the mask (as SetupAtRandom).
  static void SetupKeepingRealColor(ISlotContent& content, ItemColor color);
  // One score point, then the "Destroying" sound and clip, to the clip's end.
  static host::Routine DestroyingShow(ISlotContent& content);
};
