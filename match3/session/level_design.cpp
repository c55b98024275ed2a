/*
 * Turns level XML into a LevelDesign and back. Preload parses the whole text but reads just the
 * number and star scores, keeping the raw text; Load later builds a complete new design from it
 * through Deserialize. CheckPlayable is a separate step for the caller to run after a full read,
 * since Deserialize accepts values that cannot play and collects unknown rule and goal names
 * instead of failing on them. Serialize writes what Deserialize reads, so a change to one needs
 * the same change in the other.
 */
#include "match3/session/level_design.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <unordered_set>
#include <utility>
#include <sstream>
#include <string>

#include "core/content.h"
#include "core/errors.h"
#include "framework/toolkit/toolkit_values.h"
#include "host/core/log.h"
#include "host/text/number_format.h"
#include "match3/content/complete_bonus.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/item_color.h"
#include "match3/session/color_collection_goal.h"
#include "match3/session/level_rule.h"
#include "match3/session/record_xml.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::int2;

namespace {

constexpr std::string_view kOwner = "LevelDesign";

// Used for faults that do not stop the read. The line has the form "LevelDesign: Preload: source:
// message", and the source part is left out when empty.
void Report(std::string_view method, std::string_view source, const std::string& message) {
  std::string line("LevelDesign: ");
  line += method;
  line += ": ";
  if (!source.empty()) {
    line += source;
    line += ": ";
  }
  line += message;
  host::Log::Warning(line);
}

std::string Trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  // Text of blanks alone gives an empty string; without this test the substr below would start
  // past the end and throw.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Folds the letters A to Z and nothing else, so the result does not depend on the locale.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

pugi::xml_node RequiredChild(const pugi::xml_node& xml, const char* name) {
  pugi::xml_node child = xml.child(name);
  if (!child) record_xml::Fail(kOwner, std::string("missing element \"") + name + "\"");
  return child;
}

// Reads both forms of "moves". A single number such as "20" sets the move count and leaves the
// four bounds at -1, meaning not given. A list holds, in order, the count, the least and most
// moves, and the least and most score.
void ReadMoves(LevelDesign& design, const std::string& text) {
  if (text.find(',') == std::string::npos) {
    design.movesCount = record_xml::ParseInt(text, "moves", kOwner);
    design.movesCountMin = design.movesCountMax = design.scoreMin = design.scoreMax = -1;
  } else {
    std::vector<int> list;
    // A list of separators only is an empty list; any other text must parse.
    if (text.find_first_not_of(Zelvo::Common::Toolkit::CommaSplitChars) != std::string::npos) {
      auto parsed = Zelvo::Common::Toolkit::ParseToArray<int>(text, false, true);
      if (!parsed) record_xml::Fail(kOwner, "attribute \"moves\" is not a list of integers: \"" + text + "\"");
      list = std::move(*parsed);
    }
    auto at = [&](std::size_t i, int fallback) { return i < list.size() ? list[i] : fallback; };
    // A short list is filled up from the fallbacks: "20,15" gives 20 moves, a lower bound of 15
    // and -1 for the rest. An empty list gives 5 moves.
    design.movesCount = at(0, 5);
    design.movesCountMin = at(1, -1);
    design.movesCountMax = at(2, -1);
    design.scoreMin = at(3, -1);
    design.scoreMax = at(4, -1);
  }
  // The starting count is taken from the value just read, so it must follow both branches.
  design.movesCountAtStart = design.movesCount;
  design.movesCountAdded = 0;
}

std::vector<ItemColor> ReadMask(const std::string& text) {
  std::vector<ItemColor> mask;
  if (text.empty()) return mask;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma the length is npos, which takes the rest of the text. "1, 3" gives
    // the parts "1" and "3", and a trailing comma gives one more, empty part that goes to
    // ParseColor too.
    const std::string part = Trim(std::string_view(text).substr(start, comma == std::string::npos ? comma : comma - start));
    mask.push_back(record_xml::ParseColor(part, "mask", kOwner));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return mask;
}

// Reads one record of a board list; a bad record is left out. A file with
// many bad records of one kind says so in one line with their count.
template <class Read>
void ReadRecords(const pugi::xml_node& list, std::string_view source, std::string_view what, Read read) {
  std::string first;
  int skipped = 0;
  for (pugi::xml_node child : list.children()) {
    if (child.type() != pugi::node_element) continue;
    // The try surrounds one record, so a bad one does not end the loop. The readers passed in add
    // to the design after their record is fully read, so a failed record leaves no half-filled
    // entry.
    try {
      read(child);
    } catch (const std::exception& e) {
      // Keeps the message of the first failure and counts the others: 40 bad slots give one
      // warning that quotes the first.
      if (skipped++ == 0) first = e.what();
    }
  }
  if (skipped == 1) Report("Deserialize", source, std::string("skipped a ") + std::string(what) + " record: " + first);
  if (skipped > 1)
    Report("Deserialize", source,
           "skipped " + host::text::ToString(skipped) + " " + std::string(what) + " records, the first: " + first);
}

// A board list longer than any board holds is refused before its records
// are read.
void CheckRecordCount(const pugi::xml_node& list, const char* element) {
  // Counting ends at the first record over the limit. Deserialize calls this outside ReadRecords,
  // so too long a list fails the whole level instead of being skipped as one bad record.
  int count = 0;
  for (pugi::xml_node child : list.children())
    if (child.type() == pugi::node_element && ++count > LevelDesign::kLargestBoard)
      record_xml::Fail(kOwner, std::string("element \"") + element + "\" holds more than " +
                                   host::text::ToString(LevelDesign::kLargestBoard) +
                                   " records: a board holds at most that many cells");
}

// The writer escapes "&", "<" and quotes in attribute values but leaves ">"
// bare, which is well-formed XML yet cuts the opening tag for a reader that
// looks for the first ">". Inside a tag of the written text a quote always
// opens or closes a value (quotes in values are written as entities), and
// outside tags "<" always opens one (text escapes it).
std::string EscapeGreaterThanInAttributes(const std::string& xml) {
  std::string out;
  out.reserve(xml.size());
  bool inTag = false;
  char quote = 0;
  for (char c : xml) {
    if (quote != 0) {
      // The closing quote ends the value and is still copied below. For <a b="x>y"> the first ">"
      // is met inside the quotes and becomes "&gt;", while the second is met outside them, ends
      // the tag and stays as it is.
      if (c == quote) quote = 0;
      if (c == '>') {
        out += "&gt;";
        continue;
      }
    } else if (inTag) {
      if (c == '"' || c == '\'') quote = c;
      if (c == '>') inTag = false;
    } else if (c == '<') {
      inTag = true;
    }
    out += c;
  }
  return out;
}

// Bounds of the values that make a level that can play (CheckPlayable).
constexpr int kLeastColors = 3;
// One limit serves the width, the height and the depth of a deep field.
constexpr int kLongestSide = LevelDesign::maxDeepHeight;

[[noreturn]] void Refuse(const std::string& what) {
  throw Kestav::GameCore::FormatError("LevelDesign: CheckPlayable: " + what);
}

// Builds texts such as "attribute "color" is 2: a level has 3 to ... colours", so the reader sees
// the value beside its bound.
[[noreturn]] void Refuse(const std::string& what, const std::string& value, const std::string& bound) {
  Refuse(what + " is " + value + ": " + bound);
}

// No component gives an empty name. For the bonus, Deserialize reads that back as none.
std::string TemplateName(const host::Component* component) { return component ? component->name() : std::string(); }

}  // namespace

