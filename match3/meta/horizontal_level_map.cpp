/*
 * Runs a level map that scrolls sideways: it opens on a suitable level, moves the camera, plays
 * the dialogue that belongs to a newly unlocked level, and turns button clicks into moves or level
 * choices. The displayer is switched on, waits for the level list, builds a location in Open and
 * then starts the dialogue routine. Camera changes by dragging or smooth travel go through Move,
 * which also carries the static layer and notifies the locations. Locations keep their buttons and
 * named points in lookup tables, and a button reaches the displayer through a marker on the map's
 * content object. Two counters shared by all displayers record running travels and dialogues, and
 * have to return to zero however a routine ends.
 */
#include "match3/meta/horizontal_level_map.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/content.h"
#include "core/errors.h"
#include "core/utils.h"
#include "host/text/number_format.h"
#include "framework/toolkit/toolkit_math.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/render/camera.h"
#include "host/render/renderer.h"
#include "host/ui/widgets.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/session/session_assistant.h"
#include "match3/story/dialogue.h"
#include "match3/story/map_dialogue.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service.h"

using Kestav::GameCore::Content;

namespace {

// Writes the current user's profile to the device, and does nothing when there is no user.
void SaveProfile() {
  if (const CurrentUser* user = CurrentUser::main()) UserUtils::WriteProfileOnDevice(*user);
}

}  // namespace

// ---- HorizontalLevelMapDisplayer ----

void HorizontalLevelMapDisplayer::Awake() {
  LevelMapDisplayer::Awake();
  // The cached answers come from level designs, so a newly woken map starts without them and asks
  // the designs again.
  levelHasMapDialogByLevel.clear();
  if (host::GameObject* map = content.get()) {
    // The marker is how HorizontalLevelButton::Displayer finds this map from below, so it is added
    // when the content object lacks one.
    auto* marker = map->GetComponent<HorizontalLevelMapContent>();
    if (marker == nullptr) marker = &map->AddComponent<HorizontalLevelMapContent>();
    marker->displayer = host::Ref<HorizontalLevelMapDisplayer>(this);
    if (host::GameObject* layer = StaticLayer.get()) {
      layer->transform().SetParent(&map->transform(), false);
      Kestav::GameCore::Utils::Reset(layer->transform());
    }
  }
}

// The largest camera size is MapSize() / 200, so a map size of 1000 gives 5. The static layer is
// centred on the camera but keeps its own depth.
void HorizontalLevelMapDisplayer::UpdateMapParameters() {
  camSizeMax = MapSize() * 0.5f / 100.0f;
  if (host::Camera* camera = mapCamera.get()) camera->SetOrthographicSize(camSizeMax);
  if (host::GameObject* layer = StaticLayer.get()) {
    const host::Vector3 c = CameraPosition();
    const host::Vector3 p = layer->transform().position();
    layer->transform().SetPosition(host::Vector3(c.x, c.y, p.z));
  }
}

// Takes a screen delta, or a world delta when absolute is true. The camera goes against the delta,
// as when the map is dragged: callers pass the camera's x minus the target's x, so from 3 to 10
// they pass -7 and the camera ends at 10, unless the ends of the map stop it. A zero delta returns
// early and notifies nobody.
void HorizontalLevelMapDisplayer::Move(const host::Vector2& given, bool absolute) {
  host::Vector2 delta = absolute ? WorldToScreenDelta(given) : given;
  if (delta.x == 0.0f && delta.y == 0.0f) return;
  ClampAtEnds(delta);
  host::Vector3 position = CameraPosition() - ScreenToWorldDelta(delta);
  const float size = mapCamera ? mapCamera->orthographicSize() : camSizeMax;
  // This is how far the camera may leave the middle vertically. With a map size of 1000 and
  // camSizeMax 5, a camera size of 4 gives 1 * 1000 / 1000 = 1, so y stays within -1 and 1; at
  // full size it is held at 0. The test for zero avoids a division by zero before the map
  // parameters are set.
  const float h = camSizeMax != 0.0f ? std::abs((camSizeMax - size) * MapSize() / (camSizeMax * 200.0f)) : 0.0f;
  position.y = std::clamp(position.y, -h, h);
  SetCameraPosition(position);
  if (host::GameObject* layer = StaticLayer.get()) {
    const host::Vector3 p = layer->transform().position();
    layer->transform().SetPosition(host::Vector3(position.x, position.y, p.z));
  }
  // The locations are told last, because their parallax is worked out from the camera's new
  // position.
  NotifyLocations();
}

