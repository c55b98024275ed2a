#include "match3/field/grouped_field_root.h"

#include <optional>

#include "host/ui/layout_group.h"
#include "match3/session/filter_by_level_rule.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "title/zqk_service.h"

namespace {

void SetActive(const host::Ref<host::GameObject>& bar, bool value) {
  if (bar) bar->SetActive(value);
}

// The rule's answer for the filter; nullopt for a rule that answers none.
std::optional<bool> Filter(LevelRule& rule, const std::string& filter) {
  auto* filtering = dynamic_cast<ILevelRuleFiltering*>(&rule);
  if (filtering == nullptr) return std::nullopt;
  return filtering->ChecFilter(filter);
}

}  // namespace

void GroupedFieldRoot::OnEnable() {
  current_ = host::Ref<GroupedFieldRoot>(this);
  RefreshFieldInner(false);
}

void GroupedFieldRoot::RefreshField(bool isSoftOnField) {
  if (GroupedFieldRoot* root = current()) root->RefreshFieldInner(isSoftOnField);
}

void GroupedFieldRoot::RefreshFieldInner(bool isSoftOnField) {
  const bool wasActive = gameObject().activeSelf();
  gameObject().SetActive(true);
  LevelDesign* design = nullptr;
  LevelRule* rule = nullptr;
  if (Qv::ZQKService* service = Qv::ZQKService::main()) service->GetLevelRuleAndDesign(design, rule);
  const std::optional<bool> story = rule ? Filter(*rule, BarFilterForStory) : std::nullopt;
  if (story) {
    const bool evolve = Filter(*rule, BarFilterForEvolve).value_or(false);
    const bool noBoosters = Filter(*rule, BottomBarFilterForNoBoosters).value_or(false);
    SetActive(TopBarNormal, !*story && !evolve);
    SetActive(TopBarEvolve, evolve && !*story);
    SetActive(BottomBarEvolve, evolve && !*story);
    // The per-frame story check shows the story bar.
    SetActive(TopBarStory, false);
    SetActive(BottomBar, !*story && !evolve && !noBoosters);
  } else {
    SetActive(TopBarNormal, true);
    SetActive(TopBarEvolve, false);
    SetActive(BottomBarEvolve, false);
    SetActive(BottomBar, true);
  }
  // The group that stacks the bars and the area: the one set, else the root's own.
  host::Component* layout = Layout.get();
  if (layout == nullptr) layout = GetComponent<host::ui::VerticalLayoutGroup>();
  if (layout == nullptr) layout = GetComponent<host::ui::HorizontalLayoutGroup>();
  // The bars just switched: the group lines them up now, not at its next
  // frame, as the area below measures itself from where they stand.
  if (layout != nullptr) host::ui::LayOutNow(layout->gameObject());
  if (FieldArea) FieldArea->RefreshContent(isSoftOnField);
  gameObject().SetActive(wasActive);
}

void GroupedFieldRoot::RefreshStory() {
  if (!TopBarStory) return;
  bool show = false;
  SessionInfo* session = SessionInfo::current();
  if (session && session->isPlaying && session->rule && !Dialogue::IsShowing()) {
    show = Filter(*session->rule, BarFilterForStory).value_or(false);
  }
  TopBarStory->SetActive(show);
}

void GroupedFieldRoot::ExitFromStory(const std::string& page) {
  if (SessionAssistant* assistant = SessionAssistant::main()) assistant->QuitTo(page);
}