// The window of the field, which ignores deepHeight; area() below is the full field. With a size
// of 9 by 9 and a deepHeight of 20, a deep level has an active area of 9 by 9 and an area of 9 by
// 20.
Kestav::GameCore::area LevelDesign::activeArea() const { return Kestav::GameCore::area(int2::zero, *fieldSize); }

Kestav::GameCore::area LevelDesign::area() const {
  return Kestav::GameCore::area(int2::zero, int2(fieldSize->x, deep ? deepHeight : fieldSize->y));
}

LevelParameter& LevelDesign::operator[](std::string_view name) { return LevelParameter::FindOrAdd(*parameters, name); }

std::unique_ptr<LevelDesign> LevelDesign::Preload(const std::string& raw, std::string_view source) {
  // A text larger than any board is refused before it is parsed: reading
  // it would take memory and time out of all proportion to a level.
  if (raw.size() > kLargestFile)
    throw Kestav::GameCore::FormatError("LevelDesign: Preload: the level text is " +
                                        host::text::ToString(static_cast<std::int64_t>(raw.size())) +
                                        " bytes: a level file is at most " +
                                        host::text::ToString(static_cast<std::int64_t>(kLargestFile)) +
                                        " bytes (a board of " + host::text::ToString(kLargestBoard) + " cells)");
  // Only the opening tag is needed now, but the whole text must be XML: a
  // file cut short or damaged after its opening tag would otherwise be
  // listed and fail only when the level is played. The parsed root gives
  // the tag's attributes, so a ">" inside a quoted value cannot cut the tag,
  // and a declaration, a comment or a byte-order mark before it is no
  // reason to read the whole file now.
  pugi::xml_document whole;
  // ParseWhole gives its fault as text, and an empty text means the parse succeeded.
  if (const std::string fault = record_xml::ParseWhole(whole, raw); !fault.empty())
    throw Kestav::GameCore::FormatError("LevelDesign: Preload: the level text " + fault);
  const pugi::xml_node level = whole.document_element();
  // A root of another name is reported and then read in full at once, so the design returned here
  // has no raw text to load later.
  if (std::string_view(level.name()) != "level") {
    Report("Preload", source, kCantPreload);
    return Deserialize(level, source);
  }
  auto design = std::make_unique<LevelDesign>();
  // Load needs this copy of the text. Until then the fields not set below hold their defaults, so
  // code that needs the board must go through Load first.
  design->raw = raw;
  design->number = record_xml::RequiredInt(level, "number", kOwner);
  design->firstStarScore = record_xml::RequiredInt(level, "star1", kOwner);
  design->secondStarScore = record_xml::RequiredInt(level, "star2", kOwner);
  design->thirdStarScore = record_xml::RequiredInt(level, "star3", kOwner);
  return design;
}

