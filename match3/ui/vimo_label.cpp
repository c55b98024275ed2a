/*
 * Turns a label's source text into its final text and writes it to whichever text components the
 * object has. UpdateLabel takes the text or localized phrase, replaces the placeholders named by
 * the masks and passes the result to Set. Placeholder values come from a table of functions that
 * read the current design, session and user at each refresh, or from an item count. Refreshes come
 * from the ItemCounter::refresh event and, when update is on, from a timer.
 */
#include "match3/ui/vimo_label.h"

#include <algorithm>
#include <cctype>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/data/application.h"
#include "host/render/rich_text_mesh.h"
#include "host/render/text_mesh.h"
#include "host/text/number_format.h"
#include "host/ui/rich_text.h"
#include "host/ui/text.h"
#include "match3/meta/comparer.h"
#include "match3/meta/current_user.h"
#include "match3/meta/spin_tasks.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/item_counter.h"
#include "match3/session/level_design.h"
#include "match3/session/session_info.h"
#include "match3/ui/localization_assistant.h"
#include "match3/ui/text_replace.h"
#include "title/zqk_service.h"

namespace {

std::string Number(int value) { return host::text::ToString(value); }

// A word of the selected design, empty without one.
VimoLabel::Word DesignWord(int LevelDesign::*field) {
  // Only the choice of field is captured. The selected design is read on each call, so the word
  // follows a change of level.
  return [field] { return LevelDesign::selected != nullptr ? Number(LevelDesign::selected->*field) : std::string(); };
}

}  // namespace

// The values are functions, not finished strings, so one table stays valid while the game state
// changes. Masks have to give these keys exactly as spelled, since the lookup is an exact match.
std::map<std::string, VimoLabel::Word> VimoLabel::CommonWords(bool playerLevelWithoutDesign) {
  return {
      {"CurrentLevel",
       [playerLevelWithoutDesign] {
         // A selected design wins over the player's level. With none selected and a user at level
         // 12, the result is "12" if the flag is set and empty otherwise.
         if (LevelDesign::selected != nullptr) return Number(LevelDesign::selected->number);
         CurrentUser* user = CurrentUser::main();
         return playerLevelWithoutDesign && user != nullptr ? Number(user->level()) : std::string();
       }},
      {"CurrentScore",
       [] {
         SessionInfo* session = SessionInfo::current();
         // Without a session the score reads "0", whereas CurrentMoves below is left empty.
         return Number(session != nullptr ? session->score : 0);
       }},
      {"FirstStarScore", DesignWord(&LevelDesign::firstStarScore)},
      {"SecondStarScore", DesignWord(&LevelDesign::secondStarScore)},
      {"ThirdStarScore", DesignWord(&LevelDesign::thirdStarScore)},
      {"BestScore",
       [] {
         CurrentUser* user = CurrentUser::main();
         if (LevelDesign::selected == nullptr || user == nullptr) return std::string();
         return Number(user->GetScore(LevelDesign::selected->number));
       }},
      {"CurrentMoves",
       [] {
         SessionInfo* session = SessionInfo::current();
         return session != nullptr ? Number(session->GetMovesCount()) : std::string();
       }},
      {"LifesCount",
       [] {
         CurrentUser* user = CurrentUser::main();
         return Number(user != nullptr ? user->GetItemCount(ItemID::life) : 0);
       }},
      {"ExtraLifesCount", [] { return Number(std::max(0, Reference::Get("ExtraLifes"))); }},
      {"LifeTimer",
       [] {
         CurrentUser* user = CurrentUser::main();
         return user != nullptr && user->lifeSystem ? user->lifeSystem->GetTimer() : std::string();
       }},
      {"DailySpinTimer",
       [] {
         CurrentUser* user = CurrentUser::main();
         return user != nullptr && user->dailySpin ? user->dailySpin->GetTimer() : std::string();
       }},
      {"RewardedSpinTimer",
       [] {
         CurrentUser* user = CurrentUser::main();
         return user != nullptr && user->rewardedSpin ? user->rewardedSpin->GetTimer() : std::string();
       }},
      {"Curent User Level",
       [] {
         CurrentUser* user = CurrentUser::main();
         return user != nullptr ? Number(user->level()) : std::string();
       }},
      {"ProductName", [] { return host::Application::ProductName(); }},
      {"ProductVersion", [] { return host::Application::Version(); }},
      {"ProductCompany", [] { return host::Application::CompanyName(); }},
  };
}

// Called from the const Words(), so it has to be a static member, and the table and flag it sets
// are shared between labels rather than held by each one.
void VimoLabel::Initialize() {
  words = CommonWords(false);
  initialized = true;
}

const std::map<std::string, VimoLabel::Word>& VimoLabel::Words() const {
  if (!initialized) Initialize();
  return words;
}

void VimoLabelExt::Initialize() {
  words = CommonWords(true);
  words["CurrentObjectNumber"] = [] {
    SessionInfo* session = SessionInfo::current();
    // The cast gives null for a session running under another rule, and the word is then empty.
    auto* rule = session != nullptr ? dynamic_cast<MatchPairEvolveRule*>(session->rule.get()) : nullptr;
    return rule != nullptr ? Number(rule->GetTargetCounter()) : std::string();
  };
  initialized = true;
}

