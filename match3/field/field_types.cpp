/*
 * Fills a type registry with the enums, components, plain records and effects of the match-3
 * field, each under a text name, so that loaded data can refer to them by that text. One function
 * does this in a single pass. Reflect takes the C++ type, its text name and usually the name of
 * its base, and chained Field calls bind text names to member pointers. Where a base is itself
 * registered here, it comes before the types that name it. Chip physics and chip providers are
 * handed to their own registration functions along the way.
 */
#include "match3/field/field_types.h"

#include "host/data/type_registry.h"
#include "match3/field/animation_speed.h"
#include "match3/field/big_object.h"
#include "match3/field/animation_effect.h"
#include "match3/field/auto_killer_effect.h"
#include "match3/field/anti_gravitation.h"
#include "match3/field/border_renderer.h"
#include "match3/field/wall.h"
#include "match3/field/collection_effect.h"
#include "match3/field/multi_icon_collection_effect.h"
#include "match3/field/node_effect.h"
#include "match3/field/particle_effect.h"
#include "match3/field/rocket_effect.h"
#include "match3/field/strike_effect.h"
#include "match3/field/chip_physic.h"
#include "match3/field/chips_provider.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/line_explosion_effect.h"
#include "match3/field/line_mesh.h"
#include "match3/field/slot.h"
#include "match3/field/slot_highlight.h"
#include "match3/field/slot_renderer.h"
#include "match3/field/slot_generator.h"
#include "match3/field/slot_generator_extended.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/content_vibration.h"
#include "match3/field/field_area.h"
#include "match3/field/field_assistant.h"
#include "match3/field/grouped_field_area.h"
#include "match3/field/grouped_field_area_bg_variation.h"
#include "match3/field/grouped_field_root.h"
#include "match3/field/vibration.h"
#include "host/render/camera.h"  // before the camera header, which needs the full type
#include "match3/session/game_camera.h"

