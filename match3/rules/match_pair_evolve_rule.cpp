/*
 * Deals a pile of chips over the field and lets the player join equal ones by two taps or by
 * dragging one onto another. Each chip lies on a place, an object that holds its step, order,
 * depth and position; places start under an undealt container and move to a dealt one, which the
 * queries scan through GetPlaces. OnFieldIsPrepared must build these containers before chips
 * receive places, and OnFieldIsCreated then deals them. A touch runs from Control through
 * BeginControlAt and EndControlAt to Joining and EvolveMatchingChips. In evolving mode places form
 * trees: joined chips fill the empty parent place one step up. Update drives the combo timer and
 * the highlight.
 */
#include "match3/rules/match_pair_evolve_rule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/toolkit/toolkit_math.h"
#include "host/core/game_object.h"
#include "match3/field/field_assistant.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/physics2d/collider2d.h"
#include "host/render/renderer.h"
#include "host/text/number_format.h"
#include "match3/field/content_sound.h"
#include "match3/field/slot.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/evolve_companions.h"
#include "match3/session/level_design.h"
#include "match3/session/project.h"
#include "match3/story/dialogue.h"
#include "host/data/type_registry.h"
#include "host/render/particles.h"
#include "match3/session/session_info.h"
#include "title/zqk_service.h"

// The first two names hold in every mode; the next three each hold in one mode only. Names must
// match exactly, and an unknown one gives false.
bool MatchPairEvolveRule::ChecFilter(const std::string& filter) {
  if (filter == "NoBoosters" || filter == "EvolveMenu") return true;
  if (filter == "EvolveMenu.EvolvingSweet") return IsEvolving();
  if (filter == "EvolveMenu.HalvesMaching") return IsMatchingHalves();
  if (filter == "EvolveMenu.PairMatching") return IsMatchingPair();
  return false;
}

std::vector<std::string> MatchPairEvolveRule::GetSoundNames() {
  return {"Select", "Unselect", "Match", "LastMatch", "Coin"};
}

// Returns one random candidate whatever the neighbours are, since chips here are matched by the
// player's choice and not by adjacency. A type outside 0 to 3 gives no answer at all, and an empty
// candidate list gives an empty list without drawing a random number.
std::optional<std::vector<ItemColor>> MatchPairEvolveRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                           const Nears& nears, GenerationType type) {
  (void)nears;
  const int t = static_cast<int>(type);
  if (t < 0 || t > 3) return std::nullopt;
  if (colors.empty()) return std::vector<ItemColor>{};
  return std::vector<ItemColor>{Qv::ZQKService::RandomRange(std::span<const ItemColor>(colors))};
}

// Resets what the last field left and builds the containers anew. The old places go first, so
// preparing a second time does not leave two sets behind.
void MatchPairEvolveRule::OnFieldIsPrepared() {
  LevelRule::OnFieldIsPrepared();
  KillHighlight();
  comboScoreTimer = 0.0f;
  comboScoreIndex = 0;
  DeletePlaces();
  host::GameObject& places = host::GameObject::Create("Places");
  if (FieldAssistant* field = FieldAssistant::main(); field != nullptr && field->sceneFolder)
    places.transform().SetParent(field->sceneFolder.get(), false);
  host::GameObject& undealt = host::GameObject::Create("Undealt");
  undealt.transform().SetParent(&places.transform(), false);
  // Undealt chips are parked 50 units to the left, away from the dealt ones, while the dealt
  // container stays at its parent's origin.
  undealt.transform().SetPosition(host::Vector3(-50.0f, 0.0f, 0.0f));
  host::GameObject& dealt = host::GameObject::Create("Dealt");
  dealt.transform().SetParent(&places.transform(), false);
  placesContainer = host::Ref<host::Transform>(&places.transform());
  undealtPlacesContainer = host::Ref<host::Transform>(&undealt.transform());
  dealtPlacesContainer = host::Ref<host::Transform>(&dealt.transform());
  if (host::ParticleSystem* px = CollectingPx.get()) px->Stop();
  if (host::ParticleSystem* px = CollectingMiniPx.get()) px->Stop();
}

void MatchPairEvolveRule::OnFieldIsCreated() {
  LevelRule::OnFieldIsCreated();
  if (SessionInfo* session = SessionInfo::current()) session->settings.sBoostersEnable = false;
  // The deal reads its chips from the undealt container, so they must have gone through
  // PlaceItOnUndealt by now.
  CreateChips();
}

void MatchPairEvolveRule::Update() {
  LevelRule::Update();
  comboScoreTimer += host::Time::DeltaTime();
  ProcessHighlight(host::Time::DeltaTime());
}

// Chips collected in quick succession climb the score list and stay on its last entry. With scores
// 10, 20, 30 and a limit of 2 s, a chip after a long pause gives 10, and the next ones, 1 s apart,
// give 20, 30, 30. An empty list gives 0 and leaves the timer alone.
int MatchPairEvolveRule::ProcessScoreOnCollectingChip() {
  if (ComboScores.empty()) return 0;
  if (comboScoreTimer > ComboScoreTimeLimit)
    comboScoreIndex = 0;
  else
    comboScoreIndex = std::min(comboScoreIndex + 1, static_cast<int>(ComboScores.size()) - 1);
  comboScoreTimer = 0.0f;
  return ComboScores[static_cast<std::size_t>(std::clamp(comboScoreIndex, 0, static_cast<int>(ComboScores.size()) - 1))];
}

// The names are strings separate from the members, so renaming a member in the code does not
// change the name it is registered under.
void RegisterPairEvolveRuleTypes(host::TypeRegistry& registry) {
  RegisterEvolveChipTypes(registry);
  RegisterEvolveCompanionTypes(registry);
  using R = MatchPairEvolveRule;
  host::RegisterEnum<R::Types>(registry, "MatchPairEvolveRule.Types",
                               {{"MatchingPair", R::Types::MatchingPair},
                                {"Evolving", R::Types::Evolving},
                                {"MatchingHalves", R::Types::MatchingHalves}});
  host::Reflect<R>(registry, "MatchPairEvolveRule", "LevelRule")
      .Field("Type", &R::Type)
      .Field("MatchNumber", &R::MatchNumber)
      .Field("MatchingChipDistance", &R::MatchingChipDistance)
      .Field("EvolvingCutRatio", &R::EvolvingCutRatio)
      .Field("PairMatchingUndealtRatio", &R::PairMatchingUndealtRatio)
      .Field("OrderStep", &R::OrderStep)
      .Field("ZStep", &R::ZStep)
      .Field("Offset", &R::Offset)
      .Field("SlotBorder", &R::SlotBorder)
      .Field("DraggingTreshold", &R::DraggingTreshold)
      .Field("CollectingPx", &R::CollectingPx)
      .Field("CollectingMiniPx", &R::CollectingMiniPx)
      .Field("CollectPxOffsetZ", &R::CollectPxOffsetZ)
      .Field("CollectPxScale", &R::CollectPxScale)
      .Field("HighlightLoopTime", &R::HighlightLoopTime)
      .Field("HighlightOffsetTime", &R::HighlightOffsetTime)
      .Field("HighlightOffsetLoop", &R::HighlightOffsetLoop)
      .Field("HighlightOffset", &R::HighlightOffset)
      .Field("HighlightRotation", &R::HighlightRotation)
      .Field("HighlightScale", &R::HighlightScale)
      .Field("HintDelay", &R::HintDelay)
      .Field("ComboScores", &R::ComboScores)
      .Field("ComboScoreTimeLimit", &R::ComboScoreTimeLimit);
}

// ---- places --------------------------------------------------------------------

namespace {

using Kestav::GameCore::int2;
// Bounds the dealing loops. A pass that only drops a colour or finds nothing to deal spends no
// budget, so the budget alone would not end them.
constexpr int kMaxPasses = 1000;
constexpr int kMaxSweeps = 100;
// Most overlaps FindTouchingChip can receive for one dragged chip.
constexpr int kOverlapBuffer = 300;

// Filters are bit flags that GetPlaces applies together: a place must pass each one that is set.
bool Has(int filter, MatchPairEvolveRule::GetPlacesFilters flag) { return (filter & static_cast<int>(flag)) != 0; }

float Sqr(float v) { return v * v; }
float SqrDistance(const host::Vector2& a, const host::Vector2& b) { return Sqr(a.x - b.x) + Sqr(a.y - b.y); }
host::Vector2 Flat(const host::Vector3& v) { return {v.x, v.y}; }

// The chip as the tester log writes it.
Qv::ZQKService::EvolveChipFacts TestFacts(EvolveChip& chip) {
  MatchPairEvolveRule* rule = chip.Rule();
  Slot* slot = chip.slot();
  return {chip.name(), slot != nullptr ? slot->position.ToString() : std::string("not placed"), chip.IsCoin,
          rule != nullptr && rule->IsEvolving()};
}

void TestLogCollected(EvolveChip* chip) {
  if (chip == nullptr || !Qv::ZQKService::xIsTestLogOn) return;
  // The facts live on this stack frame, so the pointer handed over is valid only during the call.
  const Qv::ZQKService::EvolveChipFacts facts = TestFacts(*chip);
  Qv::ZQKService::xTestPairMatched(&facts);
}

// The last step of the chip's colour.
int TopStep(EvolveChip* chip) {
  const EvolveChipColor* c = chip != nullptr ? chip->Color() : nullptr;
  return c != nullptr ? std::max(0, static_cast<int>(c->Steps.size()) - 1) : 0;
}

// In-place shuffle in three passes over the engine's generator.
template <class T>
void ShuffleThrice(std::vector<T>& items) {
  // Each pass walks from the end and swaps item i with a random one from 0 to i, so no index
  // leaves the list; lists of one or none stay as they are.
  for (int pass = 0; pass < 3; ++pass)
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
      std::swap(items[static_cast<std::size_t>(i)],
                items[static_cast<std::size_t>(Qv::ZQKService::RandomRange(i + 1))]);
}

}  // namespace

