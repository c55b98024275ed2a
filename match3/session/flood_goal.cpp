/*
 * Keeps the flood's height as a count of rows and makes the board follow it. SetInfo reads the
 * starting count and connects the signals; when a soda chip is about to be destroyed a collection
 * flight is launched, and its callback raises count and turns the slots' fall directions. The
 * water surface is moved apart from this by Logic, which compares count with the last row it
 * reached. The reaction at the end supplies new soda chips when the active slots hold none.
 */
#include "match3/session/flood_goal.h"

#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/math/vector3.h"
#include "host/text/number_format.h"
#include "match3/content/life_buoy_chip.h"
#include "match3/field/field_assistant.h"
#include "match3/field/slot.h"
#include "match3/session/game_camera.h"
#include "match3/session/goal_counters.h"
#include "match3/session/level_design.h"
#include "match3/session/level_goal_info.h"
#include "match3/session/project.h"
#include "match3/session/record_xml.h"
#include "match3/session/session_info.h"
#include "match3/field/content_sound.h"

using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::Side;

namespace {

float CameraX() {
  host::Camera* camera = GameCamera::camera();
  return camera != nullptr ? camera->transform().position().x : 0.0f;
}

}  // namespace

// Without a design there are 0 rows, and then IsComplete holds for a count of 0 or more.
int FloodGoal::RowsOf(const LevelDesign* design) {
  if (design == nullptr) return 0;
  return design->deep ? design->deepHeight : design->height();
}

void FloodGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session) {
  (void)session;
  host::Ref<FloodGoal> self(this);
  destroyConnection_ = Project::onSlotContentPrepareToDestroy.Add([self](ISlotContent* content) {
    if (FloodGoal* goal = self.get()) goal->OnSlotContentPrepareToDestroy(content);
  });
  // Must come before UpdateSodaLevel, which works from count.
  count = info[targetCount_parameter].Int();
  UpdateSodaLevel();
  // The surface stays hidden until Logic sees the session playing.
  if (host::Transform* water = sodaLevel.get()) water->gameObject().SetActive(false);
  levelStart_ = Project::onLevelStart.Add([self] {
    if (FloodGoal* goal = self.get()) goal->StartRoutine(goal->Logic());
  });
}

void FloodGoal::OnSlotContentPrepareToDestroy(ISlotContent* content) {
  if (content == nullptr || !sodaChip || !content->EqualContent(sodaChip.get())) return;
  // A finished flood launches no more flights, so count is not raised for chips destroyed
  // afterwards.
  if (IsComplete()) return;
  host::Ref<FloodGoal> self(this);
  std::optional<ItemColor> tint;
  if (auto* colored = dynamic_cast<IColored*>(content)) tint = colored->color();
  // The row is added in the flight's callback, not here; the Ref is tested there because the goal
  // may be gone by then.
  CollectionFlight::Launch(collectionEffect.get(), content, _counter.get(), tint, [self] {
    if (FloodGoal* goal = self.get()) {
      goal->count += 1;
      goal->Control();
      goal->UpdateSodaLevel();
    }
  });
}

int FloodGoal::GetTargetCount() const {
  SessionInfo* session = SessionInfo::current();
  return RowsOf(session != nullptr ? session->design() : nullptr);
}

std::vector<TargetCounter*> FloodGoal::GetCurrentCounters(SessionInfo* session) {
  (void)session;
  return GoalCounters::Current(*this, counter.get(), _counter);
}

std::vector<TargetCounter*> FloodGoal::GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                          const LevelGoalInfo* info, PreviewType type) {
  (void)info;
  return GoalCounters::Preview(*this, counter.get(), goal, type, RowsOf(design));
}

void FloodGoal::ShowValue(TargetCounter* c) {
  if (c == nullptr) return;
  // Shows the rows still to flood: 7 rows with count 2 show 5.
  GoalCounters::ShowCount(*c, GetTargetCount() - count);
}

int FloodGoal::GetAssess(Slot* slot, Slot* movingTo) {
  (void)movingTo;
  ISlotContent* current = slot != nullptr ? slot->GetCurrentContent() : nullptr;
  if (current == nullptr) return 0;
  if (sodaChip && current->EqualContent(sodaChip.get())) return 1000;
  if (IDestroyable* d = current->destroyable()) return d->destroyReward();
  return 0;
}

