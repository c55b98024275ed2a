/*
 * Lights the map's buttons and pieces as the camera moves, and fades a hint in while a level stays
 * centred. The displayer places a light relative to the camera and gives an element its direction
 * to the light and a distance ratio from 0 to 1. A model found by name turns these into
 * transparencies and offsets through GetRangedValue. RefreshLighting collects the elements from
 * the loaded locations, which cache them, and has each one update itself. The models must be
 * indexed first, because an element without a model goes no further than its basic colours.
 */
#include "title/grelm_level_map.h"

#include <algorithm>
#include <cmath>

#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/clone.h"
#include "host/data/type_registry.h"
#include "host/render/particles.h"
#include "host/render/renderer.h"
#include "host/text/number_format.h"
#include "host/ui/text.h"
#include "match3/story/dialogue.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

using Zelvo::Common::MinMaxRange;
using Zelvo::Visuals::AnySprite;

namespace Qv {

namespace {

// Looks at direct children only and returns the first match, or null.
host::Transform* ChildNamed(host::Transform& parent, const std::string& name) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.GetChild(i).gameObject().name() == name) return &parent.GetChild(i);
  return nullptr;
}

// The hint fades out at four per second once nothing is centred.
constexpr float kHintFadeOut = 4.0f;
// The hint's cycle starts again from here.
constexpr float kHintRestart = 3.0f;

}  // namespace

// The result is the key for GetModel, so it must be spelled like the Name of an entry in
// LightingModels. A value outside the enum falls back to Default.
std::string GrelmLevelMapLightingModel::ToString(ModelNames name) {
  switch (name) {
    case ModelNames::Default: return "Default";
    case ModelNames::Normal: return "Normal";
    case ModelNames::Thin: return "Thin";
    case ModelNames::LevelButton: return "LevelButton";
    case ModelNames::ThickUp: return "ThickUp";
    case ModelNames::ThickUpBig: return "ThickUpBig";
  }
  return "Default";
}

// ---- GrelmLevelMapDisplayer ----

void GrelmLevelMapDisplayer::Awake() {
  HorizontalLevelMapDisplayer::Awake();
  LoadIt();
  // Indexes the models at waking; until then GetModel finds none.
  LoadLighting();
}

// Both values go to 0 before the refresh, so the hint starts out invisible and has to wait its
// full time.
void GrelmLevelMapDisplayer::LoadIt() {
  centeredLevelTextTransparency = 0.0f;
  centeredLevelTextAppearingTimer = 0.0f;
  RefreshTextOnCenteredLevel();
}

void GrelmLevelMapDisplayer::UpdateMap() {
  // The base goes first, so hints and lighting are worked out from the state it leaves.
  HorizontalLevelMapDisplayer::UpdateMap();
  RefreshTextOnCenteredLevel();
  RefreshLighting();
}

void GrelmLevelMapDisplayer::UpdateWaypoints() {
  HorizontalLevelMapDisplayer::UpdateWaypoints();
  RefreshTextOnCenteredLevel();
  RefreshLighting();
}

void GrelmLevelMapDisplayer::Move(const host::Vector2& delta, bool absolute) {
  HorizontalLevelMapDisplayer::Move(delta, absolute);
  // An absolute delta is in world units and is converted before the comparison. A move that comes
  // to nothing on screen skips the lighting, though the base has still handled it.
  const host::Vector2 screen = absolute ? WorldToScreenDelta(delta) : delta;
  if (screen.x != 0.0f || screen.y != 0.0f) RefreshLighting();
}

void GrelmLevelMapDisplayer::Update() {
  HorizontalLevelMapDisplayer::Update();
  UpdateTextOnCenteredLevel();
  const bool showing = Dialogue::IsShowing();
  // Acts only on a change, not on every frame. The update reaches UpdateLighting, where buttons
  // stop their sparkles while a dialogue shows and start them again afterwards.
  if (showing != isDialogueShowing) {
    isDialogueShowing = showing;
    UpdateMap();
  }
}

// The light keeps a fixed offset from the camera, so scrolling the map changes the lighting of
// elements that stand still.
host::Vector2 GrelmLevelMapDisplayer::GetLightCenter() const {
  const host::Vector3 c = CameraPosition() + LightingCenter;
  return host::Vector2(c.x, c.y);
}

