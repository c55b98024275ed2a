/*
 * Checks how level texts are read, written, copied and refused. Small texts built by Level state
 * just what differs from a set of defaults, and go either straight through Deserialize or through
 * Preload and then Load. The tests then compare the fields, the captured log lines or the
 * FormatError with what is expected, and several write the design out again and read that text
 * back. Rules, goals and extensions are looked up by name in the shared content, so the tests run
 * on SessionFixture, whose templates must be there before a text is read. A LogCapture has to
 * exist before the read whose lines it is to count.
 */
#include "match3/session/level_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <unordered_set>

#include "core/errors.h"
#include "host/data/paths.h"
#include "host/data/resources.h"
#include "host/testing/log_capture.h"
#include "match3/session/session_test_fixture.h"
#include "match3/story/map_dialogue.h"

using Kestav::GameCore::FormatError;
using Kestav::GameCore::int2;

namespace {

// A level element with the given attributes (replacing the defaults of the
// same name) and body.
std::string Level(const std::string& attributes, const std::string& body = "<slots/>") {
  // There is no "moves" entry here, although the reader requires one, so a caller that wants a
  // readable level must pass it. A vector of pairs keeps the order of the attributes, which puts
  // "type" first in the tag.
  std::vector<std::pair<std::string, std::string>> attrs = {
      {"type", "SwapRule"}, {"bonus", ""},      {"number", "7"}, {"deep", "0"},     {"deepHeight", "25"},
      {"color", "4"},       {"size", "(9, 9)"}, {"star1", "100"}, {"star2", "200"}, {"star3", "300"},
      {"path", ""}};
  // Group 1 is the name and group 2 the value up to the next double quote, so moves="9" deep="1"
  // gives two matches. Single-quoted attributes and values that contain a double quote can't be
  // passed this way. The regex is a named local because the iterators keep a pointer to it.
  const std::regex pair("(\\w+)=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(attributes.begin(), attributes.end(), pair); it != std::sregex_iterator(); ++it) {
    // A known name has its value replaced in place and keeps its position; a new one goes to the
    // end, after "path". A name given twice in the argument therefore ends up once in the tag,
    // with the last value.
    auto found = std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.first == (*it)[1].str(); });
    if (found != attrs.end())
      found->second = (*it)[2].str();
    else
      attrs.emplace_back((*it)[1].str(), (*it)[2].str());
  }
  // Values go into the text unescaped, so markup characters in them would reach the parser as
  // markup. The tests about such characters set the fields of a design and let the writer escape
  // them.
  std::string text = "<level";
  for (const auto& [name, value] : attrs) text += " " + name + "=\"" + value + "\"";
  return text + "><parameters/><goals/><extensions/>" + body + "</level>";
}

std::string WithMoves(const std::string& moves) { return Level("moves=\"" + moves + "\""); }

}  // namespace

class LevelDesignTest : public SessionFixture {
 protected:
  // What the sample levels name beyond the fixture's templates.
  void AddSampleGoalsAndExtensions() {
    // The templates go into the shared content, first the additions, then the emptied `content`,
    // then Initialize. The sample level test calls this before it reads a file, since a goal
    // without a template would read as none.
    Kestav::GameCore::Content* registry = Kestav::GameCore::Content::main();
    registry->cItems.emplace_back(Template<ILevelGoal>("CrateCollectionGoal"));
    registry->cItems.emplace_back(Template<ILevelGoal>("FloodGoal"));
    registry->cItems.emplace_back(Template<ILevelGoal>("StarsGoal"));
    registry->cItems.emplace_back(Template<ILevelGoal>("TimerGoal"));
    registry->cItems.emplace_back(Template<ILevelGoal>("IngredientsGoal"));
    registry->cItems.emplace_back(Template<ILevelGoal>("MultiIconIngredientsGoal"));
    registry->cItems.emplace_back(Template<MapDialogue>("MapDialogue"));
    registry->content = {};
    registry->Initialize();
  }
};