void FloodGoal::Serialize(pugi::xml_node xml) {
  xml.append_attribute("count").set_value(host::text::ToString(count).c_str());
}

void FloodGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo& info) {
  if (pugi::xml_attribute a = xml.attribute("count"))
    info[targetCount_parameter].SetInt(record_xml::ParseInt(a.value(), "count", "FloodGoal"));
}

int FloodGoal::ChangeDeepIndex() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || session->design() == nullptr) return 0;
  // Rows from the window's middle to the water line, positive when the water is higher. With count
  // 6, deepIndex 0 and a height of 7 it gives 6 - 0 - 3 = 3.
  return count - session->deepIndex - session->design()->height() / 2;
}

void FloodGoal::UpdateSodaLevel() {
  const int c = count;
  for (auto& [position, ref] : Slot::all) {
    Slot* slot = ref.get();
    if (slot == nullptr) continue;
    // Rebuilt from empty, so a slot the water has passed loses its old direction. With count 3,
    // rows 0 and 1 get Top, rows 2 and 3 get none, and row 4 upwards gets Bottom. The empty Ref
    // marks the side; CulculateFallingSlot fills in the neighbour in the second pass.
    slot->falling = Slot::SideMap();
    if (position.y < c - 1) slot->falling.emplace(Side::Top, host::Ref<Slot>());
    if (position.y > c) slot->falling.emplace(Side::Bottom, host::Ref<Slot>());
  }
  for (auto& [position, ref] : Slot::all)
    if (Slot* slot = ref.get()) slot->CulculateFallingSlot();
}

bool FloodGoal::MoveWater(float target) {
  host::Transform* water = sodaLevel.get();
  // No surface object counts as arrived, so Logic does not hang on it.
  if (water == nullptr) return true;
  const float offset = Project::SlotOffset();
  const host::Vector3 aim(CameraX(), offset * target, 0.0f);
  // Five rows a second in scaled time, so the water slows and stops with the game's time scale.
  water->SetPosition(host::Vector3::MoveTowards(water->position(), aim, offset * 5.0f * host::Time::DeltaTime()));
  return water->position() == aim;
}

host::Routine FloodGoal::Logic() {
  // Differs from a count of 0 too, so the first pass plays the sound and slides the water in.
  int last = -1;
  for (;;) {
    SessionInfo* session = SessionInfo::current();
    if (session != nullptr && session->isPlaying) break;
    co_yield nullptr;
  }
  if (host::Transform* water = sodaLevel.get()) {
    water->gameObject().SetActive(true);
    // Starts 5 world units below its row, which gives the first slide a distance to rise.
    water->SetPosition(host::Vector3(CameraX(), Project::SlotOffset() * count, 0.0f) - host::Vector3(0.0f, 5.0f, 0.0f));
  }
  for (;;) {
    if (last == count) {
      co_yield nullptr;
      continue;
    }
    if (ContentSound* player = sound.get()) player->Play("FloodLevel");
    host::Log::Debug("FloodLevel");
    while (!MoveWater(static_cast<float>(count))) co_yield nullptr;
    // The slide reads count each frame, so a chip collected meanwhile lengthens the same slide
    // without a second sound. No yield lies between arrival and this line, so last is the row
    // reached.
    last = count;
  }
}

bool SodaGoalReaction::IsSuitable() {
  SessionInfo* session = SessionInfo::current();
  return session != nullptr && session->IsLevelGoal<FloodGoal>();
}

host::Routine SodaGoalReaction::React() {
  // One soda chip in an active slot is enough to add nothing; chips in slots outside the active
  // ones do not count.
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (slot != nullptr && dynamic_cast<LifeBuoyChip*>(slot->chip()) != nullptr) co_return;
  }
  for (int i = 0; i < 2; ++i) {
    FieldAssistant::Add<LifeBuoyChip>(static_cast<Slot*>(nullptr), ItemColor::Unknown);
    // Spaces the two chips apart, and also holds the reaction for 0.2 seconds after the second.
    co_await host::WaitSeconds{0.2f};
  }
}