int HorizontalLevelMapDisplayer::IsVisible(const host::Vector3& point) const {
  return LevelMapDisplayer::IsVisible(point);
}

// Opens the map at once when the levels are loaded, else leaves it to a routine, since Open needs
// the level designs to choose and place a level.
void HorizontalLevelMapDisplayer::OnEnable() {
  SwitchOn();
  const LevelAssistant* levels = LevelAssistant::main();
  if (levels != nullptr && levels->levelsAreLoaded)
    Open();
  else
    StartRoutine(OpenOnceLoaded());
}

host::Routine HorizontalLevelMapDisplayer::OpenOnceLoaded() {
  // The level list reads its files over a few frames; the map opens on it.
  co_await host::WaitUntil{[] { return LevelAssistant::main() != nullptr && LevelAssistant::main()->levelsAreLoaded; }};
  Open();
}

// Builds the location of the chosen level if the map is still empty, centres on it, and then
// starts the dialogue routine, which also brings the panel back when there is nothing to play.
void HorizontalLevelMapDisplayer::Open() {
  host::GameObject* map = content.get();
  const int children = map != nullptr ? map->transform().childCount() : 0;
  int level = 1;
  // Awake hangs the static layer under the map, so a single child along with a static layer still
  // counts as an empty map.
  if (children == 0 || (children == 1 && StaticLayer)) {
    // The level last selected comes first, then the user's own level, then 1.
    int a = LevelDesign::selected != nullptr ? LevelDesign::selected->number
            : CurrentUser::main() != nullptr ? CurrentUser::main()->level()
                                             : 1;
    const int n = GetNextLevelIndexWithUnlockedButMapDialogueNotPresented();
    // A level whose map dialogue is still due takes over if it is the chosen level or the one just
    // before. With a = 8, a due level of 7 or 8 is taken, while 3 leaves the map at 8. The result
    // is then limited to the highest design.
    if (n >= 0 && (a < 1 || (a - 1 <= n && n <= a))) a = n;
    level = std::min(a, HighestDesignNumber());
    if (MapLocation* location = OpenLocation(level)) {
      if (host::GameObject* button = location->GetLevelButton(level)) {
        float target = button->transform().position().x;
        auto* horizontal = dynamic_cast<HorizontalMapLocation*>(location);
        // When a new dialogue is due, the camera aims at the location's point named for that
        // level, if there is one, instead of at the button.
        if (horizontal != nullptr && IsMapDialogueActionOnLevel(level, true)) {
          const std::string name = HorizontalMapLocation::RefererPrefix_MapDialogAtLevel + host::text::ToString(level);
          if (host::GameObject* point = horizontal->GetRefererPoint(name)) target = point->transform().position().x;
        }
        Move(host::Vector2(CameraPosition().x - target, 0.0f), true);
      }
      UpdateWaypoints();
      UpdateLine();
    }
  }
  openedLevel = level;
  if (host::ui::Button* final = FinalButton.get())
    final->gameObject().SetActive(FinalLevelIndex >= 0 && !LevelButton::IsLocked(FinalLevelIndex));
  // SelectLevel ignores calls until this half second has run down in Update.
  SelectLevelTimer = 0.5f;
  if (Qv::ZQKService* service = Qv::ZQKService::main()) service->FlushLevelRuleHelper();
  StartRoutine(ShopMapDialogOnLevel(level));
}

// The routines stop with the map, so both counters are set to zero here. A count left standing
// would make later travels wait for one that no longer runs.
void HorizontalLevelMapDisplayer::OnDisable() {
  LevelMapDisplayer::OnDisable();
  if (CPanel* panel = UIPanel.get()) {
    panel->SetVisible(false, true);
    panel->gameObject().SetActive(false);
  }
  playingSmoothMoving = 0;
  playingDialogueCounter = 0;
}