// Rows of a text and the check for its design. The "moves" value is split at commas and semicolons
// once it holds a comma: "25;20," gives a count of 25 and a minimum of 20, and a lone "," gives 5
// moves, not the field's default of 30. "deep" is true for "1" but not for "true", while
// "isMapDialog" takes "TRUE".
TEST_F(LevelDesignTest, LevelFileAttributeTable) {
  struct Case {
    std::string text;
    // A plain function pointer, so the checks can't capture anything. A failed ASSERT inside one
    // leaves that check alone, and the loop goes on with the next row.
    void (*check)(const LevelDesign&);
  } cases[] = {
      {WithMoves("25"),
       [](const LevelDesign& d) {
         EXPECT_EQ(d.movesCount, 25);
         // The first number sets both the current count and the count at the start; bounds that
         // are not given stay at -1.
         EXPECT_EQ(d.movesCountAtStart, 25);
         EXPECT_EQ(d.movesCountMin, -1);
         EXPECT_EQ(d.scoreMax, -1);
       }},
      {WithMoves("25,20,30"),
       [](const LevelDesign& d) {
         // The order is count, least moves, most moves, and then the two score bounds, which are
         // left out here and stay at -1.
         EXPECT_EQ(d.movesCount, 25);
         EXPECT_EQ(d.movesCountMin, 20);
         EXPECT_EQ(d.movesCountMax, 30);
         EXPECT_EQ(d.scoreMin, -1);
         EXPECT_EQ(d.scoreMax, -1);
       }},
      {WithMoves("25;20,"), [](const LevelDesign& d) { EXPECT_EQ(d.movesCountMin, 20); }},
      {WithMoves(","), [](const LevelDesign& d) { EXPECT_EQ(d.movesCount, 5); }},
      {Level("moves=\"9\" deep=\"true\""), [](const LevelDesign& d) { EXPECT_FALSE(d.deep); }},
      {Level("moves=\"9\" deep=\"1\" deepHeight=\"40\""),
       [](const LevelDesign& d) {
         EXPECT_TRUE(d.deep);
         // On a deep level the whole field takes its height from deepHeight, so size (9, 9) with
         // deepHeight 40 gives 9 by 40 cells, while the active area stays 9 by 9.
         EXPECT_EQ(d.area(), Kestav::GameCore::area(int2(0, 0), int2(9, 40)));
         EXPECT_EQ(d.activeArea(), Kestav::GameCore::area(int2(0, 0), int2(9, 9)));
       }},
      {Level("moves=\"9\""),
       [](const LevelDesign& d) {
         EXPECT_TRUE(d.randomizeColors);
         EXPECT_TRUE(d.mask->empty());
         EXPECT_EQ(d.iconSet, -1);
         EXPECT_EQ(d.chipPhysic, "");
         EXPECT_FALSE(d.isMapDialog);
         ASSERT_NE(d.type.get(), nullptr);
         EXPECT_EQ(d.type->name(), "SwapRule");
         // An empty bonus name is accepted and gives no template; leaving out a required attribute
         // is what fails.
         EXPECT_EQ(d.bonus.get(), nullptr);
       }},
      {Level("moves=\"9\" r_colors=\"0\" mask=\"2, 0\" iconSet=\"2\" physic=\"Straight\" isMapDialog=\"TRUE\" "
             "track=\"Forest\" bonus=\"AutoBonus\""),
       [](const LevelDesign& d) {
         EXPECT_FALSE(d.randomizeColors);
         // The mask lists colour numbers, with a blank allowed after the comma: "2, 0" reads as 2,
         // Blue, then 0, Red.
         EXPECT_EQ(*d.mask, (std::vector<ItemColor>{ItemColor::Blue, ItemColor::Red}));
         EXPECT_EQ(d.iconSet, 2);
         EXPECT_EQ(d.chipPhysic, "Straight");
         EXPECT_TRUE(d.isMapDialog);
         EXPECT_EQ(d.soundTrack, "Forest");
         ASSERT_NE(d.bonus.get(), nullptr);
       }},
      {Level("moves=\"9\" mask=\"\""), [](const LevelDesign& d) { EXPECT_TRUE(d.mask->empty()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto design = LevelDesign::Deserialize(std::string_view(c.text));
    c.check(*design);
  }
}

TEST_F(LevelDesignTest, MalformedLevelsFail) {
  // Texts that must throw and give no design. The raw elements show that "path" and the
  // "extensions" list have to be present even when they are empty. The replace row swaps the 13
  // characters of <parameters/> for a list whose param has no name; its offset is found in a
  // second, identical text, so the two Level calls must stay the same.
  const std::string bad[] = {
      WithMoves("25;20"),   // no comma: one number, which does not parse
      WithMoves("25,x"),
      WithMoves("many"),
      Level("moves=\"9\" size=\"9x9\""),
      Level("moves=\"9\" mask=\"1,red\""),
      Level("moves=\"9\" mask=\"1,40\""),  // numbers that are no colour
      Level("moves=\"9\" mask=\"-1\""),
      Level("moves=\"9\" isMapDialog=\"yes\""),
      Level("moves=\"9\" number=\"seven\""),
      Level("moves=\"9\" iconSet=\"\""),
      R"~(<level type="SwapRule" bonus="" number="7" deep="0" deepHeight="25" color="4" size="(9, 9)" star1="1" star2="2" star3="3" moves="1"><parameters/><goals/><extensions/><slots/></level>)~",  // no path
      Level("", "<slots/>"),  // no moves
      R"~(<level type="SwapRule" bonus="" number="7" deep="0" deepHeight="25" color="4" size="(9, 9)" star1="1" star2="2" star3="3" moves="1" path=""><parameters/><goals/><slots/></level>)~",
      Level("moves=\"9\"", "<slots>"),  // not XML
      Level("moves=\"9\"", "<slots/>").replace(Level("moves=\"9\"").find("<parameters/>"), 13, "<parameters><param value=\"x\"/></parameters>"),
      "",
  };
  for (const auto& text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(LevelDesign::Deserialize(std::string_view(text)), FormatError);
  }
}

TEST_F(LevelDesignTest, WritesTheRangeFormAndReadsBackEqual) {
  // The five-number form of "moves": count, least and most moves, least and most score. The mask
  // holds 100, the number that stands for an unknown colour and is accepted, unlike 40 in the
  // malformed texts.
  const std::string text = Level(
      "moves=\"25,20,30,1000,2000\" mask=\"3,100\" r_colors=\"0\" physic=\"Straight\" iconSet=\"1\" "
      "bonus=\"AutoBonus\"",
      R"~(<slots><slot position="(0, 0)"><c name="SimpleChip" type="0"><p name="color" value="100" color="100"/></c></slot>)~"
      R"~(<slot position="(1, 0)"><c name="Box" type="1"><p name="layer" value="2" color="100"/></c></slot></slots>)~"
      R"~(<bigObjects><bigObject position="(3, 3)"><c name="BigBox" type="1"/></bigObject></bigObjects>)~");
  auto design = LevelDesign::Deserialize(std::string_view(text));
  (*design)["dialog"].Text = "<story/>";
  // Level writes empty parameter, goal and extension lists, so one of each is added in code to
  // give the writer something to put there. Indexing the goal with a name it lacks creates that
  // parameter.
  LevelGoalInfo goal(Kestav::GameCore::Content::GetTemplate<ILevelGoal>("ScoreGoal"));
  goal["score"].SetInt(500);
  design->goals.push_back(goal);
  ILevelExtension::LevelExtensionInfo wall(Kestav::GameCore::Content::GetTemplate<ILevelExtension>("Wall"));
  (*wall.Get(int2(4, 5), true))["h"].SetBool(true);
  wall.levelParameters.emplace_back("style").Float = 2;
  design->extensions.push_back(wall);

  const std::string written = design->ToXmlText();
  // The writer ends each number of the range form with a comma, the last one too, and the reader
  // has to accept that trailing comma for the text to come back equal.
  EXPECT_NE(written.find("moves=\"25,20,30,1000,2000,\""), std::string::npos) << written;
  // rfind with position 0 can match at the very start only, which makes this a test for the prefix
  // and so for the order of the first attributes.
  EXPECT_EQ(written.rfind("<level type=\"SwapRule\" bonus=\"AutoBonus\" number=\"7\" deep=\"0\"", 0), 0u) << written;

  auto back = LevelDesign::Deserialize(std::string_view(written));
  // Equal texts alone would not show a value that the writer leaves out, as it would be missing
  // from both. The comparisons with the original records below cover that.
  EXPECT_EQ(back->ToXmlText(), written);
  EXPECT_EQ(back->slots, design->slots);
  EXPECT_EQ(back->bigObjects, design->bigObjects);
  EXPECT_EQ(*back->parameters, *design->parameters);
  ASSERT_EQ(back->goals.size(), 1u);
  // Templates are compared by address, because reading the name must find the same object in the
  // content. The parameter lists are separate objects after the read and are compared by value.
  EXPECT_EQ(back->goals[0].template_.get(), goal.template_.get());
  EXPECT_EQ(*back->goals[0].parameters, *goal.parameters);
  ASSERT_EQ(back->extensions.size(), 1u);
  EXPECT_EQ(back->extensions[0].slotParameters, wall.slotParameters);
  EXPECT_EQ(back->extensions[0].levelParameters, wall.levelParameters);

  // With all four bounds at -1 the writer falls back to the short form. The closing quote in the
  // searched text matters: moves="25," would not match.
  design->movesCountMin = design->movesCountMax = design->scoreMin = design->scoreMax = -1;
  EXPECT_NE(design->ToXmlText().find("moves=\"25\""), std::string::npos);
}

TEST_F(LevelDesignTest, BadBoardRecordsAreSkippedWithALogLine) {
  host::testing::LogCapture log;
  const std::string text = Level(
      "moves=\"9\"",
      R"~(<slots><slot position="(0, 0)"/><slot position="(x, 1)"/><slot position="(1, 0)"><c type="0"/></slot>)~"
      R"~(<slot position="(2, 0)"><c name="NoSuchThing" type="0"/></slot></slots>)~"
      R"~(<bigObjects><bigObject position="(3, 3)"/><bigObject position="(1, 1)"><c name="BigBox" type="1"/></bigObject></bigObjects>)~");
  auto design = LevelDesign::Deserialize(std::string_view(text), "Levels/7");
  // Two of the four slots stay: the one whose position is "(x, 1)" and the one whose piece has no
  // name are dropped. A slot without pieces is a valid record.
  ASSERT_EQ(design->slots.size(), 2u);
  EXPECT_EQ(design->slots[0].position, int2(0, 0));
  EXPECT_EQ(design->slots[1].content[0].name, "NoSuchThing");  // the field builder skips unknown names
  // A big object needs its piece, so the first record, which has just a position, is dropped and
  // the one at (1, 1) remains.
  ASSERT_EQ(design->bigObjects.size(), 1u);
  // Faults of one kind are said in one line with their count.
  EXPECT_EQ(log.Count("LevelDesign: Deserialize: Levels/7: skipped 2 slot records, the first: "), 1);
  // A count of two must use the plural line alone; the singular wording is for a single record, as
  // with the big object below.
  EXPECT_EQ(log.Count("skipped a slot record"), 0);
  EXPECT_EQ(log.Count("LevelDesign: Deserialize: Levels/7: skipped a big object record"), 1);
}

TEST_F(LevelDesignTest, UnknownTemplatesGiveNoneAndAreReported) {
  host::testing::LogCapture log;
  const std::string text = R"~(<level type="Nope" bonus="Gone" number="3" deep="0" deepHeight="25" color="4" size="(5, 5)" )~"
                           R"~(star1="1" star2="2" star3="3" moves="5" path=""><parameters/>)~"
                           R"~(<goals><goal type="Missing"><param name="a" value="1"/></goal><goal type="ScoreGoal"/></goals>)~"
                           R"~(<extensions><exten/><exten type="Wall"><slot coord="(1, 1)"/></exten></extensions><slots/></level>)~";
  auto design = LevelDesign::Deserialize(std::string_view(text), "Levels/3");
  // An unknown name does not stop the read: the reference is null, and for the rule and the goal
  // an entry goes to unknownTemplates. The missing bonus reads as null without an entry.
  EXPECT_EQ(design->type.get(), nullptr);
  EXPECT_EQ(design->bonus.get(), nullptr);
  ASSERT_EQ(design->goals.size(), 2u);
  // The unknown goal keeps its place in the list and its parameters, so code that walks the goals
  // must expect a null template.
  EXPECT_EQ(design->goals[0].template_.get(), nullptr);
  EXPECT_EQ(design->goals[0].parameters->size(), 1u);
  EXPECT_NE(design->goals[1].template_.get(), nullptr);
  ASSERT_EQ(design->extensions.size(), 1u);  // an "exten" without type gives no record
  // Said when the level is refused as it is checked for play.
  EXPECT_EQ(design->unknownTemplates,
            (std::vector<std::string>{"the rule \"Nope\" (element \"level\")", "the goal \"Missing\" (element \"goal\")"}));

  // A goal without any "type" throws, unlike one whose type is unknown. The document has to
  // outlive the call, because the node passed in is just a handle into it.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"~(<goal><param name="a"/></goal>)~"));
  EXPECT_THROW(LevelGoalInfo::Deserialize(doc.document_element()), FormatError);
}

TEST_F(LevelDesignTest, PreloadReadsOnlyTheOpeningTag) {
  // The text goes through the writer first, so Preload gets the form that ToXmlText produces.
  auto full = LevelDesign::Deserialize(std::string_view(WithMoves("12")));
  std::string text = full->ToXmlText();
  auto preloaded = LevelDesign::Preload(text);
  EXPECT_FALSE(preloaded->IsLoaded());
  EXPECT_EQ(preloaded->number, 7);
  EXPECT_EQ(preloaded->thirdStarScore, 300);
  EXPECT_EQ(preloaded->movesCount, 30);  // untouched until Load
  EXPECT_FALSE(preloaded->Clone()->IsLoaded());

  // Load reads `raw` again and ignores the fields of the preloaded design, so the changed number
  // is lost and 7 comes back.
  preloaded->number = 99;
  auto loaded = preloaded->Load();
  EXPECT_TRUE(loaded->IsLoaded());
  EXPECT_EQ(loaded->number, 7);
  EXPECT_EQ(loaded->movesCount, 12);

  host::testing::LogCapture log;
  // A declaration before the root is well-formed XML: the head is read as
  // from any other level file.
  auto declared = LevelDesign::Preload("<?xml version=\"1.0\"?>\n" + text, "Levels/7");
  EXPECT_FALSE(declared->IsLoaded());
  EXPECT_EQ(declared->number, 7);
  EXPECT_EQ(declared->Load()->movesCount, 12);
  // An empty log shows that the head was found without falling back to the full read, which would
  // log a line.
  EXPECT_TRUE(log.Entries().empty());

  // The first text lacks "star3" and an end tag, the second has none of the attributes that the
  // cheap read needs.
  EXPECT_THROW(LevelDesign::Preload("<level number=\"1\" star1=\"1\" star2=\"2\">"), FormatError);
  EXPECT_THROW(LevelDesign::Preload("<level/>"), FormatError);
}

// Values holding the characters of the markup itself go through the writer,
// the level list's cheap read and the full read unchanged.
TEST_F(LevelDesignTest, MarkupCharactersInValuesSurviveWriteAndBothReads) {
  // The last value also begins and ends with a blank, which must survive, and "]]>" is a sequence
  // that XML does not allow bare in element text.
  const std::string values[] = {"Calm>Loop", "a&b", "say \"hi\"", "it's", "<tag>", "x]]>y", " > & \" ' < "};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    auto design = LevelDesign::Deserialize(std::string_view(WithMoves("12")));
    // The track and the path are written as attributes and the note as element text, so each value
    // passes through both kinds of escaping.
    design->soundTrack = value;
    design->path = value;
    (*design)["note"].Text = value;
    const std::string text = design->ToXmlText();
    // No bare ">" before the end of the opening tag: a reader that cuts the
    // tag at its first ">" gets the whole tag.
    const std::size_t tagEnd = text.find('>');
    EXPECT_EQ(text.compare(0, 6, "<level"), 0);
    EXPECT_NE(text.substr(0, tagEnd).find("path=\""), std::string::npos) << text;

    host::testing::LogCapture log;
    auto preloaded = LevelDesign::Preload(text, "Levels/7");
    EXPECT_FALSE(preloaded->IsLoaded());  // cheaply read, not read in full
    EXPECT_EQ(preloaded->number, 7);
    EXPECT_EQ(preloaded->thirdStarScore, 300);
    auto loaded = preloaded->Load();
    EXPECT_EQ(loaded->soundTrack, value);
    EXPECT_EQ(loaded->path, value);
    EXPECT_EQ((*loaded)["note"].Text, value);
    // Writing the loaded design again must give the same text; an entity escaped twice or decoded
    // once too often would show here.
    EXPECT_EQ(loaded->ToXmlText(), text);
    EXPECT_TRUE(log.Entries().empty());
  }
}

// Files written before the writer escaped ">", and files written by hand
// with single quotes, still read: the opening tag ends where the XML says.
TEST_F(LevelDesignTest, PreloadFindsTheTagEndPastQuotedGreaterThan) {
  // The number and the star scores stand after the track, so a tag cut at the ">" inside the
  // track's value would lose them.
  const std::string rest = R"~(number="4" star1="10" star2="20" star3="30" type="SwapRule" bonus="" deep="0" )~"
                           R"~(deepHeight="25" color="4" size="(9, 9)" moves="5" path="">)~"
                           R"~(<parameters/><goals/><extensions/><slots/></level>)~";
  struct Case {
    std::string text;
    const char* track;
  };
  // In the second text the value is in single quotes and holds a double quote after the ">", so a
  // scan for the end of the tag has to remember which quote opened the value.
  const Case cases[] = {
      {R"~(<level track="Calm>Loop" )~" + rest, "Calm>Loop"},
      {R"~(<level track='a>"b' )~" + rest, "a>\"b"},
  };
  for (const Case& c : cases) {
    host::testing::LogCapture log;
    auto preloaded = LevelDesign::Preload(c.text);
    EXPECT_FALSE(preloaded->IsLoaded()) << c.text;
    EXPECT_EQ(preloaded->number, 4) << c.text;
    EXPECT_EQ(preloaded->firstStarScore, 10) << c.text;
    EXPECT_EQ(preloaded->thirdStarScore, 30) << c.text;
    EXPECT_EQ(preloaded->Load()->soundTrack, c.track) << c.text;
    EXPECT_TRUE(log.Entries().empty()) << c.text;
  }
}

TEST_F(LevelDesignTest, CloneOwnsItsRecordsAndMovesAndSharesParametersMaskAndSize) {
  auto design = LevelDesign::Deserialize(std::string_view(
      Level("moves=\"9\" mask=\"1,2\"", R"~(<slots><slot position="(0, 0)"><c name="Chip" type="0"/></slot></slots>)~")));
  LevelGoalInfo goal(Kestav::GameCore::Content::GetTemplate<ILevelGoal>("ScoreGoal"));
  goal["score"].SetInt(500);
  design->goals.push_back(goal);
  auto clone = design->Clone();

  // Its own: moves, slot records, the goal list.
  clone->movesCount = 1;
  // Clearing the pieces of the clone's slot must not reach the source, so the copy has to go down
  // into the slot's content and not stop at the list of slots.
  clone->slots[0].content.clear();
  clone->goals.clear();
  EXPECT_EQ(design->movesCount, 9);
  EXPECT_EQ(design->slots[0].content.size(), 1u);
  ASSERT_EQ(design->goals.size(), 1u);

  // Shared: a parameter added through the clone's indexer, the mask list,
  // the field size and the goal records' parameters.
  (*clone)["extra"].Float = 1;
  // The clone's indexer appended "extra" to the shared list, so the source has it before anything
  // is asked of it by that name. The size is checked first because indexing the source would
  // itself add a missing parameter.
  ASSERT_EQ(design->parameters->size(), 1u);
  EXPECT_EQ((*design)["extra"].Float, 1.f);
  (*clone->mask)[0] = ItemColor::Black;
  EXPECT_EQ((*design->mask)[0], ItemColor::Black);
  // The width is written through the shared pointer, so the source shrinks from 9 to 4 as well.
  // Resizing a clone changes the level it came from.
  clone->SetWidth(4);
  EXPECT_EQ(design->width(), 4);
  EXPECT_EQ(design->activeArea(), clone->activeArea());
  // LevelGoalInfo's Clone shares the parameter list too: "target" is added through the copy and is
  // then found in the source.
  LevelGoalInfo copy = design->goals[0].Clone();
  copy["target"].SetInt(3);
  EXPECT_TRUE(design->goals[0].HasParameter("target"));

  // A clone of a preloaded design is preloaded too.
  auto preloaded = LevelDesign::Preload(design->ToXmlText());
  ASSERT_FALSE(preloaded->IsLoaded());
  EXPECT_FALSE(preloaded->Clone()->IsLoaded());
}

TEST_F(LevelDesignTest, ParameterValues) {
  LevelParameter p("x");
  // Int rounds to the nearest whole number and takes halves to the even one: 2.5 gives 2, 3.5
  // gives 4 and -2.5 gives -2. Bool wants exactly 1, so 0.999 is false although it rounds to 1.
  struct {
    float value;
    int asInt;
    bool asBool;
  } cases[] = {{1.f, 1, true}, {0.999f, 1, false}, {2.5f, 2, false}, {-2.5f, -2, false}, {3.5f, 4, false}};
  for (const auto& c : cases) {
    p.Float = c.value;
    EXPECT_EQ(p.Int(), c.asInt) << c.value;
    EXPECT_EQ(p.Bool(), c.asBool) << c.value;
  }
  p.SetBool(true);
  EXPECT_EQ(p.Float, 1.f);
  p.SetInt(-4);
  EXPECT_EQ(p.Float, -4.f);

  // An empty name, an unset coordinate and an empty text are left out of the element, while value
  // and colour are written even at their defaults, 0 and 100.
  struct {
    LevelParameter parameter;
    const char* xml;
  } forms[] = {
      {LevelParameter("a"), R"~(<param name="a" value="0" color="100"/>)~"},
      {LevelParameter(""), R"~(<param value="0" color="100"/>)~"},
      {[] { LevelParameter q("c"); q.Float = 0.5f; q.Coordinate = int2(2, -1); q.ItemColor = ItemColor::Red; q.Text = "hi"; return q; }(),
       R"~(<param name="c" value="0.5" coord="(2, -1)" color="0">hi</param>)~"},
  };
  for (const auto& f : forms) {
    pugi::xml_document doc;
    f.parameter.Serialize(doc, "param");
    std::ostringstream out;
    // Raw output without a declaration adds no line breaks or indents, so the text can be compared
    // character for character.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(out.str(), f.xml);
    EXPECT_EQ(LevelParameter::Deserialize(doc.document_element()), f.parameter);
  }

  LevelDesign design;
  // The reference points into the design's parameter vector, so appending another parameter could
  // leave it dangling; it is used up before that can happen.
  LevelParameter& added = design["missing"];
  EXPECT_EQ(added.Float, 0.f);
  EXPECT_EQ(added.ItemColor, ItemColor::Unknown);
  EXPECT_EQ(design.parameters->size(), 1u);
}

TEST_F(LevelDesignTest, ExtensionIndexKeepsTheFirstEntryOfAPosition) {
  ILevelExtension::LevelExtensionInfo info;
  // The entries are appended directly, past Get, which is how one position comes to have two of
  // them.
  info.slotParameters.emplace_back(int2(1, 1))["v"].Float = 1;
  info.slotParameters.emplace_back(int2(1, 1))["v"].Float = 2;
  EXPECT_EQ((*info.GetSlot(int2(1, 1)))["v"].Float, 1.f);
  EXPECT_EQ((*info.Get(int2(1, 1), false))["v"].Float, 1.f);
  // After the lookups the second entry for (1, 1) is gone from the list itself, so a lookup can
  // change slotParameters.
  EXPECT_EQ(info.slotParameters.size(), 1u);
  // With false a missing position gives null and adds nothing; with true an entry is appended and
  // returned.
  EXPECT_EQ(info.Get(int2(2, 2), false), nullptr);
  ASSERT_NE(info.Get(int2(2, 2), true), nullptr);
  EXPECT_EQ(info.slotParameters.size(), 2u);

  // The clone of an extension has its own slot list, unlike the clone of a goal, whose parameters
  // stay shared.
  ILevelExtension::LevelExtensionInfo copy = info.Clone();
  copy.Get(int2(3, 3), true);
  EXPECT_EQ(info.slotParameters.size(), 2u);

  pugi::xml_document doc;
  pugi::xml_node saved = doc.append_child("Wall");
  info.Serialize(saved);
  ILevelExtension::LevelExtensionInfo restored;
  restored.Deserialize(saved);
  EXPECT_EQ(restored.slotParameters, info.slotParameters);
  // An element with nothing in it is refused and not read as an extension without parameters.
  EXPECT_THROW(restored.Deserialize(doc.append_child("Empty")), FormatError);
}

TEST_F(LevelDesignTest, SampleLevelsReadAndRoundTrip) {
  AddSampleGoalsAndExtensions();
  const auto contentDir = host::Paths::ContentDir();
  // The content directory is global state, so it is put back as soon as the texts are in memory
  // and before an ASSERT could end the test early. GRELM_SOURCE_DIR must be a string literal,
  // since it is joined to the path at compile time.
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  const auto texts = host::Resources::LoadAllText("Levels");
  host::Paths::SetContentDir(contentDir);
  // Without this a folder that yields no files would let the loop below pass without checking a
  // level.
  ASSERT_GE(texts.size(), 2u);
  for (const auto& text : texts) {
    host::testing::LogCapture log;
    auto design = LevelDesign::Preload(text.text);
    auto loaded = design->Load();
    EXPECT_EQ(log.Entries().size(), 0u) << text.name;
    EXPECT_GE(loaded->width(), LevelDesign::minSize);
    std::unordered_set<int2> positions;
    for (const auto& slot : loaded->slots) {
      // The whole field is the limit here, not the active area, because the slots of a deep level
      // may lie beyond the visible window.
      EXPECT_TRUE(loaded->area().IsItInclude(slot.position)) << text.name;
      // insert reports false in `second` when the position is already in the set, so two slots on
      // one cell fail here.
      EXPECT_TRUE(positions.insert(slot.position).second) << text.name;
    }
    EXPECT_NE(loaded->type.get(), nullptr) << text.name;
    // The text written from the loaded design is the reference, not the file itself, whose layout
    // may differ from the writer's.
    EXPECT_EQ(LevelDesign::Deserialize(std::string_view(loaded->ToXmlText()))->ToXmlText(), loaded->ToXmlText());
  }
}

// Any well-formed document preloads from its head; what would make the
// reader see another file than the one written (a NUL byte ending it early,
// text or a second level after the root, an attribute given twice) refuses
// it with the place, and a text larger than any board before it is parsed.
TEST_F(LevelDesignTest, AWellFormedFilePreloadsInAnyFormAndAMisleadingOneIsRefusedWithItsPlace) {
  const std::string text = Level("moves=\"9\"", R"~(<slots><slot position="(0, 0)"/></slots>)~");
  // In turn: a UTF-8 byte order mark, an XML declaration, comments and a processing instruction
  // around the root, and leading white space.
  for (const std::string& form : {"\xEF\xBB\xBF" + text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text,
                                  "<!-- level seven -->\n<?editor v2?>\n" + text + "\n<!-- end -->\n", "\n  " + text}) {
    SCOPED_TRACE(form.substr(0, 24));
    host::testing::LogCapture log;
    auto design = LevelDesign::Preload(form, "Levels/7");
    EXPECT_FALSE(design->IsLoaded());
    EXPECT_EQ(design->number, 7);
    EXPECT_EQ(design->Load()->movesCount, 9);
    // front() runs only if the expectation fails, so it is not called on an empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  }

  // Changes the first place where `from` occurs. If it does not occur, find gives npos and replace
  // throws, so a row can't silently test the unchanged text.
  auto replaced = [&text](const std::string& from, const std::string& to) {
    std::string changed = text;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  std::string nul = text;
  // Offset 40 is the 7 in number="7", inside the opening tag. The std::string keeps its full
  // length, so the text behind the NUL is still passed on.
  nul[40] = '\0';
  const std::string slot = R"~(<slot position="(0, 0)"/>)~";
  // Offsets in the messages count from the "<" of the element. The altered slot starts where the
  // original did, so the offset found in the unchanged text holds for it.
  const std::size_t slotAt = text.find(slot);
  std::string manySlots;
  // The loop includes the limit and so makes 2501 records, one more than 50 * 50. At 25 bytes each
  // they stay far below the size limit, so the count is what refuses the text.
  for (int i = 0; i <= LevelDesign::kLargestBoard; ++i) manySlots += slot;
  const std::string size = std::to_string(LevelDesign::kLargestFile);
  struct Case {
    std::string text;
    std::string says;
  };
  const Case cases[] = {
      {nul, "the level text holds a NUL byte at offset 40"},
      {text + "tail", "the level text has text after its root element at offset " + std::to_string(text.size())},
      {text + "<level/>",
       "the level text has a second root element \"level\" at offset " + std::to_string(text.size()) +
           " after \"level\""},
      {replaced("number=\"7\"", "number=\"7\" number=\"8\""),
       "the level text has an element \"level\" at offset 0 that repeats the attribute \"number\""},
      {replaced(slot, R"~(<slot position="(0, 0)" position="(1, 1)"/>)~"),
       "the level text has an element \"slot\" at offset " + std::to_string(slotAt) +
           " that repeats the attribute \"position\""},
      {text + std::string(LevelDesign::kLargestFile, ' '),
       "bytes: a level file is at most " + size + " bytes (a board of 2500 cells)"},
      {replaced(slot, manySlots), "element \"slots\" holds more than 2500 records: a board holds at most that many cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    host::testing::LogCapture log;
    // A try block in place of EXPECT_THROW, because the message has to be examined. Preload and
    // Load share it, so the refusal may come from either step; if neither throws, ADD_FAILURE
    // records it.
    try {
      // The head alone would read well: the whole text is what is refused.
      auto design = LevelDesign::Preload(c.text, "Levels/7");
      design->Load();
      ADD_FAILURE() << "read";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    // The fault is reported by the exception alone, so a caller that wants it in the log has to
    // write it there.
    EXPECT_TRUE(log.Entries().empty());
  }
}
