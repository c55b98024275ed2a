/*
 * Runs a chip that lies on a place, can be selected, flies to join another chip and then evolves,
 * is collected or vanishes. Update feeds the frame time into a state machine, and the rule pushes
 * it along with calls such as SetLoaded, PrepareJoining and GoJoiningAt, which are heeded only in
 * the fitting state. Each state changes the shown values, the next values or the deformations, and
 * RefreshIcon turns these into two pairs of pictures, the shown one and a second one that fades in
 * over it. The chip and its place refer to each other, and while the chip is placed its icon hangs
 * under the place. The rest covers a collection goal and the registration of the types' fields.
 */
#include "match3/rules/evolve_chip.h"

#include <algorithm>

#include "framework/toolkit/toolkit_math.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/data/clone.h"
#include "host/data/type_registry.h"
#include "host/math/mathf.h"
#include "host/physics2d/collider2d.h"
#include "host/render/sprite.h"
#include "match3/content/colored_chip.h"
#include "match3/field/node_effect.h"
#include "match3/field/slot.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/level_design.h"
#include "match3/session/score_effect.h"
#include "match3/session/session_info.h"
#include "title/zqk_service.h"

namespace {
const std::string kForeground = "Foreground";

// A copy of a chip picture, without the touch shape the body may carry: a
// second picture or a flying copy must never answer touches.
host::SpriteRenderer* ClonePicture(host::SpriteRenderer& source, host::Transform* parent, bool worldPositionStays) {
  host::SpriteRenderer* copy = host::Instantiate(source, parent, worldPositionStays);
  if (copy == nullptr) return nullptr;
  // The search includes inactive objects, because RefreshIcon may have switched the touch shape
  // off. The copy's own object is spared, since destroying it would take the picture along.
  for (host::PolygonCollider2D* c : copy->gameObject().GetComponentsInChildren<host::PolygonCollider2D>(true))
    if (&c->gameObject() != &copy->gameObject()) host::Object::DestroyImmediate(c->gameObject());
  return copy;
}
}  // namespace

// Counts only the links that still lead to a place, so the result can be lower than the size of
// Children.
int EvolveChipPlace::LinkedChildren() const {
  int n = 0;
  for (const host::Ref<EvolveChipPlace>& child : Children) n += child ? 1 : 0;
  return n;
}

// ---- records -------------------------------------------------------------------

const EvolveChipColor* EvolveChip::Color() {
  if (Colors.empty()) return nullptr;
  for (const EvolveChipColor& c : Colors)
    if (c.Color == _color) return &c;
  // No record has this chip's colour, so one is drawn at random and remembered. Without the memory
  // each call could return another record and the chip would change its look from frame to frame;
  // ReloadIcon sets the index to -1 to ask for a new draw.
  if (colorIndex_ < 0 || colorIndex_ >= static_cast<int>(Colors.size()))
    colorIndex_ = Qv::ZQKService::RandomRange(static_cast<int>(Colors.size()));
  return &Colors[static_cast<std::size_t>(colorIndex_)];
}

// The step follows the place, and a chip without a place shows step 0. An index outside the
// colour's steps gives null, which callers have to expect.
const EvolveChipStep* EvolveChip::Step() {
  const EvolveChipColor* c = Color();
  if (c == nullptr || c->Steps.empty()) return nullptr;
  const int index = place_ ? place_->StepIndex : 0;
  if (index < 0 || index >= static_cast<int>(c->Steps.size())) return nullptr;
  return &c->Steps[static_cast<std::size_t>(index)];
}

// Sprite pixels are divided by 100 to get world units. A sprite of 200 by 100 with IconScale 1 and
// a step scale of 0.5 gives k = 0.005 and a size of 1 by 0.5. Without a picture the size is tiny
// but not zero.
host::Vector2 EvolveChip::Size() {
  const EvolveChipStep* step = Step();
  if (step == nullptr || step->BaseSprite == nullptr) return {0.01f, 0.01f};
  const host::Rect& r = step->BaseSprite->rect();
  const float k = IconScale * step->IconScale / 100.0f;
  return {r.width * k, r.height * k};
}

host::PolygonCollider2D* EvolveChip::Collider() const {
  host::GameObject* object = collider_.get();
  return object != nullptr ? object->GetComponent<host::PolygonCollider2D>() : nullptr;
}

// Null without a session, and also when the session plays by another kind of rule; the states
// therefore test the result before they use it.
MatchPairEvolveRule* EvolveChip::Rule() const {
  SessionInfo* session = SessionInfo::current();
  return session != nullptr ? dynamic_cast<MatchPairEvolveRule*>(session->rule.get()) : nullptr;
}

// The touch shape hangs under the body picture, and SetIconByPlace hangs the icon container under
// the place, so the search upwards from a touched collider can find the place.
EvolveChipPlace* EvolveChip::GetChipPlaceFromColliderT(host::Transform* transform) {
  return transform != nullptr ? transform->gameObject().GetComponentInParent<EvolveChipPlace>(true) : nullptr;
}

// ---- content protocol --------------------------------------------------------

void EvolveChip::OnKill() {
  // While placed, the icon hangs under the place and not under the chip. It is fetched back before
  // the base class goes on with the kill.
  KillIcons();
  IChip::OnKill();
}

void EvolveChip::Serialize(pugi::xml_node xml) { ColoredChip::Serialize(xml, _color); }

void EvolveChip::Deserialize(pugi::xml_node xml, SlotContent& info) {
  ColoredChip::Deserialize("EvolveChip", xml, info);
}

host::Routine EvolveChip::Destroying() { return ColoredChip::DestroyingShow(*this); }

bool EvolveChip::CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) const {
  (void)slot;
  const auto* rule = dynamic_cast<const MatchPairEvolveRule*>(design.type.get());
  if (rule == nullptr) return false;
  // The two modes of the rule take different chips: the short name E belongs to evolving and O to
  // the other mode. Under any other rule the chip is refused.
  return rule->IsEvolving() ? shortName == "E" : shortName == "O";
}