void MatchPairEvolveRule::PlaySound(const std::string& name) {
  if (ContentSound* s = sound.get()) s->Play(name);
}

// Rebuilds both object names from the current state. A coin of colour 3 and step 2 on slot 4,5
// gives "place-2-3-4x5-coin" and "chip-2-3-4x5-coin"; an empty place keeps only its step, and a
// negative step is left out.
void MatchPairEvolveRule::NamePlace(EvolveChipPlace* place) {
  if (place == nullptr) return;
  std::string suffix;
  if (place->StepIndex >= 0) suffix = "-" + host::text::ToString(place->StepIndex);
  if (EvolveChip* chip = place->Chip.get()) {
    suffix += "-" + host::text::ToString(static_cast<int>(chip->color()));
    if (Slot* slot = chip->slot())
      suffix += "-" + host::text::ToString(slot->x()) + "x" + host::text::ToString(slot->y());
    if (chip->IsCoin) suffix += "-coin";
    chip->gameObject().SetName("chip" + suffix);
  }
  place->gameObject().SetName("place" + suffix);
}

// Gives the chip a new place of its own in the undealt container. The chip leaves its old place
// first, so it never lies on two, and it stays without a place if the containers do not exist yet.
void MatchPairEvolveRule::PlaceItOnUndealt(EvolveChip* chip) {
  if (chip == nullptr) return;
  UnplaceIt(chip);
  if (!undealtPlacesContainer) {
    host::Log::Warning("MatchPairEvolveRule: PlaceItOnUndealt: the field is not prepared; the chip gets no place");
    return;
  }
  host::GameObject& object = host::GameObject::Create("place (empty)");
  object.transform().SetParent(undealtPlacesContainer.get(), false);
  object.AddComponent<host::SpriteRenderer>();
  auto& place = object.AddComponent<EvolveChipPlace>();
  place.IsDealt = false;
  // The list of children gets its length here, one empty entry per chip of a group. Later code
  // fills or clears entries and does not resize the list.
  place.Children.assign(static_cast<std::size_t>(std::max(0, MatchNumber)), {});
  place.StepIndex = 0;
  place.Color = ItemColor::Unknown;
  place.Chip = host::Ref<EvolveChip>(chip);
  // The link has two sides: the place refers to the chip, and OnPlaced tells the chip its place.
  // Both are set together here and cleared together in UnplaceFrom.
  chip->OnPlaced(&place);
  NamePlace(&place);
}

void MatchPairEvolveRule::UnplaceIt(EvolveChip* chip) {
  if (chip != nullptr && chip->Place() != nullptr) UnplaceFrom(chip->Place());
}

void MatchPairEvolveRule::UnplaceFrom(EvolveChipPlace* place) {
  if (place == nullptr) return;
  // Deselecting refreshes the place through its chip, so it has to happen while the chip is still
  // there.
  if (IsSelected(place)) DeselectChip(place);
  EvolveChip* chip = place->Chip.get();
  place->Chip.reset();
  if (chip != nullptr) chip->OnUnplaced();
}

// Takes a place out of play but keeps the object. GetPlaces walks the dealt container only, so the
// place drops out of the queries; its world position is kept.
void MatchPairEvolveRule::UndealPlace(EvolveChipPlace* place) {
  if (place == nullptr) return;
  UnplaceFrom(place);
  place->IsDealt = false;
  if (undealtPlacesContainer) place->transform().SetParent(undealtPlacesContainer.get(), true);
}

// Moves the chip onto a place that may be waiting empty or hold another chip, which then loses it.
// The chip's old place stays behind empty until the sweep in EvolveMatchingChips. Nothing happens
// when the chip already lies there.
void MatchPairEvolveRule::MoveChipToOtherPlace(EvolveChip* chip, EvolveChipPlace* place) {
  if (chip == nullptr || place == nullptr || chip->Place() == place) return;
  UnplaceIt(chip);
  if (place->Chip) UnplaceFrom(place);
  place->Chip = host::Ref<EvolveChip>(chip);
  chip->OnPlaced(place);
  // Whether a chip is a target belongs to the place, so the chip takes the flag over from where it
  // now lies.
  chip->isTarget = place->IsStepTarget;
  // A filled place waits for no children any more. The links are cut on both sides, so chips that
  // still lie on former children no longer lead here; EvolveMatchingChips then looks for another
  // parent for them.
  for (host::Ref<EvolveChipPlace>& child : place->Children) {
    if (EvolveChipPlace* c = child.get()) c->Parent.reset();
    child.reset();
  }
  NamePlace(place);
}

// Puts the object where Pos says and lets the chip follow at once by running its action with no
// time passed. Code that changes Pos needs this call to show it; undealt places are ignored.
void MatchPairEvolveRule::RefreshPlace(EvolveChipPlace* place) {
  if (place == nullptr || !place->IsDealt) return;
  place->transform().SetPosition(place->Pos);
  NamePlace(place);
  if (EvolveChip* chip = place->Chip.get()) chip->ProcessAction(0.0f);
}

void MatchPairEvolveRule::RemovePlace(EvolveChipPlace* place) {
  if (place == nullptr) return;
  // The parent's entry is emptied rather than erased, which lets a later sweep find the parent
  // childless and remove it in turn.
  if (EvolveChipPlace* parent = place->Parent.get())
    for (host::Ref<EvolveChipPlace>& c : parent->Children)
      if (c.get() == place) c.reset();
  for (host::Ref<EvolveChipPlace>& c : place->Children) {
    if (EvolveChipPlace* child = c.get()) child->Parent.reset();
    c.reset();
  }
  place->Parent.reset();
  UnplaceFrom(place);
  place->IsDealt = false;
  // Out of the containers at once, so the scans of this frame no longer see it.
  place->transform().SetParent(nullptr, true);
  host::Object::Destroy(place->gameObject());
}

void MatchPairEvolveRule::DeletePlaces() {
  // The highlight must end while its places still exist, because ending it puts their chips back
  // in position.
  KillHighlight();
  selectedChipPlace.reset();
  draggedChipPlace.reset();
  draggedIsStarted = false;
  // The undealt and dealt containers are children of this object and go with it; only the
  // references to them need clearing.
  if (host::Transform* t = placesContainer.get()) host::Object::Destroy(t->gameObject());
  placesContainer.reset();
  undealtPlacesContainer.reset();
  dealtPlacesContainer.reset();
}

// Collects the dealt places that pass the filter, in the order of the container. Without a dealt
// container the list is empty.
std::vector<EvolveChipPlace*> MatchPairEvolveRule::GetPlaces(int filter) const {
  std::vector<EvolveChipPlace*> places;
  host::Transform* dealt = dealtPlacesContainer.get();
  if (dealt == nullptr) return places;
  using F = GetPlacesFilters;
  for (int i = 0; i < dealt->childCount(); ++i) {
    auto* place = dealt->GetChild(i).gameObject().GetComponent<EvolveChipPlace>();
    if (place == nullptr || !place->IsDealt) continue;
    EvolveChip* chip = place->Chip.get();
    if (Has(filter, F::NoChip) && chip != nullptr) continue;
    if (Has(filter, F::Chip) && chip == nullptr) continue;
    if (Has(filter, F::StepNot0) && place->StepIndex <= 0) continue;
    // StepTop and OnPlace test the chip only if there is one, so empty places pass both. Callers
    // that go on to use the chip must add Chip or Coin.
    if (Has(filter, F::StepTop) && chip != nullptr && place->StepIndex != TopStep(chip)) continue;
    if (Has(filter, F::Coin) && (chip == nullptr || !chip->IsCoin)) continue;
    if (Has(filter, F::OnPlace) && chip != nullptr && chip->Action() != EvolveChip::Actions::OnPlace &&
        chip->Action() != EvolveChip::Actions::Selected)
      continue;
    places.push_back(place);
  }
  return places;
}

