/*
 * Holds one run of a level: it copies the design, emits the rule and goals, paints the open cells,
 * moves the window of a deep level, counts score and moves, and saves the run as XML and restores
 * it. A run is assembled in a fixed order, design, colour mask, then Bake, which locks the first
 * two; a new run paints its cells in Bake, while a restored one keeps its saved colours. Save
 * stores the text with a checksum, and Load tests checksum and slots before it rebuilds the run or
 * starts the level afresh. One static pointer owns the running session.
 */
#include "match3/session/session_info.h"

#include "match3/field/i_chip.h"

#include "match3/meta/user_utils.h"

#include <algorithm>
#include <exception>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "core/content.h"
#include "core/errors.h"
#include "core/urandom.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/key_value_store.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/big_object.h"
#include "match3/field/chip_physic.h"
#include "match3/field/slot.h"
#include "match3/session/deep_level_edges.h"
#include "match3/session/game_camera.h"
#include "match3/session/level_assistant.h"
#include "match3/session/project.h"
#include "match3/session/record_xml.h"
#include "match3/session/session_assistant.h"
#include "match3/field/field_assistant.h"
#include "match3/meta/counts.h"
#include "match3/meta/current_user.h"
#include "match3/meta/quorb_analytics.h"

using Kestav::GameCore::area;
using Kestav::GameCore::Content;
using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;
using Kestav::GameCore::Side;
using Kestav::GameCore::URandom;
using Kestav::GameCore::Utils;

// Sole owner of the running session; pointers to it or to its design end when SetCurrent puts
// another in its place.
std::unique_ptr<SessionInfo> SessionInfo::current_;

namespace {

constexpr std::string_view kOwner = "SessionInfo";

std::vector<ItemColor> PhysicalColors() {
  return {ItemColorUtils::physiscalColors.begin(), ItemColorUtils::physiscalColors.end()};
}

// The colour of a content record, added as Unknown when it is missing.
LevelParameter& ColorOf(SlotContent& content) { return content["color"]; }

// In C++ the remainder takes the sign of the left operand, so negative sums need the extra step:
// for (-1, 0) it is -1, plus 2 gives 1, and 1 is the parity. A plain remainder would match neither
// 0 nor 1.
int Parity(const int2& p) { return ((p.x + p.y) % 2 + 2) % 2; }

// Saving counts as on when the scene has no assistant, so switching it off takes an assistant
// whose save_sessions is false.
bool SavesSessions() {
  SessionAssistant* assistant = SessionAssistant::main();
  return assistant == nullptr || assistant->save_sessions;
}

}  // namespace

SessionInfo* SessionInfo::SetCurrent(std::unique_ptr<SessionInfo> session) {
  // The outgoing level's routines (its opening builds the field from its
  // design over several frames) must not run once its design is gone; its
  // rule object itself is destroyed only at the end of the frame.
  if (current_ && current_.get() != session.get()) {
    if (LevelRule* rule = current_->rule.get()) rule->StopAllRoutines();
  }
  // Destroys the outgoing session, whose destructor also clears LevelDesign::selected if that
  // pointed into it. Passing null leaves no session, and the call then returns null.
  current_ = std::move(session);
  // Resting chips wait on the current session's mode.
  IChip::WakeAllFromRest();
  return current_.get();
}

// Starts a new run. Live content is removed first, before Bake emits new objects. The design is
// cloned because the run changes it: moves are burnt and colours are painted in the copy.
// SetDesign and SetMask must come before Bake, as both do nothing afterwards and the painting
// reads the mask. Bake throws when the level cannot be built, and so does this constructor.
SessionInfo::SessionInfo(const LevelDesign& levelDesign) {
  ILiveContent::KillEverything();
  // Keeps a design loaded just for this call alive until it has been cloned below.
  std::unique_ptr<LevelDesign> loaded;
  const LevelDesign* source = &levelDesign;
  if (!levelDesign.IsLoaded()) {
    loaded = levelDesign.Load(levelDesign.path);
    source = loaded.get();
  }
  SetDesign(source->Clone());
  SetMask();
  Bake(true);
}

SessionInfo::~SessionInfo() {
  // The selected design is a plain pointer; left alone, it would point at a design that dies with
  // this session.
  if (design_ && LevelDesign::selected == design_.get()) LevelDesign::selected = nullptr;
}

void SessionInfo::SetDesign(std::unique_ptr<LevelDesign> levelDesign) {
  // After Bake the rule and goals have been made from the present design, so a change is ignored
  // without a message.
  if (baked) return;
  if (design_ && LevelDesign::selected == design_.get()) LevelDesign::selected = nullptr;
  design_ = std::move(levelDesign);
}

void SessionInfo::SetMask() {
  if (baked || !design_) return;
  colorMask = GetMask(*design_);
}

// Takes a ready mask, as read from a save, instead of working one out from the design.
void SessionInfo::SetMask(ColorMask mask) {
  if (baked) return;
  colorMask = std::move(mask);
}