void EvolveChip::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  ColoredChip::SetupByContentInfo(*this, info);
  LoadCommon();
}

void EvolveChip::OnSetup(Slot* slot) {
  (void)slot;
  ColoredChip::SetupAtRandom(*this);
  LoadCommon();
}

// Puts a chip, new or used before, into its starting state. action_ is set directly, so no state
// code runs, and the chip then waits in Loading until SetLoaded. The rule is told last, when all
// fields are already reset.
void EvolveChip::LoadCommon() {
  isTarget = false;
  halfSide = 0;
  ReloadIcon();
  action_ = Actions::Loading;
  actionTimer_ = 0.0f;
  ActionOffset = host::Vector2();
  ActionScale = host::Vector2(1.0f, 1.0f);
  ActionRotationRatio = 1.0f;
  HighlightOffsetNow = host::Vector2();
  HighlightRotationNow = 0.0f;
  HighlightScaleNow = 1.0f;
  score = 1;
  if (MatchPairEvolveRule* rule = Rule()) rule->PlaceItOnUndealt(this);
}

void EvolveChip::ReloadIcon() {
  colorIndex_ = -1;
  if (host::SpriteRenderer* c = IconContainer.get()) c->gameObject().SetActive(false);
  if (host::SpriteRenderer* r = BaseSprite.get()) r->gameObject().SetActive(false);
  if (host::SpriteRenderer* r = ShadowSprite.get()) r->gameObject().SetActive(false);
  DestroyCollider();
  // No place has step -1, so the next SetIconByPlace sees a difference and loads the sprites anew.
  shownStep_ = -1;
  shownHalf_ = -1;
  shownUnderPlace_ = false;
  MakeNextSprites();
  EndCrossFade();
  // A limit of 1 selects the plain branch of CrossFade, which with a progress of 0 shows the first
  // pictures in full.
  nextTransparencyMax_ = 1.0f;
}

void EvolveChip::Update() {
  // Killed is final for the frame updates: only LoadCommon, which writes action_ itself, brings
  // the chip back.
  if (action_ == Actions::Killed) return;
  ProcessAction(host::Time::DeltaTime());
}

// ---- place bookkeeping --------------------------------------------------------

void EvolveChip::OnPlaced(EvolveChipPlace* place) {
  place_ = host::Ref<EvolveChipPlace>(place);
  // Forces the next SetIconByPlace to hang the icon under the new place, even if position,
  // rotation and step happen to equal those of the old one.
  shownUnderPlace_ = false;
}

void EvolveChip::OnUnplaced() { place_.reset(); }

void EvolveChip::RemoveFromPlace() {
  // With a rule the link is undone through UnplaceIt; without one the chip clears the place's
  // reference itself. place_ is reset in both cases, so a pointer to the place read earlier no
  // longer stands for a link.
  if (MatchPairEvolveRule* rule = Rule()) {
    rule->UnplaceIt(this);
  } else if (EvolveChipPlace* p = place_.get()) {
    p->Chip.reset();
  }
  place_.reset();
}

// ---- the action machine -------------------------------------------------------

void EvolveChip::SetLoaded() {
  // Works only from Loading, so a repeated call cannot throw a chip that is already in play back
  // to Undealt.
  if (action_ == Actions::Loading) ProcessAction(Actions::Undealt, 0.0f);
}

void EvolveChip::PrepareJoining() {
  if (action_ == Actions::OnPlace || action_ == Actions::Selected) ProcessAction(Actions::PrepareJoining, 0.0f);
}

void EvolveChip::GoJoiningAt(const host::Vector3& pos, float rotation, bool isEvolving) {
  (void)isEvolving;
  // The flight starts from the position and rotation that PrepareJoining stored on its entry, so a
  // call without that step before it is ignored.
  if (action_ != Actions::PrepareJoining) return;
  joinTarget_ = pos;
  joinTargetRotation_ = rotation;
  ProcessAction(Actions::Joining, 0.0f);
}

void EvolveChip::CollectCoin() {
  if (IsCoin && (action_ == Actions::OnPlace || action_ == Actions::Selected))
    ProcessAction(Actions::CoinCollecting, 0.0f);
}

// Moves the machine to newAction and runs states until one stays put. Asking for the state the
// chip is already in is not an entry: its timer runs on and its entry code is not repeated.
void EvolveChip::ProcessAction(Actions newAction, float time) {
  const Actions previous = action_;
  action_ = newAction;
  bool entry = previous != newAction;
  // A chain of states settles within a few passes; the cap only guards
  // against a cycle.
  for (int pass = 0; pass < 16; ++pass) {
    if (entry)
      actionTimer_ = 0.0f;
    else
      actionTimer_ += time;
    // In OnPlace the highlight is driven by ProcessHighlight; in the other states it fades back to
    // neutral here.
    if (action_ != Actions::OnPlace) SettleHighlight(time);
    const Actions before = action_;
    RunState(entry, time);
    if (action_ == before) break;
    // The next state is entered within the same frame, but with no time left, so the frame is not
    // counted twice. A dealt and selected chip can pass from Undealt through OnPlace to Selected
    // in three passes of one call.
    entry = true;
    time = 0.0f;
  }
}

