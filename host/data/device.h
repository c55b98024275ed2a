#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/math/rect.h"

namespace host {

enum class DevicePlatform { Phone, Tablet, Desktop, Browser };
// The operating system family the game believes it runs on; emulated
// profiles report the one of the device they stand for.
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WebGLPlayer };
enum class DeviceType { Unknown, Handheld, Console, Desktop };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// The system languages as the platform names them ("English", "German" ...).
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};
std::string_view ToString(SystemLanguage language);
// By exact name; nullopt for any other text.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);
// From a POSIX locale name ("de_DE.UTF-8", "pt_BR", "zh_TW"); Unknown for
// "C", "POSIX", empty or a language without a name here.
SystemLanguage LanguageFromLocale(std::string_view locale);

// What an emulated device looks like. Fields left empty take the machine's
// own values (memory, model, language) or follow from the others (safe area:
// the whole screen; orientation: portrait when taller than wide).
struct DeviceProfile {
  std::string name = "desktop";
  DevicePlatform platform = DevicePlatform::Desktop;
  RuntimePlatform runtime = RuntimePlatform::LinuxPlayer;
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
  bool fullScreen = false;
  std::optional<Rect> safeArea;
  std::optional<ScreenOrientation> orientation;
  std::string model;
  std::optional<SystemLanguage> language;
  std::optional<int> systemMemoryMB;
  std::optional<int> graphicsMemoryMB;

  // "desktop" (1280x720 at 96 dpi), "phone" (1080x1920 at 480 dpi, about 4.6
  // inches), "tablet" (1536x2048 at 264 dpi, about 9.7 inches), "browser".
  static std::optional<DeviceProfile> Builtin(std::string_view name);
};

// Device facts. The desktop profile applies until a profile is chosen.
class Device {
 public:
  static DevicePlatform Platform();
  static RuntimePlatform Runtime();
  static std::string PlatformName();  // "LinuxPlayer", "Android" ...
  static bool IsMobilePlatform();     // Android or iOS
  static bool IsBrowser();
  static DeviceType Type();
  static std::string Model();  // the profile's, else the machine's product name, else "PC"
  static std::string Name();   // host name
  // 32 hex digits, made once at random and kept in "device-id" in the data directory.
  static std::string UniqueIdentifier();
  static std::string OperatingSystem();
  static std::string ProcessorType();
  // What the worker threads follow; a test may stand in another count.
  static int ProcessorCount();
  static int SystemMemorySize();    // MB; -1 when unknown
  static int GraphicsMemorySize();  // MB; -1 when unknown
  static SystemLanguage Language();  // profile, else LC_ALL, LC_MESSAGES, LANG
  // What the network lets the game reach: a setting of the host, since no
  // web request is made in this build; none until something sets it.
  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  static const std::string& ProfileName();
  // Built-in profile by name; false (logged) for an unknown name.
  static bool UseProfile(std::string_view name);
  static void UseProfile(const DeviceProfile& profile);
  // Reads a profile file (see device.cpp for the format); false (logged,
  // nothing changed) when it is missing or damaged.
  static bool LoadProfile(const std::filesystem::path& file);
  static void ResetForTests();
  // 0 or less: the machine's count again.
  static void SetProcessorCountForTests(int count);
};

// The screen: pixels, origin at the bottom left.
class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  static Rect SafeArea();
  static ScreenOrientation Orientation();
  static bool IsFullScreen();
  static void SetFullScreen(bool value);
  // The window backend reports its size; the safe area becomes the whole screen.
  static void SetSize(int width, int height);

  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  static int SleepTimeout();
  static void SetSleepTimeout(int value);

  static bool IsCursorVisible();
  static void SetCursorVisible(bool value);
};

}  // namespace host
