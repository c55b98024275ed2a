#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "framework/toolkit/min_max_range.h"
#include "host/render/renderer.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/collection_goal.h"
#include "match3/session/i_shuffled.h"

namespace host {
class PolygonCollider2D;
class Sprite;
class TypeRegistry;
}

class EvolveChip;
class MatchPairEvolveRule;
class NodeEffect;

// The two half pictures a whole chip can be dealt as.
struct EvolveChipStepHalves {
  std::shared_ptr<host::Sprite> Base1Sprite;
  std::shared_ptr<host::Sprite> Shadow1Sprite;
  std::shared_ptr<host::Sprite> Base2Sprite;
  std::shared_ptr<host::Sprite> Shadow2Sprite;
  host::Vector2 Base1Offset;
  host::Vector2 Base2Offset;

  bool IsValid() const { return Base1Sprite != nullptr && Base2Sprite != nullptr; }
};

// One step of a colour's evolution chain.
struct EvolveChipStep {
  host::Vector2 IconOffset;
  float IconScale = 1.0f;
  std::shared_ptr<host::Sprite> BaseSprite;
  std::shared_ptr<host::Sprite> ShadowSprite;
  // The touch shape; the body picture when unset.
  std::shared_ptr<host::Sprite> ColliderSprite;
  std::vector<EvolveChipStepHalves> Halves;  // none or one record
  float ShadowOffset = 1.0f;
  float RotationRange = 1.0f;
  // Above 1: the fixed score of evolving into this step.
  int Score = 1;
  bool IsMini = false;

  const EvolveChipStepHalves* halves() const { return Halves.empty() ? nullptr : &Halves.front(); }
};

// A colour with its chain, smallest step first, the target last.
struct EvolveChipColor {
  ItemColor Color = ItemColor::Uncolored;
  std::vector<EvolveChipStep> Steps;
};

// Where a chip lies while the pair-evolve rule plays: a free-standing object
// the rule positions, rotates and stacks. Dealt target places may have
// children, the smaller steps that rebuild them.
class EvolveChipPlace : public host::Component {
 public:
  bool IsDealt = false;
  host::Ref<EvolveChipPlace> Parent;
  std::vector<host::Ref<EvolveChipPlace>> Children;
  int StepIndex = 0;
  bool IsStepTarget = false;
  ItemColor Color = ItemColor::Unknown;
  host::Vector3 Pos;
  host::Vector3 DealtPos;
  int Order = 0;
  float Rotation = 0.0f;
  host::Ref<EvolveChip> Chip;

  // Child slots still holding a place.
  int LinkedChildren() const;
};