// Gives each design colour in use the colour shown for it in this run. The shuffle's seed is the
// project seed times the level number, so a level is shuffled alike as long as the seed stays. The
// product is taken in 64 bits: 2000000000 times 3 would not fit in 32.
SessionInfo::ColorMask SessionInfo::GetMask(const LevelDesign& design) {
  URandom random(static_cast<int64_t>(Project::randomSeed) * design.number);
  const int count = std::clamp(design.colorCount, 0, static_cast<int>(ItemColorUtils::physiscalColors.size()));
  std::vector<ItemColor> values;
  // The design's own list, when the colours come from it: the colours drawn
  // for its open entries are written back into it, and so stay in the loaded
  // design (whose clones share the list) for later plays of the level.
  std::vector<ItemColor>* ownList = nullptr;
  if (design.randomizeColors) {
    values = Utils::Unsort(PhysicalColors(), &random);
  } else if (!design.mask->empty()) {
    ownList = design.mask.get();
    values = *ownList;
    // A list shorter than the colour count (a damaged level file) is
    // completed, for this mask only, with the colours a design without a
    // list shows, rather than failing every screen that builds a mask.
    for (int i = static_cast<int>(values.size()); i < count; ++i)
      values.push_back(ItemColorUtils::physiscalColors[static_cast<size_t>(i)]);
  } else {
    values.assign(ItemColorUtils::physiscalColors.begin(), ItemColorUtils::physiscalColors.begin() + count);
  }
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] != ItemColor::Unknown) continue;
    // An open entry gets a colour that no other entry holds. The list is built again for each one,
    // so colours given earlier in this loop count as taken.
    std::vector<ItemColor> free;
    for (ItemColor c : ItemColorUtils::physiscalColors)
      if (std::find(values.begin(), values.end(), c) == values.end()) free.push_back(c);
    values[i] = Utils::GetRandom(free);
    // The values can be longer than the design's own list when missing entries were completed
    // above; the size check keeps the write inside that list.
    if (ownList != nullptr && i < ownList->size()) (*ownList)[i] = values[i];
  }
  ColorMask mask;
  // Only the first entries, as many as the colour count, are used. With a count of 3 a shuffled
  // list of all colours supplies its first three, and they are paired with the first three
  // physical colours.
  for (int i = 0; i < count; ++i) mask.emplace(ItemColorUtils::physiscalColors[static_cast<size_t>(i)], values[static_cast<size_t>(i)]);
  return mask;
}

// A level whose pieces no template makes would start on a board with holes
// (with a damaged chip template, on an empty board that never fills).
void SessionInfo::Bake(bool colorGeneration) {
  // A second call does nothing. The tests of the design and its pieces stand before the first
  // Emit, so failing one of them leaves no new object in the scene.
  if (baked) return;
  if (!design_) throw Kestav::GameCore::InvalidOperationError("SessionInfo: Bake: the session has no design");
  if (const std::string missing = design_->MissingPieces(); !missing.empty())
    throw Kestav::GameCore::InvalidOperationError(
        "SessionInfo: Bake: the level's pieces cannot be made: no template makes " + missing);
  LevelRule* ruleTemplate = design_->type.get();
  LevelRule* emitted = Content::Emit<LevelRule>(ruleTemplate);
  if (emitted == nullptr)
    throw Kestav::GameCore::InvalidOperationError("SessionInfo: Bake: the level's rule template does not exist");
  rule = host::Ref<LevelRule>(emitted);
  activeArea = design_->area();

  // A restored level skips this, because its slots already hold shown colours. Mapping them twice
  // would be wrong: with a mask that shows A as B and B as C, a cell saved as B would come back as
  // C.
  if (colorGeneration) GenerateColors();

  FieldAssistant* field = FieldAssistant::main();
  host::Transform* folder = field != nullptr ? field->sceneFolder.get() : nullptr;
  for (LevelGoalInfo& record : design_->goals) {
    ILevelGoal* goalTemplate = record.template_.get();
    if (goalTemplate == nullptr) {
      host::Log::Warning("SessionInfo: Bake: a goal record names no goal template; the goal is left out");
      continue;
    }
    ILevelGoal* goal = Content::Emit<ILevelGoal>(goalTemplate);
    if (goal == nullptr) continue;
    goal->transform().SetParent(folder, false);
    Utils::Reset(goal->transform());
    goal->SetInfo(record, this);
    goals.emplace_back(goal);
  }
  // A second loop, so that by the time a goal initializes, the list is complete and each goal in
  // it has its info.
  for (const auto& ref : goals)
    if (ILevelGoal* goal = ref.get()) goal->Initialize();

  // Comes after the goals, since the start position depends on the direction of the first deep
  // goal among them.
  if (design_->deep) StartDeepLevel();

  chipPhysic = IChipPhysic::Get(design_->chipPhysic);
  // Set last: from here on SetDesign and SetMask are ignored. If a step above throws, the session
  // still counts as not baked.
  baked = true;
  QuorbAnalytics::Event(kSessionStarted, SessionEventKeys());
}