// One step of the current state. A state leaves by writing action_, which ProcessAction notices
// after the call. place is read once at the top, so code after RemoveFromPlace must not rely on
// it.
void EvolveChip::RunState(bool entry, float time) {
  MatchPairEvolveRule* rule = Rule();
  EvolveChipPlace* place = place_.get();
  const bool dealt = place != nullptr && place->IsDealt;
  switch (action_) {
    case Actions::Loading:
    case Actions::Killed: break;
    case Actions::Undealt:
      // RefreshIcon hides the chip in this state, so one call on entry is enough.
      if (entry) RefreshIcon();
      if (dealt) action_ = Actions::OnPlace;
      break;
    case Actions::OnPlace: {
      if (!dealt) {
        action_ = Actions::Undealt;
        break;
      }
      // Both calls are made before the test on purpose: inside the condition a true result from
      // the first would skip the second, and the deformation would not settle in that frame.
      const bool moved = SetIconByPlace();
      const bool settled = SettleAction(time);
      // The frame a highlight snaps back is drawn too.
      if (moved || settled || !IsHighlightNeutral() || shownHighlight_) RefreshIcon();
      if (rule != nullptr && rule->IsSelected(place)) action_ = Actions::Selected;
      break;
    }
    case Actions::Selected: {
      if (!dealt) {
        action_ = Actions::Undealt;
        break;
      }
      if (entry) {
        // Periods and directions are drawn anew at each selection, so two chips selected together
        // do not swing in step.
        wobblePeriod1_ = Qv::ZQKService::RandomRange(SelectionLoopTimeRange);
        wobblePeriod2_ = Qv::ZQKService::RandomRange(SelectionLoopTimeRange);
        wobbleSign1_ = Qv::ZQKService::RandomRange() < 0.5f ? 1.0f : -1.0f;
        wobbleSign2_ = Qv::ZQKService::RandomRange() < 0.5f ? 1.0f : -1.0f;
      }
      const float twoPi = 2.0f * host::Mathf::PI;
      // A period of 0 turns that swing off instead of dividing by zero.
      const float s1 = wobblePeriod1_ != 0.0f ? host::Mathf::Sin(twoPi * actionTimer_ / wobblePeriod1_) : 0.0f;
      const float s2 = wobblePeriod2_ != 0.0f ? host::Mathf::Sin(twoPi * actionTimer_ / wobblePeriod2_) : 0.0f;
      // Width and height move in opposite directions, so the chip seems squeezed rather than
      // resized. With a sine of 1, a positive sign and a ratio of 0.05 the scale is 1.05 by 0.95.
      ActionScale = host::Vector2(1.0f + wobbleSign1_ * s1 * SelectionScaleRatio,
                                  1.0f - wobbleSign1_ * s1 * SelectionScaleRatio);
      ActionOffset = host::Vector2(wobbleSign1_ * s1 * SelectionOffset.x, wobbleSign2_ * s2 * SelectionOffset.y);
      if (nextFading_) {
        nextTransparency_ += 4.0f * time;
        SetIconByPlace();
        RefreshIcon(true);
        if (nextTransparency_ >= 1.0f) {
          EndCrossFade();
          SetIconByPlace();
          RefreshIcon();
        }
      } else if (place->Order != shownOrder_) {
        // Moved to the top: the chip fades into its new stacking order
        // rather than jumping over the chips it now covers.
        SetNextFromPlace();
        StartCrossFade();
      } else {
        SetIconByPlace();
        RefreshIcon();
      }
      if (rule == nullptr || !rule->IsSelected(place)) action_ = Actions::OnPlace;
      break;
    }
    case Actions::PrepareJoining:
      if (entry) {
        if (rule != nullptr && place != nullptr) rule->DeselectChip(place);
        // The flight's start is what the player sees at this moment. The order is kept too,
        // because the place may be gone by the time Joining begins, and SetNextFromPlace needs the
        // place and so has to run here.
        joinStart_ = shownPos_;
        joinStartRotation_ = shownRotation_;
        joinTargetOrder_ = place != nullptr ? place->Order : shownOrder_;
        SetNextFromPlace();
      }
      break;
    case Actions::Joining: {
      const bool evolving = rule != nullptr && rule->IsEvolving();
      if (entry) {
        nextOrder_ = place != nullptr ? place->Order : joinTargetOrder_;
        nextForeground_ = true;
        StartCrossFade();
      }
      SettleAction(time);
      // At the end the target is written exactly, whatever the last step of the curve gave.
      if (actionTimer_ >= kJoiningTime) {
        shownPos_ = joinTarget_;
        if (!evolving) {
          shownRotation_ = joinTargetRotation_;
          // The place takes the new rotation as well, otherwise the next SetIconByPlace would turn
          // the chip back. When evolving, the chip keeps the rotation it had.
          if (place != nullptr) place->Rotation = joinTargetRotation_;
        }
        nextRotation_ = shownRotation_;
        RefreshIcon();
        action_ = Actions::Evolving;
        break;
      }
      const float r = Zelvo::Common::Toolkit::GetSmoothRatio(actionTimer_ / kJoiningTime);
      shownPos_ = host::Vector3::LerpUnclamped(joinStart_, joinTarget_, r);
      if (!evolving) shownRotation_ = host::Mathf::LerpUnclamped(joinStartRotation_, joinTargetRotation_, r);
      nextRotation_ = shownRotation_;
      if (nextFading_) {
        nextTransparency_ += 4.0f * time;
        if (nextTransparency_ >= 1.0f) {
          // The chip now flies over everything, in its new order.
          shownOrder_ = nextOrder_;
          shownForeground_ = nextForeground_;
          EndCrossFade();
        }
      }
      RefreshIcon();
      break;
    }
    case Actions::Disappearing:
      // This state lasts no frame: the chip leaves its place and the same ProcessAction call ends
      // in Killed.
      RemoveFromPlace();
      action_ = Actions::Killed;
      Hide();
      break;
    case Actions::Evolving: {
      const bool halves = rule != nullptr && rule->IsMatchingHalves();
      // A chip without a place has nothing to evolve on and goes away. With matching halves it
      // first plays the fade and disappears at its end.
      if (place == nullptr && !halves) {
        action_ = Actions::Disappearing;
        break;
      }
      if (entry) {
        // Back to the whole picture before the second pictures are loaded, since SetNextFromPlace
        // chooses the sprites by halfSide.
        halfSide = 0;
        SetNextFromPlace();
        StartCrossFade();
        if (place != nullptr) {
          if (rule != nullptr) rule->MakeCollectingEffect(this);
          const EvolveChipStep* step = Step();
          // A step's own score counts only above 1: a Score of 5 gives 5, while 0 or 1 leaves the
          // amount to the rule, or to 1 without a rule.
          score = step != nullptr && step->Score > 1 ? step->Score
                                                     : (rule != nullptr ? rule->ProcessScoreOnCollectingChip() : 1);
          if (SessionInfo* session = SessionInfo::current()) session->AddScorePoint(score);
          ScoreEffect::ShowScore(place->Pos, score, ItemColor::Purple, 1.0f);
        }
      }
      // Four units a second make the fade last a quarter of a second: frames of 0.0625 s add 0.25
      // each, so four of them complete it.
      nextTransparency_ += 4.0f * time;
      RefreshIcon();
      if (nextTransparency_ < 1.0f) break;
      EndCrossFade();
      SetIconByPlace();
      RefreshIcon();
      // The fade is over and the chip's way is chosen: gone without a place, collected as a
      // target, otherwise back in play. In the last case it is selected at once, unless another
      // chip already is.
      if (place == nullptr) {
        action_ = Actions::Disappearing;
      } else if (isTarget) {
        action_ = Actions::Collecting;
      } else {
        action_ = Actions::OnPlace;
        if (rule != nullptr && !rule->IsSelected()) rule->SelectChip(place);
      }
      break;
    }
    case Actions::Collecting:
      if (place == nullptr) {
        action_ = Actions::Undealt;
        break;
      }
      // Asked again each frame until the delay has passed and the rule is in Wait. If the rule is
      // busy the chip simply stays. The mode is set to Matching only after the chip has been taken
      // off.
      if (actionTimer_ >= kCollectingDelay && rule != nullptr && rule->GetMode() == PlayingMode::Wait) {
        rule->UndealPlace(place);
        action_ = Actions::Killed;
        // The level's moves are its budget of targets: each one collected
        // spends one, together with the goal's count, so the counter shows
        // what is left to join and both run out at once.
        if (SessionInfo* session = SessionInfo::current()) session->BurnMove();
        Hit(nullptr);
        rule->SetMode(PlayingMode::Matching);
      }
      break;
    case Actions::CoinCollecting:
      if (entry) {
        SetIconByPlace();
        if (place != nullptr) nextOrder_ = place->Order;
        nextForeground_ = true;
        StartCrossFade();
        if (rule != nullptr) rule->MakeCollectingEffect(this);
        const EvolveChipStep* step = Step();
        // A coin pays its step's score as it stands; unlike in Evolving, the rule is not asked.
        const int coinScore = step != nullptr ? step->Score : 1;
        if (SessionInfo* session = SessionInfo::current()) session->AddScorePoint(coinScore);
        if (place != nullptr) ScoreEffect::ShowScore(place->Pos, coinScore, ItemColor::Purple, 1.0f);
      }
      SettleAction(time);
      // kCoinFadeTime is the length of the whole fade. With the limit of 0.5 the coin stays fully
      // visible for the first half and fades in the second: at a progress of 0.75 its weight is
      // 0.25 / 0.5 = 0.5.
      nextTransparency_ += time / kCoinFadeTime;
      RefreshIcon();
      if (nextTransparency_ >= 1.0f) {
        EndCrossFade();
        SetIconByPlace();
        RefreshIcon();
        RemoveFromPlace();
        action_ = Actions::Killed;
        Hide();
      }
      break;
  }
}

