/*
 * Fills a panel with a button for each booster on offer and handles the clicks on them. Whenever
 * the panel is enabled it destroys its old buttons, takes the candidates from Offered, drops those
 * Validate refuses and makes buttons for the rest. A button keeps its booster in template_ and
 * redraws itself when ItemCounter::refresh fires while it is enabled. A click calls off the
 * running booster, opens a store page, or leaves the choice in the session's mBooster and
 * boosterSelected for other code to act on.
 */
#include "match3/ui/booster_panel.h"

#include <algorithm>
#include <string>

#include "core/content.h"
#include "core/utils.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "host/text/number_format.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/content/booster_assistant.h"
#include "match3/content/booster_menu.h"
#include "match3/content/i_booster.h"
#include "match3/content/i_goal_exclusive.h"
#include "match3/content/i_level_rule_exclusive.h"
#include "match3/meta/current_user.h"
#include "match3/meta/filtered_store.h"
#include "match3/meta/profile_assistant.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/session/item_counter.h"
#include "match3/session/level_goal.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service.h"

using Kestav::GameCore::Content;

// ---- Panel -------------------------------------------------------------------

bool BoosterPanel::Validate(const IBooster* boosterTemplate) {
  if (boosterTemplate == nullptr) return false;
  SessionInfo* session = SessionInfo::current();
  // Stays null without a session or a rule and is passed on like that, so an IsCompatibleWith
  // implementation has to accept a null rule.
  const LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  if (const auto* ruleExclusive = dynamic_cast<const ILevelRuleExclusive*>(boosterTemplate);
      ruleExclusive != nullptr && !ruleExclusive->IsCompatibleWith(rule))
    return false;
  // A booster without goal restrictions passes here. One that has them needs a session and at
  // least one compatible goal; a single match is enough.
  const auto* goalExclusive = dynamic_cast<const IGoalExclusive*>(boosterTemplate);
  if (goalExclusive == nullptr) return true;
  if (session == nullptr) return false;
  for (const auto& goal : session->GetGoals())
    if (goal && goalExclusive->IsCompatibleWithGoal(goal.get())) return true;
  return false;
}

std::vector<IBooster*> BoosterPanel::Offered() const {
  const bool single = type == Type::SingleUse;
  std::vector<IBooster*> list = Content::GetTemplateList<IBooster>([single](IBooster* b) {
    return single ? dynamic_cast<ISingleUseBooster*>(b) != nullptr : dynamic_cast<IMultipleUseBooster*>(b) != nullptr;
  });
  // Sorting by object name gives a list within the limit a fixed order; only a longer one is
  // shuffled.
  std::stable_sort(list.begin(), list.end(),
                   [](IBooster* a, IBooster* b) { return a->gameObject().name() < b->gameObject().name(); });
  if (BoostersLimit > 0 && static_cast<int>(list.size()) > BoostersLimit) {
    Qv::ZQKService::Shuffle(&list, 3);
    if (CurrentUser* user = CurrentUser::main()) {
      // Makes room by dropping boosters the user owns none of, and stops as soon as the limit is
      // met. With a limit of 3 and counts 0, 2, 0, 0, 1 the fourth and third entries go and 0, 2,
      // 1 remain. Going backwards keeps the indexes still to be visited valid after an erase.
      for (int i = static_cast<int>(list.size()) - 1; i >= 0 && static_cast<int>(list.size()) > BoostersLimit; --i)
        if (user->GetItemCount(list[static_cast<std::size_t>(i)]->itemID) <= 0)
          list.erase(list.begin() + i);
    }
    // Cuts what is still too long, when there is no user or too many boosters are owned.
    Qv::ZQKService::Trim(&list, BoostersLimit);
  }
  return list;
}

void BoosterPanel::OnEnable() {
  Kestav::GameCore::Utils::DestroyChilds(transform());
  SessionInfo* session = SessionInfo::current();
  // Emptied here and refilled in the loop below, so the session's list follows the buttons of the
  // panel on the field.
  if (IsOnField && session != nullptr) session->mBoostersInTheGame.clear();
  BoosterButton* buttonTemplate = button.get();
  for (IBooster* booster : Offered()) {
    if (!Validate(booster)) continue;
    BoosterButton* made =
        buttonTemplate != nullptr ? Content::GetItem<BoosterButton>(buttonTemplate->gameObject().name()) : nullptr;
    if (made == nullptr) {
      host::Log::Warning("BoosterPanel: OnEnable: no booster button template to make a button from");
      return;
    }
    made->SetTemplate(booster);
    // The field icon needs all three: a panel on the field, its switch turned on and a booster
    // that has such an icon. Otherwise the regular icon is used.
    if (host::ui::Image* image = made->icon.get())
      image->sprite = IsOnField && IsIconOnField && booster->iconOnField ? booster->iconOnField : booster->icon;
    if (IsOnField && session != nullptr) session->mBoostersInTheGame.emplace_back(booster);
    PlaceUnder(*made, &transform());
  }
}