// Gives a unit vector from the element towards the light: with the light at (3, 4) and the element
// at (0, 0) it is (0.6, 0.8). A null element, or one within 0.001 of the light, gets straight up,
// as so short a vector has no usable direction.
host::Vector2 GrelmLevelMapDisplayer::GetLightingDirection(const IMapLighting* element) const {
  if (element == nullptr) return host::Vector2::Up();
  const host::Vector2 light = GetLightCenter();
  const host::Vector2 at = element->GetLightingCenter();
  const host::Vector2 d(light.x - at.x, light.y - at.y);
  if (d.Magnitude() <= 0.001f) return host::Vector2::Up();
  return d.Normalized();
}

// With a range of 2 to 10, a distance of 4 gives (4 - 2) / 8 = 0.25. The division is reached only
// strictly between the ends, so a range of no width never divides by zero. A null element counts
// as right at the light.
float GrelmLevelMapDisplayer::GetLightingDistanceRatio(const IMapLighting* element) const {
  if (element == nullptr) return 0.0f;
  const host::Vector2 light = GetLightCenter();
  const float d = host::Vector2::Distance(light, element->GetLightingCenter());
  const MinMaxRange& range = LightingDistanceRatioRange;
  if (d <= range.Min()) return 0.0f;
  if (d >= range.Max()) return 1.0f;
  return (d - range.Min()) / (range.Max() - range.Min());
}

// Null means an empty or unknown name, and callers must check for it. The pointer refers into
// LightingModels.
const GrelmLevelMapLightingModel* GrelmLevelMapDisplayer::GetModel(const std::string& modelName) const {
  if (modelName.empty()) return nullptr;
  const auto found = modelsByName.find(modelName);
  return found != modelsByName.end() ? found->second : nullptr;
}

// Maps ratio from one range to the other and holds the end values outside it: with ratios 0.2 to
// 0.6 and values 1 to 3, a ratio of 0.3 is a quarter of the way and gives 1.5. Without a ratio
// range the centre of the values is used, and without a value range 0.
float GrelmLevelMapDisplayer::GetRangedValue(const MinMaxRange* ratioRange, float ratio, const MinMaxRange* valueRange) {
  if (valueRange == nullptr) return 0.0f;
  if (ratioRange == nullptr) return valueRange->Center();
  if (ratio <= ratioRange->Min()) return valueRange->Min();
  if (ratio >= ratioRange->Max()) return valueRange->Max();
  const float t = (ratio - ratioRange->Min()) / (ratioRange->Max() - ratioRange->Min());
  return valueRange->Min() + (valueRange->Max() - valueRange->Min()) * t;
}

// The index points at the elements of LightingModels, so it must be rebuilt whenever that list
// changes. Of two models with the same name the later one wins, and unnamed ones cannot be found.
void GrelmLevelMapDisplayer::LoadLighting() {
  modelsByName.clear();
  for (const GrelmLevelMapLightingModel& model : LightingModels)
    if (!model.Name.empty()) modelsByName[model.Name] = &model;
}

void GrelmLevelMapDisplayer::RefreshLighting() {
  std::vector<IMapLighting*> elements;
  for (MapLocation* location : LoadedLocations())
    if (auto* lit = dynamic_cast<GrelmMapLocation*>(location)) lit->CollectLightingElements(elements);
  // Updating starts only after all elements are collected, because a first update may add a copied
  // sprite to the map.
  for (IMapLighting* element : elements) element->UpdateLighting(*this);
}

void GrelmLevelMapDisplayer::UpdateTextOnCenteredLevel() {
  bool centred = false;
  for (MapLocation* location : LoadedLocations())
    if (auto* lit = dynamic_cast<GrelmMapLocation*>(location))
      for (HorizontalLevelButton* button : lit->GetRealLevelButtons())
        if (IsLevelCentre(button)) centred = true;
  // The frame time is passed in, which keeps the fading itself independent of the clock.
  UpdateTextOnCenteredLevel(host::Time::DeltaTime(), centred);
}

