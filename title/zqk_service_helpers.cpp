/*
 * Serves small requests made through the service: random picks and shuffles from one shared
 * generator, texts with language and counter tags, the rule helper of the level in focus, the
 * debug start level and the custom cursor. The level lookups rest on GetLevelRuleAndDesign, and
 * GetLevelRuleHelper keeps its result in class-wide fields until the level changes or
 * FlushLevelRuleHelper clears them. UpdateCursor is shared by the frame hooks and the
 * DoCustomCursor routine.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "framework/toolkit/toolkit_tags.h"
#include "framework/toolkit/toolkit_values.h"
#include "host/core/time.h"
#include "host/data/device.h"
#include "host/input/input.h"
#include "host/data/clone.h"
#include "host/render/camera.h"
#include "match3/meta/current_user.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule_helper.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/ui/debug_panel.h"
#include "title/zqk_service.h"

#include "match3/meta/level_map.h"

namespace Qv {

using Kestav::GameCore::URandom;

// ---- random picks from the shared seeded generator ----

float ZQKService::RandomRange() { return URandom::main().Range(0.0f, 1.0f); }
// A length of 5 asks for 0 to 4, the valid indices. An empty list would ask for 0 to -1, so the
// span template returns T{} before it gets here.
int ZQKService::RandomRange(int length) { return URandom::main().Range(0, length - 1); }
int ZQKService::RandomRange(int min, int max) { return URandom::main().Range(min, max); }
float ZQKService::RandomRange(float range) { return URandom::main().Range(0.0f, range); }
float ZQKService::RandomRange(float min, float max) { return URandom::main().Range(min, max); }
float ZQKService::RandomRange(const Zelvo::Common::MinMaxRange& range) {
  return URandom::main().Range(range.Min(), range.Max());
}

void ZQKService::ShuffleIndices(int count, int deep, int itemsNumber, const std::function<void(int, int)>& swap) {
  const int n = (itemsNumber < 0 || itemsNumber > count) ? count : itemsNumber;
  if (n < 2) return;
  // Even passes swap each position with one further on, wrapping at the end: with n 5, position 4
  // and offset 3 give (4 + 3) % 5 = 2. Odd passes swap two free picks instead. Positions from n on
  // are left alone.
  for (int pass = 0; pass < deep; ++pass) {
    for (int j = 0; j < n; ++j) {
      int a = j;
      int b = j;
      if (pass % 2 == 0) {
        b = (j + RandomRange(1, n - 2)) % n;
      } else {
        a = RandomRange(0, n - 1);
        b = RandomRange(0, n - 1);
      }
      if (a != b) swap(a, b);
    }
  }
}

// ---- texts ----

std::string ZQKService::GetFormatedLanguage(std::string_view value) {
  Instance();
  if (value.empty()) return {};
  std::string tag;
  tag += Zelvo::Common::Toolkit::SplitCharBegin;
  tag += Zelvo::Common::Toolkit::TagPrefix_Language;
  tag += value;
  tag += Zelvo::Common::Toolkit::SplitCharEnd;
  return Zelvo::Common::Toolkit::FormatWithTags(tag, nullptr, nullptr, {});
}

namespace {

std::string Lower(std::string_view text) {
  std::string result(text);
  // tolower is undefined for a negative char other than EOF, so each goes through unsigned char
  // first.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

std::string ZQKService::FormatTextByCounter(std::string_view text, std::string_view itemID, int itemCounter,
                                            std::string_view itemText) {
  std::string result(text);
  if (text.empty() || itemID.empty()) return result;
  // With itemID "Coin" and counter 3, "{coin} coin{coin>1}s{/}" first becomes "3 coin{coin>1}s{/}"
  // and then "3 coins"; counter 1 gives "1 coin". The value goes in before the blocks are cut, so
  // it works inside a block as well.
  const std::string value = itemText.empty() ? std::to_string(itemCounter) : std::string(itemText);
  const std::string id = Lower(itemID);

  // Tags are found without regard to case; the lower-cased copy keeps the
  // same positions as the text (ASCII case mapping only).
  const std::string valueTag = "{" + id + "}";
  for (;;) {
    const std::size_t at = Lower(result).find(valueTag);
    if (at == std::string::npos) break;
    result.replace(at, valueTag.size(), value);
  }

  struct Kind {
    const char* ending;
    bool keep;
  };
  // More than one kind can stay: counter 1 keeps >0 and :1, counter 2 keeps >0 and >1, while 0
  // keeps :0 alone.
  const Kind kinds[] = {{">0}", itemCounter != 0}, {":0}", itemCounter == 0}, {":1}", itemCounter == 1},
                        {">1}", itemCounter >= 2}};
  const std::string end = FormatTextByCounterEnd;
  for (const Kind& kind : kinds) {
    const std::string tag = "{" + id + kind.ending;
    for (;;) {
      const std::string lower = Lower(result);
      const std::size_t at = lower.find(tag);
      if (at == std::string::npos) break;
      const std::size_t bodyBegin = at + tag.size();
      // The first end mark closes the block, so blocks can't nest; without one the block runs to
      // the end of the text.
      const std::size_t close = lower.find(end, bodyBegin);
      const std::size_t bodyEnd = close == std::string::npos ? result.size() : close;
      const std::size_t blockEnd = close == std::string::npos ? result.size() : close + end.size();
      const std::string body = kind.keep ? result.substr(bodyBegin, bodyEnd - bodyBegin) : std::string();
      result.replace(at, blockEnd - at, body);
    }
  }
  return result;
}

// ---- the level in focus and its rule helper ----

bool ZQKService::GetLevelRuleAndDesign(LevelDesign*& levelSelected, LevelRule*& rule) const {
  // A selected design with a rule goes first; else the current session's design is asked, and last
  // the session's own rule. The out values can be half filled when the answer is false, so use
  // them only on true.
  levelSelected = LevelDesign::selected;
  rule = levelSelected ? levelSelected->type.get() : nullptr;
  if (rule == nullptr) {
    if (SessionInfo* session = SessionInfo::current()) {
      levelSelected = session->design();
      rule = levelSelected ? levelSelected->type.get() : nullptr;
      if (rule == nullptr) rule = session->rule.get();
    }
  }
  return levelSelected != nullptr && rule != nullptr;
}

LevelDesign* ZQKService::GetLevelDesign() const {
  LevelDesign* design = nullptr;
  LevelRule* rule = nullptr;
  return GetLevelRuleAndDesign(design, rule) ? design : nullptr;
}

LevelRule* ZQKService::GetLevelRule() const {
  LevelDesign* design = nullptr;
  LevelRule* rule = nullptr;
  return GetLevelRuleAndDesign(design, rule) ? rule : nullptr;
}

void ZQKService::FlushLevelRuleHelper() {
  currentLevelRuleHelper = {};
  currentLevelRuleType = nullptr;
  currentLevelIndex = -1;
}

LevelRuleHelper* ZQKService::GetLevelRuleHelper() {
  LevelDesign* design = nullptr;
  LevelRule* rule = nullptr;
  if (!GetLevelRuleAndDesign(design, rule)) {
    FlushLevelRuleHelper();
    return nullptr;
  }
  const std::type_info& ruleType = typeid(*rule);
  // The rule's type alone isn't enough: levels 12 and 13 may share it, yet the helper was
  // initialised with one design, so the number must match too.
  if (currentLevelRuleHelper && currentLevelRuleType != nullptr && *currentLevelRuleType == ruleType &&
      currentLevelIndex == design->number)
    return currentLevelRuleHelper.get();

  if (host::Transform* parent = CreatedLevelRuleHelpers.get()) {
    for (int i = 0; i < parent->childCount(); ++i) host::Object::Destroy(&parent->GetChild(i).gameObject());
  }
  // The rule is the design's template, held inactive in the registry: its
  // helper counts all the same.
  LevelRuleHelper* helper = rule->GetComponentInChildren<LevelRuleHelper>(true);
  if (helper == nullptr) {
    if (!CreatedLevelRuleHelpers || !DefaultLevelRuleHelper) return nullptr;
    helper = host::Instantiate(*DefaultLevelRuleHelper, CreatedLevelRuleHelpers.get());
    if (helper == nullptr) return nullptr;
  }
  currentLevelRuleHelper = host::Ref<LevelRuleHelper>(helper);
  // The cast gives null for a rule of another type, and that null is passed on to the helper.
  helper->Initialize(design, dynamic_cast<ExtendedMatchThreeSwapRule*>(rule));
  currentLevelRuleType = &ruleType;
  currentLevelIndex = design->number;
  return currentLevelRuleHelper.get();
}

// ---- the debug start level ----

void ZQKService::OnLevelsAreLoaded() {
  if (xLevelStart < 0) return;
  CurrentUser* user = CurrentUser::main();
  const LevelAssistant* levels = LevelAssistant::main();
  if (user != nullptr && levels != nullptr) {
    for (const auto& design : levels->designs) {
      if (!design) continue;
      // With xLevelStart 5, levels up to and including 5 get a best score of at least 1 and have
      // their dialogs marked as played; from 6 on a score above 0 drops to 0 and the dialogs are
      // marked unplayed. This rewrites the current user's statistics, which are saved below.
      const bool isAfterStart = design->number > xLevelStart;
      user->UpdateLevelStatistic(design->number, [isAfterStart](User::LevelStatistic& statistic) {
        if (isAfterStart) {
          if (statistic.bestScore > 0) statistic.bestScore = 0;
          statistic.mapDialogIsPlayed = false;
          statistic.levelDialogIsPlayed = false;
        } else {
          if (statistic.bestScore <= 0) statistic.bestScore = 1;
          statistic.mapDialogIsPlayed = true;
          statistic.levelDialogIsPlayed = true;
        }
      });
    }
  }
  if (user != nullptr) user->Save();
  LevelMapDisplayer::RefreshAll();
}

// ---- the custom cursor ----

void ZQKService::UpdateCursor() {
  if (host::Device::IsMobilePlatform() || !CustomCursor) return;
  bool shows = focused && CustomCursorTimer <= 0.0f;
  if (shows && xTestLog) {
    if (DebugPanel* panel = DebugPanel::main()) shows = panel->locked;
  }
  host::Screen::SetCursorVisible(!shows);

  host::Vector3 point = host::Input::MousePosition();
  point.z = 0.5f;
  // Without a main camera the cursor stands at the screen point at scale 1.
  host::Camera* camera = host::Camera::main();
  if (camera != nullptr) point = camera->ScreenToWorldPoint(point);
  host::Transform& cursor = CustomCursor->transform();
  cursor.SetPosition(point);
  const float size = camera != nullptr ? camera->orthographicSize() : CustomCursorCameraSize;
  // Scales with the camera's view so the cursor keeps its size on screen: an orthographic size of
  // 9 against a setting of 6 gives 1.5. A setting of 0 can't be divided by, so the scale is then
  // 1.
  const float scale = CustomCursorCameraSize != 0.0f ? size / CustomCursorCameraSize : 1.0f;
  cursor.SetLocalScale(host::Vector3(scale, scale, scale));
  CustomCursor->SetActive(shows);
}

host::Routine ZQKService::DoCustomCursor() {
  if (host::Device::IsMobilePlatform() || !CustomCursor) {
    if (CustomCursor) CustomCursor->SetActive(false);
    co_return;
  }
  CustomCursor->SetActive(true);
  // UpdateCursor may hide the cursor, and a cursor found hidden here ends the loop. Update and
  // LateUpdate still place it and can show it again.
  while (CustomCursor && CustomCursor->activeSelf()) {
    UpdateCursor();
    co_await host::EndOfFrame{};
  }
}

}  // namespace Qv