// Throws a FormatError at the first value out of bounds and returns normally when the level
// passes. The order matters in places: the size is checked before deepHeight is compared with it,
// and goal parameters are checked as whole numbers before they are read as int.
void LevelDesign::CheckPlayable() {
  LevelDesign& d = *this;
  using host::text::ToString;
  // The upper bound follows the colour table, so it moves when colours are added there.
  const int colors = static_cast<int>(ItemColorUtils::physiscalColors.size());
  if (d.colorCount < kLeastColors || d.colorCount > colors)
    Refuse("attribute \"color\"", ToString(d.colorCount),
           "a level has " + ToString(kLeastColors) + " to " + ToString(colors) + " colours");
  const int2 size = *d.fieldSize;
  if (size.x < 1 || size.y < 1 || size.x > kLongestSide || size.y > kLongestSide)
    Refuse("attribute \"size\"", size.ToString(),
           "the field is 1 to " + ToString(kLongestSide) + " cells wide and high");
  // deepHeight is ignored unless the level is deep. A deep field may be exactly as high as its
  // window, but not lower.
  if (d.deep && (d.deepHeight < size.y || d.deepHeight > kLongestSide))
    Refuse("attribute \"deepHeight\"", ToString(d.deepHeight),
           "a deep field is " + ToString(size.y) + " (the height of its window) to " + ToString(kLongestSide) +
               " rows high");
  // Deserialize collected these names, so one message can list them all.
  if (!d.unknownTemplates.empty()) {
    std::string names;
    for (const std::string& name : d.unknownTemplates) names += (names.empty() ? "" : ", ") + name;
    Refuse("the content has no template for " + names);
  }
  if (d.movesCount < 0) Refuse("attribute \"moves\"", ToString(d.movesCount), "a level has 0 moves or more");
  // -1 leaves a bound of the range out; any other negative bound, or a range
  // that ends below its start, cannot be what the file meant.
  const std::pair<const char*, std::pair<int, int>> ranges[] = {{"moves", {d.movesCountMin, d.movesCountMax}},
                                                                {"score", {d.scoreMin, d.scoreMax}}};
  for (const auto& [what, range] : ranges) {
    const std::string bounds = ToString(range.first) + " to " + ToString(range.second);
    // With "20,15,10" the range of moves runs from 15 to 10 and is refused below. "20,15" passes,
    // because the missing upper bound is -1 and the comparison of both ends is skipped.
    if (range.first < -1 || range.second < -1)
      Refuse(std::string("attribute \"moves\": the ") + what + " range", bounds,
             "a bound is 0 or more, or -1 when not given");
    if (range.first >= 0 && range.second >= 0 && range.first > range.second)
      Refuse(std::string("attribute \"moves\": the ") + what + " range", bounds, "it ends below its start");
  }
  if (d.slots.empty()) Refuse("element \"slots\" holds no slot: a level needs a field to play on");
  // Runs over slots and big objects alike; an empty answer means each piece named there has a
  // template.
  if (const std::string missing = d.MissingPieces(); !missing.empty())
    Refuse("the level's pieces cannot be made: no template makes " + missing);
  // A goal counts in whole numbers: a count read from "2.5" or "3e9" would
  // be rounded or cut to another number than the file gives.
  for (LevelGoalInfo& goal : d.goals) {
    if (!goal.parameters) continue;
    for (const LevelParameter& parameter : *goal.parameters) {
      const float value = parameter.Float;
      // isfinite is needed because an infinite value equals its own trunc and would pass as whole.
      const bool whole = std::isfinite(value) && std::trunc(value) == value;
      // The bound is 2 to the power 31, which a float holds exactly; 2147483647 would be rounded
      // up to it. The comparison is therefore strict, and what passes fits an int.
      if (whole && std::fabs(value) < 2147483648.0f) continue;
      Refuse("goal \"" + TemplateName(goal.template_.get()) + "\": parameter \"" + parameter.name + "\"",
             host::text::ToRoundTrip(value),
             whole ? "beyond the numbers a goal counts (2147483647 at most)" : "a goal counts in whole numbers");
    }
  }
  for (LevelGoalInfo& goal : d.goals) {
    // Other kinds of goal have no counts per colour to check. A goal without a template also fails
    // the cast and is passed over.
    if (dynamic_cast<const ColorCollectionGoal*>(goal.template_.get()) == nullptr) continue;
    const std::string owner = "goal \"" + goal.template_->gameObject().name() + "\": parameter ";
    const int count = goal.HasParameter(ColorCollectionGoal::targetCount_parameter)
                          ? goal[ColorCollectionGoal::targetCount_parameter].Int()
                          : 0;
    // The target says how many colours are collected, so a level of 5 colours refuses a target of
    // 6. The check also bounds the loop below, which reads one size parameter per colour.
    if (count < 0 || count > d.colorCount)
      Refuse(owner + "\"" + ColorCollectionGoal::targetCount_parameter + "\"", ToString(count),
             "the level has " + ToString(d.colorCount) + " colours to collect");
    for (int i = 0; i < count; ++i) {
      const std::string name = ColorCollectionGoal::CollectionSizeParameter(i);
      // A size that is absent counts as 0 and is accepted.
      const int each = goal.HasParameter(name) ? goal[name].Int() : 0;
      if (each < 0) Refuse(owner + "\"" + name + "\"", ToString(each), "a colour's count is 0 or more");
    }
  }
}