// The value called transparency is used as alpha, so 1 is fully visible. With a minimum, show and
// hide time of 2, 6 and 8 seconds, the hint starts to appear at 2, is full at 3, fades from 6 to
// 7, and at 8 the timer returns to 3 and it rises again.
void GrelmLevelMapDisplayer::UpdateTextOnCenteredLevel(float dt, bool centred) {
  if (!centred || IsPlayingAnimations()) {
    centeredLevelTextTransparency -= kHintFadeOut * dt;
    // The timer is reset only once the hint is gone, which takes a quarter of a second from full.
    // If a level is centred again before that, the cycle goes on from where it was.
    if (centeredLevelTextTransparency < 0.0f) {
      centeredLevelTextTransparency = 0.0f;
      centeredLevelTextAppearingTimer = 0.0f;
    }
  } else {
    centeredLevelTextAppearingTimer += dt;
    // A hint that is already partly visible keeps going without waiting for the minimum time.
    if (centeredLevelTextTransparency > 0.0f || centeredLevelTextAppearingTimer >= CenteredLevelMinTime) {
      float d = 1.0f;
      // A show time of 0 or less leaves the hint up for good. With a hide time of 0 or less the
      // falling phase is skipped and the cycle restarts directly.
      if (centeredLevelTextAppearingTimer >= CenteredLevelShowTime && CenteredLevelShowTime > 0.0f) {
        d = -1.0f;
        if (centeredLevelTextAppearingTimer >= CenteredLevelHideTime || CenteredLevelHideTime <= 0.0f) {
          d = 0.0f;
          centeredLevelTextAppearingTimer = kHintRestart;
        }
      }
      centeredLevelTextTransparency = std::clamp(centeredLevelTextTransparency + dt * d, 0.0f, 1.0f);
    }
  }
  RefreshTextOnCenteredLevel();
}

void GrelmLevelMapDisplayer::RefreshTextOnCenteredLevel() {
  // The scene's own service, as it stands: asking through CurrentPlatform()
  // while the scene still wakes up would make a second service.
  const ZQKService* service = ZQKService::main();
  const ZQKServicePlatform* platform = service != nullptr ? service->currentPlatform.get() : nullptr;
  const bool tapping = platform != nullptr && platform->IsTapping;
  // One hint of the pair is on at a time, chosen by the kind of input. Without a service or
  // platform it is the click hint.
  const std::pair<host::ui::Text*, bool> hints[] = {{ClickOnCenteredLevel.get(), !tapping},
                                                    {TapOnCenteredLevel.get(), tapping}};
  for (const auto& [hint, shown] : hints) {
    if (hint == nullptr) continue;
    hint->gameObject().SetActive(shown);
    if (shown) hint->color.a = centeredLevelTextTransparency;
  }
}

// ---- GrelmMapLocation ----

void GrelmMapLocation::Start() {
  HorizontalMapLocation::Start();
  // Forces a new search, so elements added during the start are not missed by an earlier cached
  // list.
  SetLightingDirty(true);
}

void GrelmMapLocation::CreateButtons() {
  HorizontalMapLocation::CreateButtons();
  // The cached pointers are raw and know nothing of the buttons just created, so the list has to
  // be gathered anew.
  SetLightingDirty(true);
}

// Appends to result, so one vector can serve several locations. The children are searched only
// when the cache is empty; a location without lit elements therefore searches on each call.
std::vector<IMapLighting*>& GrelmMapLocation::CollectLightingElements(std::vector<IMapLighting*>& result) {
  if (lightingElements.empty()) {
    for (host::Component* component : gameObject().GetComponentsInChildren<host::Component>(false))
      if (auto* lit = dynamic_cast<IMapLighting*>(component)) lightingElements.push_back(lit);
  }
  isLightingDirty = false;
  result.insert(result.end(), lightingElements.begin(), lightingElements.end());
  return result;
}

void GrelmMapLocation::SetLightingDirty(bool isForcedToLookForLightingElements) {
  isLightingDirty = true;
  // Without the force the cached list stays, and the next collection reuses it.
  if (isForcedToLookForLightingElements) lightingElements.clear();
}

// ---- GrelmLevelButton ----

void GrelmLevelButton::Initialize() {
  HorizontalLevelButton::Initialize();
  LoadPumpkin();
}