// Works in design colours until its last step. Open cells get a colour from the rule, then the
// contents of a slot are brought to one colour, and then the mask turns design colours into shown
// ones. The mask must be set before, as its keys are the colours to choose from.
void SessionInfo::GenerateColors() {
  LevelRule* theRule = rule.get();
  std::vector<ItemColor> colors;
  for (const auto& entry : colorMask) colors.push_back(entry.first);

  // A position repeated in the file keeps its first record: field creation
  // builds the slot from that one and reports the others, so they are left
  // as they are here.
  std::unordered_map<int2, SlotSettings*> byPosition;
  // Keeps the order of the file for the loops below; the map serves to find a record by its
  // position.
  std::vector<SlotSettings*> records;
  for (SlotSettings& record : design_->slots)
    if (byPosition.emplace(record.position, &record).second) records.push_back(&record);
  // Reads the colours as they stand at the moment of the call, so calling it again in a later pass
  // picks up neighbours painted since. Missing neighbours, empty slots and colours that cannot
  // match are left out.
  auto collectNears = [&](const SlotSettings& record) {
    LevelRule::Nears nears;
    for (Side side : Utils::allSides) {
      auto it = byPosition.find(record.position + side);
      if (it == byPosition.end()) continue;
      SlotContent* neighbour = it->second->current();
      if (neighbour == nullptr) continue;
      const ItemColor color = ColorOf(*neighbour).ItemColor;
      if (ItemColorUtils::IsMatchableColor(color)) nears[side] = color;
    }
    return nears;
  };

  // Cells left open, with the candidates the rule offers for them.
  std::vector<std::pair<SlotSettings*, std::optional<std::vector<ItemColor>>>> open;
  for (SlotSettings* record : records) {
    SlotContent* content = record->current();
    // A record without a colour is given Unknown by this look-up and so counts as open too.
    if (content == nullptr || ColorOf(*content).ItemColor != ItemColor::Unknown) continue;
    // Asked before any cell is painted, so these candidates take account only of the colours fixed
    // in the design.
    open.emplace_back(record, theRule->ColorGeneration(colors, collectNears(*record), LevelRule::GenerationType::AllUnkonwn));
  }
  // Alternate cells in three passes, so that each choice sees the neighbours
  // chosen before it.
  for (int pass = 0; pass < 3; ++pass) {
    for (auto& [record, stored] : open) {
      const int parity = Parity(record->position);
      // Pass 0 paints the odd cells, pass 1 the even ones and pass 2 the odd ones again. So (2, 3)
      // with parity 1 is painted twice, the second time against its even neighbours' new colours,
      // and (2, 2) once.
      if (parity == pass % 2) continue;
      const LevelRule::Nears nears = collectNears(*record);
      std::optional<std::vector<ItemColor>> list =
          pass < 2 ? stored : theRule->ColorGeneration(colors, nears, LevelRule::GenerationType::EvenFinal);
      // No list and an empty list differ: without a list the cell is left as it is, while an empty
      // one means that any colour of the mask will do.
      if (!list) continue;
      ItemColor color;
      if (list->empty()) {
        color = Utils::GetRandom(colors);
      } else {
        const auto type = parity == 1 ? LevelRule::GenerationType::OddSlots : LevelRule::GenerationType::EvenSlots;
        auto chosen = theRule->ColorGeneration(*list, nears, type);
        // The first candidate that fits the present neighbours is taken. When the rule finds none,
        // the cell still gets the first of the wider list, so it does not stay open.
        color = chosen && !chosen->empty() ? chosen->front() : list->front();
      }
      if (SlotContent* content = record->current()) ColorOf(*content).ItemColor = color;
    }
  }
  // One colour per slot: every paintable content takes the slot's colour.
  for (SlotSettings* record : records) {
    // The first content with a physical colour decides for the whole slot. If none has one, a
    // colour is drawn at the first coloured content and kept for the rest of the slot.
    ItemColor slotColor = ItemColor::Unknown;
    for (SlotContent& content : record->content) {
      if (!content.HasParameter("color")) continue;
      const ItemColor c = content["color"].ItemColor;
      if (ItemColorUtils::IsPhysicalColor(c)) {
        slotColor = c;
        break;
      }
    }
    for (SlotContent& content : record->content) {
      if (!content.HasParameter("color")) continue;
      LevelParameter& parameter = content["color"];
      if (!ItemColorUtils::IsColored(parameter.ItemColor)) continue;
      if (slotColor == ItemColor::Unknown) slotColor = Utils::GetRandom(colors);
      parameter.ItemColor = slotColor;
    }
  }
  // The design colours become the colours shown in this run.
  auto mapColor = [&](SlotContent* content) {
    // The test for the parameter comes before the index operator, which would otherwise add a
    // colour to a content that has none.
    if (content == nullptr || !content->HasParameter("color")) return;
    LevelParameter& parameter = (*content)["color"];
    if (!ItemColorUtils::IsPhysicalColor(parameter.ItemColor)) return;
    auto it = colorMask.find(parameter.ItemColor);
    // A physical colour outside the mask, such as one beyond the level's colour count, is shown as
    // Red.
    parameter.ItemColor = it == colorMask.end() ? ItemColor::Red : it->second;
  };
  // Each record is mapped once, after all painting is done, because the rule has to compare
  // neighbours in design colours.
  for (SlotSettings* record : records) {
    mapColor(record->chip());
    mapColor(record->block());
  }
}

