#include "match3/rules/evolve_chip.h"

#include <algorithm>

#include "framework/toolkit/toolkit_math.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/data/type_registry.h"
#include "host/math/mathf.h"
#include "host/physics2d/collider2d.h"
#include "host/render/sprite.h"
#include "match3/content/colored_chip.h"
#include "match3/field/slot.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/level_design.h"
#include "match3/session/score_effect.h"
#include "match3/session/session_info.h"
#include "title/zqk_service.h"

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
  if (colorIndex_ < 0 || colorIndex_ >= static_cast<int>(Colors.size()))
    colorIndex_ = Qv::ZQKService::RandomRange(static_cast<int>(Colors.size()));
  return &Colors[static_cast<std::size_t>(colorIndex_)];
}

const EvolveChipStep* EvolveChip::Step() {
  const EvolveChipColor* c = Color();
  if (c == nullptr || c->Steps.empty()) return nullptr;
  const int index = place_ ? place_->StepIndex : 0;
  if (index < 0 || index >= static_cast<int>(c->Steps.size())) return nullptr;
  return &c->Steps[static_cast<std::size_t>(index)];
}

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

MatchPairEvolveRule* EvolveChip::Rule() const {
  SessionInfo* session = SessionInfo::current();
  return session != nullptr ? dynamic_cast<MatchPairEvolveRule*>(session->rule.get()) : nullptr;
}

EvolveChipPlace* EvolveChip::GetChipPlaceFromColliderT(host::Transform* transform) {
  return transform != nullptr ? transform->gameObject().GetComponentInParent<EvolveChipPlace>(true) : nullptr;
}

// ---- content protocol --------------------------------------------------------

void EvolveChip::OnKill() {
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

void EvolveChip::LoadCommon() {
  isTarget = false;
  halfSide = 0;
  ReloadIcon();
  action_ = Actions::Loading;
  actionTimer_ = 0.0f;
  score = 1;
  if (MatchPairEvolveRule* rule = Rule()) rule->PlaceItOnUndealt(this);
}

void EvolveChip::ReloadIcon() {
  colorIndex_ = -1;
  if (host::SpriteRenderer* c = IconContainer.get()) c->gameObject().SetActive(false);
  DestroyCollider();
  shownStep_ = -1;
  shownHalf_ = -1;
  shownUnderPlace_ = false;
}

void EvolveChip::Update() {
  if (action_ == Actions::Killed) return;
  ProcessAction(host::Time::DeltaTime());
}

// ---- place bookkeeping --------------------------------------------------------

void EvolveChip::OnPlaced(EvolveChipPlace* place) {
  place_ = host::Ref<EvolveChipPlace>(place);
  shownUnderPlace_ = false;
}

void EvolveChip::OnUnplaced() { place_.reset(); }

void EvolveChip::RemoveFromPlace() {
  if (MatchPairEvolveRule* rule = Rule()) {
    rule->UnplaceIt(this);
  } else if (EvolveChipPlace* p = place_.get()) {
    p->Chip.reset();
  }
  place_.reset();
}

// ---- the action machine -------------------------------------------------------

void EvolveChip::SetLoaded() {
  if (action_ == Actions::Loading) ProcessAction(Actions::Undealt, 0.0f);
}

void EvolveChip::PrepareJoining() {
  if (action_ == Actions::OnPlace || action_ == Actions::Selected) ProcessAction(Actions::PrepareJoining, 0.0f);
}

void EvolveChip::GoJoiningAt(const host::Vector3& pos, float rotation, bool isEvolving) {
  (void)isEvolving;
  if (action_ != Actions::PrepareJoining) return;
  joinTarget_ = pos;
  joinTargetRotation_ = rotation;
  ProcessAction(Actions::Joining, 0.0f);
}

void EvolveChip::CollectCoin() {
  if (IsCoin && (action_ == Actions::OnPlace || action_ == Actions::Selected))
    ProcessAction(Actions::CoinCollecting, 0.0f);
}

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
    const Actions before = action_;
    RunState(entry, time);
    if (action_ == before) break;
    entry = true;
    time = 0.0f;
  }
}