// ---- selection and touch ---------------------------------------------------------

bool MatchPairEvolveRule::IsSelected(const EvolveChipPlace* place) const {
  return place != nullptr && selectedChipPlace.get() == place;
}

bool MatchPairEvolveRule::IsSelectable(const EvolveChipPlace* place) const {
  // A chip already in the Selected action fails this test, which is why BeginControlAt also asks
  // IsSelected.
  return place != nullptr && place->Chip && place->Chip->Action() == EvolveChip::Actions::OnPlace;
}

// Makes the place the selection and, if a point is given, the start of the next drag distance.
// Selecting the current place again only refreshes it.
void MatchPairEvolveRule::SelectChip(EvolveChipPlace* place, std::optional<host::Vector2> point) {
  if (selectedChipPlace.get() != place) {
    DeselectChip();
    // The old selection is already gone here, so trying to select something unselectable ends with
    // nothing selected.
    if (!IsSelectable(place)) return;
    selectedChipPlace = host::Ref<EvolveChipPlace>(place);
  }
  if (point) draggedPoint = *point;
  RefreshPlace(place);
  if (isHighlighting && isHighlightingAutoHiding &&
      std::any_of(highlightingChipPlaces.begin(), highlightingChipPlaces.end(),
                  [place](const host::Ref<EvolveChipPlace>& p) { return p.get() == place; }))
    isHighlightingFading = true;
}

// Without a place it drops whatever is selected; with one it acts only if that place is the
// selected one.
void MatchPairEvolveRule::DeselectChip(EvolveChipPlace* place) {
  EvolveChipPlace* old = selectedChipPlace.get();
  if (old == nullptr || (place != nullptr && place != old)) return;
  // Cleared before the refresh, so IsSelected is already false when the chip runs its action.
  selectedChipPlace.reset();
  RefreshPlace(old);
}

void MatchPairEvolveRule::MovePlaceToTop(EvolveChipPlace* place) {
  if (place == nullptr) return;
  // The highest other place. A place only level with it goes above as well:
  // the two chips of a group are dealt at one order and depth, and a chip
  // dragged at its partner's depth would never find it beneath.
  EvolveChipPlace* top = nullptr;
  for (EvolveChipPlace* p : GetPlaces(static_cast<int>(GetPlacesFilters::All)))
    if (p != place && (top == nullptr || p->Order > top->Order)) top = p;
  // With an OrderStep of 10 and the highest other place at 40, a place at 40 rises to 50, while
  // one at 50 stays where it is.
  if (top == nullptr || top->Order < place->Order) return;
  // Order and depth rise together, because drawing follows the one and touch picking the other.
  place->Order = top->Order + OrderStep;
  place->Pos.z = top->Pos.z + ZStep;
  RefreshPlace(place);
}

// Keeps the whole chip inside the field by clamping its centre: in a field from 0 to 10, a chip 4
// wide may have its centre from 2 to 8. The upper limits are applied last, so a chip larger than
// the field ends up against the upper edge. Depth is left alone.
host::Vector3 MatchPairEvolveRule::FitChipPos(EvolveChip* chip, host::Vector3 pos) const {
  if (chip == nullptr) return pos;
  const host::Vector2 size = chip->Size();
  const host::Vector2 h(size.x / 2.0f, size.y / 2.0f);
  if (pos.y < fieldMin.y + h.y) pos.y = fieldMin.y + h.y;
  if (pos.x < fieldMin.x + h.x) pos.x = fieldMin.x + h.x;
  if (pos.x > fieldMax.x - h.x) pos.x = fieldMax.x - h.x;
  if (pos.y > fieldMax.y - h.y) pos.y = fieldMax.y - h.y;
  return pos;
}

EvolveChipPlace* MatchPairEvolveRule::PlaceAtPoint(host::Vector2 point, float minDepth) const {
  // A least depth of minus infinity sets no bound; a finite one leaves out colliders nearer to the
  // camera, such as the dragged chip itself.
  host::Collider2D* hit = host::Physics2D::OverlapPoint(point, host::Physics2D::kDefaultRaycastLayers, minDepth);
  return hit != nullptr ? EvolveChip::GetChipPlaceFromColliderT(&hit->transform()) : nullptr;
}

// One call handles one of three phases: the touch begins, is held, or, when neither flag is set,
// has ended. The interface blocks only the beginning, so a drag that started on the field goes on
// over it.
void MatchPairEvolveRule::Control(bool isBegan, bool isPress, bool isOverUI, host::Vector2 point) {
  if (isBegan) {
    if (isOverUI) return;
    BeginControlAt(PlaceAtPoint(point, -std::numeric_limits<float>::infinity()), point);
    return;
  }
  if (isPress) {
    EvolveChipPlace* place = draggedChipPlace.get();
    if (place == nullptr) return;
    if (!draggedIsStarted) {
      // Until the finger has moved this far from where it went down, the touch still counts as a
      // tap and the chip does not move.
      if (std::sqrt(SqrDistance(point, draggedPoint)) < DraggingTreshold) return;
      draggedIsStarted = true;
      // Passing no point keeps draggedPoint at the press, so the chip starts its chase from there.
      SelectChip(place);
      MovePlaceToTop(place);
    }
    // The chip trails the finger by a quarter of the way each frame.
    const host::Vector2 d((point.x - draggedPoint.x) * 0.25f, (point.y - draggedPoint.y) * 0.25f);
    place->Pos = FitChipPos(place->Chip.get(), host::Vector3(place->Pos.x + d.x, place->Pos.y + d.y, place->Pos.z));
    draggedPoint = host::Vector2(draggedPoint.x + d.x, draggedPoint.y + d.y);
    RefreshPlace(place);
    return;
  }
  EndControlAt(point);
}

// Decides what a press on this place means: clear the selection, collect a coin, or prepare a tap
// or drag. A null place, from a press beside the chips, fails both tests and clears the selection.
void MatchPairEvolveRule::BeginControlAt(EvolveChipPlace* place, host::Vector2 point) {
  if (!IsSelectable(place) && !IsSelected(place)) {
    DeselectChip();
    return;
  }
  if (isHighlighting && !isHighlightingFading &&
      std::none_of(highlightingChipPlaces.begin(), highlightingChipPlaces.end(),
                   [place](const host::Ref<EvolveChipPlace>& p) { return p.get() == place; })) {
    if (Dialogue::IsShowing()) {
      // A tap beside the chips a tutorial shows is answered: they swell and
      // wiggle at once, with the sound of a refused move.
      RepeatHighlight();
      return;
    }
    // Pressing a chip outside the highlight lets it fade, but the press still counts.
    isHighlightingFading = true;
  }
  EvolveChip* chip = place->Chip.get();
  // A coin is collected as soon as it is pressed, without a partner or a release. It is raised
  // first so that no chip covers it on its way.
  if (chip != nullptr && chip->IsCoin) {
    TestLogCollected(chip);
    SelectChip(place);
    MovePlaceToTop(place);
    chip->CollectCoin();
    PlaySound("Coin");
    // Restarting the timer keeps a running combo alive over a coin.
    comboScoreTimer = 0.0f;
    return;
  }
  if (!IsDragging()) PlaySound("Select");
  // The chip is only noted, not selected yet: EndControlAt still needs the earlier selection as
  // the possible partner for this tap.
  draggedChipPlace = host::Ref<EvolveChipPlace>(place);
  draggedIsStarted = false;
  draggedPoint = point;
}

// Ends a tap or a drag. A tap tries to join with the chip selected before. A drag has already made
// its own chip the selection, so that attempt fails on the equal places and the chip beneath is
// tried instead.
void MatchPairEvolveRule::EndControlAt(host::Vector2 point) {
  EvolveChipPlace* place = draggedChipPlace.get();
  const bool started = draggedIsStarted;
  // The drag state is cleared before any joining, because a join can remove the place it refers
  // to.
  draggedChipPlace.reset();
  draggedIsStarted = false;
  if (place == nullptr) return;
  bool joined = Joining(selectedChipPlace.get(), place);
  if (!joined && started) {
    EvolveChip* touching = FindTouchingChip(place);
    joined = touching != nullptr && Joining(touching->Place(), place);
    if (EvolveChip* dragged = place->Chip.get(); dragged != nullptr && Qv::ZQKService::xIsTestLogOn) {
      const Qv::ZQKService::EvolveChipFacts facts = TestFacts(*dragged);
      Qv::ZQKService::xTestEvolveDragged(&facts, joined);
    }
    if (!joined) PlaySound("Unselect");
  }
  // If nothing joined, the released chip becomes the selection and waits as first half of the next
  // tap.
  SelectChip(place, point);
}

