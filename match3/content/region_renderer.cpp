/*
 * Makes the meshes that a kind of content draws over its cells, and keeps them under the scene
 * folder of the field being played. EmitShared makes a kind's mesh once per board, over the cells
 * the design names; RebuildShared first makes sure of that mesh and then gives it new cells. That
 * folder is also what BoardLocal compares to tell one board from the next.
 */
#include "match3/content/region_renderer.h"

#include <unordered_set>

#include "core/content.h"
#include "core/errors.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "match3/field/field_assistant.h"
#include "match3/field/slot_settings.h"
#include "match3/session/level_design.h"
#include "match3/session/session_info.h"

namespace RegionRenderer {

host::Transform* Board() {
  FieldAssistant* field = FieldAssistant::main();
  return field != nullptr ? field->sceneFolder.get() : nullptr;
}

SlotRenderer* Emit(SlotRenderer* reference, bool keepPlacement) {
  if (reference == nullptr) return nullptr;
  SlotRenderer* renderer = nullptr;
  try {
    // A copy that cannot be made costs only the drawing: it is logged, and callers get null and
    // carry on.
    renderer = Kestav::GameCore::Content::Emit<SlotRenderer>(reference);
  } catch (const Kestav::GameCore::InvalidOperationError& error) {
    host::Log::Warning(std::string("RegionRenderer: Emit: the region mesh could not be made: ") + error.what());
  }
  if (renderer == nullptr) return nullptr;
  renderer->transform().SetParent(Board(), !keepPlacement);
  if (!keepPlacement) Kestav::GameCore::Utils::Reset(renderer->transform());
  return renderer;
}

std::shared_ptr<std::vector<Kestav::GameCore::int2>> DesignCells(const std::string& name, bool blocksOnly) {
  auto cells = std::make_shared<std::vector<Kestav::GameCore::int2>>();
  SessionInfo* session = SessionInfo::current();
  const LevelDesign* design = session != nullptr ? session->design() : nullptr;
  if (design == nullptr) return cells;
  std::unordered_set<Kestav::GameCore::int2> seen;
  // The insert comes last in the condition, so a cell counts as seen only once a record there has
  // matched. Two matching records in one cell list it once.
  for (const SlotSettings& record : design->slots)
    for (const SlotContent& content : record.content)
      if (content.name == name && (!blocksOnly || content.type == SlotContent::Type::Block) &&
          seen.insert(record.position).second)
        cells->push_back(record.position);
  return cells;
}

void EmitShared(BoardLocal<host::Ref<SlotRenderer>>& shared, SlotRenderer* reference, const std::string& name,
                bool blocksOnly, bool keepPlacement) {
  // Get also drops a mesh kept from an earlier board, so the check concerns this board alone.
  if (shared.Get() || reference == nullptr) return;
  SlotRenderer* mesh = Emit(reference, keepPlacement);
  if (mesh == nullptr) return;
  shared.Set(host::Ref<SlotRenderer>(mesh));
  mesh->Rebuild(DesignCells(name, blocksOnly));
}

void RebuildShared(BoardLocal<host::Ref<SlotRenderer>>& shared, SlotRenderer* reference, const std::string& name,
                   bool blocksOnly, std::vector<Kestav::GameCore::int2> cells) {
  // On a new board the mesh is drawn over the design's cells and straight away again over the
  // given ones. With a null template an existing mesh is still redrawn.
  EmitShared(shared, reference, name, blocksOnly, false);
  SlotRenderer* mesh = shared.Get().get();
  if (mesh == nullptr) return;
  mesh->Rebuild(std::make_shared<std::vector<Kestav::GameCore::int2>>(std::move(cells)));
}

}  // namespace RegionRenderer