void SessionInfo::StartDeepLevel() {
  // The index is the row at which the visible window begins. With a deep height of 20 and a board
  // height of 9 it can run from 0 to 11; a level no taller than its board stays at 0.
  const int highest = std::max(0, design_->deepHeight - design_->height());
  deepIndex = highest;
  for (const auto& ref : goals) {
    if (auto* deepGoal = dynamic_cast<IDeepLevelGoal*>(ref.get())) {
      // The first deep goal alone decides: heading up, the run starts at row 0, otherwise at the
      // highest index.
      if (deepGoal->GetDirection() == DeepLevelDirection::Up) deepIndex = 0;
      break;
    }
  }
  activeArea.position.y = deepIndex;
  Content::Emit<DeepLevelEdges>();
}

// Moves the window as the first unfinished deep goal asks. Returns false when the level is not
// deep, when no such goal is left, or when the index stays put and force is off. With force the
// area and the active slots are worked out again even for an unchanged index.
bool SessionInfo::DeepIndexUpdate(bool force) {
  if (!design_ || !design_->deep) return false;
  IDeepLevelGoal* steering = nullptr;
  for (const auto& ref : goals) {
    ILevelGoal* goal = ref.get();
    if (goal == nullptr || goal->IsComplete()) continue;
    if ((steering = dynamic_cast<IDeepLevelGoal*>(goal)) != nullptr) break;
  }
  if (steering == nullptr) return false;
  const int highest = std::max(0, design_->deepHeight - design_->height());
  // The step is cut at the ends: with a highest index of 11, a change of 3 from index 10 gives 11.
  const int index = std::clamp(deepIndex + steering->ChangeDeepIndex(), 0, highest);
  if (index == deepIndex && !force) return false;
  deepIndex = index;
  activeArea = area(int2(0, index), *design_->fieldSize);
  Slot::CalculateActiveSlots();
  // A forced update leaves the camera where it is.
  if (!force)
    if (GameCamera* camera = GameCamera::main()) camera->ShowField(3.0f);
  return true;
}

int SessionInfo::GetMovesCount() const { return design_ ? design_->movesCount : 0; }
int SessionInfo::GetMovesCountAtStart() const { return design_ ? design_->movesCountAtStart : 0; }
int SessionInfo::GetMovesCountAdded() const { return design_ ? design_->movesCountAdded : 0; }

// Returns false without a design or with no moves left, so the count does not go below zero here.
bool SessionInfo::BurnMove() {
  if (!design_ || design_->movesCount <= 0) return false;
  --design_->movesCount;
  return true;
}

// Raises the moves left and the tally of added moves together. Both stop at the largest value
// instead of wrapping to a negative count.
void SessionInfo::AddMove() {
  if (!design_) return;
  SaturatingIncrement(design_->movesCount);
  SaturatingIncrement(design_->movesCountAdded);
}

// Sets the score alone: no event is raised, no coins are paid and starCount stays as it was. The
// next AddScorePoint notices the difference and announces the stars then.
void SessionInfo::ReachTheThiedStar() {
  if (const LevelDesign* d = design()) score = d->thirdStarScore;
}

// Counts below 1 are ignored. Listeners to the score event run before starCount is brought up to
// date, those to the star event after it. A single gain that passes two thresholds raises one star
// event: with stars at 100 and 200, going from 50 to 250 takes the count from 0 to 2 at once.
void SessionInfo::AddScorePoint(int count) {
  if (count < 1) return;
  score = SaturatingAdd(score, count);
  Project::onScoreChanged.Raise();
  const int stars = GetStarCount();
  if (stars != starCount) {
    starCount = stars;
    Project::onReachedTheStar.Raise();
  }
  if (CurrentUser* user = CurrentUser::main()) (*user)[ItemID::coin] += count;
}

// Tested from the highest threshold down, so with equal thresholds the score earns the greater
// number of stars.
int SessionInfo::GetStarCount() const {
  if (!design_) return 0;
  if (score >= design_->thirdStarScore) return 3;
  if (score >= design_->secondStarScore) return 2;
  if (score >= design_->firstStarScore) return 1;
  return 0;
}

// The result is remembered: once all goals are complete, the level stays complete even if a goal
// would later say otherwise. Goals whose object is gone are passed over, and a level without goals
// is complete at once.
bool SessionInfo::IsCompleteTarget() {
  if (_isCompleteTarget) return true;
  for (const auto& ref : goals) {
    ILevelGoal* goal = ref.get();
    if (goal != nullptr && !goal->IsComplete()) return false;
  }
  _isCompleteTarget = true;
  return true;
}

