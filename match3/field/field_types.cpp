#include "match3/field/field_types.h"

#include "host/data/type_registry.h"
#include "match3/field/big_object.h"
#include "match3/field/border_renderer.h"
#include "match3/field/chip_physic.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/line_mesh.h"
#include "match3/field/slot.h"
#include "match3/field/slot_highlight.h"
#include "match3/field/slot_renderer.h"
#include "match3/field/slot_generator.h"

void RegisterFieldTypes(host::TypeRegistry& registry) {
  host::Reflect<Slot>(registry, "Slot", "ILiveContent").Field("gravity", &Slot::gravity);
  host::Reflect<ISlotContent>(registry, "ISlotContent", "ILiveContent")
      .Field("shortName", &ISlotContent::shortName)
      .Field("destroyingEffect", &ISlotContent::destroyingEffect);
  host::Reflect<IChip>(registry, "IChip", "ISlotContent");
  host::Reflect<IBlock>(registry, "IBlock", "ISlotContent");
  host::Reflect<ISlotModifier>(registry, "ISlotModifier", "ISlotContent");
  host::Reflect<IBigBlock>(registry, "IBigBlock", "IBlock").Field("editorColor", &IBigBlock::editorColor);
  host::Reflect<IBigModifier>(registry, "IBigModifier", "ISlotModifier")
      .Field("editorColor", &IBigModifier::editorColor);
  host::Reflect<SlotGenerator>(registry, "SlotGenerator", "ISlotModifier")
      .Field("charge", &SlotGenerator::charge)
      .Field("chip", &SlotGenerator::chip)
      .Field("delay", &SlotGenerator::delay);
  RegisterChipPhysics(registry.Kinds<IChipPhysic>());
  // Board meshes and the highlight.
  host::Reflect<Kestav::GameCore::SortingLayerAndOrder>(registry, "SortingLayerAndOrder")
      .Field("layerID", &Kestav::GameCore::SortingLayerAndOrder::layerID)
      .Field("order", &Kestav::GameCore::SortingLayerAndOrder::order);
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
}