// The strings are the keys that templates use, while the member pointers are checked by the
// compiler. Renaming a C++ member therefore breaks the build until its pointer is updated, but
// changing a string compiles and silently cuts off data written with the old one. A new member
// that templates must carry needs its own Field entry, as C++ does not list members by itself.
void RegisterFieldTypes(host::TypeRegistry& registry) {
  // Each colour is tied to its text, not to its number, so reordering the enumerators leaves this
  // mapping intact. A new colour needs a pair here before it can be written by name.
  host::RegisterEnum<ItemColor>(registry, "ItemColor",
                                {{"Red", ItemColor::Red},
                                 {"Green", ItemColor::Green},
                                 {"Blue", ItemColor::Blue},
                                 {"Yellow", ItemColor::Yellow},
                                 {"Purple", ItemColor::Purple},
                                 {"Orange", ItemColor::Orange},
                                 {"Black", ItemColor::Black},
                                 {"Unknown", ItemColor::Unknown},
                                 {"Uncolored", ItemColor::Uncolored},
                                 {"Universal", ItemColor::Universal}});
  // Registered with a name and a base but no fields, so a template can hold the component while
  // none of its own members are set through this entry.
  host::Reflect<FieldAssistant>(registry, "FieldAssistant", "Component");
  host::Reflect<Slot>(registry, "Slot", "ILiveContent")
      .Field("highlight", &Slot::highlight)
      .Field("gravity", &Slot::gravity);
  // The two fields shared by all slot content are listed once, at the base. IChip, IBlock and
  // ISlotModifier below name ISlotContent as their base instead of repeating them.
  host::Reflect<ISlotContent>(registry, "ISlotContent", "ILiveContent")
      .Field("shortName", &ISlotContent::shortName)
      .Field("destroyingEffect", &ISlotContent::destroyingEffect);
  host::Reflect<IChip>(registry, "IChip", "ISlotContent");
  host::Reflect<IBlock>(registry, "IBlock", "ISlotContent");
  host::Reflect<ISlotModifier>(registry, "ISlotModifier", "ISlotContent");
  // editorColor is listed here and again for IBigModifier because the two types sit on different
  // branches, IBlock and ISlotModifier, and no registered type above them lists it. A change to
  // one entry does not reach the other.
  host::Reflect<IBigBlock>(registry, "IBigBlock", "IBlock").Field("editorColor", &IBigBlock::editorColor);
  host::Reflect<IBigModifier>(registry, "IBigModifier", "ISlotModifier")
      .Field("editorColor", &IBigModifier::editorColor);
  // A generator counts as a slot modifier, so its chain runs through ISlotModifier and
  // ISlotContent to ILiveContent.
  host::Reflect<SlotGenerator>(registry, "SlotGenerator", "ISlotModifier")
      .Field("charge", &SlotGenerator::charge)
      .Field("chip", &SlotGenerator::chip)
      .Field("delay", &SlotGenerator::delay);
  // Physics kinds go into a separate collection that the registry keeps for IChipPhysic, rather
  // than through Reflect.
  RegisterChipPhysics(registry.Kinds<IChipPhysic>());
  // Board meshes and the highlight.
  host::Reflect<Kestav::GameCore::SortingLayerAndOrder>(registry, "SortingLayerAndOrder")
      .Field("layerID", &Kestav::GameCore::SortingLayerAndOrder::layerID)
      .Field("order", &Kestav::GameCore::SortingLayerAndOrder::order);
  // Names differ only by prefix or case in places: oBL, iBL and BL are three separate members.
  // Each string has to repeat its member's spelling exactly, as a mixed-up pair would still
  // compile.
  host::Reflect<SlotRenderer>(registry, "SlotRenderer", "ILiveContent")
      .Field("material", &SlotRenderer::material)
      .Field("rewriteMaterial", &SlotRenderer::rewriteMaterial)
      .Field("sorting", &SlotRenderer::sorting)
      .Field("offsetLeft", &SlotRenderer::offsetLeft)
      .Field("offsetRight", &SlotRenderer::offsetRight)
      .Field("offsetTop", &SlotRenderer::offsetTop)
      .Field("offsetBottom", &SlotRenderer::offsetBottom)
      .Field("sizeLeft", &SlotRenderer::sizeLeft)
      .Field("sizeRight", &SlotRenderer::sizeRight)
      .Field("sizeTop", &SlotRenderer::sizeTop)
      .Field("sizeBottom", &SlotRenderer::sizeBottom)
      .Field("oTL", &SlotRenderer::oTL)
      .Field("oTR", &SlotRenderer::oTR)
      .Field("oBL", &SlotRenderer::oBL)
      .Field("oBR", &SlotRenderer::oBR)
      .Field("iTL", &SlotRenderer::iTL)
      .Field("iTR", &SlotRenderer::iTR)
      .Field("iBL", &SlotRenderer::iBL)
      .Field("iBR", &SlotRenderer::iBR)
      .Field("BL", &SlotRenderer::BL)
      .Field("BR", &SlotRenderer::BR)
      .Field("BB", &SlotRenderer::BB)
      .Field("BT", &SlotRenderer::BT);
  // material and sorting appear again because BorderRenderer does not name SlotRenderer as its
  // base and so takes nothing from that entry.
  host::Reflect<BorderRenderer>(registry, "BorderRenderer", "Component")
      .Field("material", &BorderRenderer::material)
      .Field("sorting", &BorderRenderer::sorting)
      .Field("vBorderOffset", &BorderRenderer::vBorderOffset)
      .Field("vBorderScale", &BorderRenderer::vBorderScale)
      .Field("hBorderOffset", &BorderRenderer::hBorderOffset)
      .Field("hBorderScale", &BorderRenderer::hBorderScale)
      .Field("corners", &BorderRenderer::corners)
      .Field("cornerOffset", &BorderRenderer::cornerOffset)
      .Field("cornerScale", &BorderRenderer::cornerScale)
      .Field("vB", &BorderRenderer::vB)
      .Field("hB", &BorderRenderer::hB)
      .Field("cR", &BorderRenderer::cR);
  // This type and Wall hang under ILevelExtension, outside the slot content branch, and list no
  // fields of their own.
  host::Reflect<AntiGravitation>(registry, "AntiGravitation", "ILevelExtension");
  host::Reflect<Wall>(registry, "Wall", "ILevelExtension");
  // A nested type is registered under its outer name and a dot, as are ContentAnimator.Clip,
  // ContentSound.Sound and ContentVibration.VibroClip further down. The prefix keeps short names
  // such as Clip from colliding.
  host::RegisterEnum<Line::ConnectionType>(registry, "Line.ConnectionType",
                                           {{"Thread", Line::ConnectionType::Thread},
                                            {"Chain", Line::ConnectionType::Chain},
                                            {"Brick", Line::ConnectionType::Brick}});
  host::Reflect<Line>(registry, "Line", "Component")
      .Field("type", &Line::type)
      .Field("smooth", &Line::smooth)
      .Field("smoothPower", &Line::smoothPower)
      .Field("points", &Line::points)
      .Field("Thickness", &Line::Thickness);
  host::Reflect<SlotHighlight>(registry, "SlotHighlight", "ILiveContent").Field("autohide", &SlotHighlight::autohide);
  // The presentation of the board: the screen area and its backgrounds,
  // clips, sounds and vibration by logical name.
  host::Reflect<FieldArea>(registry, "FieldArea", "Component");
  // Only the values set up in the template are listed. The camera cache, loadedBGObject and
  // isRefreshingContent are working state that the component sets itself while running.
  host::Reflect<GroupedFieldArea>(registry, "GroupedFieldArea", "FieldArea")
      .Field("ScreenRect", &GroupedFieldArea::ScreenRect)
      .Field("FieldBGContainer", &GroupedFieldArea::FieldBGContainer)
      .Field("FieldBGHeight", &GroupedFieldArea::FieldBGHeight)
      .Field("FieldBGOffset", &GroupedFieldArea::FieldBGOffset)
      .Field("FieldBGBorder", &GroupedFieldArea::FieldBGBorder)
      .Field("NormalBGs", &GroupedFieldArea::NormalBGs)
      .Field("MatchPairBG", &GroupedFieldArea::MatchPairBG)
      .Field("EvolveBG", &GroupedFieldArea::EvolveBG)
      .Field("StoryBG", &GroupedFieldArea::StoryBG);
  // PickVariation compares this width with the screen to decide which part of a background
  // survives.
  host::Reflect<GroupedFieldAreaBGVariation>(registry, "GroupedFieldAreaBGVariation", "Component")
      .Field("FieldBGWidthMax", &GroupedFieldAreaBGVariation::FieldBGWidthMax);
  // References may be left empty: RefreshFieldInner skips missing bars and a missing FieldArea,
  // and without a Layout it looks for a vertical, then a horizontal, group on the root itself.
  host::Reflect<GroupedFieldRoot>(registry, "GroupedFieldRoot", "Component")
      .Field("Layout", &GroupedFieldRoot::Layout)
      .Field("TopBarNormal", &GroupedFieldRoot::TopBarNormal)
      .Field("TopBarEvolve", &GroupedFieldRoot::TopBarEvolve)
      .Field("TopBarStory", &GroupedFieldRoot::TopBarStory)
      .Field("FieldArea", &GroupedFieldRoot::FieldArea)
      .Field("BottomBar", &GroupedFieldRoot::BottomBar)
      .Field("BottomBarEvolve", &GroupedFieldRoot::BottomBarEvolve);
  // A plain record, not a component, so no base name is given. It pairs a logical name with a
  // clip.
  host::Reflect<ContentAnimator::Clip>(registry, "ContentAnimator.Clip")
      .Field("name", &ContentAnimator::Clip::name)
      .Field("clip", &ContentAnimator::Clip::clip);
  host::Reflect<ContentAnimator>(registry, "ContentAnimator", "Component")
      .Field("clips", &ContentAnimator::clips)
      .Field("ignoreTimeScale", &ContentAnimator::ignoreTimeScale);
  host::Reflect<ContentSound::Sound>(registry, "ContentSound.Sound")
      .Field("name", &ContentSound::Sound::name)
      .Field("clip", &ContentSound::Sound::clip);
  host::Reflect<ContentSound>(registry, "ContentSound", "Component")
      .Field("clips", &ContentSound::clips)
      .Field("onlyDuringSession", &ContentSound::onlyDuringSession);
  // Holds a duration where the animator and sound records hold a clip, although the owning list is
  // called clips as well.
  host::Reflect<ContentVibration::VibroClip>(registry, "ContentVibration.VibroClip")
      .Field("name", &ContentVibration::VibroClip::name)
      .Field("duration", &ContentVibration::VibroClip::duration);
  host::Reflect<ContentVibration>(registry, "ContentVibration", "Component")
      .Field("clips", &ContentVibration::clips);
  host::Reflect<Vibration>(registry, "Vibration", "Component");
  host::Reflect<AnimationSpeed>(registry, "AnimationSpeed", "Component")
      .Field("speed", &AnimationSpeed::speed)
      .Field("offset", &AnimationSpeed::offset)
      .Field("realTimeScale", &AnimationSpeed::realTimeScale);
  // Generators and chip providers.
  host::Reflect<SlotGeneratorExtended>(registry, "SlotGeneratorExtended", "ISlotModifier")
      .Field("delay", &SlotGeneratorExtended::delay);
  // Receives no registry, unlike RegisterChipPhysics, so this call is not handed the one being
  // filled here.
  RegisterChipsProvider();
  // Field effects.
  host::Reflect<IEffect>(registry, "IEffect", "ILiveContent").Field("killAfterLifetime", &IEffect::killAfterLifetime);
  // The target fields are listed at this level, so node, rocket and collection effects share them
  // through their base names.
  host::Reflect<StrikeEffect>(registry, "StrikeEffect", "IEffect")
      .Field("gravityLocker", &StrikeEffect::gravityLocker)
      .Field("target", &StrikeEffect::target)
      .Field("targetPosition", &StrikeEffect::targetPosition);
  host::Reflect<NodeEffect>(registry, "NodeEffect", "StrikeEffect")
      .Field("speed", &NodeEffect::speed)
      .Field("offsetDistace", &NodeEffect::offsetDistace)
      .Field("offsetAngle", &NodeEffect::offsetAngle);
  // Repeats the three names of NodeEffect because it is a sibling of that type, not a child. These
  // are separate members, and an edit to one entry leaves the other as it was.
  host::Reflect<RocketEffect>(registry, "RocketEffect", "StrikeEffect")
      .Field("speed", &RocketEffect::speed)
      .Field("offsetDistace", &RocketEffect::offsetDistace)
      .Field("offsetAngle", &RocketEffect::offsetAngle);
  // The chain is CollectionEffect, NodeEffect, StrikeEffect, IEffect. With 2, 3, 3 and 1 fields
  // listed along it, a collection effect has 9, besides whatever ILiveContent brings.
  host::Reflect<CollectionEffect>(registry, "CollectionEffect", "NodeEffect")
      .Field("icon", &CollectionEffect::icon)
      .Field("iconReal", &CollectionEffect::iconReal);
  // Adds no fields, so it has the same 9 as its base.
  host::Reflect<MultiIconCollectionEffect>(registry, "MultiIconCollectionEffect", "CollectionEffect");
  host::Reflect<ParticleEffect>(registry, "ParticleEffect", "IEffect");
  host::Reflect<AnimationEffect>(registry, "AnimationEffect", "IEffect");
  // KillTime is this type's own field and distinct from killAfterLifetime, which comes from
  // IEffect.
  host::Reflect<AutoKillerEffect>(registry, "AutoKillerEffect", "IEffect")
      .Field("KillTime", &AutoKillerEffect::KillTime)
      .Field("SoundName", &AutoKillerEffect::SoundName)
      .Field("AnimationName", &AutoKillerEffect::AnimationName);
  // Reaches IEffect through ParticleEffect, which lists nothing, so killAfterLifetime and effector
  // are the listed fields on this chain.
  host::Reflect<LineExplosionEffect>(registry, "LineExplosionEffect", "ParticleEffect")
      .Field("effector", &LineExplosionEffect::effector);
}