// One failed goal is enough, and unlike completion the answer is worked out afresh on each call.
bool SessionInfo::IsFaildedTarget() const {
  for (const auto& ref : goals)
    if (ILevelGoal* goal = ref.get(); goal != nullptr && goal->IsFailed()) return true;
  return false;
}

std::vector<std::string> SessionInfo::SessionEventKeys() const {
  using host::text::ToString;
  const User::LevelStatistic statistic = CurrentUser::LevelStatisticOfMain(level());
  const int sessions = CurrentUser::main() != nullptr ? CurrentUser::main()->sessionCount : 0;
  return {"Level Number:" + ToString(level()),
          "Score:" + ToString(score),
          "Best Score:" + ToString(statistic.bestScore),
          "Total Session Count:" + ToString(sessions),
          "Session Count:" + ToString(statistic.totalCount),
          "Successed Count:" + ToString(statistic.successedCount),
          "Failed Count:" + ToString(statistic.failedCount),
          "Escaped Count:" + ToString(statistic.escapedCount)};
}

// ---- The saved unfinished level ---------------------------------------------

// The profile's slot decides the keys: one unfinished level per profile slot.
std::string SessionInfo::sessionSaveKey() { return UserUtils::sessionSaveKey(); }
std::string SessionInfo::sessionCheckSumKey() { return UserUtils::sessionCheckSumKey(); }

// Writes what changes during play; the rest comes from the level list again when the save is read.
// Contents, goals and extensions are named after their game objects, and FromXml looks up
// templates by those same names, so renaming a template cuts older saves off from it.
std::string SessionInfo::ToXml() const {
  using host::text::ToString;
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("session");
  root.append_attribute("level_number").set_value(ToString(level()).c_str());
  root.append_attribute("score").set_value(ToString(score).c_str());
  root.append_attribute("moves_count").set_value(ToString(GetMovesCount()).c_str());
  std::string mask;
  for (const auto& [key, value] : colorMask) {
    if (!mask.empty()) mask += ',';
    // Pairs of colour numbers: "1:4,2:3" says that design colour 1 is shown as 4 and colour 2 as
    // 3. ParseMask reads the same form.
    mask += ToString(static_cast<int>(key)) + ":" + ToString(static_cast<int>(value));
  }
  root.append_attribute("color_mask").set_value(mask.c_str());
  root.append_attribute("boosterSelected").set_value(boosterSelected ? "True" : "False");
  root.append_attribute("deepIndex").set_value(ToString(deepIndex).c_str());

  pugi::xml_node ruleElement = root.append_child("rule");
  if (LevelRule* r = rule.get()) r->Serialize(ruleElement);

  pugi::xml_node slotsElement = root.append_child("slots");
  pugi::xml_node bigElement = root.append_child("bigObjects");
  if (design_) {
    // One slot per position, as the field was built: a design that repeats
    // a position must not save its slot (and a big object there) twice.
    std::unordered_set<int2> written;
    for (const SlotSettings& record : design_->slots) {
      if (!written.insert(record.position).second) continue;
      auto it = Slot::all.find(record.position);
      Slot* slot = it == Slot::all.end() ? nullptr : it->second.get();
      if (slot == nullptr) continue;
      slot->Serialize(slotsElement.append_child("slot"));
      for (ISlotContent* content : slot->Content()) {
        // A big object can be among the contents of a slot that is not its own; the last test
        // writes it at its own slot alone.
        if (content == nullptr || dynamic_cast<IBigObject*>(content) == nullptr || content->slot() != slot) continue;
        pugi::xml_node element = bigElement.append_child(content->gameObject().name().c_str());
        element.append_attribute("position").set_value(slot->position.ToString().c_str());
        content->Serialize(element);
      }
    }
  }
  pugi::xml_node goalsElement = root.append_child("goals");
  for (const auto& ref : goals)
    if (ILevelGoal* goal = ref.get()) goal->Serialize(goalsElement.append_child(goal->gameObject().name().c_str()));
  pugi::xml_node reactionsElement = root.append_child("reactions");
  for (const auto& provider : reactions)
    if (provider) provider->Serialize(reactionsElement.append_child(provider->ClassName().c_str()));
  pugi::xml_node extensionsElement = root.append_child("extensions");
  for (ILevelExtension* extension : ILiveContent::GetAll<ILevelExtension>())
    extension->Serialize(extensionsElement.append_child(extension->gameObject().name().c_str()));

  record_xml::StringWriter out;
  doc.save(out, "", pugi::format_raw);
  return std::move(out.text);
}

