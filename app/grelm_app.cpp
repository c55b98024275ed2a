#include "app/grelm_app.h"

#include "app/chain_player.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <exception>
#include <memory>
#include <random>
#include <thread>
#include <utility>

#include "app/hook_bindings.h"
#include "app/sample_blocks.h"
#include "app/canvas_place.h"
#include "app/session_label.h"
#include "app/slider_value_label.h"
#include "core/core_types.h"
#include "core/urandom.h"
#include "framework/common/common_types.h"
#include "framework/geometry/csg_components.h"
#include "framework/menu/effect_random.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/menu/menu_types.h"
#include "framework/session/scatter/scatter_types.h"
#include "framework/session/session_types.h"
#include "framework/toolkit/toolkit_types.h"
#include "framework/common/globals.h"
#include "framework/visuals/ortho_camera.h"
#include "framework/visuals/pure_camera.h"
#include "framework/visuals/visuals_types.h"
#include "host/anim/animation.h"
#include "host/audio/audio_source.h"
#include "host/audio/mixer_backend.h"
#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/data/application.h"
#include "host/data/host_types.h"
#include "host/data/resources.h"
#include "host/data/scene_manager.h"
#include "host/data/templates.h"
#include "host/input/input.h"
#include "host/net/smtp_client.h"
#include "host/physics2d/physics2d_types.h"
#include "host/physics3d/collider.h"
#include "host/render/display.h"
#include "host/render/render_types.h"
#include "host/render/renderer.h"
#include "host/text/number_format.h"
#include "host/ui/widgets.h"
#include "match3/content/booster_menu.h"
#include "match3/content/i_booster.h"
#include "match3/ui/booster_panel.h"
#include "match3/content/content_types.h"
#include "match3/session/reaction.h"
#include "match3/field/field_assistant.h"
#include "match3/field/field_types.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/meta/current_user.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/story/map_dialogue.h"
#include "match3/meta/level_button.h"
#include "match3/meta/meta_types.h"
#include "match3/rules/ai_player.h"
#include "match3/rules/autoplayer.h"
#include "match3/rules/match_chain_rule.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/story/dialogue.h"
#include "match3/rules/rules_types.h"
#include "match3/story/question.h"
#include "match3/story/speech_bubble.h"
#include "match3/story/story_types.h"
#include "match3/session/control_assistant.h"
#include "match3/session/game_camera.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/object_tag.h"
#include "match3/ui/ui_assistant.h"
#include "match3/ui/ui_types.h"
#include "title/title_types.h"
#include "title/zqk_service.h"

