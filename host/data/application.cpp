/*
 * Keeps the application's switches and the quality settings in one process-wide AppState, which
 * Application and Quality both reach through State(). The frame rate, quality level and vsync
 * setters bring bad input into range or refuse it before storing. Nothing here acts on a stored
 * value: Quit, for one, just raises a flag that the loop has to poll through IsQuitRequested.
 */
#include "host/data/application.h"

#include <algorithm>
#include <optional>

#include "host/core/log.h"

namespace host {
namespace {

struct AppState {
  bool editor = false;
  bool playing = true;
  int targetFrameRate = -1;
  bool quitRequested = false;
  int qualityLevel = 2;
  int vSyncCount = 1;
  // Empty until a test sets it; while empty, IsDebugBuild answers from NDEBUG.
  std::optional<bool> debugBuild;
};

AppState& State() {
  static AppState state;
  return state;
}

// One log line per call, whatever the address holds.
std::string OneLine(std::string_view text) {
  std::string out(text);
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return out;
}

}  // namespace

std::string Application::ProductName() { return "Grelm"; }
std::string Application::Version() { return "0.1.0"; }
std::string Application::CompanyName() { return "Vask Games"; }

bool Application::IsEditor() { return State().editor; }
void Application::SetIsEditor(bool value) { State().editor = value; }

bool Application::IsDebugBuild() {
  if (State().debugBuild) return *State().debugBuild;
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void Application::SetIsDebugBuildForTests(bool value) { State().debugBuild = value; }

bool Application::IsPlaying() { return State().playing; }
void Application::SetIsPlaying(bool value) { State().playing = value; }

int Application::TargetFrameRate() { return State().targetFrameRate; }
// Zero and every negative rate collapse to the one value -1: 30 stays 30, 0 and -5 both become -1.
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps > 0 ? fps : -1; }

void Application::OpenURL(std::string_view url) { Log::Info("Application: OpenURL: " + OneLine(url)); }

void Application::Quit() { State().quitRequested = true; }
bool Application::IsQuitRequested() { return State().quitRequested; }

void Application::ResetForTests() {
  AppState& s = State();
  // Quality keeps its settings in the same struct, so they are carried over the wipe;
  // Quality::ResetForTests resets those two.
  const int level = s.qualityLevel;
  const int vsync = s.vSyncCount;
  s = AppState{};
  s.qualityLevel = level;
  s.vSyncCount = vsync;
}

const std::vector<std::string>& Quality::Names() {
  static const std::vector<std::string> names = {"Low", "Medium", "High"};
  return names;
}

int Quality::Level() { return State().qualityLevel; }

void Quality::SetLevel(int index, bool /*applyExpensiveChanges*/) {
  // With three names the valid indexes are 0 to 2, so -1 and 3 both end here.
  if (index < 0 || index >= static_cast<int>(Names().size())) {
    Log::Error("Quality: SetLevel: no quality level " + std::to_string(index));
    return;
  }
  State().qualityLevel = index;
}

int Quality::VSyncCount() { return State().vSyncCount; }
void Quality::SetVSyncCount(int count) { State().vSyncCount = std::clamp(count, 0, 4); }

void Quality::ResetForTests() {
  State().qualityLevel = 2;
  State().vSyncCount = 1;
}

}  // namespace host