namespace {

// For elements without which a save cannot be used. Fail does not return, so callers can use the
// result without a test.
pugi::xml_node RequiredChild(const pugi::xml_node& xml, const char* name) {
  pugi::xml_node child = xml.child(name);
  if (!child) record_xml::Fail(kOwner, std::string("missing element \"") + name + "\"");
  return child;
}

// In "1:4,2:3" the first comma is at 3, giving "1:4"; the second round starts at 4, finds no comma
// and takes the rest up to 7, and start 8 then ends the loop. Empty text gives an empty mask, a
// trailing comma fails as a pair without a colon, and a repeated key keeps its last value.
SessionInfo::ColorMask ParseMask(const std::string& text) {
  SessionInfo::ColorMask mask;
  std::size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string pair = text.substr(start, end - start);
    const std::size_t colon = pair.find(':');
    if (colon == std::string::npos) record_xml::Fail(kOwner, "attribute \"color_mask\" has a bad pair: \"" + pair + "\"");
    const ItemColor key = record_xml::ParseColor(pair.substr(0, colon), "color_mask", kOwner);
    const ItemColor value = record_xml::ParseColor(pair.substr(colon + 1), "color_mask", kOwner);
    mask.insert_or_assign(key, value);
    start = end + 1;
  }
  return mask;
}

bool ParseBool(const std::string& text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower == "true") return true;
  if (lower == "false") return false;
  record_xml::Fail(kOwner, "attribute \"boosterSelected\" is not a boolean: \"" + text + "\"");
}

}  // namespace

// Rebuilds a session from saved text, or logs the reason and returns null. The saved parts replace
// those in a clone of the listed design, and that design is then baked like any other.
std::unique_ptr<SessionInfo> SessionInfo::FromXml(std::string_view raw) {
  try {
    pugi::xml_document doc;
    if (!doc.load_buffer(raw.data(), raw.size())) record_xml::Fail(kOwner, "the saved level is not XML");
    pugi::xml_node root = doc.child("session");
    if (!root) record_xml::Fail(kOwner, "the saved level has no \"session\" element");
    const int number = record_xml::RequiredInt(root, "level_number", kOwner);
    LevelAssistant* levels = LevelAssistant::main();
    LevelDesign* listed = levels ? levels->GetLoadedDesign(number) : nullptr;
    if (listed == nullptr) record_xml::Fail(kOwner, "level " + host::text::ToString(number) + " is not in the level list");
    std::unique_ptr<LevelDesign> design = listed->Clone();
    // The design's own move count is that of a fresh start; the saved one replaces it in the
    // clone, and the listed design stays untouched.
    design->movesCount = record_xml::RequiredInt(root, "moves_count", kOwner);

    // Saved contents are found by name, so two templates with one name would make the choice a
    // matter of list order; the rebuild fails instead. The transparent comparison lets the map be
    // searched with the XML name directly.
    std::map<std::string, ISlotContent*, std::less<>> contentTemplates;
    for (ISlotContent* t : Content::GetTemplateList<ISlotContent>()) {
      if (!contentTemplates.emplace(t->gameObject().name(), t).second)
        record_xml::Fail(kOwner, "two content templates are named \"" + t->gameObject().name() + "\"");
    }
    design->slots.clear();
    for (pugi::xml_node slotElement : RequiredChild(root, "slots").children("slot")) {
      SlotSettings record(record_xml::RequiredCoord(slotElement, "position", kOwner));
      for (pugi::xml_node child : slotElement.children()) {
        auto it = contentTemplates.find(child.name());
        // A content that no template makes any more is dropped and its slot kept. An unknown big
        // object, further down, fails the whole rebuild.
        if (it == contentTemplates.end()) continue;
        SlotContent content(it->first, SlotContent::GetContentType(it->second));
        it->second->Deserialize(child, content);
        record.content.push_back(std::move(content));
      }
      design->slots.push_back(std::move(record));
    }
    design->bigObjects.clear();
    if (pugi::xml_node bigElement = root.child("bigObjects")) {
      for (pugi::xml_node child : bigElement.children()) {
        auto it = contentTemplates.find(child.name());
        if (it == contentTemplates.end())
          record_xml::Fail(kOwner, std::string("unknown big object \"") + child.name() + "\"");
        BigObjectSettings record(record_xml::RequiredCoord(child, "position", kOwner));
        record.content = SlotContent(it->first, SlotContent::GetContentType(it->second));
        it->second->Deserialize(child, record.content);
        design->bigObjects.push_back(std::move(record));
      }
    }
    design->goals.clear();
    const std::vector<ILevelGoal*> goalTemplates = Content::GetTemplateList<ILevelGoal>();
    for (pugi::xml_node child : RequiredChild(root, "goals").children()) {
      auto it = std::find_if(goalTemplates.begin(), goalTemplates.end(),
                             [&](ILevelGoal* t) { return t->gameObject().name() == child.name(); });
      if (it == goalTemplates.end()) continue;
      LevelGoalInfo record(*it);
      (*it)->Deserialize(child, record);
      design->goals.push_back(std::move(record));
    }
    // The remaining required elements and attributes are read before a session is made, so a save
    // that lacks one fails before Bake puts objects in the scene.
    pugi::xml_node reactionsElement = RequiredChild(root, "reactions");
    pugi::xml_node extensionsElement = RequiredChild(root, "extensions");
    ColorMask mask = ParseMask(record_xml::Required(root, "color_mask", kOwner));
    const int savedScore = record_xml::RequiredInt(root, "score", kOwner);
    const int savedDeepIndex = record_xml::RequiredInt(root, "deepIndex", kOwner);
    const bool savedBoosterSelected = ParseBool(record_xml::Required(root, "boosterSelected", kOwner));

    design->extensions.clear();
    const std::vector<ILevelExtension*> extensionTemplates = Content::GetTemplateList<ILevelExtension>();
    for (pugi::xml_node child : extensionsElement.children()) {
      auto it = std::find_if(extensionTemplates.begin(), extensionTemplates.end(),
                             [&](ILevelExtension* t) { return t->gameObject().name() == child.name(); });
      if (it == extensionTemplates.end()) continue;
      ILevelExtension::LevelExtensionInfo record(*it);
      (*it)->Deserialize(child, record);
      design->extensions.push_back(std::move(record));
    }

    auto session = std::make_unique<SessionInfo>();
    session->SetDesign(std::move(design));
    session->SetMask(std::move(mask));
    // Called without colour generation, as the slots hold the colours that were on the board.
    session->Bake(false);
    session->restored = true;
    session->score = savedScore;
    // The stars the restored score already holds were reached before the
    // save: the first scoring after the restore must not announce them again.
    session->starCount = session->GetStarCount();
    const int highest = std::max(0, session->design_->deepHeight - session->design_->height());
    // Replaces the start index that Bake chose. A saved 14 where the highest is 11 becomes 11,
    // with a warning.
    session->deepIndex = std::clamp(savedDeepIndex, 0, highest);
    if (session->deepIndex != savedDeepIndex)
      host::Log::Warning("SessionInfo: FromXml: the saved deep index " + host::text::ToString(savedDeepIndex) +
                         " lies outside 0.." + host::text::ToString(highest) + "; " +
                         host::text::ToString(session->deepIndex) + " is used");
    session->boosterSelected = savedBoosterSelected;
    for (pugi::xml_node child : reactionsElement.children()) {
      std::shared_ptr<IReactionProvider> provider = ReactionProviderRegistry::Create(child.name());
      if (!provider) continue;
      provider->Deserizalie(child);
      session->reactions.push_back(std::move(provider));
    }
    // The rule's own state comes last; the rule object exists only since Bake emitted it.
    session->rule->Deserialize(root.child("rule"));
    return session;
  } catch (const std::exception& e) {
    host::Log::Exception(std::string("SessionInfo: FromXml: ") + e.what());
    FieldAssistant::RemoveCurrentField();
    return nullptr;
  }
}