// Shows the panel on pages whose name begins with the level list's and hides it elsewhere, but
// leaves it alone while an animation or dialogue is going on. SetVisible is called just when the
// state differs, not in every frame.
void HorizontalLevelMapDisplayer::Update() {
  if (CPanel* panel = UIPanel.get(); panel != nullptr && !IsPlayingAnimations() && !Dialogue::IsShowing() &&
                                     CPanel::uiAnimation <= 0) {
    const UIAssistant* ui = UIAssistant::main();
    const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
    const bool wanted = page != nullptr && page->name.starts_with(kLevelListPage);
    if (panel->gameObject().activeSelf() != wanted) panel->SetVisible(wanted, false);
  }
  if (SelectLevelTimer > 0.0f) SelectLevelTimer = std::max(0.0f, SelectLevelTimer - host::Time::DeltaTime());
}

float HorizontalLevelMapDisplayer::GetParallaxValue() const { return Parallax0 + CameraPosition().x; }

// True when the camera is at least range away from the position, measured along x alone. A
// distance equal to the range still calls for a move.
bool HorizontalLevelMapDisplayer::IsMoveTo(const host::Vector3& pos, float range) const {
  return std::abs(CameraPosition().x - pos.x) >= range;
}

bool HorizontalLevelMapDisplayer::IsLevelCentre(int level) const {
  return !IsMoveTo(GetRefererPos(level), LevelDistanceToCentre);
}

bool HorizontalLevelMapDisplayer::IsLevelCentre(const HorizontalLevelButton* levelButton) const {
  return !IsMoveTo(GetRefererPos(levelButton), LevelDistanceToCentre);
}

// Searches the loaded locations. An unknown level gives the camera's own position, so the distance
// is zero and, with a positive centre distance, the level passes as centred and no travel starts.
host::Vector3 HorizontalLevelMapDisplayer::GetRefererPos(int level) const {
  for (MapLocation* location : LoadedLocations())
    if (auto* horizontal = dynamic_cast<HorizontalMapLocation*>(location))
      if (host::GameObject* button = horizontal->GetLevelButton(level)) return button->transform().position();
  return CameraPosition();
}

host::Vector3 HorizontalLevelMapDisplayer::GetRefererPos(const HorizontalLevelButton* levelButton) const {
  return levelButton != nullptr ? levelButton->transform().position() : CameraPosition();
}

host::Vector3 HorizontalLevelMapDisplayer::GetRefererPos(const std::string& referer) const {
  for (MapLocation* location : LoadedLocations())
    if (auto* horizontal = dynamic_cast<HorizontalMapLocation*>(location))
      if (host::GameObject* point = horizontal->GetRefererPoint(referer)) return point->transform().position();
  return CameraPosition();
}

// Returns false, starting nothing, when the level is already centred; OnClick relies on this to
// tell a centring click from a choosing one.
bool HorizontalLevelMapDisplayer::StartMoveTo(int level) {
  const host::Vector3 pos = GetRefererPos(level);
  if (!IsMoveTo(pos, LevelDistanceToCentre)) return false;
  StartMoveTo(pos, LevelMoveToCentreTimePerUnit, LevelMoveToCentreTimeMin);
  return true;
}

void HorizontalLevelMapDisplayer::StartMoveTo(const host::Vector3& pos, float timePerUnit, float timeMin) {
  // The travel time grows with the distance and timeMin is its upper limit. At 0.1 per unit and a
  // limit of 0.5, a distance of 2 takes 0.2 and a distance of 10 takes 0.5.
  const float timeAll = std::min(timeMin, std::abs(CameraPosition().x - pos.x) * timePerUnit);
  StartRoutine(SmoothMoveTo(pos, timeAll));
}