void EvolveChip::RunState(bool entry, float time) {
  MatchPairEvolveRule* rule = Rule();
  EvolveChipPlace* place = place_.get();
  const bool dealt = place != nullptr && place->IsDealt;
  switch (action_) {
    case Actions::Loading:
    case Actions::Killed: break;
    case Actions::Undealt:
      if (entry) RefreshIcon();
      if (dealt) action_ = Actions::OnPlace;
      break;
    case Actions::OnPlace:
      if (!dealt) {
        action_ = Actions::Undealt;
        break;
      }
      if (SetIconByPlace()) RefreshIcon();
      if (rule != nullptr && rule->IsSelected(place)) action_ = Actions::Selected;
      break;
    case Actions::Selected:
      if (!dealt) {
        action_ = Actions::Undealt;
        break;
      }
      if (SetIconByPlace()) RefreshIcon();
      if (rule == nullptr || !rule->IsSelected(place)) action_ = Actions::OnPlace;
      break;
    case Actions::PrepareJoining:
      if (entry) {
        if (rule != nullptr && place != nullptr) rule->DeselectChip(place);
        joinStart_ = shownPos_;
        joinStartRotation_ = shownRotation_;
      }
      break;
    case Actions::Joining: {
      const bool evolving = rule != nullptr && rule->IsEvolving();
      if (actionTimer_ >= kJoiningTime) {
        shownPos_ = joinTarget_;
        if (!evolving) {
          shownRotation_ = joinTargetRotation_;
          if (place != nullptr) place->Rotation = joinTargetRotation_;
        }
        RefreshIcon();
        action_ = Actions::Evolving;
        break;
      }
      const float r = Zelvo::Common::Toolkit::GetSmoothRatio(actionTimer_ / kJoiningTime);
      shownPos_ = host::Vector3::LerpUnclamped(joinStart_, joinTarget_, r);
      if (!evolving) shownRotation_ = host::Mathf::LerpUnclamped(joinStartRotation_, joinTargetRotation_, r);
      RefreshIcon();
      break;
    }
    case Actions::Disappearing:
      RemoveFromPlace();
      action_ = Actions::Killed;
      Hide();
      break;
    case Actions::Evolving: {
      const bool halves = rule != nullptr && rule->IsMatchingHalves();
      if (place == nullptr && !halves) {
        action_ = Actions::Disappearing;
        break;
      }
      if (entry) {
        halfSide = 0;
        coinProgress_ = 0.0f;
        if (place != nullptr) {
          if (rule != nullptr) rule->MakeCollectingEffect(this);
          const EvolveChipStep* step = Step();
          score = step != nullptr && step->Score > 1 ? step->Score
                                                     : (rule != nullptr ? rule->ProcessScoreOnCollectingChip() : 1);
          if (SessionInfo* session = SessionInfo::current()) session->AddScorePoint(score);
          ScoreEffect::ShowScore(place->Pos, score, ItemColor::Purple, 1.0f);
        }
      }
      // The whole picture cross-fades in over a quarter of a second.
      coinProgress_ += 4.0f * time;
      RefreshIcon();
      if (coinProgress_ < 1.0f) break;
      if (place == nullptr) {
        action_ = Actions::Disappearing;
      } else if (isTarget) {
        action_ = Actions::Collecting;
      } else {
        SetIconByPlace();
        RefreshIcon();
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
      if (actionTimer_ >= kCollectingDelay && rule != nullptr && rule->GetMode() == PlayingMode::Wait) {
        rule->UndealPlace(place);
        action_ = Actions::Killed;
        Hit(nullptr);
        rule->SetMode(PlayingMode::Matching);
      }
      break;
    case Actions::CoinCollecting:
      if (entry) {
        coinProgress_ = 0.0f;
        SetIconByPlace();
        if (rule != nullptr) rule->MakeCollectingEffect(this);
        const EvolveChipStep* step = Step();
        const int coinScore = step != nullptr ? step->Score : 1;
        if (SessionInfo* session = SessionInfo::current()) session->AddScorePoint(coinScore);
        if (place != nullptr) ScoreEffect::ShowScore(place->Pos, coinScore, ItemColor::Purple, 1.0f);
      }
      coinProgress_ += time / kCoinFadeTime;
      RefreshIcon();
      if (coinProgress_ >= 1.0f) {
        RemoveFromPlace();
        action_ = Actions::Killed;
        Hide();
      }
      break;
  }
}

// ---- the icon -------------------------------------------------------------------

bool EvolveChip::SetIconByPlace() {
  EvolveChipPlace* place = place_.get();
  if (place == nullptr) return false;
  const int step = place->StepIndex;
  const bool hasCollider = static_cast<bool>(collider_);
  if (hasCollider && shownUnderPlace_ && shownPos_ == place->Pos && shownRotation_ == place->Rotation && shownOrder_ == place->Order &&
      shownStep_ == step && shownHalf_ == halfSide)
    return false;
  shownPos_ = place->Pos;
  shownRotation_ = place->Rotation;
  shownOrder_ = place->Order;
  if (host::SpriteRenderer* c = IconContainer.get()) c->transform().SetParent(&place->transform(), false);
  shownUnderPlace_ = true;
  if (shownStep_ != step || shownHalf_ != halfSide || !hasCollider) {
    shownStep_ = step;
    shownHalf_ = halfSide;
    const EvolveChipStep* s = Step();
    std::shared_ptr<host::Sprite> body;
    std::shared_ptr<host::Sprite> shadow;
    if (s != nullptr) {
      const EvolveChipStepHalves* h = s->halves();
      if (halfSide != 0 && h != nullptr) {
        body = halfSide == 1 ? h->Base1Sprite : h->Base2Sprite;
        shadow = halfSide == 1 ? h->Shadow1Sprite : h->Shadow2Sprite;
      } else {
        body = s->BaseSprite;
        shadow = s->ShadowSprite;
      }
    }
    if (body != nullptr && BaseSprite) BaseSprite->SetSprite(body);
    if (shadow != nullptr && ShadowSprite) ShadowSprite->SetSprite(shadow);
    RebuildCollider();
  }
  return true;
}

void EvolveChip::RefreshIcon() {
  host::SpriteRenderer* container = IconContainer.get();
  const bool hidden = Color() == nullptr || action_ == Actions::Loading || action_ == Actions::Undealt ||
                      action_ == Actions::Killed || destroying();
  if (hidden) {
    if (container != nullptr) container->gameObject().SetActive(false);
    DestroyCollider();
    return;
  }
  if (container == nullptr) return;
  const host::Vector3 offset(IconOffset.x, IconOffset.y, 0.0f);
  container->transform().SetPosition(shownPos_ + offset);
  container->transform().SetEulerAngles(host::Vector3(0.0f, 0.0f, 0.0f));
  container->gameObject().SetActive(true);
  const EvolveChipStep* step = Step();
  const bool halves = place_ && halfSide != 0;
  const float k = (Rule() != nullptr && Rule()->IsMatchingHalves() ? HalvesRotationRange : RotationRange);
  // The coin fades over its second half; everything else shows fully.
  float alpha = 1.0f;
  if (action_ == Actions::CoinCollecting) alpha = std::clamp(2.0f * (1.0f - coinProgress_), 0.0f, 1.0f);
  auto show = [&](host::SpriteRenderer* r, int orderOffset, host::Vector2 local) {
    if (r == nullptr) return;
    r->gameObject().SetActive(step != nullptr);
    if (step == nullptr) return;
    r->transform().SetLocalPosition(host::Vector3(local.x, local.y, 0.0f));
    r->transform().SetLocalEulerAngles(host::Vector3(0.0f, 0.0f, k * shownRotation_ * step->RotationRange));
    r->transform().SetLocalScale(host::Vector3(step->IconScale * IconScale, step->IconScale * IconScale, 1.0f));
    r->SetSortingOrder(shownOrder_ + orderOffset + (halves ? HalvesOffset : 0));
    host::Color color = r->color();
    color.a = alpha;
    r->SetColor(color);
  };
  host::Vector2 base = step != nullptr ? step->IconOffset : host::Vector2();
  if (step != nullptr && halves && step->halves() != nullptr) {
    const host::Vector2 h = halfSide == 1 ? step->halves()->Base1Offset : step->halves()->Base2Offset;
    base = host::Vector2(base.x + h.x * step->IconScale, base.y + h.y * step->IconScale);
  }
  show(BaseSprite.get(), BaseOrderOffset, base);
  const float so = step != nullptr ? step->ShadowOffset : 1.0f;
  show(ShadowSprite.get(), ShadowOrderOffset, host::Vector2(base.x + so * ShadowOffset.x, base.y + so * ShadowOffset.y));
  if (host::GameObject* c = collider_.get()) c->SetActive(step != nullptr);
}

void EvolveChip::RebuildCollider() {
  DestroyCollider();
  host::SpriteRenderer* body = BaseSprite.get();
  if (body == nullptr) return;
  host::GameObject& object = host::GameObject::Create("Collider");
  object.transform().SetParent(&body->transform(), false);
  const EvolveChipStep* step = Step();
  std::shared_ptr<host::Sprite> shape = step != nullptr && step->ColliderSprite ? step->ColliderSprite : body->sprite();
  auto& collider = object.AddComponent<host::PolygonCollider2D>();
  collider.isTrigger = true;
  if (shape != nullptr) collider.SetPoints(host::PolygonCollider2D::SpriteOutline(*shape));
  collider_ = host::Ref<host::GameObject>(&object);
}

void EvolveChip::DestroyCollider() {
  if (host::GameObject* c = collider_.get()) host::Object::DestroyImmediate(*c);
  collider_.reset();
}

void EvolveChip::RefreshOnDealing() {
  SetIconByPlace();
  RefreshIcon();
}

void EvolveChip::KillIcons() {
  DestroyCollider();
  if (host::SpriteRenderer* c = IconContainer.get()) {
    c->transform().SetParent(&transform(), true);
    c->gameObject().SetActive(false);
  }
  shownUnderPlace_ = false;
}

// ---- the goal -------------------------------------------------------------------

bool EvolveChipCollectionGoal::CheckTargets(ISlotContent* content) {
  if (CollectionGoal::CheckTargets(content)) return true;
  auto* chip = dynamic_cast<EvolveChip*>(content);
  return chip != nullptr && !chip->IsCoin && chip->destroying();
}

// ---- registration ---------------------------------------------------------------

void RegisterEvolveChipTypes(host::TypeRegistry& registry) {
  using host::Reflect;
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
  Reflect<EvolveChipPlace>(registry, "EvolveChipPlace", "Component")
      .Field("IsDealt", &EvolveChipPlace::IsDealt)
      .Field("StepIndex", &EvolveChipPlace::StepIndex)
      .Field("IsStepTarget", &EvolveChipPlace::IsStepTarget)
      .Field("Color", &EvolveChipPlace::Color)
      .Field("Pos", &EvolveChipPlace::Pos)
      .Field("DealtPos", &EvolveChipPlace::DealtPos)
      .Field("Order", &EvolveChipPlace::Order)
      .Field("Rotation", &EvolveChipPlace::Rotation);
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
      .Field("IsCoin", &EvolveChip::IsCoin)
      .Field("_color", &EvolveChip::_color);
  Reflect<EvolveChipCollectionGoal>(registry, "EvolveChipCollectionGoal", "CollectionGoal");
}
