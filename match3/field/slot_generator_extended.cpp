/*
 * Drops content into a slot again and again, choosing among weighted cases each time. Setup parses
 * each parameter of the design record into a case, replaces the case list and restarts the
 * routine. The routine waits, asks whether the slot may take a drop, draws a case by weight and
 * hands it to Drop, which works on a clone so that the case stays as designed. Serialize writes
 * the cases out as elements, and Deserialize turns such elements back into numbered parameters for
 * a later setup to read.
 */
#include "match3/field/slot_generator_extended.h"

#include <algorithm>
#include <string>

#include "core/content.h"
#include "core/errors.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/text/number_format.h"
#include "match3/field/item_color.h"
#include "match3/field/slot.h"
#include "match3/field/slot_generator.h"
#include "match3/session/record_xml.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::Content;

namespace {

void Warn(std::string_view method, const std::string& message) {
  std::string line("SlotGeneratorExtended: ");
  line += method;
  line += ": ";
  line += message;
  host::Log::Warning(line);
}

// The colour a dropped content shows: a design colour through the level's
// colour mask, anything else a colour in play at random. Unknown when no
// level (or an empty mask) says which colours are in play.
ItemColor ColorInPlay(ItemColor designColor) {
  SessionInfo* session = SessionInfo::current();
  // Unknown tells Drop to leave the content's own colour as it is.
  if (session == nullptr || session->colorMask.empty()) return ItemColor::Unknown;
  if (ItemColorUtils::IsPhysicalColor(designColor)) {
    auto it = session->colorMask.find(designColor);
    // With a mask of Red to Yellow, a design Red comes out Yellow; a physical colour the mask
    // lacks falls through to the random pick.
    if (it != session->colorMask.end()) return it->second;
  }
  std::vector<ItemColor> values;
  values.reserve(session->colorMask.size());
  for (const auto& [key, value] : session->colorMask) values.push_back(value);
  return Kestav::GameCore::Utils::GetRandom(values);
}

}  // namespace

pugi::xml_node SlotGeneratorExtended::Case::Serialize(pugi::xml_node parent) {
  // The member is what counts when saving: a weight changed after setup replaces the one the
  // record was read with.
  content[weight_parameter].Float = weight;
  return content.Serialize(parent, kCaseElement);
}

void SlotGeneratorExtended::OnSetupByContentInfo(Slot* target, SlotContent& info) {
  if (target == nullptr) return;
  std::vector<Case> read;
  for (const LevelParameter& parameter : info.parameters) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(parameter.Text.c_str());
    pugi::xml_node element = document.document_element();
    if (!parsed || !element) {
      Warn("OnSetupByContentInfo", "the parameter \"" + parameter.name + "\" holds no content record; it is skipped");
      continue;
    }
    Case entry;
    try {
      entry.content = SlotContent::Deserialize(element);
    } catch (const Kestav::GameCore::FormatError& error) {
      Warn("OnSetupByContentInfo",
           "the parameter \"" + parameter.name + "\" holds a bad content record: " + error.what());
      continue;
    }
    // Replaces the member's default of 1, whatever the record holds.
    entry.weight = entry.content[weight_parameter].Float;
    // Said once here: the tries that pick the case later stay silent.
    if (Content::GetTemplate<ISlotContent>(entry.content.name) == nullptr)
      Warn("OnSetupByContentInfo", "the case \"" + entry.content.name + "\" names no slot-content template");
    read.push_back(std::move(entry));
  }
  cases = std::move(read);
  // The old routine has to stop before the new one starts, or a second setup would leave two of
  // them dropping into the slot.
  StopAllRoutines();
  StartRoutine(Routine());
}

host::Routine SlotGeneratorExtended::Routine() {
  if (cases.empty()) co_return;
  float sum = 0.0f;
  // Summed once per start, so the draw below relies on the weights staying as they were when the
  // routine began.
  for (const Case& entry : cases) sum += entry.weight;
  for (;;) {
    co_await host::WaitSeconds{delay};
    Slot* s = slot();
    if (!GeneratorMayDrop(s)) continue;
    // With weights 1 and 3 the sum is 4: a draw of 0.6 falls to -0.4 at the first case and picks
    // it, while 2.5 leaves 1.5 there and picks the second.
    float r = host::Random::Range(0.0f, sum);
    for (const Case& entry : cases) {
      r -= entry.weight;
      // Zero counts as a hit, so when all weights are 0 the draw is 0 and the first case is taken.
      if (r <= 0.0f) {
        Drop(s, entry);
        break;
      }
    }
  }
}

void SlotGeneratorExtended::Drop(Slot* target, const Case& picked) {
  SlotContent record = picked.content.Clone();
  // A case without a template still uses up its try, so that try leaves the slot empty.
  if (Content::GetTemplate<ISlotContent>(record.name) == nullptr) return;
  ISlotContent* made = Content::Emit<ISlotContent>(record.name);
  if (made == nullptr) return;
  made->gameObject().SetName(record.name);
  // Content that is uncoloured stays so unless its record asks for a colour. HasParameter has to
  // come before the lookup below, which adds a missing "color" to the clone.
  if (IColored* colored = made->colored();
      colored != nullptr && (ItemColorUtils::IsColored(colored->color()) || record.HasParameter("color"))) {
    const ItemColor color = ColorInPlay(record["color"].ItemColor);
    if (color != ItemColor::Unknown) ISlotContent::Repaint(made, color);
  }
  made->transform().SetPosition(target->transform().position());
  target->AttachContent(made);
  made->transform().SetParent(&target->transform(), true);
  made->SetSlot(target);
  // Comes last, so the content already has its colour, parent and slot when it reads the record.
  if (auto* setup = dynamic_cast<INeedToBeSetup*>(made)) setup->OnSetupByContentInfo(target, record);
}

void SlotGeneratorExtended::Serialize(pugi::xml_node xml) {
  for (Case& entry : cases) entry.Serialize(xml);
}

void SlotGeneratorExtended::Deserialize(pugi::xml_node xml, SlotContent& info) {
  int number = 0;
  for (pugi::xml_node child : xml.children(kCaseElement)) {
    record_xml::StringWriter writer;
    child.print(writer, "", pugi::format_raw);
    // Fills the record only and leaves the case list alone, so it can run on a template. Two
    // children give "case1" and "case2".
    info[kCaseElement + host::text::ToString(++number)].Text = writer.text;
  }
}

bool SlotGeneratorExtended::IsTagVisible(const SlotSettings& settings) {
  return std::any_of(settings.content.begin(), settings.content.end(),
                     [](const SlotContent& c) { return c.name == "GeneratorExtended"; });
}