// Keeps one face for the button's level and finds its two side lights. Every part is optional:
// without a sprite of its own the button's transform is the base, and without a face list or
// matching child the faces stay as they are.
void GrelmLevelButton::LoadPumpkin() {
  root = host::Ref<AnySprite>(GetComponent<AnySprite>());
  HorizontalLevelMapDisplayer* map = Displayer();
  auto* lit = dynamic_cast<GrelmLevelMapDisplayer*>(map);
  host::Transform& base = root ? root->transform() : transform();
  if (lit != nullptr && !lit->FaceIndices.empty()) {
    if (host::Transform* faces = ChildNamed(base, "face")) {
      const int count = static_cast<int>(lit->FaceIndices.size());
      // The double remainder keeps the index in range for negative levels too: with 4 faces, level
      // 6 gives 2 and level -1 gives (-1 + 4) % 4 = 3. The entry found there is the name of the
      // child to keep.
      const int i = lit->FaceIndices[static_cast<std::size_t>(((level % count) + count) % count)];
      if (host::Transform* chosen = ChildNamed(*faces, host::text::ToString(i))) {
        face = host::Ref<AnySprite>(chosen->gameObject().GetComponent<AnySprite>());
        // Runs backwards, so that a removed child cannot shift the ones still to be visited.
        for (int k = faces->childCount() - 1; k >= 0; --k)
          if (&faces->GetChild(k) != chosen) host::Object::Destroy(&faces->GetChild(k).gameObject());
      }
    }
  }
  // A light assigned beforehand stays in place when there is no child of this name.
  if (host::Transform* left = ChildNamed(base, "light-left"))
    lightN = host::Ref<AnySprite>(left->gameObject().GetComponent<AnySprite>());
  if (host::Transform* right = ChildNamed(base, "light-right"))
    lightP = host::Ref<AnySprite>(right->gameObject().GetComponent<AnySprite>());
}

host::Vector2 GrelmLevelButton::GetLightingCenter() const {
  const host::Vector3 p = transform().position();
  return host::Vector2(p.x, p.y);
}

// The rate falls with distance. With distances 0.2 to 0.8 and rates from 10 down to 2, a ratio of
// 0.5 gives 10 + 0.5 * (2 - 10) = 6. The two distances must differ, since their difference is the
// divisor.
float GrelmLevelButton::SparklingRate(float ratio) const {
  float r = ratio;
  if (r < SparklingDistanceMin)
    r = SparklingDistanceMin;
  else if (r > SparklingDistanceMax)
    r = SparklingDistanceMax;
  return SparklingEmitMax +
         (r - SparklingDistanceMin) / (SparklingDistanceMax - SparklingDistanceMin) * (SparklingEmitMin - SparklingEmitMax);
}

void GrelmLevelButton::UpdateLighting(GrelmLevelMapDisplayer& displayer) {
  if (AnySprite* left = lightN.get()) left->SetColor(displayer.LightingColor);
  if (AnySprite* right = lightP.get()) right->SetColor(displayer.LightingColor);
  const float x = displayer.GetLightingDirection(this).x;
  const float r = displayer.GetLightingDistanceRatio(this);
  const GrelmLevelMapLightingModel* model = displayer.GetModel(GrelmLevelMapLightingModel::ToString(ModelName));
  // Without a model the side lights keep their last transparency, and the sparkles are not touched
  // either.
  if (model == nullptr) return;
  const float c =
      GrelmLevelMapDisplayer::GetRangedValue(&model->TransparencyRangeToLightDistance, r, &model->TransparencyValueRange);
  // The sides read the same direction with opposite signs: for a light to the right with x = 0.8,
  // the left side looks up -0.8 and the right side 0.8. Both are then scaled by 1 - c, the part
  // that depends on distance.
  if (AnySprite* left = lightN.get())
    left->SetTransparency((1.0f - c) * GrelmLevelMapDisplayer::GetRangedValue(&model->SideRangeToLightNormalX, -x,
                                                                              &model->SideTransparencyValueRange));
  if (AnySprite* right = lightP.get())
    right->SetTransparency((1.0f - c) * GrelmLevelMapDisplayer::GetRangedValue(&model->SideRangeToLightNormalX, x,
                                                                               &model->SideTransparencyValueRange));
  if (host::ParticleSystem* sparkles = SparklingPx.get()) {
    if (Dialogue::IsShowing()) {
      sparkles->Stop();
    } else {
      // Play is called only when the system is not emitting, as this runs on every lighting
      // refresh.
      if (!sparkles->isEmitting()) sparkles->Play();
      sparkles->rateOverTime = SparklingRate(r);
    }
  }
}

