/*
 * Plays dialogue actions on the level map: one scrolls the map to a point, another starts a level
 * behind a fader. The actions reach the map and the fader through their owning MapDialogue and do
 * nothing when it or the object they need is absent. StoryFader splits its work in two: a routine
 * switches IsFaderOn and paces the loading, while UpdateFader moves the visible layer towards that
 * flag on each frame.
 */
#include "match3/story/map_dialogue.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "match3/ui/ui_assistant.h"

// ---- MapDialogue ----

void MapDialogue::Setup(const LevelExtensionInfo& record) {
  // Only the fader's object is switched on here; its dark layer is hidden separately by LoadFader.
  if (StoryFader* fader = Fader.get()) fader->gameObject().SetActive(true);
  ZQKDialogue::Setup(record);
}

void MapDialogue::SetMapDisplayer(HorizontalLevelMapDisplayer* displayer) {
  MapDisplayer = host::Ref<HorizontalLevelMapDisplayer>(displayer);
}

// Null when the action has no dialogue or belongs to one that is not a map dialogue.
MapDialogue* MapActionInfo::mapDialogue() const { return dynamic_cast<MapDialogue*>(dialogue); }

HorizontalLevelMapDisplayer* MapActionInfo::MapDisplayer() const {
  const MapDialogue* map = mapDialogue();
  return map != nullptr ? map->MapDisplayer.get() : nullptr;
}

// ---- ActionMoveToReferer ----

void ActionMoveToReferer::Serialize(pugi::xml_node element) const {
  script::WriteText(element, "refererPoint", refererPoint);
  script::WriteInt(element, "levelIndex", levelIndex);
  script::WriteFloat(element, "time", time);
  script::WriteBool(element, "shader", shader);
}

void ActionMoveToReferer::Deserialize(const pugi::xml_node& element) {
  refererPoint = script::Text(element, "refererPoint", refererPoint);
  levelIndex = script::Int(element, "levelIndex", levelIndex);
  time = script::Float(element, "time", time);
  shader = script::BoolNonZero(element, "shader", shader);
}

// Runs as a routine of its own beside the scroll. A wait of zero or less shades at once.
host::Routine ActionMoveToReferer::ShadeLater(float wait) {
  if (wait > 0.0f) co_await host::WaitSeconds{wait};
  if (ZQKDialogue* zqk = mapDialogue()) zqk->SetShader(true);
}

host::Routine ActionMoveToReferer::Logic() {
  HorizontalLevelMapDisplayer* map = MapDisplayer();
  MapDialogue* owner = mapDialogue();
  if (map == nullptr || owner == nullptr) co_return;
  // A positive level index wins over the named point; 0 and the default -1 fall back to the name.
  const host::Vector3 target = levelIndex > 0 ? map->GetRefererPos(levelIndex) : map->GetRefererPos(refererPoint);
  // A skip still moves the map, in a tenth of the time, so that later actions find it in the same
  // place.
  if (IsSkipped()) {
    if (shader) owner->SetShader(true);
    co_await map->SmoothMoveTo(target, time / 10.0f);
    co_return;
  }
  // Shading starts two ShaderOnTime before the scroll ends: with time 2 and ShaderOnTime 0.5 it
  // waits 1 second.
  if (shader) owner->StartRoutine(ShadeLater(time - 2.0f * owner->ShaderOnTime));
  co_await map->SmoothMoveTo(target, time);
  co_await host::WaitSeconds{0.1f};
}

// ---- ActionLoadLevel ----

void ActionLoadLevel::Serialize(pugi::xml_node element) const {
  script::WriteInt(element, "levelIndex", levelIndex);
  script::WriteFloat(element, "fadeOutTime", fadeOutTime);
}

void ActionLoadLevel::Deserialize(const pugi::xml_node& element) {
  levelIndex = script::Int(element, "levelIndex", levelIndex);
  fadeOutTime = script::Float(element, "fadeOutTime", fadeOutTime);
}

