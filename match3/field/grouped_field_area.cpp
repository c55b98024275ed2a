/*
 * Measures the board's region, loads one background for the current level and keeps it aligned
 * with the board camera. Enabling the object runs SetFieldBG, which has ChooseBackground select a
 * template, instantiates it under FieldBGContainer and lets PickVariation trim it. A
 * lastCameraOrtoSize of -1 marks the camera cache as stale, so the next LateUpdate places the
 * container again. RefreshContent reruns the enable path with isRefreshingContent set, which holds
 * back the reload.
 */
#include "match3/field/grouped_field_area.h"

#include "framework/common/globals.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/log.h"
#include "host/render/camera.h"
#include "match3/rules/story_rule.h"
#include "match3/field/grouped_field_area_bg_variation.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/level_design.h"
#include "match3/session/game_camera.h"
#include "match3/session/level_rule.h"
#include "title/zqk_service.h"

namespace Toolkit = Zelvo::Common::Toolkit;

void GroupedFieldArea::OnLoading() {
  FieldArea::OnLoading();
  isRefreshingContent = false;
  lastCameraOrtoSize = -1.0f;
  SetFieldBG(false);
}

void GroupedFieldArea::OnEnable() {
  FieldArea::OnEnable();
  SetFieldBG(true);
}

void GroupedFieldArea::OnDisable() { SetFieldBG(false); }

void GroupedFieldArea::LateUpdate() { UpdateFieldByCamera(); }

void GroupedFieldArea::UpdateParameters() {
  // The parameters can be asked for before the component has loaded, so loading is forced first.
  if (!isLoaded) OnLoading();
  screen_size = ScreenRect.Size();
  const float screenWidth = static_cast<float>(Zelvo::Common::Globals::ScreenWidth());
  const float screenHeight = static_cast<float>(Zelvo::Common::Globals::ScreenHeight());
  // The region is narrowed to the device's aspect, never widened.
  if (screenHeight > 0.0f && screen_size.y != 0.0f) {
    const float aspect = screenWidth / screenHeight;
    // For example, a 1000 by 1500 region on a 1080 by 2160 screen has aspect 0.5 against 0.667, so
    // its width becomes 750.
    if (aspect < screen_size.x / screen_size.y) screen_size.x = aspect * screen_size.y;
  }
  rect = host::Ref<host::ui::RectTransform>(GetComponent<host::ui::RectTransform>());
  if (!rect) {
    host::Log::Warning("GroupedFieldArea: UpdateParameters: the object has no RectTransform");
    size = host::Vector2();
    position = host::Vector2();
    return;
  }
  const auto corners = rect->GetWorldCorners();
  const host::Vector2 bottomLeft = corners[0].XY();
  const host::Vector2 topRight = corners[2].XY();
  // The border comes off both sides: with a border of 10, a 500 by 800 rectangle leaves 480 by
  // 780.
  size = topRight - bottomLeft - host::Vector2(FieldBGBorder, FieldBGBorder) * 2.0f;
  position = (bottomLeft + topRight) * 0.5f - ScreenRect.Center();
}

void GroupedFieldArea::UpdateFieldByCamera() {
  host::Camera* camera = GameCamera::camera();
  if (!camera || !FieldBGContainer) return;
  // The orthographic size is half the visible height, hence the doubling below: 6 with a
  // FieldBGHeight of 1200 gives a scale of 0.01.
  const float ortho = camera->orthographicSize();
  const host::Vector3 pos = camera->transform().position();
  // Changes to FieldBGOffset or FieldBGHeight are not noticed here; they need SetDirty to take
  // effect under a still camera.
  if (ortho == lastCameraOrtoSize && pos == lastCameraPos) return;
  lastCameraOrtoSize = ortho;
  lastCameraPos = pos;
  host::Transform& container = FieldBGContainer->transform();
  container.SetPosition(pos + FieldBGOffset);
  // A background of FieldBGHeight units fills the camera's height.
  container.SetLocalScale(host::Vector3::One() * (ortho * 2.0f / FieldBGHeight));
}

