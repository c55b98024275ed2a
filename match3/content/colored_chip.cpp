/*
 * Carries a piece's colour between saved XML, design record and live content, and draws colours
 * from the session's mask. A saved colour passes through Deserialize into the record and from
 * there through SetupByContentInfo to the content; a colour drawn in play comes from
 * RandomMaskColor. Both ways end in ISlotContent::Repaint.
 */
#include "match3/content/colored_chip.h"

#include <string>
#include <vector>

#include "core/utils.h"
#include "host/core/log.h"
#include "host/text/number_parse.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot_settings.h"
#include "match3/session/session_info.h"

void ColoredChip::Serialize(pugi::xml_node xml, ItemColor color) {
  xml.append_attribute(kColorAttribute).set_value(static_cast<int>(color));
}

void ColoredChip::Deserialize(std::string_view kind, pugi::xml_node xml, SlotContent& info) {
  pugi::xml_attribute attribute = xml.attribute(kColorAttribute);
  const std::string text = attribute ? attribute.value() : "";
  int value = 0;
  // Bad text and unknown numbers leave before the record is indexed, since indexing would add the
  // "color" parameter.
  if (!attribute || !host::text::TryParseInt(text, value) || !ItemColorUtils::IsKnownColor(value)) {
    host::Log::Warning(std::string(kind) + ": Deserialize: no colour in the saved chip: \"" + text + "\"");
    return;
  }
  info[kColorParameter].ItemColor = static_cast<ItemColor>(value);
}

void ColoredChip::SetupByContentInfo(ISlotContent& content, SlotContent& info) {
  ISlotContent::Repaint(&content, info[kColorParameter].ItemColor);
}

ItemColor ColoredChip::RandomMaskColor() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || session->colorMask.empty()) return ItemColor::Unknown;
  std::vector<ItemColor> values;
  // Takes the shown colours, not the keys; one shown for two keys is listed twice.
  for (const auto& [designColor, shown] : session->colorMask) values.push_back(shown);
  return Kestav::GameCore::Utils::GetRandom(values);
}

void ColoredChip::SetupAtRandom(ISlotContent& content) {
  const ItemColor drawn = RandomMaskColor();
  if (drawn != ItemColor::Unknown) ISlotContent::Repaint(&content, drawn);
}

void ColoredChip::SetupKeepingRealColor(ISlotContent& content, ItemColor color) {
  if (ItemColorUtils::IsPhysicalColor(color))
    ISlotContent::Repaint(&content, color);
  else
    SetupAtRandom(content);
}

host::Routine ColoredChip::DestroyingShow(ISlotContent& content) {
  // Score and sound come before the wait, so they don't depend on how long the clip runs.
  if (SessionInfo* session = SessionInfo::current()) session->AddScorePoint(1);
  ContentSound::PlayOn(content.gameObject(), "Destroying");
  host::Routine clip = ContentAnimator::PlayAndWaitOn(content.gameObject(), "Destroying");
  co_await std::move(clip);
}