// Finds the partner for a dropped chip in two stages: overlapping chips of the same colour and
// step are gathered, then only those actually visible beneath the dropped chip are kept, and the
// nearest wins. Coins take no part on either side.
EvolveChip* MatchPairEvolveRule::FindTouchingChip(EvolveChipPlace* place) {
  EvolveChip* chip = place != nullptr ? place->Chip.get() : nullptr;
  if (chip == nullptr || chip->IsCoin) return nullptr;
  host::PolygonCollider2D* collider = chip->Collider();
  if (collider == nullptr) return nullptr;
  std::vector<host::Collider2D*> buffer(kOverlapBuffer, nullptr);
  const int n = host::Physics2D::OverlapCollider(*collider, host::ContactFilter2D::NoFilter(), buffer);
  std::vector<EvolveChipPlace*> candidates;
  for (int i = 0; i < n; ++i) {
    if (dynamic_cast<host::PolygonCollider2D*>(buffer[static_cast<std::size_t>(i)]) == nullptr) continue;
    EvolveChipPlace* other = EvolveChip::GetChipPlaceFromColliderT(&buffer[static_cast<std::size_t>(i)]->transform());
    EvolveChip* otherChip = other != nullptr ? other->Chip.get() : nullptr;
    if (other == place || otherChip == nullptr || otherChip->IsCoin) continue;
    if (otherChip->color() != chip->color() || other->StepIndex != place->StepIndex) continue;
    candidates.push_back(other);
  }
  if (candidates.empty()) return nullptr;
  // The centre comes first, and the midpoints below read it from the front of the list. An outline
  // of 4 points gives 9 probes: the centre, the 4 points and the 4 points halfway in.
  std::vector<host::Vector2> probes{collider->Center()};
  const std::vector<std::vector<host::Vector2>> paths = collider->WorldPaths();
  if (!paths.empty()) {
    for (const host::Vector2& p : paths.front()) probes.push_back(p);
    for (const host::Vector2& p : paths.front())
      probes.emplace_back((p.x + probes.front().x) / 2.0f, (p.y + probes.front().y) / 2.0f);
  }
  // Depth grows away from the camera: only what lies behind the dragged chip.
  const float minDepth = collider->Depth() - ZStep / 2.0f;
  EvolveChipPlace* best = nullptr;
  float bestDistance = 0.0f;
  for (const host::Vector2& probe : probes) {
    EvolveChipPlace* shown = PlaceAtPoint(probe, minDepth);
    // A partner hidden under some other chip at this probe is not accepted here; it has to show at
    // one of the probes.
    if (shown == nullptr || std::find(candidates.begin(), candidates.end(), shown) == candidates.end()) continue;
    const float d = SqrDistance(Flat(shown->Pos), Flat(place->Pos));
    if (best == nullptr || d < bestDistance) {
      best = shown;
      bestDistance = d;
    }
  }
  return best != nullptr ? best->Chip.get() : nullptr;
}

// ---- joining ----------------------------------------------------------------------

bool MatchPairEvolveRule::Joining(EvolveChipPlace* selectedPlace, EvolveChipPlace* controlledPlace) {
  if (MatchNumber != 2 || selectedPlace == nullptr || controlledPlace == nullptr || selectedPlace == controlledPlace)
    return false;
  if (!selectedPlace->Chip || !controlledPlace->Chip) return false;
  // The controlled chip goes first, and the first chip is the one whose position the result keeps.
  return Joining(std::vector<EvolveChip*>{controlledPlace->Chip.get(), selectedPlace->Chip.get()});
}

// Joins the group or refuses it. The tests come before any change, so a refusal leaves the chips,
// the selection and the places untouched.
bool MatchPairEvolveRule::Joining(const std::vector<EvolveChip*>& chips) {
  if (static_cast<int>(chips.size()) < std::max(1, MatchNumber)) return false;
  EvolveChip* first = chips.front();
  for (EvolveChip* chip : chips) {
    if (chip == nullptr || chip->IsCoin || chip->Place() == nullptr) return false;
    // A chip already on its way into another join cannot join again.
    if (chip->Action() != EvolveChip::Actions::OnPlace && chip->Action() != EvolveChip::Actions::Selected)
      return false;
    // A chip listed twice would pass the tests against itself, so repeats are refused.
    if (std::count(chips.begin(), chips.end(), chip) > 1) return false;
    if (chip == first) continue;
    if (chip->color() != first->color() || chip->Place()->StepIndex != first->Place()->StepIndex) return false;
    // In halves mode a left half needs a right one: equal sides do not join even if colour and
    // step agree.
    if (IsMatchingHalves() && chip->HalfSide() == first->HalfSide()) return false;
  }
  DeselectChip();
  host::Vector3 sum;
  float rotation = 0.0f;
  for (EvolveChip* chip : chips) {
    // Each chip is raised above the others in turn, so their depths change here; the sum must read
    // Pos after that.
    MovePlaceToTop(chip->Place());
    sum = sum + chip->Place()->Pos;
    rotation += chip->Place()->Rotation;
  }
  const float n = static_cast<float>(chips.size());
  // Places at (0, 0) and (4, 2) with rotations 30 and 90 give a meeting point (2, 1) and a
  // rotation of 60.
  host::Vector3 meeting(sum.x / n, sum.y / n, sum.z / n);
  rotation /= n;
  if (IsMatchingHalves()) {
    // The halves form one picture, so they share one order and are joined upright.
    for (EvolveChip* chip : chips) chip->Place()->Order = first->Place()->Order;
    rotation = 0.0f;
  }
  // Must come before EvolveMatchingChips, which takes chips off the places they still hold here.
  for (EvolveChip* chip : chips) chip->PrepareJoining();
  EvolveChip* result = EvolveMatchingChips(chips, 0);
  EvolveChipPlace* resultPlace = result != nullptr ? result->Place() : nullptr;
  // The mean point stands only if the result has no place; otherwise the chips gather where the
  // result lies.
  if (resultPlace != nullptr) meeting = resultPlace->Pos;
  if (result != nullptr) TestLogCollected(result);
  for (EvolveChip* chip : chips) chip->GoJoiningAt(meeting, rotation, IsEvolving());
  // Chips dealt without a parent are targets, so pair groups play "LastMatch" on every join,
  // evolving ones only when a target place is filled.
  PlaySound(resultPlace != nullptr && resultPlace->IsStepTarget ? "LastMatch" : "Match");
  ++joinsMade;
  return true;
}

// Reduces a joined group to one chip, which it returns. In evolving mode that chip moves to an
// empty place one step up; in the pair modes it stays where it is, as groups there have no
// parents. The others leave their places, and empty places nothing waits for are removed.
EvolveChip* MatchPairEvolveRule::EvolveMatchingChips(const std::vector<EvolveChip*>& chips, int chipIndexToKeepPos) {
  if (chips.empty()) return nullptr;
  EvolveChip* chosen = nullptr;
  EvolveChipPlace* destination = nullptr;
  for (EvolveChip* chip : chips) {
    EvolveChipPlace* p = chip != nullptr ? chip->Place() : nullptr;
    if (p == nullptr || !p->Parent) continue;
    chosen = chip;
    destination = p->Parent.get();
    // Equal chips need not come from one parent. A parent with fewer than two linked children is
    // taken at once; otherwise the last parent found is used.
    if (destination->LinkedChildren() < 2) break;
  }
  const bool keptInRange = chipIndexToKeepPos >= 0 && chipIndexToKeepPos < static_cast<int>(chips.size());
  if (chosen == nullptr) {
    chosen = chips[static_cast<std::size_t>(keptInRange ? chipIndexToKeepPos : 0)];
    // No chip in the group has a parent, which happens when a parent was filled by chips from
    // elsewhere. Any empty place of this colour one step up will do: chips of step 1 look for step
    // 2.
    if (IsEvolving() && chosen != nullptr && chosen->Place() != nullptr) {
      const int next = chosen->Place()->StepIndex + 1;
      for (EvolveChipPlace* p : GetPlaces(static_cast<int>(GetPlacesFilters::NoChip))) {
        if (p->StepIndex >= 0 && p->Color != ItemColor::Unknown && p->Color == chosen->color() &&
            p->StepIndex == next) {
          destination = p;
          break;
        }
      }
    }
  }
  // Copied as values, because moving the chip below cuts the link to the place they come from.
  std::optional<host::Vector3> keptPos;
  int keptOrder = 0;
  if (keptInRange) {
    if (EvolveChip* kept = chips[static_cast<std::size_t>(chipIndexToKeepPos)]; kept != nullptr && kept->Place()) {
      keptPos = kept->Place()->Pos;
      keptOrder = kept->Place()->Order;
    }
  }
  if (destination != nullptr && chosen != nullptr) {
    MoveChipToOtherPlace(chosen, destination);
    if (keptPos) {
      // The new chip appears where the kept chip lay, not where the parent was once dealt, and is
      // clamped again for the size it has now.
      destination->Order = keptOrder;
      destination->Pos = FitChipPos(chosen, *keptPos);
    }
  }
  for (EvolveChip* chip : chips)
    if (chip != nullptr && chip != chosen) chip->RemoveFromPlace();
  // Removing an empty place can leave its own parent empty and childless, so the sweep repeats
  // until a round removes nothing. Empty places that still have children stay, as a later join
  // will fill them.
  for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
    bool removed = false;
    for (EvolveChipPlace* p : GetPlaces(static_cast<int>(GetPlacesFilters::NoChip))) {
      if (p->LinkedChildren() > 0) continue;
      RemovePlace(p);
      removed = true;
    }
    if (!removed) break;
  }
  return chosen;
}