// Compares piece names with the names of the content templates and returns the unknown ones as
// text, such as "A" (1 record), "B" (3 records), or an empty string when there are none.
std::string LevelDesign::MissingPieces() const {
  std::unordered_set<std::string> known;
  for (ISlotContent* t : Content::GetTemplateList<ISlotContent>()) known.insert(t->gameObject().name());
  std::vector<std::pair<std::string, int>> missing;
  auto note = [&](const std::string& name) {
    if (known.count(name) > 0) return;
    // A vector searched in line keeps the names in the order they first appear, which the message
    // then follows.
    auto it = std::find_if(missing.begin(), missing.end(), [&](const auto& m) { return m.first == name; });
    if (it == missing.end())
      missing.emplace_back(name, 1);
    else
      ++it->second;
  };
  for (const SlotSettings& record : slots)
    for (const SlotContent& content : record.content) note(content.name);
  for (const BigObjectSettings& record : bigObjects) note(record.content.name);
  std::string text;
  for (const auto& [name, count] : missing) {
    if (!text.empty()) text += ", ";
    text += "\"" + name + "\" (" + host::text::ToString(count) + (count == 1 ? " record)" : " records)");
  }
  return text;
}

// Leaves this design as it is and returns a new one, so the caller has to put the result in its
// place. A design without raw text is already complete and is copied.
std::unique_ptr<LevelDesign> LevelDesign::Load(std::string_view source) const {
  if (raw) return Deserialize(std::string_view(*raw), source);
  return Clone();
}