// ---- GrelmLevelElement ----

host::Vector2 GrelmLevelElement::GetLightingCenter() const {
  const host::Vector3 p = transform().position();
  return host::Vector2(p.x, p.y);
}

void GrelmLevelElement::UpdateLighting(GrelmLevelMapDisplayer& displayer) {
  // The layers are set up on the first update and kept. An element without a sprite returns before
  // that and tries again next time.
  if (!baseLayer) {
    baseLayer = host::Ref<AnySprite>(GetComponent<AnySprite>());
    AnySprite* base = baseLayer.get();
    if (base == nullptr) return;
    // Only a layer this element copied itself is destroyed; one that came as a child is merely let
    // go.
    if (isLightingLayerCopied && lightingLayer) host::Object::Destroy(&lightingLayer->gameObject());
    lightingLayer = {};
    if (!IsBaseLayerColored) base->SetColor(displayer.LightingNormalColor);
    // The first child with a sprite becomes the lighting layer, and the loop stops there.
    for (int i = 0; i < base->transform().childCount() && !lightingLayer; ++i)
      if (auto* child = base->transform().GetChild(i).gameObject().GetComponent<AnySprite>())
        lightingLayer = host::Ref<AnySprite>(child);
    if (!lightingLayer) {
      host::GameObject& copy = host::Instantiate(base->gameObject(), &base->transform(), false);
      // The copy brings along its own GrelmLevelElement. Left in place, it could be collected as a
      // lit element and make a further copy of itself.
      if (auto* own = copy.GetComponent<GrelmLevelElement>()) host::Object::DestroyImmediate(own);
      lightingLayer = host::Ref<AnySprite>(copy.GetComponent<AnySprite>());
      isLightingLayerCopied = true;
    }
    if (AnySprite* layer = lightingLayer.get()) {
      auto* baseRenderer = base->gameObject().GetComponent<host::Renderer>();
      auto* layerRenderer = layer->gameObject().GetComponent<host::Renderer>();
      if (baseRenderer != nullptr && layerRenderer != nullptr)
        layerRenderer->SetSortingOrder(baseRenderer->sortingOrder() + displayer.LightingSortingOrderOffset);
      // The layer starts exactly over its base, so the offset set below is the whole shift between
      // them.
      layer->transform().SetLocalPosition(host::Vector3::Zero());
      layer->transform().SetLocalRotation(host::Quaternion::Identity());
      layer->transform().SetLocalScale(host::Vector3::One());
    }
  }
  AnySprite* layer = lightingLayer.get();
  AnySprite* base = baseLayer.get();
  if (layer == nullptr || base == nullptr) return;
  layer->SetColor(displayer.LightingColor);
  const GrelmLevelMapLightingModel* model = displayer.GetModel(GrelmLevelMapLightingModel::ToString(ModelName));
  if (model == nullptr) return;
  const host::Vector2 v = displayer.GetLightingDirection(this);
  const float r = displayer.GetLightingDistanceRatio(this);
  // The model's value is taken from 1, so a larger value gives a lower setting on the layer.
  layer->SetTransparency(1.0f - GrelmLevelMapDisplayer::GetRangedValue(&model->TransparencyRangeToLightDistance, r,
                                                                         &model->TransparencyValueRange));
  // The layer is a child of the base, so the base's scale multiplies its offset. Dividing first
  // cancels that: a distance of 0.2 at scale 2 becomes 0.1 locally and 0.2 again on the map. A
  // scale of 0 is replaced by 1 for the division.
  const float scaleY = base->transform().localScale().y;
  const float s =
      GrelmLevelMapDisplayer::GetRangedValue(&model->DistanceRangeToLightDistance, r, &model->DistanceValueRange) /
      (scaleY != 0.0f ? scaleY : 1.0f);
  // A base mirrored by a negative x scale would flip the shift, so the sign is turned beforehand.
  const float x = base->transform().localScale().x < 0.0f ? -v.x * s : v.x * s;
  float y = v.y * s;
  // Adds a vertical shift in proportion to the distance, whatever the light's direction: with s =
  // 0.1 and MoveY = 1, y grows by 0.1.
  if (model->MoveY != 0.0f) y += std::abs(s) * model->MoveY;
  layer->transform().SetLocalPosition(host::Vector3(x, y, 0.01f));
}