// ---- counters and queries ------------------------------------------------------------

int MatchPairEvolveRule::GetTargetCounter() const {
  using F = GetPlacesFilters;
  // In evolving mode a target place counts even while empty, since its chip is still to be made.
  // In the pair modes only chips count, and two make one target: 6 chips give 3.
  const int filter = IsEvolving() ? static_cast<int>(F::OnPlace) : static_cast<int>(F::OnPlace) | static_cast<int>(F::Chip);
  const std::vector<EvolveChipPlace*> places = GetPlaces(filter);
  // No places at all gives -1, which a caller can tell apart from 0, places without a target.
  if (places.empty()) return -1;
  const int targets = static_cast<int>(std::count_if(places.begin(), places.end(),
                                                     [](const EvolveChipPlace* p) { return p->IsStepTarget; }));
  return IsEvolving() ? targets : targets / 2;
}

int MatchPairEvolveRule::GetChipCounter() const {
  return static_cast<int>(GetPlaces(static_cast<int>(GetPlacesFilters::Chip)).size());
}

int MatchPairEvolveRule::GetCoinCounter() const {
  return static_cast<int>(GetPlaces(static_cast<int>(GetPlacesFilters::Coin)).size());
}

bool MatchPairEvolveRule::IsTargetChip(const EvolveChipPlace* place) const {
  if (place == nullptr) return false;
  // The chip's own answer goes before the place's; an empty place answers for itself.
  return place->Chip ? place->Chip->IsTarget() : place->IsStepTarget;
}

bool MatchPairEvolveRule::IsTargetPlace(const EvolveChipPlace* place) const {
  return place != nullptr && place->IsStepTarget;
}

// Plays the particles at the chip's place. One system serves all chips of its kind, so an effect
// still running is stopped and moved. A mini step uses the small system only if one is set.
void MatchPairEvolveRule::MakeCollectingEffect(EvolveChip* chip) {
  EvolveChipPlace* place = chip != nullptr ? chip->Place() : nullptr;
  if (place == nullptr) return;
  const EvolveChipStep* step = chip->Step();
  host::ParticleSystem* px = step != nullptr && step->IsMini && CollectingMiniPx ? CollectingMiniPx.get()
                                                                                  : CollectingPx.get();
  if (px == nullptr) return;
  px->Stop();
  px->transform().SetPosition(host::Vector3(place->Pos.x, place->Pos.y, place->Pos.z + CollectPxOffsetZ));
  const host::Vector3 s = place->transform().lossyScale();
  px->transform().SetLocalScale(host::Vector3(s.x * CollectPxScale, s.y * CollectPxScale, s.z * CollectPxScale));
  px->Play();
}

std::vector<EvolveChip*> MatchPairEvolveRule::FindMatchingChips(bool isTopPair, int limit) const {
  (void)isTopPair;
  using F = GetPlacesFilters;
  std::vector<std::pair<int, std::vector<EvolveChipPlace*>>> groups;
  for (EvolveChipPlace* p : GetPlaces(static_cast<int>(F::OnPlace) | static_cast<int>(F::Chip))) {
    // The Chip filter guarantees a chip on every place here, so it is used without a test.
    if (p->Chip->IsCoin) continue;
    const int key = GroupKey(p->Chip->color(), p->StepIndex);
    auto it = std::find_if(groups.begin(), groups.end(), [key](const auto& g) { return g.first == key; });
    if (it == groups.end()) {
      groups.push_back({key, {}});
      it = groups.end() - 1;
    }
    it->second.push_back(p);
  }
  // Below, a group is ranked by its need-th highest chip, so that the whole set lies near the top.
  // With 2 needed, orders 90 and 10 rank as 10 and lose to orders 50 and 40, which rank as 40. On
  // equal ranks the group found first stays.
  const int need = std::max(1, MatchNumber);
  std::vector<EvolveChipPlace*>* best = nullptr;
  int bestOrder = 0;
  for (auto& [key, places] : groups) {
    if (static_cast<int>(places.size()) < need) continue;
    std::stable_sort(places.begin(), places.end(),
                     [](const EvolveChipPlace* a, const EvolveChipPlace* b) { return a->Order > b->Order; });
    const int order = places[static_cast<std::size_t>(need - 1)]->Order;
    if (best == nullptr || order > bestOrder) {
      best = &places;
      bestOrder = order;
    }
  }
  std::vector<EvolveChip*> chips;
  if (best == nullptr) return chips;
  // Without a limit the whole group is returned, highest first, which can be more chips than one
  // join takes.
  for (EvolveChipPlace* p : *best) chips.push_back(p->Chip.get());
  if (limit > 0 && limit < static_cast<int>(chips.size())) {
    if (IsMatchingHalves()) {
      // Two halves of one side never join: the highest chip, then the
      // highest of the other side.
      std::vector<EvolveChip*> picked{chips.front()};
      for (EvolveChip* c : chips)
        if (static_cast<int>(picked.size()) < limit && c->HalfSide() != picked.front()->HalfSide()) picked.push_back(c);
      return picked;
    }
    chips.resize(static_cast<std::size_t>(limit));
  }
  return chips;
}

namespace {
std::vector<int2> SlotsOf(const std::vector<EvolveChip*>& chips) {
  std::vector<int2> slots;
  // Chips without a slot are skipped, so the result can be shorter than the input.
  for (EvolveChip* c : chips)
    if (Slot* s = c != nullptr ? c->slot() : nullptr) slots.push_back(s->position);
  return slots;
}
}  // namespace

std::vector<int2> MatchPairEvolveRule::FindMatchingSlots(bool isTopPair, int limit) const {
  return SlotsOf(FindMatchingChips(isTopPair, limit));
}

std::vector<EvolveChip*> MatchPairEvolveRule::FindCoinChips(int limit) const {
  using F = GetPlacesFilters;
  std::vector<EvolveChipPlace*> coins;
  for (EvolveChipPlace* p : GetPlaces(static_cast<int>(F::Coin) | static_cast<int>(F::OnPlace))) {
    host::PolygonCollider2D* collider = p->Chip->Collider();
    if (collider == nullptr) continue;
    EvolveChipPlace* shown = PlaceAtPoint(collider->Center(), -std::numeric_limits<float>::infinity());
    // A coin counts only if nothing covers its centre: the place found there must be the coin's
    // own, or there must be none.
    if (shown == nullptr || shown == p) coins.push_back(p);
  }
  std::stable_sort(coins.begin(), coins.end(),
                   [](const EvolveChipPlace* a, const EvolveChipPlace* b) { return a->Order > b->Order; });
  if (limit > 0 && limit < static_cast<int>(coins.size())) coins.resize(static_cast<std::size_t>(limit));
  std::vector<EvolveChip*> chips;
  for (EvolveChipPlace* p : coins) chips.push_back(p->Chip.get());
  return chips;
}

std::vector<int2> MatchPairEvolveRule::FindCoinSlots(int limit) const { return SlotsOf(FindCoinChips(limit)); }

// Appends the nearest empty slot that is far enough from all the given ones, as a free spot to
// drag to. If none qualifies, the list stays unchanged.
void MatchPairEvolveRule::AddEmptySlotToDrag(std::vector<int2>& slots) const {
  if (slots.empty()) return;
  std::vector<host::Vector2> points;
  for (const int2& s : slots) {
    Slot* slot = Slot::HasSlot(s);
    if (slot == nullptr) continue;
    auto* chip = dynamic_cast<EvolveChip*>(slot->chip());
    // A dealt chip lies away from its slot, so its place tells where it really is; the slot's own
    // position serves for anything else.
    if (chip != nullptr && chip->Place() != nullptr)
      points.push_back(Flat(chip->Place()->Pos));
    else
      points.push_back(Flat(slot->transform().position()));
  }
  if (points.empty()) return;
  // Distances are compared squared. With a MatchingChipDistance of 1 the limit is 25: a slot 4
  // units away is refused with 16, one 6 units away passes with 36 and beats one at 9.
  const float limit = Sqr(5.0f * static_cast<float>(MatchingChipDistance));
  const Slot* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& [position, ref] : Slot::all) {
    const Slot* slot = ref.get();
    if (slot == nullptr || slot->chip() != nullptr) continue;
    const host::Vector2 at = Flat(slot->transform().position());
    float nearest = std::numeric_limits<float>::infinity();
    for (const host::Vector2& p : points) nearest = std::min(nearest, SqrDistance(at, p));
    if (nearest < limit) continue;
    if (best == nullptr || nearest < bestDistance) {
      best = slot;
      bestDistance = nearest;
    }
  }
  if (best != nullptr) slots.push_back(best->position);
}