namespace grelm {

namespace {

// A map dialogue's fader is darkening the screen for the level it starts.
bool AnyFaderOn() {
  for (const StoryFader* fader : host::Object::FindObjectsOfType<StoryFader>())
    if (fader->IsFaderOn) return true;
  return false;
}

// The pair-evolve and the extended tap and swap players act only while the
// UI autoplayer plays the whole game; the other players need no such switch, and the switch also speeds
// up play, so it is on just for those levels. The autoplayer has no pages
// here, so it presses nothing of its own; it taps through a level's
// dialogue as a player would.
bool HasDialogue(const SessionInfo& session) {
  if (session.design() == nullptr) return false;
  // A map dialogue plays on the map, never in the level.
  for (const auto& extension : session.design()->extensions)
    if (const auto* dialogue = dynamic_cast<const Dialogue*>(extension.template_.get());
        dialogue != nullptr && !dialogue->IsMapDialogue())
      return true;
  return false;
}

// While the autoplayer is switched on, the swap and tap players take the
// best move without asking. To ask them how to pick (`askFirst`), it stays
// switched off until their question is answered (AnswerQuestion switches it
// on); the pair-evolve player never asks, so it keeps the autoplayer on.
void PlayWholeGameFor(const SessionInfo& session, bool askFirst) {
  const LevelRule& rule = *session.rule;
  UIAutoplayer* autoplayer = UIAutoplayer::Instance();
  const bool on =
      rule.IsPairEvolveRule() || dynamic_cast<const ExtendedMatchClickRule*>(&rule) != nullptr ||
      dynamic_cast<const ExtendedMatchThreeSwapRule*>(&rule) != nullptr || HasDialogue(session);
  if (autoplayer == nullptr) {
    if (!on) return;
    host::GameObject& object = host::GameObject::Create("Autoplayer");
    host::GameObject& pages = host::GameObject::Create("Pages");
    pages.transform().SetParent(&object.transform(), false);
    autoplayer = &object.AddComponent<UIAutoplayer>();
    autoplayer->Pages = host::Ref<host::Transform>(&pages.transform());
    autoplayer->IsOn = true;
    autoplayer->LoadIt();
  }
  autoplayer->IsOn = !(askFirst && on && !rule.IsPairEvolveRule());
  autoplayer->IsStarted = on;
}

}  // namespace

std::string BoardDigest() {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  auto mix = [&hash](std::string_view text) {
    for (unsigned char c : text) {
      hash ^= c;
      hash *= 1099511628211ull;
    }
  };
  for (const auto& [position, ref] : Slot::all) {
    const Slot* slot = ref.get();
    if (slot == nullptr) continue;
    mix(host::text::ToString(position.x) + "," + host::text::ToString(position.y) + ":");
    for (const ISlotContent* item : slot->Content()) {
      if (item == nullptr) continue;
      mix(item->gameObject().name());
      if (const auto* colored = dynamic_cast<const IColored*>(item))
        mix(host::text::ToString(static_cast<int>(colored->color())));
      mix(";");
    }
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digest(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) digest[static_cast<std::size_t>(i)] = kHex[hash & 15];
  return digest;
}

namespace {

std::string CurrentPageName() {
  const UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  return page != nullptr ? page->name : std::string();
}

// The booster template whose item has the name, or nullptr.
IBooster* BoosterNamed(const std::string& item) {
  if (item.empty()) return nullptr;
  for (IBooster* booster : Kestav::GameCore::Content::GetTemplateList<IBooster>())
    if (ToString(booster->itemID) == item) return booster;
  return nullptr;
}

}  // namespace

std::vector<std::string> GrelmApp::BoosterNames() {
  std::vector<std::string> names;
  for (IBooster* booster : Kestav::GameCore::Content::GetTemplateList<IBooster>())
    names.push_back(ToString(booster->itemID));
  return names;
}

namespace {

// The boosters menu before a level is up: the player starts the level from
// it without a booster, unless the run asked for one (--booster). That one
// is granted; a single-use booster is picked in the menu, a board booster
// waits for the level's first move.
void AnswerBoosterMenu(const std::string& item, bool& pending) {
  BoosterMenu* menu = BoosterMenu::main();
  SessionInfo* session = SessionInfo::current();
  if (menu == nullptr || session == nullptr || session->boosterSelected) return;
  if (!menu->gameObject().activeInHierarchy()) return;
  IBooster* booster = BoosterNamed(item);
  if (booster != nullptr) {
    if (CurrentUser* user = CurrentUser::main()) (*user)[booster->itemID] += 1;
    if (dynamic_cast<ISingleUseBooster*>(booster) != nullptr) {
      session->mBooster = host::Ref<IBooster>(booster);
      session->boosterSelected = true;
      return;
    }
    pending = BoosterPanel::Validate(booster);
  }
  menu->StartLevel();
}

// The granted board booster is picked as the board starts waiting for its
// first move: an automatic player that moves at once would otherwise always
// be first.
void GrantPendingBooster(const std::string& item, bool& pending) {
  SessionInfo* session = SessionInfo::current();
  if (!pending || session == nullptr || session->rule.get() == nullptr) return;
  pending = false;
  session->mBooster = host::Ref<IBooster>(BoosterNamed(item));
}

// A booster that asks for a cell gets the first one it lit.
// Only the run's own booster (--booster) is used this way: one the player
// picked at the window waits for their click.
void UseGrantedBooster(const std::string& booster) {
  if (booster.empty()) return;
  ControlAssistant* control = ControlAssistant::main();
  if (control == nullptr || control->GetMode() != ControlAssistant::ControlMode::Click) return;
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* slot = ref.get(); slot != nullptr && ItemColorUtils::IsPhysicalColor(slot->color())) {
      control->onClick.Raise(slot);
      return;
    }
}

int Coins() {
  CurrentUser* user = CurrentUser::main();
  return user != nullptr ? user->GetItemCount(ItemID::coin) : 0;
}

}  // namespace

const char* OutcomeName(LevelReport::Outcome outcome) {
  switch (outcome) {
    case LevelReport::Outcome::Won: return "won";
    case LevelReport::Outcome::Lost: return "lost";
    case LevelReport::Outcome::Hung: return "hung";
    case LevelReport::Outcome::Failed: return "failed";
    case LevelReport::Outcome::Quit: return "quit";
    case LevelReport::Outcome::Interrupted: return "interrupted";
  }
  return "failed";
}

void RegisterAllTypes(host::TypeRegistry& registry) {
  host::RegisterHostTypes(registry);
  host::RegisterRenderTypes(registry);
  host::RegisterPhysics2DTypes(registry);
  host::RegisterPhysics3DTypes(registry);
  host::RegisterAnimTypes(registry);
  host::RegisterAudioTypes(registry);
  host::ui::RegisterUiTypes(registry);
  Kestav::GameCore::RegisterCoreTypes(registry);
  Zelvo::Common::RegisterToolkitTypes(registry);
  Zelvo::Common::RegisterCommonTypes(registry);
  Zelvo::Visuals::RegisterVisualsTypes(registry);
  Zelvo::Menu::RegisterMenuTypes(registry);
  Zelvo::Session::RegisterSessionTypes(registry);
  Zelvo::Scatter::RegisterScatterTypes(registry);
  RegisterSessionTypes(registry);
  RegisterFieldTypes(registry);
  RegisterRulesTypes(registry);
  RegisterContentTypes(registry);
  RegisterUiTypes(registry);
  RegisterStoryTypes(registry);
  RegisterMetaTypes(registry);
  Qv::RegisterTitleTypes(registry);
  Plomark::RegisterGeometryTypes(registry);
  RegisterSampleBlockTypes(registry);
  RegisterSessionLabelTypes(registry);
  RegisterCanvasPlaceTypes(registry);
  RegisterSliderValueLabelTypes(registry);
}

GrelmApp::GrelmApp() {
  logHook_ = host::Log::AddHook([this](const host::LogEntry& entry) {
    if (entry.type != host::LogType::Info && entry.type != host::LogType::Debug) problems_.push_back(entry);
    return false;
  });
}

GrelmApp::~GrelmApp() {
  // The scenes hear that the program ends while they still stand, so what
  // they keep at quitting (the testers' mail form its inputs) is kept.
  if (started_) host::Host::Quit();
  host::Log::RemoveHook(logHook_);
  if (started_) {
    // A bug-report mail still on its way is waited for, and its result
    // reaches the tester log before the run ends.
    host::net::WaitForPendingSends();
    Qv::ZQKService::xTestSendLogCompletions();
    Qv::ZQKService::xTestLogFlush();
    SessionInfo::SetCurrent(nullptr);
    // The selected design belongs to this run's level list; the next run's
    // level map must not open at it.
    LevelDesign::selected = nullptr;
    host::AudioDevice::Close();
    host::Display::Close();
    // The clock installed before this run (a test's) comes back.
    if (frameClock_) host::Time::SetClock(previousClock_ == &host::Clock::System() ? nullptr : previousClock_);
  }
}

namespace {
volatile std::sig_atomic_t endSignal = 0;

extern "C" void OnEndSignal(int signal) {
  if (endSignal != 0) _exit(128 + signal);
  endSignal = signal;
}
}  // namespace

void GrelmApp::CatchEndSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int GrelmApp::EndSignal() { return endSignal; }

void GrelmApp::Step(float dt) {
  host::Input::BeginFrame(dt);
  host::Host::Step(dt);
}

bool GrelmApp::Start(const PlayOptions& options) {
  options_ = options;
  started_ = true;
  RegisterAllTypes(host::TypeRegistry::Main());
  // The catalogue's reactions, once each however often the app starts.
  Reaction::ClearKinds();
  RegisterContentReactions();
  BindHooks();
  windowed_ = host::Display::Open(options.screenWidth, options.screenHeight, "Grelm", !options.headless) ==
              host::Display::Backend::Window;
  // Sound plays where someone can hear it; headless runs record it.
  if (windowed_) host::AudioDevice::Open();
  // A headless run is the same run on a busy machine as on an idle one.
  if (!windowed_) {
    previousClock_ = &host::Time::GetClock();
    frameClock_ = std::make_unique<host::FrameClock>();
    host::Time::SetClock(frameClock_.get());
  }
  // Every generator the game draws from follows the one seed, so a run can
  // be repeated from the seed it reports.
  seed_ = options.seed ? *options.seed : std::random_device{}();
  host::Random::InitState(static_cast<int>(seed_));
  Kestav::GameCore::URandom::genericRandom().seed(seed_);
  Kestav::GameCore::URandom::main() = Kestav::GameCore::URandom(static_cast<std::int64_t>(seed_));
  Zelvo::Effects::EffectRandomScope::Restart();
  // The command plays the level it names: a level left unfinished by an
  // earlier run is not resumed over it, unless the run asks for just that:
  // one of another number is kept aside in the store (and said), the same
  // level simply starts afresh. A run opened on the title keeps it: the
  // play scene resumes it as the player goes on there, as the player left it.
  if (!options.resume && !options.title) {
    setAsideLevel_ = SessionInfo::SavedLevelNumber();
    if (setAsideLevel_ && *setAsideLevel_ != options.level) {
      SessionInfo::SetSavedSessionAside();
    } else {
      setAsideLevel_.reset();
      SessionInfo::RemoveSavedSession();
    }
  }
  sceneTags_ = host::SceneManager::sceneLoaded.Add([](const std::string&) { ObjectTag::Initialize(); });
  const char* firstScene = options.title ? kTitleScene : kGameScene;
  const host::Resources::ReadOnceScope readOnce;
  if (!host::SceneManager::LoadScene(firstScene)) {
    failure_ = std::string("the scene \"") + firstScene + "\" could not be loaded";
    return false;
  }
  return true;
}

bool GrelmApp::MenuHasTheScreen(const std::string& name) {
  using Zelvo::Menu::Menu;
  using Zelvo::Menu::MenuControlScene;
  const MenuControlScene* scene = MenuControlScene::TransitionMenuControl();
  const Menu* menu = scene != nullptr ? scene->GetMenu(name) : nullptr;
  return menu != nullptr && scene->ActiveMenu() == menu && scene->ActiveTransition() == nullptr &&
         menu->CurrentControlStatus() == Menu::ControlStatus::Active;
}

bool GrelmApp::ShowMenuAndWait(const std::string& name) {
  using Zelvo::Menu::MenuControlScene;
  auto reached = [&name] { return MenuHasTheScreen(name); };
  // The title's splash goes on to Home by itself.
  for (int frame = 0; frame < 600 && !reached() && name == "Home"; ++frame) Step(1.0f / 60.0f);
  if (!reached()) {
    MenuControlScene* scene = MenuControlScene::TransitionMenuControl();
    if (scene == nullptr || scene->GetMenu(name) == nullptr || !scene->TransitionTo(name + "-target")) return false;
    for (int frame = 0; frame < 600 && !reached(); ++frame) Step(1.0f / 60.0f);
  }
  // Its widgets settle in a few frames more.
  for (int frame = 0; frame < 30; ++frame) Step(1.0f / 60.0f);
  return reached();
}

bool GrelmApp::ShowPageAndWait(const std::string& page) {
  UIAssistant* ui = UIAssistant::main();
  if (ui == nullptr) return false;
  // The out-of-moves offer is the question popup over the field, asked by
  // the level's rule, not a page of its own.
  if (page == kOfferPage) {
    SessionInfo* session = SessionInfo::current();
    LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
    if (rule == nullptr) return false;
    rule->StartRoutine(rule->NoMoreMoves());
    for (int frame = 0; frame < 600 && (frame < 30 || CPanel::uiAnimation > 0); ++frame) Step(1.0f / 60.0f);
    const Question* question = Question::main();
    return question != nullptr && question->Wait();
  }
  bool known = false;
  for (const UIAssistant::Page& p : ui->pages) known = known || p.name == page;
  if (!known) return ShowMenuAndWait(page);
  // A page change is refused while a panel animates: wait for stillness.
  for (int frame = 0; frame < 600 && CPanel::uiAnimation > 0; ++frame) Step(1.0f / 60.0f);
  UIAssistant::ShowPageOfMain(page);
  // The page's clips run to their end; its counters write their labels.
  for (int frame = 0; frame < 600 && (frame < 30 || CPanel::uiAnimation > 0); ++frame) Step(1.0f / 60.0f);
  const UIAssistant::Page* now = ui->GetCurrentPage();
  return now != nullptr && now->name == page;
}

template <class Condition>
bool GrelmApp::RunUntil(Condition condition, int& frames) {
  return RunUntil(condition, frames, options_.frameLimit);
}

template <class Condition>
bool GrelmApp::RunUntil(Condition condition, int& frames, int limit) {
  while (!condition()) {
    // A person at the window takes the time they need.
    const bool bounded = !windowed_ || options_.autoplay;
    if ((bounded && frames >= limit) || !Advance()) return false;
    ++frames;
  }
  return true;
}

// A window idles at a low frame rate while the board waits for the player:
// battery saving starts with the level and any input or board motion
// brings the full rate back for a while.
void GrelmApp::PaceWindow() {
  Zelvo::Visuals::PureCamera* camera = Zelvo::Visuals::FindMainPureCamera();
  const SessionInfo* session = SessionInfo::current();
  if (camera == nullptr || session == nullptr) return;
  if (!camera->BatterySavingIsOn()) camera->StartBatterySaving();
  const LevelRule* rule = session->rule.get();
  const bool waiting = rule != nullptr && rule->GetMode() == PlayingMode::Wait;
  const bool input = host::Input::AnyKey() || host::Input::TouchCount() > 0 || host::Input::GetMouseButton(0) ||
                     host::Input::GetMouseButton(1) || host::Input::MouseScrollDelta().y != 0.0f;
  if (!waiting || input) camera->SuspendBatterySaving(0.0f);
}

bool GrelmApp::Advance() {
  if (EndSignal() != 0) return false;
  if (!windowed_) {
    Step(options_.frameStep);
    simulatedSeconds_ += options_.frameStep;
    return true;
  }
  // The game's own Quit (the title's quit question) ends a windowed run as
  // closing the window does.
  if (windowClosed_ || host::Application::IsQuitRequested() || !host::Display::PumpEvents()) {
    windowClosed_ = true;
    return false;
  }
  using Clock = std::chrono::steady_clock;
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
  // A stall (a dragged window, a debugger) must not become one huge step.
  float dt = lastFrameNanos_ == 0 ? options_.frameStep : static_cast<float>(now - lastFrameNanos_) * 1e-9f;
  dt = std::clamp(dt, 0.0f, 0.1f);
  lastFrameNanos_ = now;
  PaceWindow();
  Step(dt);
  simulatedSeconds_ += dt;
  host::Display::RenderFrame();
  host::Display::Present();
  // Frames drawn faster than the frame rate asked for would only burn the
  // machine: vertical blanks rule when set, else the target frame rate,
  // else the frame step.
  const auto spent = Clock::now().time_since_epoch() - std::chrono::nanoseconds(now);
  const int blanks = host::Quality::VSyncCount();
  const int rate = host::Application::TargetFrameRate();
  const float seconds = blanks > 0 ? static_cast<float>(blanks) / 60.0f
                        : rate > 0 ? 1.0f / static_cast<float>(rate)
                                   : options_.frameStep;
  const auto step = std::chrono::duration<float>(seconds);
  if (spent < step) std::this_thread::sleep_for(step - spent);
  return true;
}

void GrelmApp::SettleMove() {
  for (int frame = 0; frame < 600; ++frame) {
    const SessionInfo* session = SessionInfo::current();
    const LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
    if (rule == nullptr) return;
    // The game saves as a move's board has come to rest, before its goals
    // are looked at; every mode from there on has that save behind it.
    switch (rule->GetMode()) {
      case PlayingMode::Matching:
      case PlayingMode::Gravity:
      case PlayingMode::Reaction:
      case PlayingMode::Shuffle:
      case PlayingMode::Booster: break;
      default: return;
    }
    Step(options_.frameStep);
    simulatedSeconds_ += options_.frameStep;
  }
}

std::string GrelmApp::WaitForLevelList(int& frames) {
  // The list is read before any level plays, so a short --frames, which
  // bounds each level, must not cut its reading short.
  constexpr int kListFrames = 3600;
  const int span = std::max(kListFrames, options_.frameLimit);
  int waited = 0;
  const auto listed = [] { return LevelAssistant::main() != nullptr && LevelAssistant::main()->levelsAreLoaded; };
  const bool loaded = RunUntil(listed, waited, span);
  frames += waited;
  if (loaded) return {};
  return "the level list was not loaded within " + host::text::ToString(span) + " frames";
}

LevelAssistant* GrelmApp::ListedLevels() {
  int frames = 0;
  if (LevelAssistant::main() == nullptr || !WaitForLevelList(frames).empty()) return nullptr;
  return LevelAssistant::main();
}

int GrelmApp::LevelCount() {
  const LevelAssistant* levels = ListedLevels();
  return levels != nullptr ? static_cast<int>(levels->designs.size()) : 0;
}

std::vector<int> GrelmApp::LevelNumbers() {
  const LevelAssistant* levels = ListedLevels();
  return levels != nullptr ? levels->LevelNumbers() : std::vector<int>{};
}

bool GrelmApp::HasLevel(int level) {
  LevelAssistant* levels = ListedLevels();
  return levels != nullptr && levels->GetDesign(level) != nullptr;
}

std::string GrelmApp::RuleOf(int level) {
  if (!HasLevel(level)) return {};
  const LevelDesign* design = LevelAssistant::main()->GetLoadedDesign(level);
  if (design == nullptr || !design->type) return {};
  return design->type->gameObject().name();
}

std::string GrelmApp::StartLevel(int level, int& frames) {
  if (LevelAssistant::main() == nullptr || SessionAssistant::main() == nullptr)
    return "the scene has no level or session assistant";
  if (std::string why = WaitForLevelList(frames); !why.empty()) return why;

  if (LevelAssistant::main()->GetDesign(level) == nullptr) return NoLevel(level);
  if (const std::string why = SelectLevel(level, frames); !why.empty()) return why;

  // A level played before this one leaves its field and listeners behind.
  if (SessionInfo::current() != nullptr) SessionAssistant::main()->KillSession();
  return StartSelected([] { SessionAssistant::main()->StartSession(std::make_unique<SessionInfo>(*LevelDesign::selected)); });
}

std::string GrelmApp::NoLevel(int level) {
  const std::string number = host::text::ToString(level);
  return "there is no level " + number + " (the content has no file " + LevelAssistant::kLevelsFolder + "/" + number +
         ".xml)";
}

std::string GrelmApp::StartSelected(const std::function<void()>& start) {
  if (options_.autoplay) StartAutoplayer();
  try {
    start();
  } catch (const std::exception& e) {
    return std::string("the level could not be started: ") + e.what();
  }
  if (SessionInfo::current() == nullptr || SessionInfo::current()->rule.get() == nullptr)
    return "the level has no rule to run";
  if (options_.autoplay) PlayWholeGameFor(*SessionInfo::current(), AsksHowToMove());
  return {};
}

void GrelmApp::StartAutoplayer() {
  // The kit keeps no AI player for the chain rule: chain levels get the
  // app's own player instead of the registry's search.
  const LevelDesign* design = LevelDesign::selected;
  if (design == nullptr || dynamic_cast<const MatchChainRule*>(design->type.get()) == nullptr) {
    LevelAssistant::RunAI(true);
    return;
  }
  Project::onLevelStart.Add([] {
    SessionInfo* session = SessionInfo::current();
    auto* rule = session != nullptr ? dynamic_cast<MatchChainRule*>(session->rule.get()) : nullptr;
    if (rule != nullptr) rule->StartRoutine(ChainPlayer::Play(host::Ref<MatchChainRule>(rule)));
  });
}

std::optional<int> GrelmApp::SavedLevel() { return SessionInfo::SavedLevelNumber(); }

std::string GrelmApp::ResumeLevel(int& frames) {
  if (LevelAssistant::main() == nullptr || SessionAssistant::main() == nullptr)
    return "the scene has no level or session assistant";
  // The AI player joins the level when it starts, and the level list starts
  // the saved one as soon as it is read.
  if (options_.autoplay) LevelAssistant::RunAI(true);
  if (std::string why = WaitForLevelList(frames); !why.empty()) return why;
  if (SessionInfo::current() == nullptr || SessionInfo::current()->rule.get() == nullptr)
    return "there is no saved level to resume";
  if (options_.autoplay) PlayWholeGameFor(*SessionInfo::current(), AsksHowToMove());
  return {};
}

int GrelmApp::CurrentLevel() {
  const CurrentUser* user = CurrentUser::main();
  return user != nullptr ? user->level() : 1;
}

std::string GrelmApp::StartFromMap(int& frames) {
  // The level the player chose on the result page may have started already.
  if (std::exchange(nextStarted_, false) && SessionInfo::current() != nullptr &&
      SessionInfo::current()->rule.get() != nullptr)
    return {};
  // A person at the window may be on the title's menus, where there is no
  // level list: their level starts once they have gone on to the play scene
  // and picked one on its map.
  const bool onPlayScene = LevelAssistant::main() != nullptr && SessionAssistant::main() != nullptr;
  if (!onPlayScene && options_.autoplay) return "the scene has no level or session assistant";
  if (onPlayScene) {
    if (std::string why = WaitForLevelList(frames); !why.empty()) return why;
  }
  // The level before leaves its result page back to the map: a won one
  // through its Next button (the map then opens at the next level, and
  // plays that level's map dialogue when it has one), a lost one through
  // its Quit button.
  const std::string shown = CurrentPageName();
  if (SessionInfo::current() != nullptr && (shown == "YouWin" || shown == "YouLose")) {
    if (!RunUntil([] { return CPanel::uiAnimation <= 0; }, frames)) return "the result page did not settle";
    if (shown == "YouWin")
      SessionAssistant::main()->PlayNextLevel();
    else
      SessionAssistant::main()->Quit();
  }
  const SessionInfo* before = SessionInfo::current();
  auto startedSince = [before] {
    const SessionInfo* now = SessionInfo::current();
    return now != nullptr && now != before && now->rule.get() != nullptr;
  };
  // A person at the window taps the map and presses Play; the automatic
  // player presses the map now and then, as the autoplayer does, while
  // nothing moves on it.
  if (!options_.autoplay) {
    if (!RunUntil(startedSince, frames)) return windowClosed_ ? "the window was closed" : "no level was started on the map";
    return {};
  }
  constexpr int kFramesBetweenPresses = 30;
  int sincePress = kFramesBetweenPresses;
  std::string why;
  // A map dialogue may start its level itself, behind its fader: nothing is
  // pressed from the moment it shows until that level plays.
  bool byDialogue = false;
  bool levelStarted = false;
  host::ScopedConnection starts = Project::onLevelStart.Add([&levelStarted] { levelStarted = true; });
  auto picked = [&] {
    if (!byDialogue && (host::Object::FindObjectOfType<MapDialogue>() != nullptr || AnyFaderOn())) {
      byDialogue = true;
      StartAutoplayer();
    }
    if (byDialogue) return levelStarted && startedSince();
    const std::string page = CurrentPageName();
    if (page == LevelAssistant::kLevelSelectedPopup && LevelDesign::selected != nullptr) return true;
    if (page == LevelAssistant::kNotEnoughLifes || page == LevelAssistant::kMoreLevels) {
      why = page == LevelAssistant::kNotEnoughLifes ? "no life left, so the level does not start (page " + page + ")"
                                                    : "the map has no more levels (page " + page + ")";
      return true;
    }
    if (page != LevelAssistant::kLevelList || CPanel::uiAnimation > 0 || ++sincePress < kFramesBetweenPresses)
      return false;
    auto* map = host::Object::FindObjectOfType<HorizontalLevelMapDisplayer>();
    if (map == nullptr || !map->isActiveAndEnabled() || !map->IsInteractiveByAutoplayer()) return false;
    sincePress = 0;
    map->ClickByAutoplayer();
    return false;
  };
  if (!RunUntil(picked, frames)) return "no level was picked on the map within " + host::text::ToString(options_.frameLimit) + " frames";
  if (!why.empty()) return why;
  if (byDialogue) {
    PlayWholeGameFor(*SessionInfo::current(), AsksHowToMove());
    return {};
  }
  if (!RunUntil([] { return CPanel::uiAnimation <= 0; }, frames)) return "the level's popup did not settle";
  auto* play = host::Object::FindObjectOfType<StartLevelButton>();
  if (play == nullptr) return "the level's popup has no play button";
  return StartSelected([play] { play->OnClick(); });
}

std::string GrelmApp::SelectLevel(int level, int& frames) {
  // Selecting waits for the pages: a selection made while a panel moves is ignored.
  if (!RunUntil([] { return CPanel::uiAnimation <= 0; }, frames))
    return "the pages did not settle within " + host::text::ToString(options_.frameLimit) + " frames";
  // As the level map does: selecting shows the level's popup, or to a player
  // without a life the page that says so, and that player cannot start it.
  LevelAssistant::SelectDesign(level);
  LevelAssistant& levels = *LevelAssistant::main();
  if (const LevelDesign* listed = levels.GetDesign(level); listed != nullptr && !listed->problem.empty())
    return "level " + host::text::ToString(level) + " (" + listed->path + ") cannot be played: " + listed->problem;
  if (LevelDesign::selected == nullptr || LevelDesign::selected != levels.GetLoadedDesign(level))
    return "level " + host::text::ToString(level) + " could not be read";
  if (!CurrentUser::HasLifeOfMain())
    return std::string("no life left, so the level does not start (page ") + LevelAssistant::kNotEnoughLifes + ")";
  return {};
}

void GrelmApp::AnswerQuestion() {
  Question* question = Question::main();
  if (question == nullptr || !question->Wait()) return;
  // The popup's title tells the automatic player's own question from the
  // level's offer of extra moves.
  const host::ui::Text* title = question->title.get();
  const bool aboutMoves = title != nullptr && title->text == AIPlayer::kQuestionTitle;
  const int answer = aboutMoves ? (options_.policy.moves == AutoplayPolicy::Moves::Best ? 0 : 1)
                                : (options_.policy.extraMoves == AutoplayPolicy::ExtraMoves::Buy ? 0 : 1);
  const std::size_t index = static_cast<std::size_t>(answer);
  host::ui::Button* button = index < question->answerButtons.size() ? question->answerButtons[index].get() : nullptr;
  if (button != nullptr && button->gameObject().activeSelf())
    button->Press();
  else
    question->SetResult(answer);
  // Answered: the autoplayer that was kept off for the question plays on.
  if (UIAutoplayer* autoplayer = UIAutoplayer::Instance(); aboutMoves && autoplayer != nullptr) autoplayer->IsOn = true;
}

bool GrelmApp::AsksHowToMove() const { return options_.policy.moves != AutoplayPolicy::Moves::Best; }

std::string PolicyNote(const std::string& rule, const AutoplayPolicy& policy) {
  if (policy.moves == AutoplayPolicy::Moves::Best) return {};
  if (rule == "ChainRule") return "--ai-moves random does not apply to the chain rule: its player draws the longest chain";
  if (rule == "PairRule" || rule == "EvolveRule" || rule == "HalvesRule")
    return "--ai-moves random does not apply to the pair-evolve rule: its player always joins the best group";
  return {};
}

std::optional<int> GrelmApp::AwaitChoice(const SessionInfo* played) {
  std::optional<int> next;
  const int level = played->level();
  auto chosen = [this, &next, played, level] {
    // A map dialogue may start the next level before the map has settled:
    // that level is the one to play on.
    if (const SessionInfo* now = SessionInfo::current(); now != nullptr && now != played && now->rule.get() != nullptr) {
      next = 0;
      nextStarted_ = true;
      return true;
    }
    const std::string page = CurrentPageName();
    // Next and Retry pass the level list on their way to the chosen level's
    // popup; Quit stays on the list once the loading panel has gone.
    if (page == LevelAssistant::kLevelSelectedPopup && LevelDesign::selected != nullptr) {
      next = LevelDesign::selected->number;
      return true;
    }
    if (page != LevelAssistant::kLevelList)
      return page == LevelAssistant::kNotEnoughLifes || page == LevelAssistant::kMoreLevels;
    const UIAssistant* ui = UIAssistant::main();
    if (ui == nullptr || CPanel::uiAnimation > 0) return false;
    for (const auto& ref : ui->panels) {
      const CPanel* panel = ref.get();
      if (panel != nullptr && panel->gameObject().name() == SessionAssistant::kLoadingPanel &&
          panel->gameObject().activeSelf())
        return false;
    }
    // Next to a level that its map dialogue starts shows no popup: that
    // level is selected, and the map starts it.
    if (LevelDesign::selected != nullptr && LevelDesign::selected->number != level) next = 0;
    return true;
  };
  int frames = 0;
  if (!RunUntil(chosen, frames)) return std::nullopt;
  return next;
}

PlayResult GrelmApp::PlayOpening() {
  PlayResult result;
  host::ScopedConnection modes = Project::onPlayingModeChanged.Add([&result](PlayingMode m) { result.modes.push_back(m); });
  host::ScopedConnection grant = Project::onStartWaitingNextMove.Add([this] { GrantPendingBooster(options_.booster, boosterPending_); });
  auto fail = [&](std::string why) {
    result.failure = std::move(why);
    if (!result.modes.empty()) {
      result.failure += "; the modes were";
      for (PlayingMode m : result.modes) result.failure += std::string(" ") + ModeName(m);
    }
    result.problems = problems_;
    if (const SessionInfo* session = SessionInfo::current())
      if (const LevelRule* rule = session->rule.get()) result.mode = rule->GetMode();
    return result;
  };

  if (const std::string why = StartLevel(options_.level, result.frames); !why.empty()) return fail(why);

  // With stopAtDialogue the opening ends once a bubble has grown to its
  // size and typed its whole line.
  auto dialogueUp = [this, &result] {
    if (options_.stopAtDialogue)
      for (SpeechBubble* bubble : host::Object::FindObjectsOfType<SpeechBubble>())
        if (bubble->LineIsUp(true) && !(bubble->animator && bubble->animator->IsPlaying()))
          return result.reachedDialogue = true;
    return false;
  };
  // The opening ends in Wait; a level whose goals are already reached when
  // the board has settled goes on to its end instead, and the run stops
  // there while the board still stands, so it can be drawn.
  auto settled = [this, &result, &dialogueUp] {
    if (dialogueUp()) return true;
    AnswerBoosterMenu(options_.booster, boosterPending_);
    UseGrantedBooster(options_.booster);
    const SessionInfo* session = SessionInfo::current();
    const LevelRule* rule = session ? session->rule.get() : nullptr;
    if (rule == nullptr) return true;
    const PlayingMode m = rule->GetMode();
    if (m == PlayingMode::Wait) return true;
    for (PlayingMode seen : result.modes)
      if (seen == PlayingMode::Bonus || seen == PlayingMode::YouWin || seen == PlayingMode::YouLose) return true;
    return false;
  };
  const bool stopped = RunUntil(settled, result.frames);
  const SessionInfo* session = SessionInfo::current();
  const LevelRule* rule = session ? session->rule.get() : nullptr;
  if (rule == nullptr) return fail("the level's rule was destroyed during the opening");
  // A tutorial's dialogue opens as the board waits for the first move.
  if (options_.stopAtDialogue && stopped && !result.reachedDialogue && rule->GetMode() == PlayingMode::Wait)
    for (int frame = 0; frame < 600 && !dialogueUp() && Advance(); ++frame) ++result.frames;
  if (result.reachedDialogue) {
    result.problems = problems_;
    return result;
  }
  if (!stopped && EndSignal() != 0) return fail("interrupted");
  if (!stopped)
    return fail("the opening did not reach Wait within " + host::text::ToString(options_.frameLimit) +
                " frames (mode " + ModeName(rule->GetMode()) + ")");
  if (rule->GetMode() != PlayingMode::Wait)
    return fail(std::string("the level went to its end (") + ModeName(result.modes.back()) +
                ") before waiting for a move" + (session->goals.empty() ? ": it has no goals" : ""));
  result.reachedWait = true;
  result.mode = PlayingMode::Wait;
  result.problems = problems_;
  return result;
}

LevelReport GrelmApp::PlayLevel(int level) {
  boosterPending_ = false;
  LevelReport report;
  report.level = level;
  const std::size_t problemsBefore = problems_.size();
  const double secondsBefore = simulatedSeconds_;
  auto finish = [&](LevelReport::Outcome outcome, std::string failure = {}) {
    report.outcome = outcome;
    report.failure = std::move(failure);
    report.seconds = simulatedSeconds_ - secondsBefore;
    report.problems.assign(problems_.begin() + static_cast<std::ptrdiff_t>(problemsBefore), problems_.end());
    return report;
  };

  const std::string why = options_.resume             ? ResumeLevel(report.frames)
                          : options_.map || level == 0 ? StartFromMap(report.frames)
                                                       : StartLevel(level, report.frames);
  if (!why.empty()) return finish(LevelReport::Outcome::Failed, why);
  SessionInfo* session = SessionInfo::current();
  report.level = session->level();
  if (const LevelDesign* design = session->design(); design != nullptr && design->type)
    report.rule = design->type->gameObject().name();

  // Watched once a frame: the outcome, each settled move, and the rules of
  // play that must hold throughout.
  std::optional<LevelReport::Outcome> outcome;
  int coinsGained = 0;
  int coins = Coins();
  // A resumed level's points before its save were paid in coins then.
  const int scoreAtStart = session->GetScore();
  int movesLeft = session->GetMovesCount();
  int movesBought = 0;
  report.movesLimit = movesLeft;
  bool belowZero = false;
  bool waited = false;
  bool noted = false;
  bool quit = false;
  int settled = 0;
  // What the level had at its last frame, for a level left before its end.
  int lastScore = 0;
  int lastStars = 0;
  // The joins of a pair-evolve level, while its rule stands; whether the
  // rule is a pair-evolve one is asked once per rule (a cast is a walk over
  // the class tree, too dear for every frame).
  std::optional<int> joins;
  host::Ref<LevelRule> castRule;
  const MatchPairEvolveRule* pairRule = nullptr;
  PlayingMode last = PlayingMode::NA;
  host::ScopedConnection modes = Project::onPlayingModeChanged.Add([&outcome](PlayingMode m) {
    if (m == PlayingMode::YouWin) outcome = LevelReport::Outcome::Won;
    if (m == PlayingMode::YouLose) outcome = LevelReport::Outcome::Lost;
  });
  host::ScopedConnection grant = Project::onStartWaitingNextMove.Add([this] { GrantPendingBooster(options_.booster, boosterPending_); });

  // In a window the player answers the questions on screen; the policy
  // answers them for the automatic player and in headless runs.
  const bool policyAnswers = !windowed_ || options_.autoplay;
  // The level is over once its result page is up. The screen is drawn a
  // frame later: the page's counters write their labels in their first frame.
  bool pageUp = false;
  auto resultShown = [&] {
    const std::string page = CurrentPageName();
    if (!outcome || (page != "YouWin" && page != "YouLose")) return false;
    if (!std::exchange(pageUp, true)) return false;
    if (!options_.screenshot.empty() && !report.screenshotWritten)
      report.screenshotWritten = Screenshot(options_.screenshot);
    return true;
  };
  auto ended = [&] {
    // A player at the window picks in the boosters menu themselves, unless
    // the run grants a booster to use.
    if (policyAnswers || !options_.booster.empty()) AnswerBoosterMenu(options_.booster, boosterPending_);
    UseGrantedBooster(options_.booster);
    if (policyAnswers) AnswerQuestion();
    SessionInfo* now = SessionInfo::current();
    const LevelRule* rule = now != nullptr ? now->rule.get() : nullptr;
    // The field (and its rule) may go before the result page is up.
    if (now != session || rule == nullptr) return !outcome || resultShown();
    const int c = Coins();
    if (c > coins) coinsGained += c - coins;
    coins = c;
    const int m = session->GetMovesCount();
    lastScore = session->GetScore();
    lastStars = session->GetStarCount();
    if (castRule != now->rule) {
      castRule = now->rule;
      pairRule = dynamic_cast<const MatchPairEvolveRule*>(rule);
    }
    if (pairRule != nullptr) joins = pairRule->joinsMade;
    if (m > movesLeft) movesBought += m - movesLeft;
    if (m < 0) belowZero = true;
    movesLeft = m;
    const PlayingMode mode = rule->GetMode();
    auto note = [&](const std::string& what) {
      report.transcript.push_back(what + ": score " + host::text::ToString(session->GetScore()) + ", moves left " +
                                  host::text::ToString(m) + ", board " + BoardDigest());
    };
    if (mode == PlayingMode::Wait && last != PlayingMode::Wait) {
      if (waited) {
        ++settled;
        note("move " + host::text::ToString(settled));
      } else if (options_.resume) {
        note("resumed");  // the board as it was saved
      }
      waited = true;
      if (!outcome && options_.quitAfter && settled >= *options_.quitAfter) {
        note("quit");
        quit = true;
        return true;
      }
    }
    if (outcome && !noted) {
      note(OutcomeName(*outcome));
      noted = true;
    }
    last = mode;
    return resultShown();
  };
  // The play's home button goes back to the title before the level ends:
  // the level is left unfinished and stays saved, and the run goes on there.
  bool leftForTitle = false;
  auto endedOrLeft = [&] {
    if (!outcome && host::SceneManager::GetActiveSceneName() == kTitleScene) leftForTitle = true;
    return leftForTitle || ended();
  };
  const bool done = RunUntil(endedOrLeft, report.frames);
  // A signal, or the window closed under a level in play: it ends as a
  // player closing the game would have it end, its last move saved.
  const bool interrupted = !done && !leftForTitle && (EndSignal() != 0 || windowClosed_);
  if (interrupted) {
    SettleMove();
    if (const int c = Coins(); c > coins) coinsGained += c - coins;
  }
  if (leftForTitle) {
    // The session may be gone with the play scene: the report keeps what the
    // level had when it was left.
    report.score = lastScore;
    report.stars = lastStars;
    report.movesLimit += movesBought;
    report.movesUsed = report.movesLimit - std::max(0, movesLeft);
    if (joins) report.movesUsed = std::min(*joins, report.movesLimit);
    // The person at the window goes on from Home to a level of their choice.
    if (windowed_ && !options_.autoplay) report.nextLevel = 0;
    return finish(LevelReport::Outcome::Quit);
  }
  if (done && windowed_ && !options_.autoplay && options_.waitForChoice && !quit)
    report.nextLevel = AwaitChoice(session);

  if (SessionInfo::current() != session || (session->rule.get() == nullptr && !outcome))
    return finish(LevelReport::Outcome::Failed, "the level's session was closed before it ended");
  report.score = session->GetScore();
  report.stars = session->GetStarCount();
  report.movesLimit += movesBought;
  report.movesUsed = report.movesLimit - std::max(0, session->GetMovesCount());
  // A pair-evolve level's joins spend none of its moves (the groups dealt).
  if (joins) report.movesUsed = std::min(*joins, report.movesLimit);

  if (CurrentUser::main() != nullptr && coinsGained != report.score - scoreAtStart)
    report.violations.push_back("coins gained " + host::text::ToString(coinsGained) + " differ from the score " +
                                host::text::ToString(report.score) +
                                (scoreAtStart > 0 ? " less the " + host::text::ToString(scoreAtStart) + " resumed"
                                                  : std::string()));
  if (belowZero) report.violations.push_back("the moves left fell below zero");
  const auto lockers = std::count_if(ISlotContent::gravityLockers.begin(), ISlotContent::gravityLockers.end(),
                                     [](const auto& ref) { return ref.get() != nullptr; });
  if (done && lockers > 0)
    report.violations.push_back(host::text::ToString(static_cast<int>(lockers)) +
                                " gravity locker(s) left at the end");

  if (quit) return finish(LevelReport::Outcome::Quit);
  if (interrupted) return finish(LevelReport::Outcome::Interrupted);
  if (!done) {
    return finish(LevelReport::Outcome::Hung, "the level did not end within " +
                                                  host::text::ToString(options_.frameLimit) + " frames (mode " +
                                                  ModeName(session->rule->GetMode()) + ")");
  }
  return finish(*outcome);
}

bool GrelmApp::Screenshot(const std::filesystem::path& file) {
  host::Display::RenderFrame();
  Zelvo::Common::Globals* globals = Zelvo::Common::Globals::Current();
  auto* camera = globals ? globals->LoadMainCamera<Zelvo::Visuals::OrthoCamera>() : nullptr;
  if (camera == nullptr) return host::Screenshot::Capture(file);
  // A stale file must not pass for this capture.
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  // Run to its end here, between frames: the picture is the frame just drawn
  // and the play goes on untouched.
  host::Routine capture = camera->MakeScreenshotAsynch(file.string(), true, {}, false, 1, {});
  while (capture.MoveNext()) {
  }
  return std::filesystem::is_regular_file(file, ignored);
}

}  // namespace grelm
