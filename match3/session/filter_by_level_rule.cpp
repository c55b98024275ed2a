#include "match3/session/filter_by_level_rule.h"

#include "host/ui/layout_group.h"
#include "match3/session/level_rule.h"
#include "title/zqk_service.h"

void FilterByLevelRule::OnEnable() {
  host::GameObject* filtered = FilteredObject.get();
  if (filtered == nullptr) return;
  Actions action = DefaultAction;
  if (Qv::ZQKService* service = Qv::ZQKService::main()) {
    LevelDesign* design = nullptr;
    LevelRule* rule = nullptr;
    if (service->GetLevelRuleAndDesign(design, rule)) {
      if (auto* filtering = dynamic_cast<ILevelRuleFiltering*>(rule); filtering != nullptr && filtering->ChecFilter(Filter))
        action = Action;
    }
  }
  filtered->SetActive(action == Actions::Activate);
  // A row or column this object lines up closes the gap (or opens the
  // place) at once, not a frame later.
  host::ui::LayOutNow(gameObject());
}