// ---- deformations ---------------------------------------------------------------

float EvolveChip::SettleFactor(float time) const {
  // The share of the remaining way to cover in this frame: a CooldownTime of 0.2 and a frame of
  // 0.05 give 0.25. A long frame is capped at 1, so it cannot overshoot, and a time of 0 or less
  // settles at once.
  return CooldownTime > 0.0f ? std::min(1.0f, time / CooldownTime) : 1.0f;
}

// Draws the selection's deformation back to neutral. Returns false only if it was neutral before
// the call, so the frame in which it snaps still reports true and gets drawn.
bool EvolveChip::SettleAction(float time) {
  const bool neutral = ActionOffset == host::Vector2() && ActionScale == host::Vector2(1.0f, 1.0f) &&
                       ActionRotationRatio == 1.0f;
  if (neutral) return false;
  const float k = SettleFactor(time);
  ActionOffset = host::Vector2::LerpUnclamped(ActionOffset, host::Vector2(), k);
  ActionScale = host::Vector2::LerpUnclamped(ActionScale, host::Vector2(1.0f, 1.0f), k);
  ActionRotationRatio = host::Mathf::LerpUnclamped(ActionRotationRatio, 1.0f, k);
  // Each step covers only a share of what is left, so the values would creep towards neutral for a
  // long time. Snapping the small rest makes the exact comparison above succeed.
  if (ActionOffset.Magnitude() < 0.01f) ActionOffset = host::Vector2();
  if (std::abs(ActionScale.x - 1.0f) < 0.01f) ActionScale.x = 1.0f;
  if (std::abs(ActionScale.y - 1.0f) < 0.01f) ActionScale.y = 1.0f;
  if (std::abs(ActionRotationRatio - 1.0f) < 0.01f) ActionRotationRatio = 1.0f;
  return true;
}

bool EvolveChip::IsHighlightNeutral() const {
  // Exact comparison is enough here, because SettleHighlight writes the neutral values themselves
  // once the rest is small.
  return HighlightOffsetNow == host::Vector2() && HighlightRotationNow == 0.0f && HighlightScaleNow == 1.0f;
}

