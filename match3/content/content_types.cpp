/*
 * Fills the type registry with the content kinds, giving each its name, the name of its base and
 * the members that can be reached by key. One function does this in groups that run from chips
 * through blocks, ingredients and boosters to the level-complete bonuses, and ends by attaching
 * the editor tags to six of the kinds. A second entry point hands the reaction system factories
 * for the content's reactions. Bases are given as strings, so the compiler does not check them.
 * Where a base is registered here, its entry comes before those that name it.
 */
#include "match3/content/content_types.h"

#include "match3/session/flood_goal.h"

#include <memory>

#include "framework/toolkit/min_max_range.h"
#include "host/data/type_registry.h"
#include "match3/field/collection_effect.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/node_effect.h"
#include "match3/field/rocket_effect.h"
#include "match3/field/slot.h"
#include "match3/field/slot_tag_renderer_attribute.h"
#include "match3/field/strike_effect.h"
#include "match3/session/reaction.h"
#include "match3/content/board_boosters.h"
#include "match3/content/booster_assistant.h"
#include "match3/content/booster_menu.h"
#include "match3/content/complete_bonuses.h"
#include "match3/content/single_use_boosters.h"
#include "match3/content/chip_animation_event.h"
#include "match3/content/complete_bonus.h"
#include "match3/content/cross_bomb.h"
#include "match3/content/life_buoy_chip.h"
#include "match3/content/node_bomb.h"
#include "match3/content/obstacle_chips.h"
#include "match3/content/ingredients.h"
#include "match3/content/reactions.h"
#include "match3/content/teleport.h"
#include "match3/content/pearl.h"
#include "match3/content/rocket_chip.h"
#include "match3/content/simple_bomb.h"
#include "match3/content/simple_chip.h"
#include "match3/content/big_blocks.h"
#include "match3/content/dirt.h"
#include "match3/content/glass.h"
#include "match3/content/ice.h"
#include "match3/content/lock_block.h"
#include "match3/content/sandwich.h"
#include "match3/content/side_lock_block.h"

namespace {
void AttachSlotTags();
}  // namespace

