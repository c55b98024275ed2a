/*
 * Draws one entry of the weighted table, adds its count to the current profile, then names it in
 * the label, shows its icon, plays the sound and opens the page. A draw without result ends the
 * call before anything changes.
 */
#include "match3/meta/pig_in_a_poke_rewarder.h"

#include "host/core/log.h"
#include "host/text/number_format.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "match3/meta/current_user.h"
#include "match3/meta/weighted_draw.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/localization_assistant.h"
#include "match3/ui/ui_assistant.h"

void PigInAPokeRewarder::GetReward() {
  const Reward* reward = DrawByWeight(rewards, false);
  if (reward == nullptr) return;
  // A missing profile skips just the grant and logs it; label, icon, sound and page still follow.
  if (CurrentUser* user = CurrentUser::main()) (*user)[reward->item] += reward->count;
  else host::Log::Warning("PigInAPokeRewarder: GetReward: there is no profile to grant to");
  const std::string phrase =
      LocalizationAssistant::Phrase(host::text::FormatComposite(localizationItemFormat, ::ToString(reward->item)));
  if (host::ui::Text* label = description.get()) label->text = host::text::FormatComposite("{0} (x{1})", phrase, reward->count);
  if (host::ui::Image* image = icon.get()) image->sprite = reward->icon;
  AudioAssistant::Shot("RewardedAd");
  UIAssistant::ShowPageOfMain(pageName);
}