bool EvolveChip::SettleHighlight(float time) {
  if (IsHighlightNeutral()) return false;
  const float k = SettleFactor(time);
  HighlightOffsetNow = host::Vector2::LerpUnclamped(HighlightOffsetNow, host::Vector2(), k);
  HighlightRotationNow = host::Mathf::LerpUnclamped(HighlightRotationNow, 0.0f, k);
  HighlightScaleNow = host::Mathf::LerpUnclamped(HighlightScaleNow, 1.0f, k);
  if (HighlightOffsetNow.Magnitude() < 0.01f) HighlightOffsetNow = host::Vector2();
  if (std::abs(HighlightRotationNow) < 0.01f) HighlightRotationNow = 0.0f;
  // Scale has a tighter threshold than offset and rotation: a jump of 0.01 in scale would be left
  // to fade here, one below 0.001 is dropped.
  if (std::abs(HighlightScaleNow - 1.0f) < 0.001f) HighlightScaleNow = 1.0f;
  return true;
}

void EvolveChip::ProcessHighlight(float ratio, float ratioLoop, bool isFadingOut, float time) {
  MatchPairEvolveRule* rule = Rule();
  // Outside OnPlace, while fading out or without a rule, the highlight goes back towards neutral
  // instead of following the ratios.
  if (action_ != Actions::OnPlace || isFadingOut || rule == nullptr) {
    SettleHighlight(time);
    return;
  }
  // The values are set outright, not added, so repeated calls with the same ratios change nothing.
  // Offset and rotation follow ratio and the scale follows ratioLoop. Nothing is drawn here; the
  // OnPlace state picks the values up.
  HighlightOffsetNow = host::Vector2(rule->HighlightOffset.x * ratio, rule->HighlightOffset.y * ratio);
  HighlightScaleNow = host::Mathf::LerpUnclamped(1.0f, rule->HighlightScale, ratioLoop);
  HighlightRotationNow = host::Mathf::LerpUnclamped(0.0f, rule->HighlightRotation, ratio);
}

// ---- the icon -------------------------------------------------------------------

void EvolveChip::SpritesFor(const EvolveChipStep* step, int side, std::shared_ptr<host::Sprite>& body,
                            std::shared_ptr<host::Sprite>& shadow) const {
  // Both results are cleared first, so a caller that passes old pointers gets null, not a
  // leftover, when there is no step.
  body = nullptr;
  shadow = nullptr;
  if (step == nullptr) return;
  const EvolveChipStepHalves* h = step->halves();
  // Side 1 takes the first half and any other non-zero side the second. A step without halves
  // falls back to the whole picture, whatever the side.
  if (side != 0 && h != nullptr) {
    body = side == 1 ? h->Base1Sprite : h->Base2Sprite;
    shadow = side == 1 ? h->Shadow1Sprite : h->Shadow2Sprite;
  } else {
    body = step->BaseSprite;
    shadow = step->ShadowSprite;
  }
}

// Copies the place's state into the shown values. True tells the caller that something was taken
// over and the icon needs a redraw; without a place nothing changes and the result is false.
bool EvolveChip::SetIconByPlace() {
  EvolveChipPlace* place = place_.get();
  if (place == nullptr) return false;
  const int step = place->StepIndex;
  const bool hasCollider = static_cast<bool>(collider_);
  // A chip whose touch shape went with a hidden icon gets it back here.
  if (hasCollider && shownUnderPlace_ && shownPos_ == place->Pos && shownRotation_ == place->Rotation &&
      shownScale_ == host::Vector3(1.0f, 1.0f, 1.0f) && shownStep_ == step && shownHalf_ == halfSide)
    return false;
  shownPos_ = place->Pos;
  shownRotation_ = place->Rotation;
  shownOrder_ = place->Order;
  shownForeground_ = false;
  shownScale_ = host::Vector3(1.0f, 1.0f, 1.0f);
  if (host::SpriteRenderer* c = IconContainer.get()) c->transform().SetParent(&place->transform(), false);
  shownUnderPlace_ = true;
  // Sprites and touch shape are renewed only when the look changes or the shape is gone. A mere
  // move needs neither, because both travel with the container.
  if (shownStep_ != step || shownHalf_ != halfSide || !hasCollider) {
    shownStep_ = step;
    shownHalf_ = halfSide;
    std::shared_ptr<host::Sprite> body;
    std::shared_ptr<host::Sprite> shadow;
    SpritesFor(Step(), halfSide, body, shadow);
    // A step without a sprite of its own leaves the previous picture in the renderer.
    if (body != nullptr && BaseSprite) BaseSprite->SetSprite(body);
    if (shadow != nullptr && ShadowSprite) ShadowSprite->SetSprite(shadow);
    RebuildCollider();
  }
  return true;
}

void EvolveChip::SetNextFromPlace() {
  EvolveChipPlace* place = place_.get();
  // During a fade the second pictures are already partly visible, so they are not exchanged under
  // way.
  if (nextFading_ || place == nullptr) return;
  // A negative alpha marks a chip whose second pictures have not been made yet; MakeNextSprites
  // always leaves a real value behind.
  if (baseAlpha_ < 0.0f) MakeNextSprites();
  nextOrder_ = place->Order;
  nextForeground_ = false;
  nextRotation_ = place->Rotation;
  if (nextStep_ == place->StepIndex && nextHalf_ == halfSide) return;
  nextStep_ = place->StepIndex;
  nextHalf_ = halfSide;
  std::shared_ptr<host::Sprite> body;
  std::shared_ptr<host::Sprite> shadow;
  SpritesFor(Step(), halfSide, body, shadow);
  if (body != nullptr && nextBase_) nextBase_->SetSprite(body);
  if (shadow != nullptr && nextShadow_) nextShadow_->SetSprite(shadow);
}

void EvolveChip::StartCrossFade() {
  nextFading_ = true;
  nextTransparency_ = 0.0f;
  // With a limit of one half the new picture is complete before the old one starts to go, so the
  // background does not shine through in the middle.
  nextTransparencyMax_ = 0.5f;
}