void RegisterLevelMapTypes(host::TypeRegistry& registry) {
  using Model = GrelmLevelMapLightingModel;
  // These names are the same as in ToString, so a new enum value has to be added in both places.
  host::RegisterEnum<Model::ModelNames>(registry, "GrelmLevelMapLightingModel.ModelNames",
                                        {{"Default", Model::ModelNames::Default},
                                         {"Normal", Model::ModelNames::Normal},
                                         {"Thin", Model::ModelNames::Thin},
                                         {"LevelButton", Model::ModelNames::LevelButton},
                                         {"ThickUp", Model::ModelNames::ThickUp},
                                         {"ThickUpBig", Model::ModelNames::ThickUpBig}});
  host::Reflect<Model>(registry, "GrelmLevelMapLightingModel")
      .Field("Name", &Model::Name)
      .Field("DistanceRangeToLightDistance", &Model::DistanceRangeToLightDistance)
      .Field("DistanceValueRange", &Model::DistanceValueRange)
      .Field("MoveY", &Model::MoveY)
      .Field("TransparencyRangeToLightDistance", &Model::TransparencyRangeToLightDistance)
      .Field("TransparencyValueRange", &Model::TransparencyValueRange)
      .Field("SideRangeToLightNormalX", &Model::SideRangeToLightNormalX)
      .Field("SideTransparencyValueRange", &Model::SideTransparencyValueRange);
  // The model index and the hint's timer and alpha are not registered, because Awake sets them
  // through LoadLighting and LoadIt.
  host::Reflect<GrelmLevelMapDisplayer>(registry, "GrelmLevelMapDisplayer", "HorizontalLevelMapDisplayer")
      .Field("FaceIndices", &GrelmLevelMapDisplayer::FaceIndices)
      .Field("LightingModels", &GrelmLevelMapDisplayer::LightingModels)
      .Field("LightingDistanceRatioRange", &GrelmLevelMapDisplayer::LightingDistanceRatioRange)
      .Field("LightingCenter", &GrelmLevelMapDisplayer::LightingCenter)
      .Field("LightingNormalColor", &GrelmLevelMapDisplayer::LightingNormalColor)
      .Field("LightingColor", &GrelmLevelMapDisplayer::LightingColor)
      .Field("LightingSortingOrderOffset", &GrelmLevelMapDisplayer::LightingSortingOrderOffset)
      .Field("ClickOnCenteredLevel", &GrelmLevelMapDisplayer::ClickOnCenteredLevel)
      .Field("TapOnCenteredLevel", &GrelmLevelMapDisplayer::TapOnCenteredLevel)
      .Field("CenteredLevelMinTime", &GrelmLevelMapDisplayer::CenteredLevelMinTime)
      .Field("CenteredLevelShowTime", &GrelmLevelMapDisplayer::CenteredLevelShowTime)
      .Field("CenteredLevelHideTime", &GrelmLevelMapDisplayer::CenteredLevelHideTime);
  host::Reflect<GrelmMapLocation>(registry, "GrelmMapLocation", "HorizontalMapLocation");
  // The root and face are left out, as LoadPumpkin finds them from the button's children.
  host::Reflect<GrelmLevelButton>(registry, "GrelmLevelButton", "HorizontalLevelButton")
      .Field("ModelName", &GrelmLevelButton::ModelName)
      .Field("lightN", &GrelmLevelButton::lightN)
      .Field("lightP", &GrelmLevelButton::lightP)
      .Field("SparklingPx", &GrelmLevelButton::SparklingPx)
      .Field("SparklingEmitMax", &GrelmLevelButton::SparklingEmitMax)
      .Field("SparklingEmitMin", &GrelmLevelButton::SparklingEmitMin)
      .Field("SparklingDistanceMin", &GrelmLevelButton::SparklingDistanceMin)
      .Field("SparklingDistanceMax", &GrelmLevelButton::SparklingDistanceMax);
  host::Reflect<GrelmLevelElement>(registry, "GrelmLevelElement", "Component")
      .Field("ModelName", &GrelmLevelElement::ModelName)
      .Field("IsBaseLayerColored", &GrelmLevelElement::IsBaseLayerColored)
      .Field("baseLayer", &GrelmLevelElement::baseLayer)
      .Field("lightingLayer", &GrelmLevelElement::lightingLayer);
}

}  // namespace Qv
