/*
 * Checks slot records through their public interface: list order after cloning and setting,
 * defaults of added parameters, XML round trips and input that must be refused. SlotExtension and
 * BigObjectSettings are tried alongside, as they offer the same indexer or reading calls. Each
 * test builds its own records and documents, so no state passes from one test to another.
 */
#include "match3/field/slot_settings.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "core/errors.h"
#include "match3/field/big_object_settings.h"
#include "match3/field/slot_extension.h"

using Kestav::GameCore::FormatError;
using Kestav::GameCore::int2;
using Type = SlotContent::Type;

namespace {

std::vector<std::string> Names(const SlotSettings& s) {
  std::vector<std::string> names;
  for (const auto& c : s.content) names.push_back(c.name);
  return names;
}

// The caller owns the document because a pugixml node is only a handle into it; the returned node
// is usable only while doc lives. Text that is not well formed is reported but does not stop the
// test.
pugi::xml_node Parse(pugi::xml_document& doc, const char* text) {
  EXPECT_TRUE(doc.load_string(text)) << text;
  return doc.document_element();
}

}  // namespace

TEST(SlotSettingsTest, CloneMovesChipThenBlockToTheEndAndCopiesRecords) {
  struct Case {
    std::vector<std::pair<std::string, Type>> records;
    std::vector<std::string> expected;
  } cases[] = {
      {{{"Ice", Type::Modifier}, {"Chip", Type::Chip}, {"Box", Type::Block}}, {"Ice", "Chip", "Box"}},
      {{{"Box", Type::Block}, {"Chip", Type::Chip}, {"Ice", Type::Modifier}}, {"Ice", "Chip", "Box"}},
  };
  for (const auto& c : cases) {
    SlotSettings original(2, 5);
    for (const auto& [name, type] : c.records) original.content.emplace_back(name, type);
    // Gives the first record one parameter, so that clearing the copy's list below has something
    // to remove.
    original.content[0]["layer"].Float = 2;

    SlotSettings copy = original.Clone();
    EXPECT_EQ(Names(copy), c.expected);
    EXPECT_EQ(copy.position, int2(2, 5));

    // Found by name, not index, because cloning may have moved the record: in the second case Box
    // goes from first to last.
    copy.GetSlotContent(c.records[0].first)->parameters.clear();  // the copy shares nothing
    EXPECT_EQ(original.content[0].parameters.size(), 1u);

    pugi::xml_document doc;
    pugi::xml_node e = copy.Serialize(doc, "slot");
    std::vector<std::string> written;
    for (pugi::xml_node child : e.children("c")) written.push_back(child.attribute("name").value());
    EXPECT_EQ(written, c.expected);
  }
}

TEST(SlotSettingsTest, SettersKeepOneChipAndOneBlock) {
  SlotSettings s(0, 0);
  s.content.emplace_back("A", Type::Chip);
  s.content.emplace_back("B", Type::Chip);
  s.content.emplace_back("Ice", Type::Modifier);
  EXPECT_EQ(s.chip()->name, "A");
  EXPECT_EQ(s.current()->name, "A");

  // Goes in as a Modifier and must come out as a Chip. Both A and B are dropped, not just the
  // first, which leaves Ice and then Bomb.
  s.SetChip(SlotContent("Bomb", Type::Modifier));
  ASSERT_NE(s.chip(), nullptr);
  EXPECT_EQ(s.chip()->name, "Bomb");
  EXPECT_EQ(s.chip()->type, Type::Chip);
  EXPECT_EQ(Names(s), (std::vector<std::string>{"Ice", "Bomb"}));

  s.SetBlock(SlotContent("Box", Type::Unknown));
  EXPECT_EQ(s.current()->name, "Box");
  EXPECT_EQ(s.GetModifier("Ice")->type, Type::Modifier);
  // Box is in the list but as a Block, so the modifier lookup passes it over, while HasContent
  // below ignores the type.
  EXPECT_EQ(s.GetModifier("Box"), nullptr);
  EXPECT_TRUE(s.HasContent("Box"));

  s.SetChip(std::nullopt);
  EXPECT_EQ(s.chip(), nullptr);
  EXPECT_EQ(Names(s), (std::vector<std::string>{"Ice", "Box"}));
  // The argument is copied into the optional before the list changes, so erasing and appending
  // cannot disturb it. The copy is retyped to Chip and the Ice modifier stays, hence the name
  // appears twice.
  s.SetChip(*s.GetSlotContent("Ice"));  // a record taken from the same list
  EXPECT_EQ(Names(s), (std::vector<std::string>{"Ice", "Box", "Ice"}));
}