// Each entry pairs a string key with a pointer to member. The two are independent: renaming a
// member leaves its key as it was, while changing the string changes the name the registry knows.
// The members must be accessible from this free function, so making one private breaks the build
// unless it grants friendship. Bases such as IChip, IBlock, ISlotModifier and Component get no
// entry here, and the chip physics added further down count on the field's own strategies being in
// the registry already.
void RegisterContentTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  // MinMaxRange is a general toolkit type that other registration code may have entered first, so
  // it is added only when the registry has no entry for it. The content kinds below have no such
  // check.
  if (registry.Find(typeid(Zelvo::Common::MinMaxRange)) == nullptr)
    Reflect<Zelvo::Common::MinMaxRange>(registry, "MinMaxRange")
        .Field("RangeMin", &Zelvo::Common::MinMaxRange::RangeMin)
        .Field("RangeMax", &Zelvo::Common::MinMaxRange::RangeMax);

  // The key keeps the underscore of the member here, whereas the layer counts further down drop
  // it: Glass::_layer is entered as "layer". Copy the key of an entry exactly instead of deriving
  // it from the member.
  Reflect<SimpleChip>(registry, "SimpleChip", "IChip").Field("_color", &SimpleChip::_color);
  // These five icon keys come back in ClickableColoredNodeBomb and MultiIconIngredientChip. The
  // three kinds have different bases and no common entry for the icons, so a change to the set has
  // to be made in all three places. _color is not repeated, as it stands in the SimpleChip entry.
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
  // Its base is IChip, not SimpleBomb, in spite of the name, so this entry has no link to
  // SimpleBomb's _color.
  Reflect<ClickableGreySimpleBomb>(registry, "ClickableGreySimpleBomb", "IChip")
      .Field("Score", &ClickableGreySimpleBomb::Score)
      .Field("Radius", &ClickableGreySimpleBomb::Radius)
      .Field("HitRange", &ClickableGreySimpleBomb::HitRange)
      .Field("Force", &ClickableGreySimpleBomb::Force);
  // The eight direction flags choose the rays of the blast and offset widens each ray by that many
  // cells on both sides. animating is of another sort: it is a hold that changes while the bomb is
  // being destroyed, and the waves wait until it is cleared or the longest hold has passed. The
  // three cross bombs below build on this entry and add at most one field each.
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
  // Derives from NodeBomb directly and not from ColoredNodeBomb, so it has a targetColor but no
  // _color entry.
  Reflect<NodeGrayBomb>(registry, "NodeGrayBomb", "NodeBomb").Field("targetColor", &NodeGrayBomb::targetColor);
  // RocketChip is an IChip and no NodeBomb: its mixingPriority is a field of its own that happens
  // to share the key.
  Reflect<RocketChip>(registry, "RocketChip", "IChip")
      .Field("_color", &RocketChip::_color)
      .Field("mixingPriority", &RocketChip::mixingPriority)
      .Field("reachedTheTargetEffect", &RocketChip::reachedTheTargetEffect)
      .Field("mixingNodeEffect", &RocketChip::mixingNodeEffect);
  Reflect<ChipAnimationEvent>(registry, "ChipAnimationEvent", "Component");
  // The one entry that registers a method. StartLevel becomes reachable by its name, so the string
  // has to stay in step with whatever data refers to it.
  Reflect<BoosterMenu>(registry, "BoosterMenu", "Component").Method("StartLevel", &BoosterMenu::StartLevel);
  // Blocks and modifiers: their layer counts come from the level's records.
  Reflect<Glass>(registry, "Glass", "ISlotModifier")
      .Field("sprites", &Glass::sprites)
      .Field("glasses", &Glass::glasses)
      .Field("renderer", &Glass::renderer)
      .Field("glass", &Glass::glass)
      .Field("layer", &Glass::_layer);
  Reflect<SideLockBlock>(registry, "SideLockBlock", "IBlock")
      .Field("counter", &SideLockBlock::counter)
      .Field("counterRichText", &SideLockBlock::counterRichText)
      .Field("counterValue", &SideLockBlock::counterValue);
  Reflect<Sandwich>(registry, "Sandwich", "IBlock")
      .Field("layerObjects", &Sandwich::layerObjects)
      .Field("layer", &Sandwich::_layer);
  // A sibling of Sandwich, not a kind of it: both name IBlock as their base, and each registers
  // its own layer count.
  Reflect<AfterEffectSandwich>(registry, "AfterEffectSandwich", "IBlock")
      .Field("Layers", &AfterEffectSandwich::Layers)
      .Field("OddMirroringT", &AfterEffectSandwich::OddMirroringT)
      .Field("layer", &AfterEffectSandwich::_layer);
  Reflect<AfterEffectSandwichLayer>(registry, "AfterEffectSandwichLayer", "Component")
      .Field("EffectPx", &AfterEffectSandwichLayer::EffectPx);
  Reflect<LockBlock>(registry, "LockBlock", "IBlock")
      .Field("counter", &LockBlock::counter)
      .Field("counterRichText", &LockBlock::counterRichText)
      .Field("_color", &LockBlock::_color);
  Reflect<Shell>(registry, "Shell", "IBigBlock")
      .Field("nodeEffect", &Shell::nodeEffect)
      .Field("emitter", &Shell::emitter)
      .Field("reference", &Shell::reference);
  Reflect<GummyBear>(registry, "GummyBear", "IBigModifier")
      .Field("cleanSorting", &GummyBear::cleanSorting)
      .Field("size", &GummyBear::size);
  Reflect<Dirt>(registry, "Dirt", "ISlotModifier")
      .Field("slotRenderer", &Dirt::slotRenderer)
      .Field("layer", &Dirt::_layer);
  // Unlike Dirt above, Ice registers no layer, just the renderer. Dirt, Ice, UndeadBlocker, Water
  // and IngredientPath each list slotRenderer in their own entry.
  Reflect<Ice>(registry, "Ice", "IBlock").Field("slotRenderer", &Ice::slotRenderer);
  Reflect<UndeadBlocker>(registry, "UndeadBlocker", "IBlock").Field("slotRenderer", &UndeadBlocker::slotRenderer);
  Reflect<Water>(registry, "Water", "ISlotModifier")
      .Field("slotRenderer", &Water::slotRenderer)
      .Field("waveEffect", &Water::waveEffect);
  // Obstacle chips.
  Reflect<StoneChip>(registry, "StoneChip", "IChip");
  Reflect<LavaChip>(registry, "LavaChip", "StoneChip").Field("rocketEffect", &LavaChip::rocketEffect);
  Reflect<Dynamite>(registry, "Dynamite", "IChip")
      .Field("explosionEffect", &Dynamite::explosionEffect)
      .Field("counter", &Dynamite::counter)
      .Field("randomLayerRange", &Dynamite::randomLayerRange)
      .Field("warningObject", &Dynamite::warningObject)
      .Field("_color", &Dynamite::_color)
      .Field("layer", &Dynamite::_layer);
  // Ingredients, their holders and paths, and the strategy that walks them.
  Reflect<IngredientChip>(registry, "IngredientChip", "IChip");
  Reflect<MultiIconIngredientChip>(registry, "MultiIconIngredientChip", "IngredientChip")
      .Field("Icons", &MultiIconIngredientChip::Icons)
      .Field("IconOffset", &MultiIconIngredientChip::IconOffset)
      .Field("IconScale", &MultiIconIngredientChip::IconScale)
      .Field("IconContainer", &MultiIconIngredientChip::IconContainer)
      .Field("icon", &MultiIconIngredientChip::icon);
  Reflect<IngredientHolder>(registry, "IngredientHolder", "ISlotModifier");
  Reflect<MultiIconIngredientHolder>(registry, "MultiIconIngredientHolder", "IngredientHolder");
  Reflect<IngredientPath>(registry, "IngredientPath", "ISlotModifier")
      .Field("slotRenderer", &IngredientPath::slotRenderer);
  // The base, CollectionEffect, belongs to the field's types and has no entry in this function.
  Reflect<MultiIconIngredientCollectionEffect>(registry, "MultiIconIngredientCollectionEffect", "CollectionEffect");
  // After the field's strategies: the static one stays the default.
  registry.Kinds<IChipPhysic>().Add<IngredientStraightChipPhysic>("IngredientStraightChipPhysic");
  Reflect<Teleport>(registry, "Teleport", "ISlotModifier")
      .Field("enter", &Teleport::enter)
      .Field("exit", &Teleport::exit)
      .Field("delay", &Teleport::delay);
  // The base the bonus kinds name in their registrations.
  Reflect<CompleteBonus>(registry, "CompleteBonus", "ILiveContent");

  // Boosters and the level-complete bonuses.
  Reflect<BoosterAssistant>(registry, "BoosterAssistant", "Component");
  // The members shared by the boosters are entered once here. Two branches follow from it, single
  // use and multiple use, and BoardBooster continues the second one.
  Reflect<IBooster>(registry, "IBooster", "ILiveContent")
      .Field("localized", &IBooster::localized)
      .Field("animator", &IBooster::animator)
      .Field("sound", &IBooster::sound)
      .Field("itemID", &IBooster::itemID)
      .Field("icon", &IBooster::icon)
      .Field("iconOnField", &IBooster::iconOnField)
      .Field("title", &IBooster::title)
      .Field("description", &IBooster::description);
  Reflect<ISingleUseBooster>(registry, "ISingleUseBooster", "IBooster");
  Reflect<IMultipleUseBooster>(registry, "IMultipleUseBooster", "IBooster").Field("canceled", &IMultipleUseBooster::canceled);
  // Has no fields of its own, but the glove, firework, tornado, paint and pearl boosters name it
  // as their base, so the entry must stay.
  Reflect<BoardBooster>(registry, "BoardBooster", "IMultipleUseBooster");
  Reflect<ExtraMovesBooster>(registry, "ExtraMovesBooster", "ISingleUseBooster")
      .Field("movesCount", &ExtraMovesBooster::movesCount)
      .Field("effect", &ExtraMovesBooster::effect);
  Reflect<SurpriseBooster>(registry, "SurpriseBooster", "ISingleUseBooster")
      .Field("boostersInside", &SurpriseBooster::boostersInside);
  Reflect<GloveBooster>(registry, "GloveBooster", "BoardBooster");
  Reflect<FireworkBooster>(registry, "FireworkBooster", "BoardBooster")
      .Field("rocketEffect", &FireworkBooster::rocketEffect)
      .Field("strikeEffect", &FireworkBooster::strikeEffect);
  Reflect<TornadoBooster>(registry, "TornadoBooster", "BoardBooster");
  Reflect<PaintBooster>(registry, "PaintBooster", "BoardBooster")
      .Field("chipsCount", &PaintBooster::chipsCount)
      .Field("rocektEffect", &PaintBooster::rocektEffect);
  Reflect<PearlBooster>(registry, "PearlBooster", "BoardBooster");
  // bombsCount and maxRounds work together through SpreadCost. With the defaults 8 and 3 and 50
  // moves left, the first target of a full turn costs ceil(50 / (8 x 2 + 8)) = 3 moves.
  // countRoundsAfterBombs is a running tally that starts at 0, not a setting like its limit
  // maxRoundsAfterBombs.
  Reflect<BombsBonus>(registry, "BombsBonus", "CompleteBonus")
      .Field("bombsCount", &BombsBonus::bombsCount)
      .Field("maxRounds", &BombsBonus::maxRounds)
      .Field("bombTypes", &BombsBonus::bombTypes)
      .Field("maxRoundsAfterBombs", &BombsBonus::maxRoundsAfterBombs)
      .Field("countRoundsAfterBombs", &BombsBonus::countRoundsAfterBombs)
      .Field("nodeEffect", &BombsBonus::nodeEffect);
  // Has the same two pacing keys as BombsBonus, but they are separate members with their own
  // values. With bombsCount 16, maxRounds 3 and 16 moves left, the first of 16 targets costs
  // ceil(16 / 48) = 1 move.
  Reflect<AirstrikeBonus>(registry, "AirstrikeBonus", "CompleteBonus")
      .Field("bombsCount", &AirstrikeBonus::bombsCount)
      .Field("maxRounds", &AirstrikeBonus::maxRounds)
      .Field("rocketEffect", &AirstrikeBonus::rocketEffect);
  // No fields to set: the time scale and the points per move are compile-time constants, and the
  // saved time scale is private. The class also derives from ILevelRuleExclusive, which the entry
  // does not mention because it names a single base.
  Reflect<AutoPlayBonus>(registry, "AutoPlayBonus", "CompleteBonus");

  AttachSlotTags();
}