std::unique_ptr<LevelDesign> LevelDesign::Deserialize(std::string_view xmlText, std::string_view source) {
  pugi::xml_document doc;
  if (const std::string fault = record_xml::ParseWhole(doc, xmlText); !fault.empty())
    record_xml::Fail(kOwner, "the level text " + fault);
  return Deserialize(doc.document_element(), source);
}

// Faults are handled in three ways. A missing or malformed required value, parameter or goal fails
// the whole read; an unknown rule or goal name is noted for CheckPlayable; and a bad extension,
// slot or big object record is left out with a warning.
std::unique_ptr<LevelDesign> LevelDesign::Deserialize(const pugi::xml_node& xml, std::string_view source) {
  auto design = std::make_unique<LevelDesign>();
  LevelDesign& d = *design;

  const std::string typeName = record_xml::Required(xml, "type", kOwner);
  d.type = Content::GetTemplate<LevelRule>(typeName);
  if (!d.type) d.unknownTemplates.push_back("the rule \"" + typeName + "\" (element \"" + xml.name() + "\")");
  const std::string bonusName = record_xml::Required(xml, "bonus", kOwner);
  // An empty name is a level without a bonus, so no template is looked up.
  d.bonus = bonusName.empty() ? nullptr : Content::GetTemplate<CompleteBonus>(bonusName);
  d.number = record_xml::RequiredInt(xml, "number", kOwner);
  // Anything but "1" reads as false, "true" included.
  d.deep = record_xml::Required(xml, "deep", kOwner) == "1";
  d.deepHeight = record_xml::RequiredInt(xml, "deepHeight", kOwner);
  d.colorCount = record_xml::RequiredInt(xml, "color", kOwner);
  *d.fieldSize = record_xml::RequiredCoord(xml, "size", kOwner);
  d.firstStarScore = record_xml::RequiredInt(xml, "star1", kOwner);
  d.secondStarScore = record_xml::RequiredInt(xml, "star2", kOwner);
  d.thirdStarScore = record_xml::RequiredInt(xml, "star3", kOwner);
  ReadMoves(d, record_xml::Required(xml, "moves", kOwner));
  // From here on some attributes are optional, and an absent one leaves the field's default.
  if (auto a = xml.attribute("track")) d.soundTrack = a.value();
  if (auto a = xml.attribute("isMapDialog")) {
    // "True" and "FALSE" are accepted, while "1" or an empty value fails the read, unlike the "1"
    // and "0" of the other flags.
    if (EqualsIgnoreCase(a.value(), "true"))
      d.isMapDialog = true;
    else if (EqualsIgnoreCase(a.value(), "false"))
      d.isMapDialog = false;
    else
      record_xml::Fail(kOwner, std::string("attribute \"isMapDialog\" is not a boolean: \"") + a.value() + "\"");
  }
  d.path = record_xml::Required(xml, "path", kOwner);
  if (auto a = xml.attribute("physic")) d.chipPhysic = a.value();
  if (auto a = xml.attribute("mask")) *d.mask = ReadMask(a.value());
  if (auto a = xml.attribute("r_colors")) d.randomizeColors = std::string_view(a.value()) == "1";
  if (auto a = xml.attribute("iconSet")) d.iconSet = record_xml::ParseInt(a.value(), "iconSet", kOwner);

  for (pugi::xml_node child : RequiredChild(xml, "parameters").children())
    if (child.type() == pugi::node_element) d.parameters->push_back(LevelParameter::Deserialize(child));
  for (pugi::xml_node child : RequiredChild(xml, "goals").children()) {
    if (child.type() != pugi::node_element) continue;
    LevelGoalInfo goal = LevelGoalInfo::Deserialize(child);
    // The goal is kept in the list even without a template, so code that runs before CheckPlayable
    // must expect an empty one.
    if (!goal.template_)
      d.unknownTemplates.push_back(std::string("the goal \"") + child.attribute("type").value() + "\" (element \"" +
                                   child.name() + "\")");
    d.goals.push_back(std::move(goal));
  }
  ReadRecords(RequiredChild(xml, "extensions"), source, "extension", [&](const pugi::xml_node& child) {
    // A record that gives no result without throwing is dropped without a warning.
    if (auto record = ILevelExtension::LevelExtensionInfo::CteateAndDeserialize(child))
      d.extensions.push_back(std::move(*record));
  });
  // Both lists are counted before a slot is read. Slots are required, while bigObjects may be
  // absent.
  CheckRecordCount(RequiredChild(xml, "slots"), "slots");
  if (pugi::xml_node list = xml.child("bigObjects")) CheckRecordCount(list, "bigObjects");
  ReadRecords(RequiredChild(xml, "slots"), source, "slot",
              [&](const pugi::xml_node& child) { d.slots.push_back(SlotSettings::Deserialize(child)); });
  if (pugi::xml_node list = xml.child("bigObjects"))
    ReadRecords(list, source, "big object",
                [&](const pugi::xml_node& child) { d.bigObjects.push_back(BigObjectSettings::Deserialize(child)); });
  return design;
}