// ---- Button ------------------------------------------------------------------

void BoosterButton::Awake() {
  button = host::Ref<host::ui::Button>(gameObject().GetComponent<host::ui::Button>());
  if (host::ui::Button* b = button.get()) b->onClick.Add(*this, [this] { OnClick(); });
}

void BoosterButton::OnEnable() {
  // The test prevents a second subscription, which would redraw the button twice per event. The
  // direct Refresh afterwards picks up counts that changed while the button was disabled.
  if (!refreshConnection_.Connected()) refreshConnection_ = ItemCounter::refresh.Add(*this, [this] { Refresh(); });
  Refresh();
}

void BoosterButton::OnDisable() { refreshConnection_.Disconnect(); }

void BoosterButton::SetTemplate(IBooster* value) {
  template_ = host::Ref<IBooster>(value);
  Refresh();
}

// False means the count cannot be known, and n is left alone; callers then keep the old display
// instead of showing a wrong 0.
bool BoosterButton::OwnedCount(int& n) const {
  CurrentUser* user = CurrentUser::main();
  if (ProfileAssistant::main() == nullptr || user == nullptr || !template_) return false;
  n = user->GetItemCount(template_->itemID);
  return true;
}

namespace {

// With a nullCounter the two take turns: n = 0 shows it and hides the label, n = 3 does the
// opposite. Without one the label stays visible and shows 0 itself.
void ShowCount(host::ui::Text* label, host::GameObject* nullCounter, int n) {
  if (nullCounter != nullptr) nullCounter->SetActive(n <= 0);
  if (label == nullptr) return;
  label->gameObject().SetActive(nullCounter == nullptr || n > 0);
  label->text = host::text::ToString(n);
}

void ShowTexts(const IBooster& booster, host::ui::Text* title, host::ui::Text* description) {
  if (title != nullptr) title->text = booster.TitleText();
  if (description != nullptr) description->text = booster.DescriptionText();
}

}  // namespace

void BoosterButton::Refresh() {
  const IBooster* booster = template_.get();
  if (booster == nullptr) return;
  if (int n = 0; OwnedCount(n)) ShowCount(counter.get(), nullCounter.get(), n);
  ShowTexts(*booster, title.get(), description.get());
}

void BoosterButtonRichText::Refresh() {
  const IBooster* booster = template_.get();
  if (booster == nullptr) return;
  // Without a rich-text counter the count is not looked up, and nullCounter keeps its state too.
  if (int n = 0; counterRichText && OwnedCount(n)) ShowCount(counterRichText.get(), nullCounter.get(), n);
  ShowTexts(*booster, titleRichText.get(), descriptionRichText.get());
}

void BoosterButton::OnClick() {
  IBooster* booster = template_.get();
  SessionInfo* session = SessionInfo::current();
  if (booster == nullptr || session == nullptr) return;
  // The session's booster switches count only while a dialogue is showing. Anything that is not
  // single-use falls under mBoostersEnable.
  if (Dialogue::IsShowing()) {
    const bool single = dynamic_cast<ISingleUseBooster*>(booster) != nullptr;
    if (single ? !session->settings.sBoostersEnable : !session->settings.mBoostersEnable) return;
  }
  // The button of the booster waiting for the player's pick calls it off.
  if (BoosterAssistant* assistant = BoosterAssistant::main()) {
    auto* running = dynamic_cast<IMultipleUseBooster*>(assistant->currentLogic.get());
    // Compared by item id, not by pointer, since the running logic need not be the same object as
    // the template behind this button.
    if (running != nullptr && running->itemID == booster->itemID) {
      assistant->Cancel();
      return;
    }
  }
  // Sent after the cancel check but before the ownership check: calling a booster off is not
  // reported as a press, while a press that ends in the store is.
  QuorbAnalytics::Event(kPressedEvent, std::vector<std::string>{BoosterAssistant::ItemKey(*booster)});
  CurrentUser* user = CurrentUser::main();
  // A missing user is treated like one who owns none. Which store page opens depends on whether
  // the button sits below a BoosterMenu.
  if (user == nullptr || user->GetItemCount(booster->itemID) <= 0) {
    FilteredStore::AskFor(booster->itemID);
    const bool inMenu = Zelvo::Common::Toolkit::GetAnyParent<BoosterMenu>(this) != nullptr;
    UIAssistant::ShowPageOfMain(inMenu ? "BoosterMenuStore" : "BoosterStore");
    return;
  }
  // Only the choice is recorded and no item is spent here. The booster is set before the flag, so
  // code that sees the flag finds the booster in place.
  session->mBooster = host::Ref<IBooster>(booster);
  session->boosterSelected = true;
}