// The chip of pair-evolve levels. It stands in its slot like any chip, but
// its icon hangs under its place, where the rule lays it out.
class EvolveChip : public IChip,
                   public IColored,
                   public IDestroyable,
                   public IDefaultSlotContent,
                   public INeedToBeSetup,
                   public IShuffled {
 public:
  enum class Actions : int {
    Loading = 0,
    Undealt = 1,
    OnPlace = 2,
    Selected = 3,
    PrepareJoining = 4,
    Joining = 5,
    Disappearing = 6,
    Evolving = 7,
    Collecting = 8,
    CoinCollecting = 9,
    Killed = 10,
  };
  static constexpr float kJoiningTime = 0.3f;
  static constexpr float kCollectingDelay = 0.5f;
  static constexpr float kCoinFadeTime = 1.0f;

  std::vector<EvolveChipColor> Colors;
  host::Vector2 IconOffset;
  float IconScale = 1.0f;
  host::Ref<host::SpriteRenderer> IconContainer;
  host::Ref<host::SpriteRenderer> BaseSprite;
  host::Ref<host::SpriteRenderer> ShadowSprite;
  host::Vector2 ShadowOffset = host::Vector2(1.0f, 1.0f);
  int BaseOrderOffset = 0;
  int ShadowOrderOffset = -5;
  float RotationRange = 1.0f;
  int HalvesOffset = -6;
  float HalvesRotationRange = 1.0f;
  float CooldownTime = 0.35f;
  Zelvo::Common::MinMaxRange SelectionLoopTimeRange = Zelvo::Common::MinMaxRange(1.5f, 2.5f);
  host::Vector2 SelectionOffset;
  float SelectionScaleRatio = 0.1f;
  bool IsCoin = false;

  ItemColor _color = ItemColor::Unknown;
  bool isTarget = false;
  int halfSide = 0;
  int score = 1;

  // ---- content protocol ----
  void OnKill() override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }
  host::Routine Destroying() override;
  int destroyReward() const override { return score; }
  bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) const override;
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;
  void Update() override;

  // ---- records ----
  // The record of the chip's colour; with none matching a random one, kept
  // until the icon is reloaded.
  const EvolveChipColor* Color();
  const EvolveChipStep* Step();
  host::Vector2 Size();
  EvolveChipPlace* Place() const { return place_.get(); }
  host::PolygonCollider2D* Collider() const;
  bool IsTarget() const { return isTarget; }
  int HalfSide() const { return halfSide; }
  Actions Action() const { return action_; }
  float ActionTime() const { return actionTimer_; }
  MatchPairEvolveRule* Rule() const;

  // ---- place bookkeeping (the rule does the place side) ----
  void OnPlaced(EvolveChipPlace* place);
  void OnUnplaced();
  void RemoveFromPlace();

  // ---- the action machine ----
  void SetLoaded();
  void PrepareJoining();
  void GoJoiningAt(const host::Vector3& pos, float rotation, bool isEvolving);
  void CollectCoin();
  void ProcessAction(float time) { ProcessAction(action_, time); }
  void ProcessAction(Actions newAction, float time);
  // The rule's hint wiggle; a chip off its place, or a fading hint, settles back.
  void ProcessHighlight(float ratio, float ratioLoop, bool isFadingOut, float time);
  // Shows the icon where the place is.
  void RefreshOnDealing();
  // Puts a copy of the shown icon on a flying effect, under `parent`.
  void CopyIcon(NodeEffect* effect, host::Transform* parent, const std::string& sortingLayerName, int sortingOrder);
  void KillIcons();
  void HideIcons(bool isNextOnly);
  // The shown position while joining (the place's otherwise).
  host::Vector3 ShownPosition() const { return shownPos_; }
  float ShownRotation() const { return shownRotation_; }
  int ShownOrder() const { return shownOrder_; }

  // The temporary deformations, neutral at rest.
  host::Vector2 ActionOffset;
  host::Vector2 ActionScale = host::Vector2(1.0f, 1.0f);
  float ActionRotationRatio = 1.0f;
  host::Vector2 HighlightOffsetNow;
  float HighlightRotationNow = 0.0f;
  float HighlightScaleNow = 1.0f;

  // The second body and shadow that fade in while the first fade out.
  host::SpriteRenderer* NextBase() const { return nextBase_.get(); }
  host::SpriteRenderer* NextShadow() const { return nextShadow_.get(); }
  bool IsCrossFading() const { return nextFading_; }
  float NextTransparency() const { return nextTransparency_; }
  float NextTransparencyMax() const { return nextTransparencyMax_; }
  struct FadeWeights {
    float old = 1.0f;
    float next = 0.0f;
    float nextShadow = 0.0f;
  };
  // Old and new transparencies of a cross-fade at `progress` with its limit,
  // clamped to 0..1 as the sprites show them.
  static FadeWeights CrossFade(float progress, float limit);

  // The nearest place above a collider's object.
  static EvolveChipPlace* GetChipPlaceFromColliderT(host::Transform* transform);

 private:
  void LoadCommon();
  void ReloadIcon();
  void RunState(bool entry, float time);
  bool SetIconByPlace();
  void SetNextFromPlace();
  void StartCrossFade();
  void EndCrossFade();
  void RefreshIcon(bool isNextOnly = false);
  // Both report whether they were not neutral.
  bool SettleAction(float time);
  bool SettleHighlight(float time);
  bool IsHighlightNeutral() const;
  float SettleFactor(float time) const;
  void MakeNextSprites();
  // The step's pictures for a half side (the whole for side 0).
  void SpritesFor(const EvolveChipStep* step, int side, std::shared_ptr<host::Sprite>& body,
                  std::shared_ptr<host::Sprite>& shadow) const;
  void ShowSprite(host::SpriteRenderer* renderer, const EvolveChipStep* step, int side, bool isShadow, int order,
                  float rotation, bool foreground, float transparency, float rotationFactor, float baseAlpha);
  void RebuildCollider();
  void DestroyCollider();

  host::Ref<EvolveChipPlace> place_;
  host::Ref<host::GameObject> collider_;
  int colorIndex_ = -1;
  Actions action_ = Actions::Loading;
  float actionTimer_ = 0.0f;
  host::Vector3 shownPos_;
  float shownRotation_ = 0.0f;
  int shownOrder_ = 0;
  int shownStep_ = -1;
  int shownHalf_ = -1;
  bool shownUnderPlace_ = false;
  host::Vector3 joinStart_;
  float joinStartRotation_ = 0.0f;
  host::Vector3 joinTarget_;
  float joinTargetRotation_ = 0.0f;
  host::Vector3 shownScale_ = host::Vector3(1.0f, 1.0f, 1.0f);
  bool shownForeground_ = false;
  bool shownHighlight_ = false;
  int joinTargetOrder_ = 0;
  // Selection wobble.
  float wobblePeriod1_ = 2.0f;
  float wobblePeriod2_ = 2.0f;
  float wobbleSign1_ = 1.0f;
  float wobbleSign2_ = 1.0f;
  // The cross-fade to the next body and shadow.
  host::Ref<host::SpriteRenderer> nextBase_;
  host::Ref<host::SpriteRenderer> nextShadow_;
  int nextStep_ = -1;
  int nextHalf_ = -1;
  int nextOrder_ = 0;
  float nextRotation_ = 0.0f;
  bool nextForeground_ = false;
  bool nextFading_ = false;
  float nextTransparency_ = 0.0f;
  float nextTransparencyMax_ = 1.0f;
  // The template's own alpha of body and shadow, which transparency scales.
  float baseAlpha_ = -1.0f;
  float shadowAlpha_ = -1.0f;
};

// Counts the completed targets of pair-evolve levels: joined partners and
// coins leave silently and never reach it.
class EvolveChipCollectionGoal : public CollectionGoal {
 public:
  bool CheckTargets(ISlotContent* content) override;
};

// The chips, their records, the places and the goal.
void RegisterEvolveChipTypes(host::TypeRegistry& registry);