// Three tests can stop a save: the assistant's switch, the rule, and the session's own setting.
// Only the last gives way to force.
void SessionInfo::Save(bool force) {
  if (!SavesSessions()) return;
  if (LevelRule* r = rule.get(); r != nullptr && !r->SavesSession()) return;
  if (!settings.allowsToSave && !force) return;
  // The text is complete before anything is stored, so if writing it out throws, the earlier save
  // is still there.
  const std::string text = ToXml();
  // Every point scored is also a coin: the profile goes into the same store
  // save as the score it was paid by, so a resume neither loses those coins
  // nor pays them twice, whenever the game is killed.
  if (const CurrentUser* user = CurrentUser::main()) UserUtils::StoreProfile(*user);
  host::Prefs::SetString(sessionSaveKey(), text);
  // Taken over exactly the text stored above; a different text under the first key fails the
  // comparison in Load.
  host::Prefs::SetString(sessionCheckSumKey(), host::text::ToString(Utils::CheckSum(text)));
  host::Prefs::Save();
}

// Returns null when saving is off, when nothing is stored, or when the stored level can neither be
// rebuilt nor started afresh. The result is selected but not made current; that is left to the
// caller.
std::unique_ptr<SessionInfo> SessionInfo::Load() {
  if (!SavesSessions()) return nullptr;
  const std::string key = sessionSaveKey();
  const std::string text = host::Prefs::GetString(key);
  if (text.empty()) return nullptr;
  // A saved level that cannot be used is said and put aside before the next
  // save replaces it: the player's unfinished level is never lost unseen.
  auto keepAside = [&key, &text](const std::string& problem) {
    bool isNew = false;
    const std::string backup = UserUtils::KeepAside(key, text, UserUtils::damagedKeySuffix, &isNew);
    // An error is logged only if KeepAside reports a new copy, so loading the same damaged text
    // again does not repeat it.
    if (isNew)
      host::Log::Error("SessionInfo: Load: the saved level under \"" + key + "\" " + problem + "; kept under \"" +
                       backup + "\"");
  };
  if (host::Prefs::GetString(sessionCheckSumKey()) != host::text::ToString(Utils::CheckSum(text))) {
    keepAside("is damaged (it fails its checksum)");
    return nullptr;
  }
  std::unique_ptr<SessionInfo> session;
  // Misfit fills in the level before it returns any text, so the pointer can be used throughout
  // this branch.
  if (LevelDesign* level = nullptr; const std::optional<std::string> misfit = Misfit(text, level)) {
    // Played on, it would be a cut-down board of the level.
    keepAside("does not fit level " + host::text::ToString(level->number) + " (" + *misfit + "); the level starts afresh");
    try {
      // Starts from the listed design, not from the save: score, moves and board are those of a
      // new run.
      session = std::make_unique<SessionInfo>(*level);
    } catch (const std::exception& e) {
      host::Log::Exception(std::string("SessionInfo: Load: ") + e.what());
      return nullptr;
    }
  } else {
    session = FromXml(text);
    if (!session) {
      keepAside("cannot be rebuilt");
      return nullptr;
    }
  }
  // Points into the session returned here; its destructor clears the selection again.
  LevelDesign::selected = session->design();
  return session;
}