void EvolveChip::EndCrossFade() {
  nextFading_ = false;
  nextTransparency_ = 0.0f;
  // A step of -1 finds no record in RefreshIcon, which then switches the second pictures off. With
  // progress back at 0 the first pair has full weight again.
  nextStep_ = -1;
  nextHalf_ = -1;
}

EvolveChip::FadeWeights EvolveChip::CrossFade(float progress, float limit) {
  FadeWeights w;
  // With limit 0.5, a progress of 0.25 gives old 1.5, cut to 1, and next 0.5; at 0.75 old is 0.5
  // and next is 1. The new shadow is the complement of the old picture, so the two shadows do not
  // darken each other.
  if (limit < 1.0f) {
    w.old = std::max(0.0f, (1.0f - progress) / (1.0f - limit));
    w.next = limit > 0.0f ? std::min(1.0f, progress / limit) : 1.0f;
    w.nextShadow = 1.0f - w.old;
  } else {
    w.old = 1.0f - progress;
    w.next = progress;
    w.nextShadow = progress;
  }
  // As a sprite shows them.
  w.old = std::clamp(w.old, 0.0f, 1.0f);
  w.next = std::clamp(w.next, 0.0f, 1.0f);
  w.nextShadow = std::clamp(w.nextShadow, 0.0f, 1.0f);
  return w;
}

void EvolveChip::ShowSprite(host::SpriteRenderer* r, const EvolveChipStep* step, int side, bool isShadow, int order,
                            float rotation, bool foreground, float transparency, float rotationFactor,
                            float baseAlpha) {
  // Draws one picture of one step: the body or the shadow, of the shown pair or the next. No step
  // means the picture is switched off.
  if (r == nullptr) return;
  r->gameObject().SetActive(step != nullptr);
  if (step == nullptr) return;
  const EvolveChipStepHalves* h = step->halves();
  const bool half = side != 0 && h != nullptr;
  host::Vector2 local = step->IconOffset;
  if (isShadow) local = local + host::Vector2(step->ShadowOffset * ShadowOffset.x, step->ShadowOffset * ShadowOffset.y);
  if (half) {
    const host::Vector2 o = side == 1 ? h->Base1Offset : h->Base2Offset;
    // The half's offset is scaled like the sprite, so the halves keep fitting together at any step
    // scale.
    local = local + host::Vector2(o.x * step->IconScale, o.y * step->IconScale);
  }
  r->transform().SetLocalPosition(host::Vector3(local.x, local.y, 0.0f));
  // The angle is the highlight plus the place's rotation times both ranges: a rotation of 0.5, a
  // factor of 20 and a step range of 1 turn the picture by 10 degrees.
  r->transform().SetLocalEulerAngles(
      host::Vector3(0.0f, 0.0f, HighlightRotationNow + rotationFactor * rotation * step->RotationRange));
  r->transform().SetLocalScale(host::Vector3(step->IconScale, step->IconScale, 1.0f));
  // Nothing puts a chip back on its own layer once it has flown in front.
  if (foreground && r->sortingLayerName() != kForeground) r->SetSortingLayerName(kForeground);
  r->SetSortingOrder(order + (isShadow ? ShadowOrderOffset : BaseOrderOffset) + (half ? HalvesOffset : 0));
  host::Color color = r->color();
  // The fade is multiplied by the alpha the picture had at first, so a shadow made at 0.4 reaches
  // 0.4 and not full black.
  color.a = baseAlpha * std::clamp(transparency, 0.0f, 1.0f);
  r->SetColor(color);
}

// Hiding everything also destroys the touch shape, so a hidden chip does not answer touches.
// SetIconByPlace notices the loss and builds it again.
void EvolveChip::HideIcons(bool isNextOnly) {
  if (host::SpriteRenderer* r = nextBase_.get()) r->gameObject().SetActive(false);
  if (host::SpriteRenderer* r = nextShadow_.get()) r->gameObject().SetActive(false);
  if (isNextOnly) return;
  if (host::SpriteRenderer* c = IconContainer.get()) c->gameObject().SetActive(false);
  DestroyCollider();
}

