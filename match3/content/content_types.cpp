#include "match3/content/content_types.h"

#include "match3/session/flood_goal.h"

#include <memory>

#include "framework/toolkit/min_max_range.h"
#include "host/data/type_registry.h"
#include "match3/field/node_effect.h"
#include "match3/field/strike_effect.h"
#include "match3/session/reaction.h"
#include "match3/content/booster_menu.h"
#include "match3/content/chip_animation_event.h"
#include "match3/content/complete_bonus.h"
#include "match3/content/cross_bomb.h"
#include "match3/content/life_buoy_chip.h"
#include "match3/content/node_bomb.h"
#include "match3/content/pearl.h"
#include "match3/content/rocket_chip.h"
#include "match3/content/simple_bomb.h"
#include "match3/content/simple_chip.h"

void RegisterContentTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  if (registry.Find(typeid(Zelvo::Common::MinMaxRange)) == nullptr)
    Reflect<Zelvo::Common::MinMaxRange>(registry, "MinMaxRange")
        .Field("RangeMin", &Zelvo::Common::MinMaxRange::RangeMin)
        .Field("RangeMax", &Zelvo::Common::MinMaxRange::RangeMax);

  Reflect<SimpleChip>(registry, "SimpleChip", "IChip").Field("_color", &SimpleChip::_color);
  Reflect<MultiIconSimpleChip>(registry, "MultiIconSimpleChip", "SimpleChip")
      .Field("Icons", &MultiIconSimpleChip::Icons)
      .Field("IconOffset", &MultiIconSimpleChip::IconOffset)
      .Field("IconScale", &MultiIconSimpleChip::IconScale)
      .Field("IconContainer", &MultiIconSimpleChip::IconContainer)
      .Field("icon", &MultiIconSimpleChip::icon);
  Reflect<LifeBuoyChip>(registry, "LifeBuoyChip", "IChip").Field("_color", &LifeBuoyChip::_color);
  Reflect<Pearl>(registry, "Pearl", "IChip");
  Reflect<FlashingPearl>(registry, "FlashingPearl", "Pearl")
      .Field("GlowingSprite", &FlashingPearl::GlowingSprite)
      .Field("GlowingTime", &FlashingPearl::GlowingTime)
      .Field("GlowingT", &FlashingPearl::GlowingT);
  Reflect<SimpleBomb>(registry, "SimpleBomb", "IChip").Field("_color", &SimpleBomb::_color);
  Reflect<GrayBomb>(registry, "GrayBomb", "IChip");
  Reflect<ClickableGreySimpleBomb>(registry, "ClickableGreySimpleBomb", "IChip")
      .Field("Score", &ClickableGreySimpleBomb::Score)
      .Field("Radius", &ClickableGreySimpleBomb::Radius)
      .Field("HitRange", &ClickableGreySimpleBomb::HitRange)
      .Field("Force", &ClickableGreySimpleBomb::Force);
  Reflect<CrossBombBase>(registry, "CrossBombBase", "IChip")
      .Field("offset", &CrossBombBase::offset)
      .Field("top", &CrossBombBase::top)
      .Field("topRight", &CrossBombBase::topRight)
      .Field("right", &CrossBombBase::right)
      .Field("bottomRight", &CrossBombBase::bottomRight)
      .Field("bottom", &CrossBombBase::bottom)
      .Field("bottomLeft", &CrossBombBase::bottomLeft)
      .Field("left", &CrossBombBase::left)
      .Field("topLeft", &CrossBombBase::topLeft)
      .Field("animating", &CrossBombBase::animating);
  Reflect<CrossBomb>(registry, "CrossBomb", "CrossBombBase").Field("_color", &CrossBomb::_color);
  Reflect<CrossGrayBomb>(registry, "CrossGrayBomb", "CrossBombBase");
  Reflect<ClickableGreyCrossBomb>(registry, "ClickableGreyCrossBomb", "CrossBombBase")
      .Field("Score", &ClickableGreyCrossBomb::Score);
  Reflect<NodeBomb>(registry, "NodeBomb", "IChip")
      .Field("mixingPriority", &NodeBomb::mixingPriority)
      .Field("rocketEffect", &NodeBomb::rocketEffect);
  Reflect<ColoredNodeBomb>(registry, "ColoredNodeBomb", "NodeBomb").Field("_color", &ColoredNodeBomb::_color);
  Reflect<ClickableColoredNodeBomb>(registry, "ClickableColoredNodeBomb", "ColoredNodeBomb")
      .Field("Icons", &ClickableColoredNodeBomb::Icons)
      .Field("IconOffset", &ClickableColoredNodeBomb::IconOffset)
      .Field("IconScale", &ClickableColoredNodeBomb::IconScale)
      .Field("IconContainer", &ClickableColoredNodeBomb::IconContainer)
      .Field("icon", &ClickableColoredNodeBomb::icon);
  Reflect<NodeGrayBomb>(registry, "NodeGrayBomb", "NodeBomb").Field("targetColor", &NodeGrayBomb::targetColor);
  Reflect<RocketChip>(registry, "RocketChip", "IChip")
      .Field("_color", &RocketChip::_color)
      .Field("mixingPriority", &RocketChip::mixingPriority)
      .Field("reachedTheTargetEffect", &RocketChip::reachedTheTargetEffect)
      .Field("mixingNodeEffect", &RocketChip::mixingNodeEffect);
  Reflect<ChipAnimationEvent>(registry, "ChipAnimationEvent", "Component");
  Reflect<BoosterMenu>(registry, "BoosterMenu", "Component");
  // The base the bonus kinds name in their registrations.
  Reflect<CompleteBonus>(registry, "CompleteBonus", "ILiveContent");
}

void RegisterContentReactions() {
  Reaction::Register([] { return std::make_unique<RocketChip::RocketChipStackCleaner>(); });
  Reaction::Register([] { return std::make_unique<SodaGoalReaction>(); });
}