const std::map<std::string, VimoLabel::Word>& VimoLabelExt::Words() const {
  if (!initialized) Initialize();
  return words;
}

void VimoLabel::Awake() {
  Words();
  // The callback holds a Ref instead of the bare pointer and tests it on each refresh, so it does
  // nothing once the Ref yields no label.
  const host::Ref<VimoLabel> self(this);
  ItemCounter::refresh.Add(*this, [self] {
    if (VimoLabel* l = self.get()) l->UpdateLabel();
  });
  GetTargets();
}

// Targets already assigned are kept; only unset ones are looked up on this object.
void VimoLabel::GetTargets() {
  // A canvas rich text is a canvas text too: it is taken once, as the rich one.
  if (!richTextLabelUI) richTextLabelUI = host::Ref<host::ui::RichText>(GetComponent<host::ui::RichText>());
  if (!richTextLabel) richTextLabel = host::Ref<host::RichTextMesh>(GetComponent<host::RichTextMesh>());
  if (!label) {
    host::ui::Text* plain = GetComponent<host::ui::Text>();
    if (plain != nullptr && dynamic_cast<host::ui::RichText*>(plain) == nullptr) label = host::Ref<host::ui::Text>(plain);
  }
  if (!textMesh) textMesh = host::Ref<host::TextMesh>(GetComponent<host::TextMesh>());
}

void VimoLabel::Set(const std::string& value) {
  if (host::ui::Text* t = label.get()) t->text = value;
  if (host::ui::RichText* t = richTextLabelUI.get()) t->text = value;
  if (host::RichTextMesh* t = richTextLabel.get()) t->text = value;
  if (host::TextMesh* t = textMesh.get()) t->text = value;
}

void VimoLabelExt::Set(const std::string& value) {
  // The new text has to be in place before the meshes are forced to update.
  VimoLabel::Set(value);
  if (host::ui::RichText* t = richTextLabelUI.get()) t->ForceMeshUpdate();
  if (host::RichTextMesh* t = richTextLabel.get()) t->ForceMeshUpdate();
}

std::string VimoLabel::GetText() const { return localized ? LocalizationAssistant::Phrase(key) : text; }

std::string VimoLabelExt::GetText() const { return localized ? Qv::ZQKService::GetFormatedLanguage(key) : text; }

// Accepts letters, a colon and letters at the start of the key and ignores what follows. For
// "item:life2" the colon is at 4 and the second run ends at 9, giving "item" and "life".
std::optional<std::pair<std::string, std::string>> VimoLabel::MatchItemWord(std::string_view itemKey) {
  const auto letters = [&](std::size_t from) {
    std::size_t to = from;
    while (to < itemKey.size() && std::isalpha(static_cast<unsigned char>(itemKey[to])) != 0) ++to;
    return to;
  };
  const std::size_t colon = letters(0);
  // Turns down ":life" (no first word), "item" (ends before a colon) and "item life" (another
  // character in its place).
  if (colon == 0 || colon >= itemKey.size() || itemKey[colon] != ':') return std::nullopt;
  const std::size_t end = letters(colon + 1);
  if (end == colon + 1) return std::nullopt;
  return std::pair{std::string(itemKey.substr(0, colon)), std::string(itemKey.substr(colon + 1, end - colon - 1))};
}

std::string VimoLabel::GetItemWord(const std::string& itemKey) const {
  const auto match = MatchItemWord(itemKey);
  // Errors are returned as visible text: "{N/A}" for a key of the wrong shape or prefix,
  // "{WrongKey}" for an unknown item name.
  if (!match || match->first != "item") return "{N/A}";
  const std::optional<ItemID> id = ItemIDFromName(match->second);
  if (!id) return "{WrongKey}";
  CurrentUser* user = CurrentUser::main();
  return Number(user != nullptr ? user->GetItemCount(*id) : 0);
}

void VimoLabel::UpdateLabel() {
  std::string result = GetText();
  const std::map<std::string, Word>& table = Words();
  for (const Mask& mask : masks) {
    std::string replacement;
    if (mask.item) {
      replacement = GetItemWord(mask.key);
    } else if (auto it = table.find(mask.value); it != table.end() && it->second) {
      replacement = it->second();
    }
    // A value missing from the table leaves the replacement empty, so the placeholder vanishes.
    // Masks run in order on the same string, so inserted text can itself contain a later mask's
    // placeholder.
    ReplaceAll(result, "{" + mask.key + "}", replacement);
  }
  Set(result);
}

void VimoLabel::Update() {
  if (!update) return;
  const float now = host::Time::UnscaledTime();
  // Counting restarts from the actual refresh time: with a delay of 1, a refresh at 1.3 allows the
  // next from 2.3. A delay of 0 refreshes on every call.
  if (now - lastTime < delay) return;
  lastTime = now;
  UpdateLabel();
}