// Turns the current state into pictures. It decides from action_ whether the chip is visible at
// all, so a state change must be written before the call that should show it.
void EvolveChip::RefreshIcon(bool isNextOnly) {
  host::SpriteRenderer* container = IconContainer.get();
  const bool hidden = Color() == nullptr || action_ == Actions::Loading || action_ == Actions::Undealt ||
                      action_ == Actions::Killed || destroying();
  if (hidden) {
    HideIcons(isNextOnly);
    return;
  }
  if (container == nullptr) return;
  // A chip set up without the common set-up makes its second pictures here.
  if (baseAlpha_ < 0.0f) MakeNextSprites();
  const host::Vector3 offset(IconOffset.x + ActionOffset.x + HighlightOffsetNow.x,
                             IconOffset.y + ActionOffset.y + HighlightOffsetNow.y, 0.0f);
  // Position and rotation are set in world space, after the container was hung under the place, so
  // a turned place does not tilt the chip a second time.
  container->transform().SetPosition(shownPos_ + offset);
  container->transform().SetEulerAngles(host::Vector3(0.0f, 0.0f, 0.0f));
  const float scale = IconScale * HighlightScaleNow;
  container->transform().SetLocalScale(
      host::Vector3(ActionScale.x * scale * shownScale_.x, ActionScale.y * scale * shownScale_.y, 1.0f));
  container->gameObject().SetActive(true);
  // Remembers whether this drawing had a highlight, so that OnPlace draws once more after the
  // highlight has returned to neutral.
  shownHighlight_ = !IsHighlightNeutral();
  const FadeWeights w = CrossFade(nextTransparency_, nextTransparencyMax_);
  MatchPairEvolveRule* rule = Rule();
  const float k =
      (rule != nullptr && rule->IsMatchingHalves() ? HalvesRotationRange : RotationRange) * ActionRotationRatio;
  const EvolveChipColor* record = Color();
  // Looks steps up by the index each pair was loaded with, not by the place's current step, so the
  // old picture can stay while the place is already one step further.
  auto stepAt = [record](int index) -> const EvolveChipStep* {
    if (record == nullptr || index < 0 || index >= static_cast<int>(record->Steps.size())) return nullptr;
    return &record->Steps[static_cast<std::size_t>(index)];
  };
  // With isNextOnly the container still follows the chip, but the first pair keeps its last
  // transparency and order, and only the second pair is drawn.
  if (!isNextOnly) {
    const EvolveChipStep* shown = stepAt(shownStep_);
    ShowSprite(BaseSprite.get(), shown, shownHalf_, false, shownOrder_, shownRotation_, shownForeground_, w.old, k,
               baseAlpha_);
    ShowSprite(ShadowSprite.get(), shown, shownHalf_, true, shownOrder_, shownRotation_, shownForeground_, w.old, k,
               shadowAlpha_);
    if (host::GameObject* c = collider_.get()) c->SetActive(shown != nullptr);
  }
  const EvolveChipStep* next = stepAt(nextStep_);
  ShowSprite(nextBase_.get(), next, nextHalf_, false, nextOrder_, nextRotation_, nextForeground_, w.next, k,
             baseAlpha_);
  ShowSprite(nextShadow_.get(), next, nextHalf_, true, nextOrder_, nextRotation_, nextForeground_, w.nextShadow, k,
             shadowAlpha_);
}

void EvolveChip::MakeNextSprites() {
  // Removes the copies of an earlier call first, so repeated set-ups do not pile up pictures
  // beside the originals.
  for (host::Ref<host::SpriteRenderer>* next : {&nextBase_, &nextShadow_})
    if (host::SpriteRenderer* r = next->get()) host::Object::DestroyImmediate(r->gameObject());
  nextBase_.reset();
  nextShadow_.reset();
  auto clone = [](host::SpriteRenderer* source) -> host::SpriteRenderer* {
    host::SpriteRenderer* copy = ClonePicture(*source, source->transform().parent(), false);
    if (copy != nullptr) copy->gameObject().SetActive(false);
    return copy;
  };
  if (host::SpriteRenderer* r = BaseSprite.get()) {
    // Read only once in the chip's life. ShowSprite writes faded values into the same colour, so a
    // later reading could take a half-transparent picture for the original.
    if (baseAlpha_ < 0.0f) baseAlpha_ = r->color().a;
    nextBase_ = host::Ref<host::SpriteRenderer>(clone(r));
  }
  if (host::SpriteRenderer* r = ShadowSprite.get()) {
    if (shadowAlpha_ < 0.0f) shadowAlpha_ = r->color().a;
    nextShadow_ = host::Ref<host::SpriteRenderer>(clone(r));
  }
  // Without a picture the alpha still becomes 1, which clears the negative mark and stops callers
  // from running this again each time.
  if (baseAlpha_ < 0.0f) baseAlpha_ = 1.0f;
  if (shadowAlpha_ < 0.0f) shadowAlpha_ = 1.0f;
}

void EvolveChip::RebuildCollider() {
  DestroyCollider();
  host::SpriteRenderer* body = BaseSprite.get();
  if (body == nullptr) return;
  host::GameObject& object = host::GameObject::Create("Collider");
  // As a child of the body the shape follows its offset, rotation and scale without any update of
  // its own.
  object.transform().SetParent(&body->transform(), false);
  const EvolveChipStep* step = Step();
  // A step may bring its own sprite for the outline; otherwise the picture currently in the body
  // gives the shape, so the sprite has to be set before this call.
  std::shared_ptr<host::Sprite> shape = step != nullptr && step->ColliderSprite ? step->ColliderSprite : body->sprite();
  auto& collider = object.AddComponent<host::PolygonCollider2D>();
  collider.isTrigger = true;
  if (shape != nullptr) collider.SetPoints(host::PolygonCollider2D::SpriteOutline(*shape));
  collider_ = host::Ref<host::GameObject>(&object);
}

void EvolveChip::DestroyCollider() {
  // Destroyed at once and not at the end of the frame, so an old and a new shape do not answer
  // touches side by side.
  if (host::GameObject* c = collider_.get()) host::Object::DestroyImmediate(*c);
  collider_.reset();
}

void EvolveChip::RefreshOnDealing() {
  // Takes over the place's values before drawing. As long as the state is still Undealt,
  // RefreshIcon keeps the chip hidden, and it appears when the machine enters OnPlace.
  SetIconByPlace();
  RefreshIcon();
}

// Builds a separate picture of the chip for an effect and leaves the chip's own pictures alone.
// Without a parent or an icon container it adds nothing.
void EvolveChip::CopyIcon(NodeEffect* effect, host::Transform* parent, const std::string& sortingLayerName,
                          int sortingOrder) {
  if (parent == nullptr) return;
  if (!IconContainer) ReloadIcon();
  host::SpriteRenderer* container = IconContainer.get();
  if (container == nullptr) return;
  host::Transform& from = container->transform();
  if (effect != nullptr) effect->transform().SetPosition(from.position());
  parent->SetRotation(from.rotation());
  host::GameObject& icon = host::GameObject::Create("Icon");
  icon.transform().SetParent(parent, false);
  // The container's world scale is taken as the local scale of the new object, so the copy has the
  // chip's size under a parent of scale 1.
  icon.transform().SetLocalScale(from.lossyScale());
  auto copy = [&](host::SpriteRenderer* source, const char* name, int order) {
    if (source == nullptr) return;
    // The copies keep their world placement, so body and shadow start exactly where the chip shows
    // them.
    host::SpriteRenderer* clone = ClonePicture(*source, &icon.transform(), true);
    if (clone == nullptr) return;
    clone->gameObject().SetName(name);
    clone->SetSortingLayerName(sortingLayerName);
    clone->SetSortingOrder(order);
  };
  copy(BaseSprite.get(), "Base", sortingOrder + BaseOrderOffset);
  copy(ShadowSprite.get(), "Shadow", sortingOrder + ShadowOrderOffset);
}

