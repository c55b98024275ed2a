#pragma once

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/area.h"
#include "core/int2.h"
#include "host/core/ref.h"
#include "match3/field/big_object_settings.h"
#include "match3/field/item_color.h"
#include "match3/field/slot_settings.h"
#include "match3/session/level_extension.h"
#include "match3/session/level_goal_info.h"
#include "match3/session/level_parameter.h"

class LevelRule;
class CompleteBonus;

// A level's design as read from its level file (one "level" element). The
// level list keeps preloaded designs (number and star scores, with the text
// in `raw`) and reads the whole design when it is needed. The running level
// plays a clone (Clone): the clone has its own records and moves, but shares
// the free parameters, the mask list and the field size with its source.
class LevelDesign {
 public:
  // The design chosen for the next start. Not owned: the level list (or the
  // restore of a saved level) keeps the design alive.
  static inline LevelDesign* selected = nullptr;

  static constexpr int maxSize = 25;
  static constexpr int minSize = 4;
  static constexpr int maxDeepHeight = 50;
  // The most cells a field holds, and the largest level file: a text beyond
  // it holds more than any board can and is refused before it is parsed.
  static constexpr int kLargestBoard = maxDeepHeight * maxDeepHeight;
  static constexpr std::size_t kLargestFile = std::size_t{4} << 20;

  host::Ref<LevelRule> type;        // the board rule's template
  host::Ref<CompleteBonus> bonus;   // the level-complete bonus's template
  std::string chipPhysic;           // falling strategy name; empty = the default
  bool randomizeColors = true;
  int iconSet = -1;
  // Entry i: the colour shown for design colour i. Shared with the clones,
  // so colours drawn for its open entries stay for later plays of the level.
  std::shared_ptr<std::vector<ItemColor>> mask = std::make_shared<std::vector<ItemColor>>();
  std::string soundTrack;
  int number = 0;
  bool deep = false;
  int deepHeight = 25;
  int colorCount = 4;
  int firstStarScore = 100;
  int secondStarScore = 200;
  int thirdStarScore = 300;
  // Shared with the clones: a parameter a clone adds shows here too.
  std::shared_ptr<std::vector<LevelParameter>> parameters = std::make_shared<std::vector<LevelParameter>>();
  std::vector<LevelGoalInfo> goals;
  std::vector<ILevelExtension::LevelExtensionInfo> extensions;
  int movesCount = 30;
  int movesCountAtStart = -1;
  int movesCountAdded = 0;
  int movesCountMin = -1;
  int movesCountMax = -1;
  int scoreMin = -1;
  int scoreMax = -1;
  bool isMapDialog = false;
  std::vector<SlotSettings> slots;
  std::vector<BigObjectSettings> bigObjects;
  // The visible field in cells; shared with the clones.
  std::shared_ptr<Kestav::GameCore::int2> fieldSize = std::make_shared<Kestav::GameCore::int2>(5, 5);
  std::string path;
  std::optional<std::string> raw;   // the file text while only preloaded
  // Why the level file cannot be played (it cannot be read, or a value in it
  // cannot play); empty for a good one. Such a design keeps its place and
  // number in the level list so that no other file is played in its place.
  std::string problem;
  // The templates the file names that the content has not, each with its
  // element ("the goal \"NoSuchGoal\" (element \"goal\")"); the reader
  // gives none for them and the level cannot play.
  std::vector<std::string> unknownTemplates;

  static constexpr const char* preloadParser = "^<level[^>]+>";
  static constexpr const char* kCantPreload = "This level can't be preloaded!";

  int width() const { return fieldSize->x; }
  void SetWidth(int value) { fieldSize->x = value; }
  int height() const { return fieldSize->y; }
  void SetHeight(int value) { fieldSize->y = value; }
  // The window visible at once: (0, 0) with size fieldSize.
  Kestav::GameCore::area activeArea() const;
  // The whole field: the visible width, and deepHeight rows on deep levels.
  Kestav::GameCore::area area() const;

  // The parameter of that name; a missing one is appended with defaults.
  LevelParameter& operator[](std::string_view name);

  // The cheap read: number and star scores from the opening tag, the text
  // kept in `raw`. A text that does not begin with the tag is read fully
  // (with a log line). Throws like Deserialize, and FormatError for a text
  // that is not XML as a whole. `source` names the file in log lines.
  static std::unique_ptr<LevelDesign> Preload(const std::string& raw, std::string_view source = {});
  bool IsLoaded() const { return !raw.has_value(); }
  // A design read fully from `raw`, or a copy of this one when loaded.
  std::unique_ptr<LevelDesign> Load(std::string_view source = {}) const;

  // The full read of a "level" element. Throws Kestav::GameCore::FormatError
  // for a missing required attribute or list, or a number that does not
  // parse. A bad slot or big-object record is logged (naming `source`) and
  // skipped; the rest is read.
  static std::unique_ptr<LevelDesign> Deserialize(const pugi::xml_node& xml, std::string_view source = {});
  // The values of a read design must make a level that can play: throws
  // FormatError naming the attribute and its value otherwise (too few
  // colours or cells leave no move to make and the board reshuffles for
  // ever; a huge board, deep field or goal count runs for ever or floods the
  // log). The reader's lenient forms ("deep" other than "1", a goal count
  // below 1 collecting everything) stay as they read. The level list asks it
  // before a level starts.
  // A rule, goal or piece the content has not refuses the level too, and so
  // does a goal number that is no whole number of the int range or a moves
  // range that runs backwards.
  void CheckPlayable();
  // The pieces the slot and big-object records name that no template makes,
  // each with its count of records ("\"Nope\" (2 records)"); empty when all
  // can be made.
  std::string MissingPieces() const;
  // Parses the text first; a text that is not XML or has no root throws FormatError.
  static std::unique_ptr<LevelDesign> Deserialize(std::string_view xmlText, std::string_view source = {});
  // Appends the design to the parent as an element of that name.
  pugi::xml_node Serialize(pugi::xml_node parent, std::string_view elementName) const;
  // The whole level file text ("level" element).
  std::string ToXmlText() const;

  // A copy with its own slot, big-object, extension and goal records and its
  // own moves, so play on it leaves this design as its file describes it.
  // The parameters, the mask list and the field size stay shared, and so do
  // the goal records' parameter lists. A clone of a preloaded design is
  // preloaded too.
  std::unique_ptr<LevelDesign> Clone() const { return std::make_unique<LevelDesign>(*this); }
};