// Travels run one after another: a new one checks every quarter of a second whether the running
// one is over. Its start is read after that wait, so it begins where the earlier travel left the
// camera. A negative time stands for one second.
host::Routine HorizontalLevelMapDisplayer::SmoothMoveTo(host::Vector3 pos, float timeAll) {
  while (playingSmoothMoving != 0) co_await host::WaitSeconds{0.25f};
  const float x0 = CameraPosition().x;
  const float x1 = pos.x;
  if (x0 == x1) co_return;
  if (timeAll < 0.0f) timeAll = 1.0f;
  // No time to travel in: the map is there at once.
  if (timeAll == 0.0f) {
    Move(host::Vector2(CameraPosition().x - x1, 0.0f), true);
    co_return;
  }
  // Nothing suspends the routine between the end of the wait and this line, so two waiting travels
  // cannot both get through.
  ++playingSmoothMoving;
  // The count goes down however the travel ends: the map is switched off
  // with its routines.
  struct Counted {
    ~Counted() {
      // The test keeps the count from going below zero when OnDisable has already reset it before
      // the stopped routine is destroyed.
      if (playingSmoothMoving > 0) --playingSmoothMoving;
    }
  } counted;
  const float t0 = host::Time::TimeSinceStart();
  while (true) {
    const float r = Zelvo::Common::Toolkit::GetSmoothRatio((host::Time::TimeSinceStart() - t0) / timeAll);
    if (r >= 1.0f) break;
    const float x = x0 + r * (x1 - x0);
    // The step is taken from the camera's present position to the wanted x, so small errors do not
    // add up from frame to frame.
    Move(host::Vector2(CameraPosition().x - x, 0.0f), true);
    co_await host::EndOfFrame{};
  }
  // The loop ends without moving once the ratio reaches 1, so this last step puts the camera on
  // the target.
  Move(host::Vector2(CameraPosition().x - x1, 0.0f), true);
}

HorizontalLevelButton* HorizontalLevelMapDisplayer::GetLevelButton(int level) const {
  for (MapLocation* location : LoadedLocations())
    if (auto* horizontal = dynamic_cast<HorizontalMapLocation*>(location))
      if (HorizontalLevelButton* button = horizontal->GetRealLevelButton(level)) return button;
  return nullptr;
}

// Clears the level's dialogue mark and saves it before the session starts. The design is selected
// next, because the session is started from LevelDesign::selected; with none selected no session
// begins. The timer set at the end swallows a second call within half a second.
void HorizontalLevelMapDisplayer::SelectLevel(int levelIndex) {
  if (Dialogue::IsShowing() || SelectLevelTimer > 0.0f) return;
  if (CurrentUser* user = CurrentUser::main()) {
    user->UpdateLevelStatistic(levelIndex, [](User::LevelStatistic& s) { s.levelDialogIsPlayed = false; });
    SaveProfile();
  }
  LevelAssistant::SelectDesignWithLoadOnly(levelIndex);
  if (SessionAssistant* sessions = SessionAssistant::main(); sessions != nullptr && LevelDesign::selected != nullptr)
    sessions->StartSession(*LevelDesign::selected);
  SelectLevelTimer = 0.5f;
}

bool HorizontalLevelMapDisplayer::IsLevelUnlockedButMapDialogNotPresented(int levelIndex) {
  if (levelIndex <= 0 || LevelButton::IsLocked(levelIndex)) return false;
  const CurrentUser* user = CurrentUser::main();
  const User::LevelStatistic* statistic = user != nullptr ? user->GetLevelStatistic(levelIndex) : nullptr;
  // A level without a statistic has not been presented yet, so it counts as due.
  return statistic == nullptr || !statistic->mapDialogIsPlayed;
}

// Finds the lowest such level, or -1. It does not ask whether the level has a dialogue at all,
// which is why ShopMapDialogOnLevel marks levels without one too; otherwise the search would keep
// stopping at them.
int HorizontalLevelMapDisplayer::GetNextLevelIndexWithUnlockedButMapDialogueNotPresented() {
  const int highest = HighestDesignNumber();
  for (int level = 1; level < highest; ++level)
    if (IsLevelUnlockedButMapDialogNotPresented(level)) return level;
  return -1;
}