void EvolveChip::KillIcons() {
  HideIcons(false);
  if (host::SpriteRenderer* c = IconContainer.get()) {
    // Brought back under the chip, so the icon no longer depends on the place and goes wherever
    // the chip goes.
    c->transform().SetParent(&transform(), true);
    c->gameObject().SetActive(false);
  }
  // The pictures are switched on inside a container that is off, so nothing shows, yet they are
  // ready when the container is turned on again.
  if (host::SpriteRenderer* r = BaseSprite.get()) r->gameObject().SetActive(true);
  if (host::SpriteRenderer* r = ShadowSprite.get()) r->gameObject().SetActive(true);
  shownUnderPlace_ = false;
}

// ---- the goal -------------------------------------------------------------------

bool EvolveChipCollectionGoal::CheckTargets(ISlotContent* content) {
  // The base class decides first. Beyond that, any evolve chip that is being destroyed counts,
  // whatever its colour, except a coin.
  if (CollectionGoal::CheckTargets(content)) return true;
  auto* chip = dynamic_cast<EvolveChip*>(content);
  return chip != nullptr && !chip->IsCoin && chip->destroying();
}

// ---- registration ---------------------------------------------------------------

void RegisterEvolveChipTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  // Each type is registered with the text names of its fields. The texts stand apart from the
  // members, so renaming a member does not rename its entry, and a new field has to be added here
  // to be known to the registry.
  Reflect<EvolveChipStepHalves>(registry, "EvolveChipStepHalves")
      .Field("Base1Sprite", &EvolveChipStepHalves::Base1Sprite)
      .Field("Shadow1Sprite", &EvolveChipStepHalves::Shadow1Sprite)
      .Field("Base2Sprite", &EvolveChipStepHalves::Base2Sprite)
      .Field("Shadow2Sprite", &EvolveChipStepHalves::Shadow2Sprite)
      .Field("Base1Offset", &EvolveChipStepHalves::Base1Offset)
      .Field("Base2Offset", &EvolveChipStepHalves::Base2Offset);
  Reflect<EvolveChipStep>(registry, "EvolveChipStep")
      .Field("IconOffset", &EvolveChipStep::IconOffset)
      .Field("IconScale", &EvolveChipStep::IconScale)
      .Field("BaseSprite", &EvolveChipStep::BaseSprite)
      .Field("ShadowSprite", &EvolveChipStep::ShadowSprite)
      .Field("ColliderSprite", &EvolveChipStep::ColliderSprite)
      .Field("Halves", &EvolveChipStep::Halves)
      .Field("ShadowOffset", &EvolveChipStep::ShadowOffset)
      .Field("RotationRange", &EvolveChipStep::RotationRange)
      .Field("Score", &EvolveChipStep::Score)
      .Field("IsMini", &EvolveChipStep::IsMini);
  Reflect<EvolveChipColor>(registry, "EvolveChipColor")
      .Field("Color", &EvolveChipColor::Color)
      .Field("Steps", &EvolveChipColor::Steps);
  // Position, order and state of a place are registered, while its links, Chip and Children, are
  // not in the list.
  Reflect<EvolveChipPlace>(registry, "EvolveChipPlace", "Component")
      .Field("IsDealt", &EvolveChipPlace::IsDealt)
      .Field("StepIndex", &EvolveChipPlace::StepIndex)
      .Field("IsStepTarget", &EvolveChipPlace::IsStepTarget)
      .Field("Color", &EvolveChipPlace::Color)
      .Field("Pos", &EvolveChipPlace::Pos)
      .Field("DealtPos", &EvolveChipPlace::DealtPos)
      .Field("Order", &EvolveChipPlace::Order)
      .Field("Rotation", &EvolveChipPlace::Rotation);
  // Only settings are listed. What the machine works with, such as the state, the timer, the place
  // and the fade values, stays out and is set by LoadCommon and the states.
  Reflect<EvolveChip>(registry, "EvolveChip", "IChip")
      .Field("Colors", &EvolveChip::Colors)
      .Field("IconOffset", &EvolveChip::IconOffset)
      .Field("IconScale", &EvolveChip::IconScale)
      .Field("IconContainer", &EvolveChip::IconContainer)
      .Field("BaseSprite", &EvolveChip::BaseSprite)
      .Field("ShadowSprite", &EvolveChip::ShadowSprite)
      .Field("ShadowOffset", &EvolveChip::ShadowOffset)
      .Field("BaseOrderOffset", &EvolveChip::BaseOrderOffset)
      .Field("ShadowOrderOffset", &EvolveChip::ShadowOrderOffset)
      .Field("RotationRange", &EvolveChip::RotationRange)
      .Field("HalvesOffset", &EvolveChip::HalvesOffset)
      .Field("HalvesRotationRange", &EvolveChip::HalvesRotationRange)
      .Field("CooldownTime", &EvolveChip::CooldownTime)
      .Field("SelectionLoopTimeRange", &EvolveChip::SelectionLoopTimeRange)
      .Field("SelectionOffset", &EvolveChip::SelectionOffset)
      .Field("SelectionScaleRatio", &EvolveChip::SelectionScaleRatio)
      .Field("IsCoin", &EvolveChip::IsCoin)
      .Field("_color", &EvolveChip::_color);
  Reflect<EvolveChipCollectionGoal>(registry, "EvolveChipCollectionGoal", "CollectionGoal");
}
