#include "match3/session/level_assistant.h"

#include <algorithm>
#include <exception>

#include "core/delayed_access.h"
#include "host/core/log.h"
#include "host/data/key_value_store.h"
#include "match3/session/project.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/meta/current_user.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"
#include "match3/rules/ai_player.h"
#include "match3/session/level_rule.h"
#include "title/zqk_service.h"

namespace {

// The design of one level text; none (with a line naming the file) for a
// text that is empty or cannot be read, which then takes no number.
std::unique_ptr<LevelDesign> TryPreload(const host::TextAsset& asset) {
  if (asset.text.empty()) {
    host::Log::Warning("LevelAssistant: LoadLevels: " + asset.path + " is empty and is skipped");
    return nullptr;
  }
  try {
    std::unique_ptr<LevelDesign> design = LevelDesign::Preload(asset.text, asset.path);
    design->path = asset.path;
    return design;
  } catch (const std::exception& e) {
    host::Log::Error("LevelAssistant: LoadLevels: " + asset.path + " is skipped: " + e.what());
    return nullptr;
  }
}

void SortAndNumber(LevelAssistant& assistant, std::vector<std::unique_ptr<LevelDesign>> list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->number < b->number; });
  assistant.designs = std::move(list);
  assistant.UpdateNumbers();
  assistant.levelsAreLoaded = true;
}

}  // namespace

void LevelAssistant::Start() { StartRoutine(LoadLevels()); }

host::Routine LevelAssistant::LoadLevels() {
  co_yield nullptr;
  const std::vector<host::TextAsset> texts = host::Resources::LoadAllText(kLevelsFolder);
  std::vector<std::unique_ptr<LevelDesign>> list;
  Kestav::GameCore::DelayedAccess gate(0.2f, false);
  for (const auto& asset : texts) {
    if (gate.GetAccess()) co_yield nullptr;
    if (auto design = TryPreload(asset)) list.push_back(std::move(design));
  }
  SortAndNumber(*this, std::move(list));
  if (Qv::ZQKService* service = Qv::ZQKService::main()) service->OnLevelsAreLoaded();
  onShowingFirstPage();
}

void LevelAssistant::SetLevels(const std::vector<host::TextAsset>& texts) {
  std::vector<std::unique_ptr<LevelDesign>> list;
  for (const auto& asset : texts) {
    if (auto design = TryPreload(asset)) list.push_back(std::move(design));
  }
  SortAndNumber(*this, std::move(list));
}

LevelDesign* LevelAssistant::GetDesign(int levelNumber) const {
  if (levelNumber <= 0 || levelNumber > static_cast<int>(designs.size())) return nullptr;
  return designs[static_cast<size_t>(levelNumber - 1)].get();
}

LevelDesign* LevelAssistant::GetLoadedDesign(int levelNumber) {
  LevelDesign* design = GetDesign(levelNumber);
  if (design == nullptr || design->IsLoaded()) return design;
  try {
    std::unique_ptr<LevelDesign> loaded = design->Load(design->path);
    loaded->number = levelNumber;
    loaded->path = design->path;
    if (LevelDesign::selected == design) LevelDesign::selected = loaded.get();
    designs[static_cast<size_t>(levelNumber - 1)] = std::move(loaded);
    return designs[static_cast<size_t>(levelNumber - 1)].get();
  } catch (const std::exception& e) {
    host::Log::Error("LevelAssistant: GetDesign: " + design->path + " cannot be read: " + e.what());
    return nullptr;
  }
}

void LevelAssistant::UpdateNumbers() {
  for (size_t i = 0; i < designs.size(); ++i) designs[i]->number = static_cast<int>(i) + 1;
}

void LevelAssistant::SelectDesign(int levelNumber) {
  if (CPanel::uiAnimation > 0) return;
  Project::NewRandomSeed();
  LevelAssistant* assistant = main();
  LevelDesign* design = assistant ? assistant->GetLoadedDesign(levelNumber) : nullptr;
  LevelDesign::selected = design;
  if (design == nullptr) {
    UIAssistant::ShowPageOfMain(kMoreLevels);
    return;
  }
  UIAssistant::ShowPageOfMain(CurrentUser::HasLifeOfMain() ? kLevelSelectedPopup : kNotEnoughLifes);
}

LevelDesign* LevelAssistant::SelectDesignWithLoadOnly(int levelNumber) {
  if (levelNumber < 0) return LevelDesign::selected;
  LevelAssistant* assistant = main();
  LevelDesign* design = assistant ? assistant->GetLoadedDesign(levelNumber) : nullptr;
  if (design == nullptr) return nullptr;
  LevelDesign::selected = design;
  return design;
}

void LevelAssistant::TestLevel(int number) {
  host::Prefs::SetInt("TestBoosters", 1);
  LevelAssistant* assistant = main();
  LevelDesign* design = assistant ? assistant->GetLoadedDesign(number) : nullptr;
  if (design != nullptr) {
    LevelDesign::selected = design;
    if (SessionAssistant* sessions = SessionAssistant::main()) sessions->StartSession(*design);
  }
  host::Prefs::DeleteKey("TestLevel");
}

void LevelAssistant::TestLevel(int levelIndex, bool isAI) {
  TestLevel(levelIndex);
  SessionInfo::RemoveSavedSession();
  if (isAI) RunAI(true);
}

void LevelAssistant::RunAI(bool isOneLevel) {
  // One level or the whole game: the autoplayer's own switches decide what
  // follows the level, so both forms start the same way here.
  (void)isOneLevel;
  Project::onLevelStart.Add([] {
    SessionInfo* session = SessionInfo::current();
    LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
    std::unique_ptr<AIPlayer> player = rule != nullptr ? AIPlayer::Create(session) : nullptr;
    // Nobody plays on a story level: it needs no player.
    if (!player && rule != nullptr && rule->IsStoryRule()) return;
    if (!player) {
      host::Log::Warning(std::string("LevelAssistant: RunAI: ") + kNoAIPlayer);
      return;
    }
    rule->StartRoutine(AIPlayer::Play(std::move(player), session));
  });
  host::Prefs::DeleteKey("TestLevelAI");
}

void LevelAssistant::onShowingFirstPage() {
  std::unique_ptr<SessionInfo> saved = SessionInfo::Load();
  SessionAssistant* sessions = SessionAssistant::main();
  if (saved && sessions != nullptr) {
    sessions->StartSession(std::move(saved));
    return;
  }
  UIAssistant::ShowPageOfMain(kLevelList);
}