bool HorizontalLevelMapDisplayer::IsMapDialogueActionOnLevel(int levelIndex, bool isPresentableAsNewOne) {
  // This is checked before the cache, because it changes once the dialogue has been presented,
  // while the cache holds just the design's fixed flag.
  if (isPresentableAsNewOne && !IsLevelUnlockedButMapDialogNotPresented(levelIndex)) return false;
  if (const auto cached = levelHasMapDialogByLevel.find(levelIndex); cached != levelHasMapDialogByLevel.end())
    return cached->second;
  LevelAssistant* levels = LevelAssistant::main();
  const LevelDesign* design = levels != nullptr ? levels->GetLoadedDesign(levelIndex) : nullptr;
  // A design that is not loaded yet is answered with false but not cached, so a later call can
  // still find the dialogue.
  if (design == nullptr) return false;
  levelHasMapDialogByLevel[levelIndex] = design->isMapDialog;
  return design->isMapDialog;
}

void HorizontalLevelMapDisplayer::ShowDialogueAndThePanel(int levelIndex) {
  StartRoutine(ShopMapDialogOnLevel(levelIndex));
}

// Hides the panel, waits for running animations, plays the level's map dialogue if one is due, and
// shows the panel again. If the map is switched off during that first wait, the level is not
// marked, since the object that marks it does not exist yet.
host::Routine HorizontalLevelMapDisplayer::ShopMapDialogOnLevel(int levelIndex) {
  if (CPanel* panel = UIPanel.get()) panel->SetVisible(false, true);
  while (IsPlayingAnimations()) co_await host::WaitSeconds{0.25f};
  // This has to be read before the level is marked as presented, since the mark would turn the
  // answer to false.
  const bool shows = IsMapDialogueActionOnLevel(levelIndex, true);
  ++playingDialogueCounter;
  struct Counted {
    ~Counted() {
      if (playingDialogueCounter > 0) --playingDialogueCounter;
    }
  } counted;
  // The level counts as presented however the routine ends: a dialogue that
  // starts its level switches the map off, which stops this routine while
  // the dialogue still shows, and the map must not play it again.
  struct Presented {
    int level;
    // Runs when the routine finishes and also when it is destroyed halfway. It comes before the
    // destructor of counted, which was declared earlier, so the mark is saved while the dialogue
    // still counts as playing. Levels below 1 are not recorded.
    ~Presented() {
      if (CurrentUser* user = CurrentUser::main(); user != nullptr && level >= 1) {
        user->UpdateLevelStatistic(level, [](User::LevelStatistic& s) { s.mapDialogIsPlayed = true; });
        SaveProfile();
      }
    }
  } presented{levelIndex};
  if (shows) {
    LevelAssistant* levels = LevelAssistant::main();
    const LevelDesign* design = levels != nullptr ? levels->GetLoadedDesign(levelIndex) : nullptr;
    const ILevelExtension::LevelExtensionInfo* record = nullptr;
    if (design != nullptr)
      for (const auto& extension : design->extensions)
        if (dynamic_cast<MapDialogue*>(extension.template_.get()) != nullptr) {
          record = &extension;
          break;
        }
    MapDialogue* dialogue = nullptr;
    if (record != nullptr) {
      // A failure to make the dialogue is logged and leaves the pointer null, so the routine goes
      // on to bring the panel back.
      try {
        dialogue = Content::Emit<MapDialogue>(dynamic_cast<MapDialogue*>(record->template_.get()));
      } catch (const Kestav::GameCore::InvalidOperationError& error) {
        host::Log::Warning(std::string("HorizontalLevelMapDisplayer: ShopMapDialogOnLevel: ") + error.what());
      }
    }
    if (dialogue == nullptr) {
      // The level still counts as presented: the map must not stop here for good.
      host::Log::Warning("HorizontalLevelMapDisplayer: ShopMapDialogOnLevel: the map dialogue of level " +
                         host::text::ToString(levelIndex) + " could not be made; it is marked as presented");
    } else {
      // The dialogue gets its record and its map before Show, as its script may use both from the
      // start.
      dialogue->info = *record;
      dialogue->Setup(*record);
      dialogue->SetMapDisplayer(this);
      if (CPanel* panel = UIPanel.get()) panel->SetVisible(false, false);
      // The script runs on the dialogue itself: the level it starts kills
      // the dialogue, and the script stops with it instead of going on over
      // its freed actions.
      const host::Ref<MapDialogue> showing(dialogue);
      dialogue->Show();
      auto over = [showing] { return showing.get() == nullptr; };
      co_await host::WaitUntil{over};
    }
  }
  if (CPanel* panel = UIPanel.get()) panel->SetVisible(true, false);
}

