/*
 * Extends two hooks of the base scatterer, one for each placed unit and one for the end of a run,
 * and lets the base act first in both.
 */
#include "framework/session/session_scatter.h"

#include "framework/session/scatter/sc_unit.h"
#include "framework/session/session_item.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"

namespace Zelvo::Session {

void SessionScatter::OnScatterUnitIsPlaced(Scatter::ScUnit* unit, Scatter::ScUnit* originalUnit) {
  ScScatter::OnScatterUnitIsPlaced(unit, originalUnit);
  if (!unit) return;
  SessionItem* copyItem = unit->gameObject().GetComponent<SessionItem>();
  if (!copyItem) return;
  SessionItem* sourceItem = originalUnit ? originalUnit->gameObject().GetComponent<SessionItem>() : nullptr;
  if (!sourceItem || !sourceItem->IsTemplateOrSource) return;
  // The copy's own item goes before the slice is made on the same object.
  Common::Toolkit::DestroyLoadableComponent(copyItem);
  sourceItem->CreateSlice(&unit->gameObject());
}

void SessionScatter::OnScatterIsFinished() {
  ScScatter::OnScatterIsFinished();
  host::GameObject* target = TargetObject.get();
  if (!target) return;
  // Units are removed only after the run, since the placing hook still works through them.
  for (Scatter::ScUnit* unit : target->GetComponentsInChildren<Scatter::ScUnit>(true)) {
    Common::Toolkit::DestroyLoadableComponent(unit);
  }
}

}  // namespace Zelvo::Session