// Appends one element to the parent and returns it. Attributes that Deserialize requires have to
// be written even when empty, or the text could not be read back.
pugi::xml_node LevelDesign::Serialize(pugi::xml_node parent, std::string_view elementName) const {
  using host::text::ToString;
  pugi::xml_node e = parent.append_child(std::string(elementName).c_str());
  auto attr = [&](const char* name, const std::string& value) { e.append_attribute(name).set_value(value.c_str()); };
  attr("type", TemplateName(type.get()));
  attr("bonus", TemplateName(bonus.get()));
  attr("number", ToString(number));
  attr("deep", deep ? "1" : "0");
  attr("deepHeight", ToString(deepHeight));
  attr("color", ToString(colorCount));
  attr("r_colors", randomizeColors ? "1" : "0");
  attr("iconSet", ToString(iconSet));
  attr("size", fieldSize->ToString());
  attr("star1", ToString(firstStarScore));
  attr("star2", ToString(secondStarScore));
  attr("star3", ToString(thirdStarScore));
  // The single number is used when no bound is given. One bound is enough for the full list of
  // five, because ReadMoves goes by position: 20 moves with a least score of 500 must keep the two
  // -1 before the 500.
  if (movesCountMin < 0 && movesCountMax < 0 && scoreMin < 0 && scoreMax < 0)
    attr("moves", ToString(movesCount));
  else
    attr("moves", Zelvo::Common::Toolkit::ToString(
                      std::vector<int>{movesCount, movesCountMin, movesCountMax, scoreMin, scoreMax}, false, true));
  attr("track", soundTrack);
  attr("isMapDialog", isMapDialog ? "true" : "false");
  attr("path", path);
  attr("physic", chipPhysic);
  // Writes colours as their numbers joined by commas, the form ReadMask splits. An empty mask
  // becomes an empty value and is read back as empty.
  std::string maskText;
  for (std::size_t i = 0; i < mask->size(); ++i) {
    if (i > 0) maskText += ',';
    maskText += ToString(static_cast<int>((*mask)[i]));
  }
  attr("mask", maskText);

  // The list elements are written even when they hold nothing, because the read fails when
  // "parameters", "goals", "extensions" or "slots" is missing.
  pugi::xml_node list = e.append_child("parameters");
  for (const auto& parameter : *parameters) parameter.Serialize(list, "param");
  list = e.append_child("goals");
  for (const auto& goal : goals) goal.Serialize(list, "goal");
  list = e.append_child("extensions");
  for (const auto& extension : extensions) extension.Serialize(list, "exten");
  list = e.append_child("slots");
  for (const auto& slot : slots) slot.Serialize(list, "slot");
  list = e.append_child("bigObjects");
  for (const auto& bigObject : bigObjects) bigObject.Serialize(list, "bigObject");
  return e;
}

std::string LevelDesign::ToXmlText() const {
  pugi::xml_document doc;
  // The root must be called "level": Preload reads just the head for that name and takes the slow
  // way for any other.
  Serialize(doc, "level");
  std::ostringstream out;
  // No declaration: the level list's cheap read expects the opening tag first.
  doc.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
  return EscapeGreaterThanInAttributes(out.str());
}