bool MatchPairEvolveRule::IsActiveSlot(int x, int y) const {
  Slot* slot = Slot::HasSlot(x, y);
  if (slot == nullptr || !slot->isActiveSlot || slot->chip() == nullptr) return false;
  if (SlotBorder <= 0) return true;
  const LevelDesign* design = SessionInfo::current() != nullptr ? SessionInfo::current()->design() : nullptr;
  if (design == nullptr) return true;
  // With a border of 1 on a board 9 wide, columns 1 to 7 are accepted.
  return x >= SlotBorder && y >= SlotBorder && x < design->width() - SlotBorder && y < design->height() - SlotBorder;
}

// ---- highlight and hint --------------------------------------------------------------

void MatchPairEvolveRule::ShowHighlightOnChips(const std::vector<EvolveChip*>& chips, bool isAutoHiding) {
  // Ending the old highlight and clearing the selection lets the chips settle before the new
  // highlight starts to move them.
  KillHighlight();
  DeselectChip();
  std::vector<EvolveChipPlace*> places;
  for (EvolveChip* c : chips)
    if (c != nullptr && c->Place() != nullptr) places.push_back(c->Place());
  std::stable_sort(places.begin(), places.end(),
                   [](const EvolveChipPlace* a, const EvolveChipPlace* b) { return a->Order > b->Order; });
  // Only the highest MatchNumber chips are shown, enough for one join.
  if (static_cast<int>(places.size()) > MatchNumber) places.resize(static_cast<std::size_t>(std::max(0, MatchNumber)));
  highlightingChipPlaces.clear();
  for (EvolveChipPlace* p : places) highlightingChipPlaces.emplace_back(p);
  highlightingTimer = 0.0f;
  isHighlightingFading = false;
  isHighlighting = true;
  isHighlightingAutoHiding = isAutoHiding;
}

void MatchPairEvolveRule::ShowHighlightOnSlots(const std::vector<int2>& slots, bool isAutoHiding) {
  std::vector<EvolveChip*> chips;
  for (const int2& s : slots)
    if (Slot* slot = Slot::HasSlot(s))
      if (auto* chip = dynamic_cast<EvolveChip*>(slot->chip())) chips.push_back(chip);
  ShowHighlightOnChips(chips, isAutoHiding);
}

void MatchPairEvolveRule::RepeatHighlight() {
  if (!isHighlighting || isHighlightingFading) return;
  // Jumps to the moment the wiggle starts, so the answer is seen at once rather than when the loop
  // comes round.
  highlightingTimer = WiggleStart();
  PlaySound("Unselect");
}

void MatchPairEvolveRule::HideHighlight() {
  // Only marks the highlight; ProcessHighlight lets the current loop run out and then ends it.
  if (isHighlighting) isHighlightingFading = true;
}

// Ends the highlight at once. HideHighlight is the soft way.
void MatchPairEvolveRule::KillHighlight() {
  if (isHighlighting) {
    isHighlightingFading = true;
    highlightingTimer = 0.0f;
    // The last frame puts the chips straight back: a chip resting on its
    // place never settles a highlight by itself.
    for (const host::Ref<EvolveChipPlace>& p : highlightingChipPlaces)
      if (EvolveChipPlace* place = p.get(); place != nullptr && place->Chip)
        place->Chip->ProcessHighlight(0.0f, 0.0f, true, std::numeric_limits<float>::infinity());
  }
  highlightingChipPlaces.clear();
  isHighlighting = false;
  isHighlightingFading = false;
  isHighlightingAutoHiding = false;
  highlightingTimer = 0.0f;
}

// Centres the wiggle in the loop. With a loop of 2 s and 3 wiggles of 0.2 s it lasts 0.6 s and
// runs from 0.7 to 1.3. A wiggle longer than the loop starts at 0.
float MatchPairEvolveRule::WiggleStart() const {
  const float wiggle = HighlightOffsetTime * static_cast<float>(HighlightOffsetLoop);
  return std::max(0.0f, HighlightLoopTime / 2.0f - wiggle / 2.0f);
}

MatchPairEvolveRule::HighlightRatios MatchPairEvolveRule::GetHighlightRatios(float timer) const {
  using Zelvo::Common::Toolkit::GetLoopRatio;
  const float period = HighlightLoopTime;
  const float a = HighlightOffsetTime * static_cast<float>(HighlightOffsetLoop);
  const float b = WiggleStart();
  HighlightRatios r;
  // Outside the wiggle's window the ratio keeps its default; the window is also cut at the end of
  // the loop.
  if (timer >= b && timer <= std::min(period, a + b)) r.ratio = GetLoopRatio(timer - b, HighlightOffsetTime, 0.0f, false);
  r.ratioLoop = GetLoopRatio(timer, period, 0.0f, false);
  return r;
}

void MatchPairEvolveRule::ProcessHighlight(float time) {
  if (!isHighlighting) return;
  highlightingTimer += time;
  const float period = HighlightLoopTime;
  // A fading highlight ends only here, at the close of a loop, so its chips are not stopped in
  // mid-motion.
  if (highlightingTimer >= period) {
    if (isHighlightingFading) {
      KillHighlight();
      return;
    }
    // With a loop of 2 s, a timer at 2.05 goes on from 0.05, so no time is lost. A loop time of 0
    // must not reach fmod, which would give no number.
    highlightingTimer = period > 0.0f ? std::fmod(highlightingTimer, period) : 0.0f;
  }
  const HighlightRatios r = GetHighlightRatios(highlightingTimer);
  for (const host::Ref<EvolveChipPlace>& p : highlightingChipPlaces)
    if (EvolveChipPlace* place = p.get(); place != nullptr && place->Chip)
      place->Chip->ProcessHighlight(r.ratio, r.ratioLoop, isHighlightingFading, time);
}

// Waits for HintDelay seconds of undisturbed Wait mode and then highlights a group. Leaving that
// mode ends the routine, so the full delay starts over the next time.
host::Routine MatchPairEvolveRule::HintRoutine() {
  hintRunning_ = true;
  float waited = 0.0f;
  while (waited < HintDelay) {
    if (GetMode() != PlayingMode::Wait) {
      hintRunning_ = false;
      co_return;
    }
    co_yield nullptr;
    waited += host::Time::DeltaTime();
  }
  // Cleared before the last tests, so a wait that ends without a hint can be followed by another.
  hintRunning_ = false;
  SessionInfo* session = SessionInfo::current();
  if (Slot::interactive.has_value()) co_return;
  if (session != nullptr && !session->settings.showHints) co_return;
  if (isHighlighting) co_return;
  ShowHighlightOnChips(FindMatchingChips(true), true);
}

host::Routine MatchPairEvolveRule::SessionModes(PlayingMode m) {
  if (m == PlayingMode::Wait) {
    // This mode runs again and again while the board waits; the flag keeps one hint routine at a
    // time. A delay of 0 or less turns hints off.
    if (HintDelay > 0.0f && !hintRunning_) StartRoutine(HintRoutine());
    co_yield nullptr;
  }
}

void MatchPairEvolveRule::OnKill() {
  KillHighlight();
  LevelRule::OnKill();
}

// ---- the deal ------------------------------------------------------------------------

void MatchPairEvolveRule::PrepareField() {
  // Collects the free positions and the field's box. Slots with a chip or a block widen the box,
  // but only those without a block receive chips.
  availablePositions.clear();
  availablePositionsByColorAndStep.clear();
  fieldMin = host::Vector2();
  fieldMax = host::Vector2();
  const LevelDesign* design = SessionInfo::current() != nullptr ? SessionInfo::current()->design() : nullptr;
  bool first = true;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (slot == nullptr) continue;
    if (SlotBorder > 0 && design != nullptr &&
        (position.x < SlotBorder || position.y < SlotBorder || position.x >= design->width() - SlotBorder ||
         position.y >= design->height() - SlotBorder))
      continue;
    if (slot->chip() == nullptr && slot->block() == nullptr) continue;
    const host::Vector3 local = slot->transform().localPosition();
    const host::Vector2 p(local.x, local.y);
    if (slot->block() == nullptr) availablePositions.push_back(p);
    if (first) {
      fieldMin = fieldMax = p;
      first = false;
    } else {
      fieldMin = host::Vector2(std::min(fieldMin.x, p.x), std::min(fieldMin.y, p.y));
      fieldMax = host::Vector2(std::max(fieldMax.x, p.x), std::max(fieldMax.y, p.y));
    }
  }
  const float offset = Project::SlotOffset();
  slotSize = host::Vector2(offset, offset);
  // The box was built from slot centres; half a slot is added on each side. Centres from 0 to 6
  // with an offset of 1 give -0.5 to 6.5.
  fieldMin = host::Vector2(fieldMin.x - slotSize.x / 2.0f, fieldMin.y - slotSize.y / 2.0f);
  fieldMax = host::Vector2(fieldMax.x + slotSize.x / 2.0f, fieldMax.y + slotSize.y / 2.0f);
  fieldCenter = host::Vector2((fieldMin.x + fieldMax.x) / 2.0f, (fieldMin.y + fieldMax.y) / 2.0f);
  fieldSize = host::Vector2(fieldMax.x - fieldMin.x, fieldMax.y - fieldMin.y);
  if (IsEvolving()) {
    // Done after the centre and size are taken, so dealing still pulls towards the original box
    // while FitChipPos lets chips reach further down and up.
    fieldMin.y -= slotSize.y;
    fieldMax.y += slotSize.y / 2.0f;
  }
}