void GroupedFieldArea::SetFieldBG(bool isOn) {
  if (!FieldBGContainer) return;
  const bool on = isOn && gameObject().activeSelf() && gameObject().activeInHierarchy();
  FieldBGContainer->SetActive(on);
  lastCameraOrtoSize = -1.0f;
  // A refresh keeps the background that is loaded.
  if (!on || isRefreshingContent) return;
  LevelDesign* design = nullptr;
  LevelRule* rule = nullptr;
  if (Qv::ZQKService* service = Qv::ZQKService::main()) service->GetLevelRuleAndDesign(design, rule);
  host::GameObject* chosen = ChooseBackground(design, rule);
  if (!chosen) return;
  // The old background goes only once a new one is chosen, so a level without any template keeps
  // the previous picture.
  Toolkit::DestroyChildren(FieldBGContainer.get());
  loadedBGObject = host::Ref<host::GameObject>(Toolkit::Instantiate(chosen, &FieldBGContainer->transform()));
  if (loadedBGObject) PickVariation(*loadedBGObject);
}

host::GameObject* GroupedFieldArea::ChooseBackground(LevelDesign* design, LevelRule* rule) const {
  host::GameObject* chosen = nullptr;
  std::optional<bool> evolving;
  std::optional<host::Ref<host::GameObject>> story;
  // An empty optional means the rule is of another kind, which differs from false. A null rule
  // leaves both empty and falls through to the normal backgrounds.
  if (const auto* pairEvolve = dynamic_cast<const MatchPairEvolveRule*>(rule)) evolving = pairEvolve->IsEvolving();
  if (const auto* storyRule = dynamic_cast<const StoryRule*>(rule); storyRule != nullptr && !evolving)
    story = storyRule->ContentBG;
  if (evolving) {
    chosen = *evolving ? EvolveBG.get() : MatchPairBG.get();
    if (!chosen) chosen = MatchPairBG ? MatchPairBG.get() : EvolveBG.get();
  } else if (story) {
    chosen = *story ? story->get() : StoryBG.get();
  }
  if (!chosen && !NormalBGs.empty()) {
    if (design) {
      // The level number picks a stable background.
      const int count = static_cast<int>(NormalBGs.size());
      // The second modulo keeps negative numbers in range: with 4 backgrounds, level 6 gives 2 and
      // level -1 gives 3.
      const int index = ((design->number % count) + count) % count;
      chosen = NormalBGs[static_cast<std::size_t>(index)].get();
    } else {
      chosen = Qv::ZQKService::RandomRange(NormalBGs).get();
    }
  }
  return chosen;
}

void GroupedFieldArea::PickVariation(host::GameObject& background) const {
  const float screenHeight = static_cast<float>(Zelvo::Common::Globals::ScreenHeight());
  // Converts the screen width to background units: 1080 by 1920 with a height of 1200 needs 675.
  const float needed =
      FieldBGHeight * static_cast<float>(Zelvo::Common::Globals::ScreenWidth()) / (screenHeight > 0.0f ? screenHeight : 1.0f);
  const auto variations = background.GetComponentsInChildren<GroupedFieldAreaBGVariation>(true);
  GroupedFieldAreaBGVariation* fitting = nullptr;
  GroupedFieldAreaBGVariation* widest = nullptr;
  for (GroupedFieldAreaBGVariation* v : variations) {
    // Takes the narrowest variation that still covers the screen. Of 1300, 1600 and 2000, a need
    // of 1500 picks 1600, while 2200 fits none and falls back to the widest, 2000.
    if (v->FieldBGWidthMax >= needed && (!fitting || v->FieldBGWidthMax <= fitting->FieldBGWidthMax)) fitting = v;
    if (!widest || v->FieldBGWidthMax > widest->FieldBGWidthMax) widest = v;
  }
  GroupedFieldAreaBGVariation* chosen = fitting ? fitting : widest;
  if (!chosen) return;
  // References are gathered first and tested again before each destroy, since a variation may be
  // nested in one already destroyed.
  std::vector<host::Ref<host::GameObject>> others;
  for (GroupedFieldAreaBGVariation* v : variations)
    if (v != chosen) others.emplace_back(&v->gameObject());
  chosen->gameObject().SetActive(true);
  for (const auto& other : others)
    if (other && other.get() != &chosen->gameObject()) Toolkit::Destroy(other.get());
}

void GroupedFieldArea::RefreshContent(bool isSoftOnField) {
  const bool remembered = isRefreshingContent;
  // An object that was inactive gets false here, so enabling it does load a background.
  isRefreshingContent = gameObject().activeSelf();
  // Switching off and on again recomputes the layout values and moves the
  // container, without reloading the background.
  if (!isSoftOnField && gameObject().activeSelf()) gameObject().SetActive(false);
  gameObject().SetActive(true);
  isRefreshingContent = remembered;
}