// In about four of five calls clicks the current level's button, if it is loaded and unlocked.
// Otherwise it picks a level from five below the current one upwards, from 15 when the current
// level is 20, and clicks it if it is unlocked and has a loaded button.
void HorizontalLevelMapDisplayer::ClickByAutoplayer() {
  HorizontalLevelButton* current = nullptr;
  for (MapLocation* location : LoadedLocations())
    if (auto* horizontal = dynamic_cast<HorizontalMapLocation*>(location))
      if ((current = horizontal->GetCurrentLevelButton()) != nullptr) break;
  if (Qv::ZQKService::RandomRange(0, 100) < 80 && current != nullptr && !LevelButton::IsLocked(current->level)) {
    current->OnClick();
    return;
  }
  const int base = current != nullptr ? current->level - 5 : 0;
  const int level = Qv::ZQKService::RandomRange(base, base + 9);
  if (LevelButton::IsLocked(level)) return;
  if (HorizontalLevelButton* button = GetLevelButton(level)) button->OnClick();
}

// ---- HorizontalMapLocation ----

void HorizontalMapLocation::CreateButtons() {
  LoadIt();
  MapLocation::CreateButtons();
}

void HorizontalMapLocation::LoadIt() {
  // Old buttons are moved under the junk object and destroyed there together. Without a junk
  // object they are merely dropped from the tables.
  if (host::GameObject* junk = ButtonsJunk.get(); junk != nullptr && !levelButtons.empty()) {
    for (const auto& ref : levelButtons)
      if (HorizontalLevelButton* button = ref.get()) button->transform().SetParent(&junk->transform(), false);
    Kestav::GameCore::Utils::DestroyChilds(junk->transform());
  }
  levelButtons.clear();
  levelButtonsByIndex.clear();
  refererPointsByName.clear();
  if (host::GameObject* holder = RefererPoints.get()) {
    // Walks the whole tree below the holder, itself included, and files the objects by name.
    // Children are pushed from last to first so that they are visited in their own order; when two
    // share a name, the one visited later replaces the other.
    std::vector<host::Transform*> stack{&holder->transform()};
    while (!stack.empty()) {
      host::Transform* t = stack.back();
      stack.pop_back();
      refererPointsByName[t->gameObject().name()] = host::Ref<host::GameObject>(&t->gameObject());
      for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(&t->GetChild(i));
    }
    // The holder can be switched off because the points serve just for their positions, which are
    // read from their transforms.
    holder->SetActive(false);
  }
}

// Hides the anchor's picture, which the button replaces, then files the button and shifts it by
// ButtonOffset. A button without a HorizontalLevelButton is neither filed nor shifted. For two
// buttons of one level the table by index keeps the later, while the list keeps both.
void HorizontalMapLocation::OnButtonIsCreated(host::GameObject& anchor, host::GameObject& button) {
  if (auto* picture = anchor.GetComponent<host::SpriteRenderer>()) picture->SetEnabled(false);
  auto* horizontal = button.GetComponent<HorizontalLevelButton>();
  if (horizontal == nullptr) return;
  levelButtons.emplace_back(horizontal);
  levelButtonsByIndex[horizontal->level] = host::Ref<HorizontalLevelButton>(horizontal);
  const host::Vector3 p = button.transform().localPosition();
  button.transform().SetLocalPosition(host::Vector3(p.x + ButtonOffset.x, p.y + ButtonOffset.y, p.z));
  button.transform().SetLocalScale(host::Vector3::One());
}

void HorizontalMapLocation::OnPositionChanged() {
  MapLocation::OnPositionChanged();
  RefreshParallax();
}