void MatchPairEvolveRule::DealAloneChip(EvolveChip* chip, int step, int order, host::Vector3 pos, bool isTarget,
                                        EvolveChipPlace* parent) {
  if (chip == nullptr) return;
  // A chip just split off its parent has no place, so it gets a fresh one here before being dealt.
  if (chip->Place() == nullptr) PlaceItOnUndealt(chip);
  EvolveChipPlace* place = chip->Place();
  if (place == nullptr) return;
  place->IsDealt = true;
  if (dealtPlacesContainer) place->transform().SetParent(dealtPlacesContainer.get(), true);
  place->StepIndex = step;
  place->IsStepTarget = isTarget;
  chip->isTarget = isTarget;
  // The place remembers the colour after its chip has left; EvolveMatchingChips uses it to find an
  // empty place to fill.
  place->Color = chip->color();
  place->Rotation = Qv::ZQKService::RandomRange(-180.0f, 180.0f);
  place->Order = order;
  // The scatter is a share of the slot: an Offset of 0.25 with slots of 1 moves a chip by up to
  // 0.25 each way.
  const float jx = Offset * slotSize.x;
  const float jy = Offset * slotSize.y;
  const float rx = Qv::ZQKService::RandomRange(-jx, jx);
  const float ry = Qv::ZQKService::RandomRange(-jy, jy);
  const host::Vector2 size = chip->Size();
  // Pulled towards the centre so that a chip at the edge still fits.
  auto pull = [](float centre, float value, float field, float chipSize) {
    // With the centre at 0, a field of 10 and a chip of 2, a value of 5 becomes 4, so the chip's
    // edge touches the field's. A field without size puts the chip at the centre.
    return field > 0.0f ? centre + (value - centre) * ((field - chipSize) / field) : centre;
  };
  host::Vector3 at(pull(fieldCenter.x, pos.x + rx, fieldSize.x, size.x),
                   pull(fieldCenter.y, pos.y + ry, fieldSize.y, size.y), pos.z);
  at = FitChipPos(chip, at);
  // DealtPos keeps the spot of the deal while Pos changes with drags and joins.
  place->DealtPos = at;
  place->Pos = at;
  RefreshPlace(place);
  chip->RefreshOnDealing();
  if (parent != nullptr) {
    // The first free entry takes the child. The list has one entry per chip of a group, so a split
    // fills it exactly.
    for (host::Ref<EvolveChipPlace>& c : parent->Children) {
      if (c) continue;
      c = host::Ref<EvolveChipPlace>(place);
      break;
    }
    place->Parent = host::Ref<EvolveChipPlace>(parent);
  }
}

// Deals one group at one step, order and depth, scattered so that its chips do not lie close
// together. With a parent, the group is what that place was split into; without one, its chips are
// targets.
void MatchPairEvolveRule::DealMatchingChips(const std::vector<EvolveChip*>& chips, int step, int order, float z,
                                            EvolveChipPlace* parent) {
  if (chips.empty() || chips.front() == nullptr) return;
  const int key = GroupKey(chips.front()->color(), step);
  std::vector<host::Vector2> list;
  if (auto it = availablePositionsByColorAndStep.find(key); it != availablePositionsByColorAndStep.end())
    list = it->second;
  for (std::size_t i = 0; i < chips.size(); ++i) {
    EvolveChip* chip = chips[i];
    if (chip == nullptr) continue;
    // The chip being split leaves the parent place, which stays dealt but empty, waiting for the
    // join.
    if (parent != nullptr && chip->Place() == parent) UnplaceFrom(parent);
    // Chosen anew for each chip: once no spaced position is left, the whole field is open again.
    const std::vector<host::Vector2>& source = list.empty() ? availablePositions : list;
    host::Vector2 p;
    if (!source.empty()) p = source[static_cast<std::size_t>(Qv::ZQKService::RandomRange(static_cast<int>(source.size())))];
    // The two halves are told apart as sides 1 and 2; 0 means a whole chip.
    chip->halfSide = IsMatchingHalves() ? static_cast<int>(i) + 1 : 0;
    DealAloneChip(chip, step, order, host::Vector3(p.x, p.y, z), parent == nullptr, parent);
    EvolveChipPlace* place = chip->Place();
    if (place == nullptr) continue;
    const host::Vector2 size = chip->Size();
    // The spacing is the chip's diagonal times the distance factor: a chip of 3 by 4 with a factor
    // of 1.2 keeps 6 units clear.
    const float spacing = std::sqrt(size.x * size.x + size.y * size.y) * static_cast<float>(MatchingChipDistance);
    std::vector<host::Vector2> kept;
    for (const host::Vector2& q : source)
      if (std::sqrt(SqrDistance(q, Flat(place->Pos))) >= spacing) kept.push_back(q);
    // The source may be this very list, so the kept positions are gathered apart and moved in
    // afterwards.
    list = std::move(kept);
    RefreshPlace(place);
  }
  // Remembered for the next group of the same colour and step, so equal chips spread over the
  // field across groups too.
  availablePositionsByColorAndStep[key] = list;
}

// Returns a copy of the current chips, so callers can deal or remove them, which empties the
// container, while they walk the list.
std::vector<EvolveChip*> MatchPairEvolveRule::UndealtChips() const {
  std::vector<EvolveChip*> chips;
  if (host::Transform* u = undealtPlacesContainer.get())
    for (int i = 0; i < u->childCount(); ++i)
      if (auto* place = u->GetChild(i).gameObject().GetComponent<EvolveChipPlace>(); place != nullptr && place->Chip)
        chips.push_back(place->Chip.get());
  return chips;
}