// Only sets the fader going and ends at once; the script does not wait for the level.
host::Routine ActionLoadLevel::Logic() {
  const MapDialogue* owner = mapDialogue();
  if (owner != nullptr)
    if (StoryFader* fader = owner->Fader.get()) fader->StartFaderForSessionLoading(levelIndex, fadeOutTime, 0.0f);
  co_return;
}

// ---- StoryFader ----

void StoryFader::LoadFader() {
  IsFaderOn = false;
  FaderTransparency = 0.0f;
  IsFaderPaused = false;
  if (host::ui::Image* layer = FaderLayer.get()) layer->gameObject().SetActive(false);
}

void StoryFader::UpdateFader() {
  host::ui::Image* layer = FaderLayer.get();
  if (layer == nullptr) return;
  // The old value shows whether anything changed, so a settled fader leaves its layer untouched. A
  // fade time of zero or less covers the full range in a single frame.
  const float before = FaderTransparency;
  const float dt = host::Time::DeltaTime();
  if (IsFaderOn)
    FaderTransparency = std::min(1.0f, FaderTransparency + (FaderOnTime > 0.0f ? dt / FaderOnTime : 1.0f));
  else
    FaderTransparency = std::max(0.0f, FaderTransparency - (FaderOffTime > 0.0f ? dt / FaderOffTime : 1.0f));
  if (FaderTransparency == before) return;
  if (FaderTransparency <= 0.0f) {
    layer->gameObject().SetActive(false);
    return;
  }
  // FaderTransparency runs from 0 to 1 and is scaled to the layer's darkest alpha: halfway with a
  // maximum of 0.4 gives 0.2.
  layer->color.a = FaderTransparency * FaderTransparencyMax;
  layer->gameObject().SetActive(true);
}

void StoryFader::StartFaderForSessionLoading(int levelIndex, float waitTimeBeforeFadingOut, float waitTimeForFaded) {
  StartRoutine(FaderForSessionLoading(levelIndex, waitTimeBeforeFadingOut, waitTimeForFaded));
}

host::Routine StoryFader::FaderForSessionLoading(int levelIndex, float waitTimeBeforeFadingOut,
                                                 float waitTimeForFaded) {
  co_await host::WaitSeconds{std::max(0.1f, waitTimeBeforeFadingOut)};
  if (const UIAssistant* ui = UIAssistant::main(); ui != nullptr && !ui->UImodules.empty())
    if (host::Transform* module = ui->UImodules.front().get()) {
      // Moving under the first UI module takes the fader out of its former parent, so it no longer
      // depends on that object while the level loads. The anchors and zero size delta stretch it
      // over the whole module.
      transform().SetParent(module, false);
      if (auto* rect = GetComponent<host::ui::RectTransform>()) {
        rect->SetAnchorMin(host::Vector2(0.0f, 0.0f));
        rect->SetAnchorMax(host::Vector2(1.0f, 1.0f));
        rect->SetSizeDelta(host::Vector2(0.0f, 0.0f));
      }
    }
  // This only sets the goal. UpdateFader does the darkening, and the wait gives it time to finish
  // before loading starts.
  IsFaderOn = true;
  co_await host::WaitSeconds{FaderOnTime + waitTimeForFaded};
  LevelDesign* design = LevelAssistant::SelectDesignWithLoadOnly(levelIndex);
  // A design that is already selected by now is kept; the loaded one only fills an empty
  // selection.
  if (LevelDesign::selected == nullptr) LevelDesign::selected = design;
  if (SessionAssistant* sessions = SessionAssistant::main(); sessions != nullptr && LevelDesign::selected != nullptr)
    sessions->StartSession(*LevelDesign::selected);
  // Checks five times a second, and the screen stays dark until the session reports that it is
  // playing.
  while (true) {
    const SessionInfo* session = SessionInfo::current();
    if (session != nullptr && session->isPlaying) break;
    co_await host::WaitSeconds{0.2f};
  }
  IsFaderOn = false;
  // The extra 0.1 seconds let UpdateFader reach zero and hide the layer before the object may be
  // destroyed. Destroying comes last because this routine belongs to that same object.
  co_await host::WaitSeconds{FaderOffTime + 0.1f};
  if (IsKilledAfterAutoFadedIN) host::Object::Destroy(&gameObject());
}
