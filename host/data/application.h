#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// Facts and switches of the running application.
class Application {
 public:
  static std::string ProductName();  // "Grelm"
  static std::string Version();      // "0.1.0"
  static std::string CompanyName();  // "Vask Games"

  // Build flags. Never inside an authoring tool unless a tool says so; debug
  // follows the build type (NDEBUG).
  static bool IsEditor();
  static void SetIsEditor(bool value);
  static bool IsDebugBuild();
  // Lets a test run as either kind of build; ResetForTests forgets it.
  static void SetIsDebugBuildForTests(bool value);
  static bool IsReleaseBuild() { return !IsDebugBuild(); }

  // True while the game runs; tools that work on content switch it off.
  static bool IsPlaying();
  static void SetIsPlaying(bool value);

  // Frames per second the loop aims at; -1 is the platform's default rate.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Logs the address; no browser or other program is ever started.
  static void OpenURL(std::string_view url);

  // Asks the app's loop to end after the current frame.
  static void Quit();
  static bool IsQuitRequested();

  static void ResetForTests();
};

// The quality levels offered by the host and the current one.
class Quality {
 public:
  static const std::vector<std::string>& Names();  // "Low", "Medium", "High"
  static int Level();                              // index into Names(); "High" at start
  // An index outside Names() is logged and ignored. Nothing here is
  // expensive to switch, so the flag changes nothing.
  static void SetLevel(int index, bool applyExpensiveChanges = true);

  // Vertical blanks per frame (0 to 4; 0 lets TargetFrameRate rule); 1 at start.
  static int VSyncCount();
  static void SetVSyncCount(int count);

  static void ResetForTests();
};

}  // namespace host