// Deals the whole level: collects the undealt chips, deals groups or targets, splits targets in
// evolving mode, hides coins, and removes what is left over.
void MatchPairEvolveRule::CreateChips() {
  PrepareField();
  // 2. The pool.
  std::vector<std::pair<ItemColor, std::vector<EvolveChip*>>> pool;
  std::vector<EvolveChip*> coins;
  int remaining = 0;
  for (EvolveChip* chip : UndealtChips()) {
    const ItemColor c = chip->color();
    // Chips without a colour of their own are not dealt; they stay undealt and are removed at the
    // end.
    if (c == ItemColor::Uncolored || c == ItemColor::Universal) continue;
    if (chip->IsCoin) {
      coins.push_back(chip);
      continue;
    }
    auto it = std::find_if(pool.begin(), pool.end(), [c](const auto& e) { return e.first == c; });
    if (it == pool.end()) {
      pool.push_back({c, {}});
      // Adding to the vector may move its items, so the iterator is taken again.
      it = pool.end() - 1;
    }
    it->second.push_back(chip);
    ++remaining;
  }
  auto listOf = [&pool](ItemColor c) -> std::vector<EvolveChip*>* {
    auto it = std::find_if(pool.begin(), pool.end(), [c](const auto& e) { return e.first == c; });
    return it != pool.end() ? &it->second : nullptr;
  };
  auto dropColor = [&pool](ItemColor c) {
    pool.erase(std::remove_if(pool.begin(), pool.end(), [c](const auto& e) { return e.first == c; }), pool.end());
  };
  auto takeLast = [](std::vector<EvolveChip*>& list) {
    EvolveChip* chip = list.back();
    list.pop_back();
    return chip;
  };
  // The session's moves limit the deal: each group, target or split costs one.
  int budget = SessionInfo::current() != nullptr ? SessionInfo::current()->GetMovesCount() : 0;
  // Order and depth start four steps up and rise together with each deal, so later chips lie on
  // earlier ones.
  const int startingOrder = 4 * OrderStep;
  int order = startingOrder;
  float z = 4.0f * ZStep;
  const int need = std::max(1, MatchNumber);

  // 3. The groups.
  if (IsEvolving()) {
    const int offered = static_cast<int>(pool.size());
    for (int pass = 0; pass < kMaxPasses && budget >= 1; ++pass) {
      if ((remaining < need && pass >= offered) || pool.empty()) break;
      // The first passes go through the colours in turn; after that colours are drawn at random.
      const std::size_t index = pass < offered && static_cast<std::size_t>(pass) < pool.size()
                                    ? static_cast<std::size_t>(pass)
                                    : static_cast<std::size_t>(Qv::ZQKService::RandomRange(static_cast<int>(pool.size())));
      const ItemColor color = pool[index].first;
      std::vector<EvolveChip*>& list = pool[index].second;
      if (static_cast<int>(list.size()) < need) {
        dropColor(color);
        continue;
      }
      // Only the finished chip is dealt now. The rest of its group stays in the pool until the
      // splitting below asks for it.
      EvolveChip* chip = takeLast(list);
      const EvolveChipColor* record = chip->Color();
      const int steps = record != nullptr ? static_cast<int>(record->Steps.size()) : 0;
      const int step = steps > 1 ? steps - 1 : 0;
      host::Vector2 p;
      if (!availablePositions.empty())
        p = availablePositions[static_cast<std::size_t>(
            Qv::ZQKService::RandomRange(static_cast<int>(availablePositions.size())))];
      DealAloneChip(chip, step, order, host::Vector3(p.x, p.y, z), true, nullptr);
      // Estimates how many chips the target's tree will use and sets them aside in the count only.
      // With a cut ratio of 50 and step 3, half of 8 is 4; with 2 per group, remaining falls by 4.
      // It falls by at least one group.
      const int full = static_cast<int>(std::floor(static_cast<double>(EvolvingCutRatio) * std::pow(2.0, step) / 100.0));
      remaining -= std::max(need, need * static_cast<int>(std::ceil(static_cast<double>(full) / need)));
      order += OrderStep;
      z += ZStep;
      budget -= 1;
    }
  } else {
    std::vector<int> keys;
    std::vector<int> queue;
    std::vector<int> dealtKeys;
    int refills = 0;
    for (int pass = 0; pass < kMaxPasses && budget >= 1; ++pass) {
      if (remaining < need || pool.empty()) break;
      if (keys.empty()) {
        for (auto& [color, list] : pool) {
          if (static_cast<int>(list.size()) < need || list.empty()) continue;
          const EvolveChipColor* record = list.front()->Color();
          if (record == nullptr) continue;
          for (int s = 0; s < static_cast<int>(record->Steps.size()); ++s) {
            const EvolveChipStepHalves* h = record->Steps[static_cast<std::size_t>(s)].halves();
            // In halves mode a step without valid half pictures cannot be dealt.
            if (IsMatchingHalves() && (h == nullptr || !h->IsValid())) continue;
            keys.push_back(GroupKey(color, s));
          }
        }
        if (keys.empty()) break;
      }
      const int r = Qv::ZQKService::RandomRange(0, 100);
      int key = -1;
      // With a ratio of 30, draws 0 to 29 take a fresh key from the queue and the other 70 repeat
      // a key already dealt. The first group comes from the queue, as nothing has been dealt yet.
      if (r >= PairMatchingUndealtRatio && !dealtKeys.empty()) {
        key = dealtKeys[static_cast<std::size_t>(Qv::ZQKService::RandomRange(static_cast<int>(dealtKeys.size())))];
      } else {
        if (queue.empty()) {
          // Halves go through the shuffled queue only once; the deal ends when a second round
          // would begin.
          if (IsMatchingHalves() && refills >= 1) break;
          queue = keys;
          ShuffleThrice(queue);
          ++refills;
        }
        if (!queue.empty()) {
          key = queue.back();
          queue.pop_back();
        }
      }
      if (key < 0) break;
      // A key packs both values: 305 means colour 5 at step 3.
      const auto color = static_cast<ItemColor>(key % 100);
      std::vector<EvolveChip*>* list = listOf(color);
      if (list == nullptr || static_cast<int>(list->size()) < need) {
        // A colour with too few chips left is dropped from the pool and from the three key lists,
        // or its keys would go on being drawn.
        dropColor(color);
        auto ofColor = [color](int k) { return static_cast<ItemColor>(k % 100) == color; };
        keys.erase(std::remove_if(keys.begin(), keys.end(), ofColor), keys.end());
        queue.erase(std::remove_if(queue.begin(), queue.end(), ofColor), queue.end());
        dealtKeys.erase(std::remove_if(dealtKeys.begin(), dealtKeys.end(), ofColor), dealtKeys.end());
        continue;
      }
      if (std::find(dealtKeys.begin(), dealtKeys.end(), key) == dealtKeys.end()) dealtKeys.push_back(key);
      std::vector<EvolveChip*> group;
      for (int i = 0; i < need; ++i) group.push_back(takeLast(*list));
      DealMatchingChips(group, key / 100, order, z, nullptr);
      remaining -= need;
      order += OrderStep;
      z += ZStep;
      budget -= 1;
    }
  }

  // 4. Evolving: split the targets, each once before any second split.
  if (IsEvolving()) {
    using F = GetPlacesFilters;
    // A split moves the chip one step down, so a place that was split no longer holds a top chip.
    // When no top chips are left, any chip above step 0 may be split further.
    bool topsOnly = true;
    for (int pass = 0; pass < kMaxPasses && budget >= 1 && !pool.empty(); ++pass) {
      std::vector<EvolveChipPlace*> candidates;
      if (topsOnly) {
        candidates = GetPlaces(static_cast<int>(F::Chip) | static_cast<int>(F::StepTop));
        if (candidates.empty()) topsOnly = false;
      }
      if (!topsOnly) candidates = GetPlaces(static_cast<int>(F::Chip) | static_cast<int>(F::StepNot0));
      if (candidates.empty()) continue;
      EvolveChipPlace* candidate =
          candidates[static_cast<std::size_t>(Qv::ZQKService::RandomRange(static_cast<int>(candidates.size())))];
      EvolveChip* own = candidate->Chip.get();
      std::vector<EvolveChip*>* list = listOf(own->color());
      // Too few chips to complete a split: the colour is dropped, and the loop ends once the pool
      // is empty.
      if (list == nullptr || static_cast<int>(list->size()) < need) {
        dropColor(own->color());
        continue;
      }
      // The chip of the split place joins its own group, so a split takes one chip fewer from the
      // pool than the group holds.
      std::vector<EvolveChip*> group{own};
      for (int i = 1; i < need; ++i) group.push_back(takeLast(*list));
      // A chip of step 3 becomes a group of step 2 lying on top, and joining that group fills its
      // empty place again.
      DealMatchingChips(group, candidate->StepIndex - 1, order, z, candidate);
      order += OrderStep;
      z += ZStep;
      budget -= 1;
    }
  }

  // 5. Coins hide under chips whose order is below half the orders the
  // deal ran through, counted from 0: a short deal keeps no coin.
  std::vector<EvolveChipPlace*> under;
  // With an OrderStep of 10 the deal starts at 40. After 12 deals order is 160 and the middle 60,
  // so places at 40 and 50 qualify; after 4 deals the middle is 20 and none does.
  const int middle = (order - startingOrder) / 2;
  for (EvolveChipPlace* p : GetPlaces(static_cast<int>(GetPlacesFilters::Chip)))
    if (p->Order < middle) under.push_back(p);
  for (EvolveChip* coin : coins) {
    if (under.empty()) break;
    const std::size_t i = static_cast<std::size_t>(Qv::ZQKService::RandomRange(static_cast<int>(under.size())));
    EvolveChipPlace* candidate = under[i];
    // Taken off the list, so a place hides at most one coin. Coins left without a place go with
    // the undealt chips.
    under.erase(under.begin() + static_cast<std::ptrdiff_t>(i));
    const EvolveChipColor* record = coin->Color();
    const int steps = record != nullptr ? static_cast<int>(record->Steps.size()) : 0;
    const int step = steps > 0 ? Qv::ZQKService::RandomRange(steps) : 0;
    // Half a step beneath the covering chip in both depth and order, which puts the coin between
    // it and whatever lies one step lower.
    const host::Vector3 at(candidate->DealtPos.x, candidate->DealtPos.y, candidate->DealtPos.z - ZStep / 2.0f);
    DealAloneChip(coin, step, candidate->Order - OrderStep / 2, at, false, nullptr);
  }

  // 6. The dealt chips start; the rest go.
  for (EvolveChipPlace* p : GetPlaces(static_cast<int>(GetPlacesFilters::Chip))) p->Chip->SetLoaded();
  for (EvolveChip* chip : UndealtChips()) {
    chip->SetLoaded();
    // The chip is taken off its place before it is killed, so the place does not keep a reference
    // to it.
    chip->RemoveFromPlace();
    chip->Kill();
  }
}