TEST(SlotSettingsTest, IndexerAddsMissingParameterWithDefaults) {
  SlotContent c("Box", Type::Block);
  SlotExtension e(int2(1, 1));
  for (LevelParameter* p : {&c["layer"], &e["layer"]}) {
    EXPECT_EQ(p->name, "layer");
    EXPECT_EQ(p->Float, 0.f);
    EXPECT_EQ(p->ItemColor, ItemColor::Unknown);
    EXPECT_EQ(p->Coordinate, int2(0, 0));
    EXPECT_EQ(p->Text, "");
  }
  EXPECT_TRUE(c.HasParameter("layer"));
  EXPECT_FALSE(c.HasParameter("Layer"));  // ordinal
  c["layer"].Float = 3;
  // The indexer has now run twice for "layer" on this record, and only the first call appended;
  // HasParameter adds nothing.
  EXPECT_EQ(c.parameters.size(), 1u);
  EXPECT_EQ(c["layer"].Float, 3.f);
}

TEST(SlotSettingsTest, RecordsRoundTripThroughXml) {
  SlotSettings s(3, 7);
  // This reference points into s.content, so all its parameters are set before the next
  // emplace_back, which may reallocate the vector and leave it dangling.
  SlotContent& chip = s.content.emplace_back("SimpleChip", Type::Chip);
  chip["color"].ItemColor = ItemColor::Blue;
  chip["target"].Coordinate = int2(4, 0);
  chip["note"].Text = "a < b";
  chip["ratio"].Float = 0.5f;
  s.content.emplace_back("Generator", Type::Unknown);

  pugi::xml_document doc;
  pugi::xml_node e = s.Serialize(doc, "slot");
  EXPECT_STREQ(e.attribute("position").value(), "(3, 7)");
  pugi::xml_node color = e.child("c").child("p");
  EXPECT_FALSE(color.attribute("coord"));  // (0, 0) is not written
  EXPECT_STREQ(color.attribute("color").value(), "2");
  EXPECT_STREQ(e.child("c").attribute("type").value(), "0");
  // Equality compares names, types, parameters and their order, so a coordinate left out of the
  // XML has to come back as (0, 0).
  EXPECT_EQ(SlotSettings::Deserialize(e), s);

  BigObjectSettings big(int2(1, 2));
  big.content = SlotContent("BigBox", Type::Block);
  big.content["layer"].Float = 2;
  EXPECT_EQ(BigObjectSettings::Deserialize(big.Serialize(doc, "bigObject")), big);

  SlotExtension ext(int2(4, 5));
  ext["h"].SetBool(true);
  // SlotExtension fills an element made by the caller, whereas the other two records append their
  // own to the parent.
  pugi::xml_node x = doc.append_child("slot");
  ext.Serialize(x);
  EXPECT_EQ(SlotExtension::Deserialize(x), ext);
  EXPECT_EQ(ext.Clone(), ext);
}

TEST(SlotSettingsTest, ReadingTakesOnlyItsChildrenAndTypesByNumber) {
  pugi::xml_document doc;
  // The root's name, the extra attributes and the q and x elements all have to be ignored, leaving
  // one content record with one parameter.
  auto e = Parse(doc, R"~(<anything position="(1, 2)" extra="x"><c name="Odd" type="3"><p name="a" value="1" other="y"/><q/></c><x/></anything>)~");
  SlotSettings s = SlotSettings::Deserialize(e);
  ASSERT_EQ(s.content.size(), 1u);
  EXPECT_EQ(s.content[0].type, Type::Unknown);
  EXPECT_EQ(s.content[0].parameters.size(), 1u);
  EXPECT_EQ(SlotContent::GetContentType(nullptr), Type::Unknown);
}

TEST(SlotSettingsTest, BadRecordsFailToRead) {
  // Each text breaks one rule: no position, no parentheses, a letter for a number, a number too
  // large for an int, then a missing name, a missing type, a type given as a word, a malformed
  // value list and a coordinate with one component.
  const char* slots[] = {
      R"~(<slot/>)~",
      R"~(<slot position="2, 5"/>)~",
      R"~(<slot position="(2, x)"/>)~",
      R"~(<slot position="(2, 99999999999)"/>)~",
      R"~(<slot position="(2, 5)"><c type="0"/></slot>)~",
      R"~(<slot position="(2, 5)"><c name="Chip"/></slot>)~",
      R"~(<slot position="(2, 5)"><c name="Chip" type="zero"/></slot>)~",
      R"~(<slot position="(2, 5)"><c name="Chip" type="0"><p value="1,,x"/></c></slot>)~",
      R"~(<slot position="(2, 5)"><c name="Chip" type="0"><p coord="(1)"/></c></slot>)~",
  };
  for (const char* text : slots) {
    pugi::xml_document doc;
    EXPECT_THROW(SlotSettings::Deserialize(Parse(doc, text)), FormatError) << text;
  }
  pugi::xml_document doc;
  // The position is well formed here, so the failure has to come from the absent content.
  EXPECT_THROW(BigObjectSettings::Deserialize(Parse(doc, R"~(<bigObject position="(1, 1)"/>)~")), FormatError);
  EXPECT_THROW(SlotExtension::Deserialize(Parse(doc, R"~(<slot/>)~")), FormatError);
}