namespace {

// The saved text's "session" element and its level number; none when the
// text is not XML or names no number.
std::optional<int> SavedNumber(std::string_view raw, pugi::xml_document& doc) {
  // The document belongs to the caller, so Misfit can go on reading the text it has already
  // parsed. A missing "session" element needs no test of its own: pugixml then yields an empty
  // value, which is not a number.
  int32_t number = 0;
  if (raw.empty() || !doc.load_buffer(raw.data(), raw.size()) ||
      !host::text::TryParseInt(doc.child("session").attribute("level_number").value(), number))
    return std::nullopt;
  return number;
}

}  // namespace

// Tells in words how the saved slots differ from the level's. No result means either that they fit
// or that this cannot be judged here, as with an unknown level or an unreadable position; FromXml
// then meets the same trouble and reports it.
std::optional<std::string> SessionInfo::Misfit(std::string_view raw, LevelDesign*& level) {
  using host::text::ToString;
  pugi::xml_document doc;
  const std::optional<int> number = SavedNumber(raw, doc);
  LevelAssistant* levels = LevelAssistant::main();
  const LevelDesign* listed = number && levels != nullptr ? levels->GetDesign(*number) : nullptr;
  // A level that is gone or cannot be played: the rebuild says so.
  if (listed == nullptr || !listed->problem.empty()) return std::nullopt;
  level = levels->GetLoadedDesign(*number);
  if (level == nullptr) return std::nullopt;
  const pugi::xml_node root = doc.child("session");
  // The field is built from the file's slots that lie on its board, once per
  // position; the save holds exactly those.
  const area board = level->area();
  // With 81 slot positions in the file, 3 of them off the board, 78 are expected; a save with 70
  // of those is reported as "70 of its 78 slots".
  std::unordered_set<int2> expected;
  for (const SlotSettings& record : level->slots)
    if (board.IsItInclude(record.position)) expected.insert(record.position);
  std::unordered_set<int2> saved;
  for (pugi::xml_node slot : root.child("slots").children("slot")) {
    int2 position;
    if (!int2::Parse(slot.attribute("position").value(), position)) return std::nullopt;  // the rebuild says why
    if (!board.IsItInclude(position))
      return "the slot at " + position.ToString() + " lies off its " + ToString(board.width()) + "x" +
             ToString(board.height()) + " board";
    if (!expected.contains(position)) return "the level has no slot at " + position.ToString();
    saved.insert(position);
  }
  // Every saved position was found among the expected ones above, so equal sizes mean equal sets.
  // Being a set, it counts a repeated position once.
  if (saved.size() != expected.size())
    return "the save holds " + ToString(static_cast<int>(saved.size())) + " of its " +
           ToString(static_cast<int>(expected.size())) + " slots";
  return std::nullopt;
}

// Reads just the number, without the checksum test or a rebuild, so a number does not promise that
// Load will succeed.
std::optional<int> SessionInfo::SavedLevelNumber() {
  pugi::xml_document doc;
  return SavedNumber(host::Prefs::GetString(sessionSaveKey()), doc);
}

void SessionInfo::SetSavedSessionAside() {
  const std::string key = sessionSaveKey();
  const std::string text = host::Prefs::GetString(key);
  // The copy is made before the keys are deleted; the other way round the text would be gone.
  if (!text.empty()) UserUtils::KeepAside(key, text, UserUtils::asideKeySuffix);
  RemoveSavedSession();
}

// Deletes both keys together, so no checksum outlives its text. It does not call Prefs::Save;
// RemoveSavedSession adds that.
void SessionInfo::ForgetSavedSession() {
  host::Prefs::DeleteKey(sessionSaveKey());
  host::Prefs::DeleteKey(sessionCheckSumKey());
}

void SessionInfo::RemoveSavedSession() {
  ForgetSavedSession();
  host::Prefs::Save();
}