namespace {
// Each call names its kind twice, as the template argument and as the string used in the
// registrations above, so a renamed kind has to be changed in both places. The last number of each
// tag sets its place in the order, from 30 for the ingredient down to 5 for water, with no two
// alike.
void AttachSlotTags() {
  // The level editor's letters for the kinds that say per slot record
  // whether they are there; the modifiers under the chips come last.
  SlotTagRendererAttribute::Attach<IngredientChip>("IngredientChip",
                                                   {U'I', ConsoleColor::Red, ConsoleColor::White, 30});
  SlotTagRendererAttribute::Attach<Teleport>("Teleport", {U'T', ConsoleColor::Magenta, ConsoleColor::Black, 20});
  SlotTagRendererAttribute::Attach<IngredientHolder>("IngredientHolder",
                                                     {U'H', ConsoleColor::DarkYellow, ConsoleColor::Black, 12});
  // The derived holder gets a letter and an order number of its own, one below the plain holder's
  // 12.
  SlotTagRendererAttribute::Attach<MultiIconIngredientHolder>(
      "MultiIconIngredientHolder", {U'M', ConsoleColor::Yellow, ConsoleColor::Black, 11});
  SlotTagRendererAttribute::Attach<IngredientPath>("IngredientPath",
                                                   {U'P', ConsoleColor::DarkYellow, ConsoleColor::Gray, 10});
  SlotTagRendererAttribute::Attach<Water>("Water", {U'W', ConsoleColor::Cyan, ConsoleColor::DarkBlue, 5});
}
}  // namespace

// What is registered is a factory, not a reaction: each lambda captures nothing and builds a new
// object whenever it is called, which the caller then owns. No reaction is created by the three
// calls written out here.
void RegisterContentReactions() {
  Reaction::Register([] { return std::make_unique<RocketChip::RocketChipStackCleaner>(); });
  Reaction::Register([] { return std::make_unique<SodaGoalReaction>(); });
  // The obstacle chips register their own reactions, so a new one for them belongs in that
  // function.
  RegisterObstacleReactions();
  Reaction::Register([] { return std::make_unique<IngredientReaction>(); });
}
