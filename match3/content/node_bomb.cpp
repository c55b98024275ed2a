/*
 * Sends strikes from a colour bomb to the active slots of one colour, or to those with destroyable
 * content when two colour bombs combine. Destroying runs Mixing without a partner. Mixing settles
 * targetColor first, because GetTargets reads it, and then sends each target a strike whose
 * landing runs TurnIntoBomb. The derived kinds store a colour of their own, which Mixing finds
 * through IColored.
 */
#include "match3/content/node_bomb.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "match3/content/bomb_blast.h"
#include "match3/content/chip_icon.h"
#include "match3/content/colored_chip.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/slot.h"
#include "match3/field/strike_effect.h"

host::Routine NodeBomb::Destroying() {
  host::Routine blast = Mixing(nullptr);
  // Mixing ends once the strikes are sent, so what remains to wait for is the bomb's own clip, not
  // the landings.
  co_await std::move(blast);
  while (ContentAnimator::IsPlayingOn(gameObject())) co_yield nullptr;
}

host::Routine NodeBomb::Mixing(IChip* secondChip) {
  ContentSound::PlayOn(gameObject(), "Destroying");
  ContentAnimator::PlayOn(gameObject(), "Destroying");

  // The colour is sought in order: the bomb's own, the partner's, then a random one of the mask. A
  // bomb without a colour strikes blue when mixed with a blue chip, while a red one strikes red
  // with either.
  ItemColor chosen = ItemColor::Unknown;
  if (auto* own = dynamic_cast<IColored*>(this)) chosen = own->color();
  if (!ItemColorUtils::IsPhysicalColor(chosen))
    if (auto* partner = dynamic_cast<IColored*>(secondChip)) chosen = partner->color();
  if (!ItemColorUtils::IsPhysicalColor(chosen)) chosen = ColoredChip::RandomMaskColor();
  targetColor = chosen;

  // Alone, the destroy sequence has shown the bomb's effect already.
  if (secondChip != nullptr) BombBlast::ShowEffect(destroyingEffect.get(), transform().position(), targetColor);

  IChip* carried = nullptr;
  // The strikes carry the partner's original, not the partner on the board. A partner that is no
  // bomb, or has no original, leaves this null.
  if (dynamic_cast<IBomb*>(secondChip) != nullptr)
    if (host::GameObject* original = secondChip->original()) carried = original->GetComponent<IChip>();

  std::vector<Slot*> targets = GetTargets(secondChip);
  Slot* own = slot();
  Slot* partnerSlot = secondChip != nullptr ? secondChip->slot() : nullptr;
  // The pair's own slots can match the colour too, so they are taken out before the context is
  // built from the list.
  std::erase_if(targets, [own, partnerSlot](Slot* s) { return s == own || (partnerSlot != nullptr && s == partnerSlot); });

  const HitContext context(targets, HitReason::Matching);
  const ItemColor color = targetColor;
  const host::Vector3 from = transform().position();
  for (Slot* target : targets) {
    const host::Ref<Slot> to(target);
    const host::Ref<IChip> bomb(carried);
    // The strikes land after this routine has ended, so the landing captures its values and Refs
    // by copy, with no reference to a local.
    BombBlast::SendStrike(rocketEffect.get(), from, color, *target, [to, bomb, color, context] {
      return BombBlast::TurnIntoBomb(to, bomb, color, kEmitDelay, context);
    });
  }
  co_return;
}

std::vector<Slot*> NodeBomb::GetTargets(IChip* secondChip) {
  // Classes derived from NodeBomb pass this cast too, so a coloured colour bomb as partner also
  // widens the blast to everything destroyable.
  const bool everything = dynamic_cast<NodeBomb*>(secondChip) != nullptr;
  std::vector<Slot*> targets;
  // No colour to strike (a level without a colour mask): slots without a
  // colour are no targets.
  if (!everything && !ItemColorUtils::IsPhysicalColor(targetColor)) return targets;
  for (const auto& [cell, ref] : Slot::allActive) {
    Slot* s = ref.get();
    if (s == nullptr) continue;
    if (everything) {
      ISlotContent* content = s->GetCurrentContent();
      if (content != nullptr && content->destroyable() != nullptr) targets.push_back(s);
    } else if (s->color() == targetColor) {
      targets.push_back(s);
    }
  }
  return targets;
}

host::Routine NodeBomb::EmitBomb(Slot* slot, IChip* bombReference, ItemColor color, HitContext context) {
  return BombBlast::TurnIntoBomb(host::Ref<Slot>(slot), host::Ref<IChip>(bombReference), color, kEmitDelay,
                                 std::move(context));
}

void ColoredNodeBomb::Serialize(pugi::xml_node xml) { ColoredChip::Serialize(xml, _color); }

void ColoredNodeBomb::Deserialize(pugi::xml_node xml, SlotContent& info) {
  ColoredChip::Deserialize("ColoredNodeBomb", xml, info);
}

void ColoredNodeBomb::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  ColoredChip::SetupByContentInfo(*this, info);
}

void ColoredNodeBomb::OnSetup(Slot* slot) {
  (void)slot;
  ColoredChip::SetupKeepingRealColor(*this, _color);
}

void ClickableColoredNodeBomb::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  LoadIcon();
  ColoredNodeBomb::OnSetupByContentInfo(slot, info);
}

void ClickableColoredNodeBomb::OnSetup(Slot* slot) {
  LoadIcon();
  ColoredNodeBomb::OnSetup(slot);
}

void ClickableColoredNodeBomb::LoadIcon() {
  ChipIcon::Load(transform(), Icons, IconOffset, IconScale, IconContainer, icon);
}

void ClickableColoredNodeBomb::CopyIcon(host::Transform* parent, const std::string& sortingLayerName,
                                        int sortingOrder) {
  if (parent == nullptr) return;
  // The copy needs a container, so one is loaded here if no setup has done so yet.
  if (!IconContainer) LoadIcon();
  ChipIcon::Copy(IconContainer.get(), *parent, sortingLayerName, sortingOrder, false);
}

void NodeGrayBomb::Serialize(pugi::xml_node xml) { ColoredChip::Serialize(xml, targetColor); }

void NodeGrayBomb::Deserialize(pugi::xml_node xml, SlotContent& info) {
  ColoredChip::Deserialize("NodeGrayBomb", xml, info);
}

std::vector<Slot*> NodeGrayBomb::GetTargets(IChip* secondChip) {
  // The field of this class hides the base's, which NodeBomb::GetTargets compares slots with.
  // Mixing also reads the base's field after this call, for the colour its strikes carry.
  NodeBomb::targetColor = targetColor;
  return NodeBomb::GetTargets(secondChip);
}

void NodeGrayBomb::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  ColoredChip::SetupByContentInfo(*this, info);
}

void NodeGrayBomb::OnSetup(Slot* slot) {
  (void)slot;
  if (!ItemColorUtils::IsPhysicalColor(targetColor)) ColoredChip::SetupAtRandom(*this);
}
