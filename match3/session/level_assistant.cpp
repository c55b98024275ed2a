#include "match3/session/level_assistant.h"

#include <algorithm>
#include <exception>

#include "core/delayed_access.h"
#include "host/core/log.h"
#include "host/data/key_value_store.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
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

// The level a file is: its name's number ("Levels/5" is level 5), or 0 when
// its name is no level number.
int NumberOfName(const std::string& name) {
  std::int32_t number = 0;
  if (!host::text::TryParseInt(name, number) || number < 1) return 0;
  return number;
}

// A level file that cannot be played keeps its place: its number comes from
// the file's name, so "Levels/1" stays level 1 and no other file is played
// (and saved) as level 1. A file whose name is no number cannot hold a place.
std::unique_ptr<LevelDesign> Unplayable(const std::string& name, const std::string& path, const std::string& why) {
  const int number = NumberOfName(name);
  if (number == 0) {
    host::Log::Error("LevelAssistant: LoadLevels: " + path + " is skipped: " + why);
    return nullptr;
  }
  host::Log::Error("LevelAssistant: LoadLevels: " + path + " cannot be played: " + why);
  auto design = std::make_unique<LevelDesign>();
  design->number = number;
  design->path = path;
  design->problem = why;
  return design;
}

// The design of one level text. The file's name says which level it is; a
// "number" that says otherwise would play another file under that number,
// so the file is refused with both.
std::unique_ptr<LevelDesign> TryPreload(const host::TextAsset& asset) {
  const int number = NumberOfName(asset.name);
  if (number == 0) {
    host::Log::Error("LevelAssistant: LoadLevels: " + asset.path + " is skipped: its name \"" + asset.name +
                     "\" is no level number (the file of level N is Levels/N)");
    return nullptr;
  }
  if (asset.text.empty()) return Unplayable(asset.name, asset.path, "the file is empty");
  try {
    std::unique_ptr<LevelDesign> design = LevelDesign::Preload(asset.text, asset.path);
    design->path = asset.path;
    if (design->number != number)
      return Unplayable(asset.name, asset.path,
                        "its \"number\" is " + host::text::ToString(design->number) + " but its file is level " +
                            host::text::ToString(number));
    // A text that could not be preloaded was read whole at once.
    if (design->IsLoaded()) design->CheckPlayable();
    return design;
  } catch (const std::exception& e) {
    return Unplayable(asset.name, asset.path, e.what());
  }
}

std::vector<std::unique_ptr<LevelDesign>> PreloadAll(const std::vector<host::TextAsset>& texts,
                                                     const std::vector<host::UnreadableAsset>& unreadable) {
  std::vector<std::unique_ptr<LevelDesign>> list;
  for (const auto& asset : texts)
    if (auto design = TryPreload(asset)) list.push_back(std::move(design));
  for (const auto& asset : unreadable)
    if (auto design = Unplayable(asset.name, asset.path, asset.error)) list.push_back(std::move(design));
  return list;
}

// Ordered by number; two files of one number ("5" and "05") cannot both be
// level 5: the first in resource order keeps it.
void SortAndNumber(LevelAssistant& assistant, std::vector<std::unique_ptr<LevelDesign>> list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->number < b->number; });
  std::vector<std::unique_ptr<LevelDesign>> kept;
  for (auto& design : list) {
    if (!kept.empty() && kept.back()->number == design->number) {
      host::Log::Error("LevelAssistant: LoadLevels: " + design->path + " is skipped: level " +
                       host::text::ToString(design->number) + " is " + kept.back()->path);
      continue;
    }
    kept.push_back(std::move(design));
  }
  assistant.designs = std::move(kept);
  assistant.levelsAreLoaded = true;
}

}  // namespace

void LevelAssistant::Start() { StartRoutine(LoadLevels()); }

host::Routine LevelAssistant::LoadLevels() {
  co_yield nullptr;
  std::vector<host::UnreadableAsset> unreadable;
  const std::vector<host::TextAsset> texts = host::Resources::LoadAllText(kLevelsFolder, &unreadable);
  std::vector<std::unique_ptr<LevelDesign>> list;
  Kestav::GameCore::DelayedAccess gate(0.2f, false);
  for (const auto& asset : texts) {
    if (gate.GetAccess()) co_yield nullptr;
    if (auto design = TryPreload(asset)) list.push_back(std::move(design));
  }
  for (auto& design : PreloadAll({}, unreadable)) list.push_back(std::move(design));
  SortAndNumber(*this, std::move(list));
  if (Qv::ZQKService* service = Qv::ZQKService::main()) service->OnLevelsAreLoaded();
  onShowingFirstPage();
}

void LevelAssistant::SetLevels(const std::vector<host::TextAsset>& texts, const std::vector<host::UnreadableAsset>& unreadable) {
  SortAndNumber(*this, PreloadAll(texts, unreadable));
}

std::unique_ptr<LevelDesign>* LevelAssistant::Place(int levelNumber) {
  const auto at = std::lower_bound(designs.begin(), designs.end(), levelNumber,
                                   [](const auto& design, int number) { return design->number < number; });
  if (at == designs.end() || (*at)->number != levelNumber) return nullptr;
  return &*at;
}

LevelDesign* LevelAssistant::GetDesign(int levelNumber) const {
  if (levelNumber <= 0) return nullptr;
  auto* place = const_cast<LevelAssistant*>(this)->Place(levelNumber);
  return place != nullptr ? place->get() : nullptr;
}

std::vector<int> LevelAssistant::LevelNumbers() const {
  std::vector<int> numbers;
  for (const auto& design : designs) numbers.push_back(design->number);
  return numbers;
}

LevelDesign* LevelAssistant::GetLoadedDesign(int levelNumber) {
  LevelDesign* design = GetDesign(levelNumber);
  if (design == nullptr) return nullptr;
  if (!design->problem.empty()) {
    host::Log::Error("LevelAssistant: GetDesign: level " + host::text::ToString(levelNumber) + " (" + design->path +
                     ") cannot be played: " + design->problem);
    return nullptr;
  }
  try {
    if (!design->IsLoaded()) {
      std::unique_ptr<LevelDesign> loaded = design->Load(design->path);
      loaded->number = levelNumber;
      loaded->path = design->path;
      loaded->CheckPlayable();
      if (LevelDesign::selected == design) LevelDesign::selected = loaded.get();
      std::unique_ptr<LevelDesign>& place = *Place(levelNumber);
      place = std::move(loaded);
      return place.get();
    }
    return design;
  } catch (const std::exception& e) {
    // Said once: the design stays in its place and refuses every later start.
    design->problem = e.what();
    host::Log::Error("LevelAssistant: GetDesign: level " + host::text::ToString(levelNumber) + " (" + design->path +
                     ") cannot be played: " + design->problem);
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
    // A note, not a warning: a story level has no player and plays without
    // one, as any level no player suits.
    if (!player) {
      host::Log::Info(std::string("LevelAssistant: RunAI: ") + kNoAIPlayer);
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
