/*
 * Carries a booster from the player's request to its cost. A run checks the inventory, copies the
 * template, shows the message, awaits the effect and only then takes the item. The running copy is
 * shared through `currentLogic`, which is how Cancel reaches it from outside the routine.
 */
#include "match3/content/booster_assistant.h"

#include "core/content.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "match3/content/i_booster.h"
#include "match3/content/single_use_boosters.h"
#include "match3/field/field_assistant.h"
#include "match3/meta/current_user.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/meta/user_utils.h"
#include "match3/session/item_counter.h"
#include "match3/ui/booster_ui.h"
#include "match3/ui/ui_assistant.h"

using Kestav::GameCore::Content;

std::string BoosterAssistant::ItemKey(const IBooster& booster) { return kItemKey + ::ToString(booster.itemID); }

host::Routine BoosterAssistant::Run(IBooster& boosterTemplate) {
  CurrentUser* user = CurrentUser::main();
  // Tested before the started event, so a visit to the store isn't counted as a started booster.
  if (user == nullptr || user->GetItemCount(boosterTemplate.itemID) <= 0) {
    UIAssistant::ShowPageOfMain("Store");
    co_return;
  }
  // Kept by value, because it is needed again after the awaits below.
  const ItemID item = boosterTemplate.itemID;
  QuorbAnalytics::Event(kStartedEvent, std::vector<std::string>{ItemKey(boosterTemplate)});

  // Emitting initialises the copy.
  IBooster* logic = Content::Emit<IBooster>(&boosterTemplate);
  if (logic == nullptr) co_return;
  FieldAssistant* field = FieldAssistant::main();
  PlaceUnder(*logic, field != nullptr ? field->sceneFolder.get() : nullptr);
  currentLogic = host::Ref<IBooster>(logic);
  host::Ref<IBooster> keep(logic);

  IBooster* shown = logic;
  // A surprise shows the message of the booster it drew, which is null if it drew none.
  if (auto* surprise = dynamic_cast<SurpriseBooster*>(logic)) shown = surprise->logic.get();
  if (BoosterUI* ui = BoosterUI::main()) co_await ui->Show(shown);

  co_await logic->Logic();
  // Cleared here so that the level reports its own mode again once the effect is over.
  boosterMode.reset();

  IBooster* done = keep.get();
  auto* cancelable = dynamic_cast<IMultipleUseBooster*>(done);
  // A copy that no longer exists costs nothing, and neither does a canceled one. A kind that can't
  // be canceled is spent.
  bool spent = done != nullptr && (cancelable == nullptr || !cancelable->IsCanceled());
  // A surprise with nothing inside for this level has run nothing.
  if (auto* surprise = dynamic_cast<SurpriseBooster*>(done); surprise != nullptr && !surprise->logic) spent = false;
  if (spent) {
    QuorbAnalytics::Event(kUsedEvent, std::vector<std::string>{kItemKey + ::ToString(item)});
    if (CurrentUser* owner = CurrentUser::main()) {
      (*owner)[item] -= 1;
      UserUtils::WriteProfileOnDevice(*owner);
    }
    ItemCounter::RefreshAll();
  }
  if (BoosterUI* ui = BoosterUI::main()) co_await ui->Hide();
  currentLogic.reset();
}

void BoosterAssistant::Cancel() {
  // The cast gives null between runs and for single-use kinds, so the call then does nothing.
  if (auto* cancelable = dynamic_cast<IMultipleUseBooster*>(currentLogic.get())) cancelable->Cancel();
}

std::vector<std::string> BoosterAssistant::RequriedLocalizationKeys() const {
  std::vector<std::string> keys;
  for (IBooster* booster : Content::GetTemplateList<IBooster>()) {
    const auto* localizedKind = dynamic_cast<const ILocalized*>(booster);
    if (localizedKind == nullptr) continue;
    for (std::string& key : localizedKind->RequriedLocalizationKeys()) keys.push_back(std::move(key));
  }
  return keys;
}