// Sets each layer's x to its origin plus the camera's offset from this location times the layer's
// ratio. With the location at 10, a parallax value of 14, an origin of 3 and a ratio of 0.5, the
// layer goes to 3 + 4 * 0.5 = 5.
void HorizontalMapLocation::RefreshParallax() {
  const auto* map = dynamic_cast<const HorizontalLevelMapDisplayer*>(displayer.get());
  if (map == nullptr) return;
  float v = map->GetParallaxValue();
  const std::pair<host::GameObject*, float*> layers[] = {{Parallax1.get(), &Parallax1Origin},
                                                         {Parallax2.get(), &Parallax2Origin},
                                                         {Parallax3.get(), &Parallax3Origin},
                                                         {Parallax4.get(), &Parallax4Origin}};
  const float ratios[] = {Parallax1Ratio, Parallax2Ratio, Parallax3Ratio, Parallax4Ratio};
  // The origins are taken once, before the layers are first moved; read again later, they would
  // include earlier shifts and the layers would drift. This happens after the displayer is found,
  // so a location without one takes no origins.
  if (!isParallaxLoaded) {
    isParallaxLoaded = true;
    Parallax0Origin = transform().position().x;
    for (const auto& [layer, origin] : layers)
      if (layer != nullptr) *origin = ParallaxIsAt0 ? 0.0f : layer->transform().position().x;
  }
  v -= Parallax0Origin;
  for (std::size_t k = 0; k < 4; ++k) {
    host::GameObject* layer = layers[k].first;
    if (layer == nullptr) continue;
    const host::Vector3 p = layer->transform().position();
    layer->transform().SetPosition(host::Vector3(*layers[k].second + v * ratios[k], p.y, p.z));
  }
}

// Gives null for an unknown name, and also for a point that has been destroyed since LoadIt filed
// it.
host::GameObject* HorizontalMapLocation::GetRefererPoint(const std::string& name) const {
  const auto found = refererPointsByName.find(name);
  return found != refererPointsByName.end() ? found->second.get() : nullptr;
}

HorizontalLevelButton* HorizontalMapLocation::GetRealLevelButton(int level) const {
  const auto found = levelButtonsByIndex.find(level);
  return found != levelButtonsByIndex.end() ? found->second.get() : nullptr;
}

// Leaves out buttons that have been destroyed, so callers can use the pointers without testing
// them.
std::vector<HorizontalLevelButton*> HorizontalMapLocation::GetRealLevelButtons() const {
  std::vector<HorizontalLevelButton*> buttons;
  for (const auto& ref : levelButtons)
    if (HorizontalLevelButton* button = ref.get()) buttons.push_back(button);
  return buttons;
}

// Gives -1 when the location has no live buttons, as GetLastLevel does. The buttons need not be in
// level order.
int HorizontalMapLocation::GetFirstLevel() const {
  int first = -1;
  for (HorizontalLevelButton* button : GetRealLevelButtons())
    if (first < 0 || button->level < first) first = button->level;
  return first;
}

int HorizontalMapLocation::GetLastLevel() const {
  int last = -1;
  for (HorizontalLevelButton* button : GetRealLevelButtons()) last = std::max(last, button->level);
  return last;
}

HorizontalLevelButton* HorizontalMapLocation::GetCurrentLevelButton() const {
  for (HorizontalLevelButton* button : GetRealLevelButtons())
    if (LevelButton::IsItCurrentLevel(button->level)) return button;
  return nullptr;
}

host::GameObject* HorizontalMapLocation::GetLevelButton(int level) const {
  HorizontalLevelButton* button = GetRealLevelButton(level);
  return button != nullptr ? &button->gameObject() : nullptr;
}

// ---- HorizontalLevelButton ----

HorizontalLevelMapDisplayer* HorizontalLevelButton::Displayer() {
  // The marker is looked up once among the parents, inactive ones included, and then kept. It is
  // looked up again if the kept reference is empty, and a button outside a map gets null.
  if (!content) content = host::Ref<HorizontalLevelMapContent>(gameObject().GetComponentInParent<HorizontalLevelMapContent>(true));
  return content ? content->Displayer() : nullptr;
}

// A click on a level away from the centre just starts the travel to it; a click on a centred one
// selects its design. Clicks during an animation are dropped, so they do not queue up further
// travels.
void HorizontalLevelButton::OnClick() {
  HorizontalLevelMapDisplayer* map = Displayer();
  if (map == nullptr || HorizontalLevelMapDisplayer::IsPlayingAnimations()) return;
  if (map->StartMoveTo(level)) return;
  LevelAssistant::SelectDesign(level);
}
