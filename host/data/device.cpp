/*
 * Answers what device the host runs on, laying an emulated profile over facts read from the Linux
 * machine underneath. A profile comes from Builtin, from a caller or from an XML file, and enters
 * the shared DeviceState through Apply, where the Device and Screen getters read it. Model, system
 * memory and language come from the profile first and from the machine or its environment when the
 * profile leaves them out. Screen setters change live values kept beside the profile, so a later
 * Apply overwrites the size, safe area and full-screen flag.
 */
#include "host/data/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>

#include <pugixml.hpp>

#include "host/core/log.h"
#include "host/data/paths.h"
#include "host/text/number_parse.h"

namespace host {
namespace {

namespace fs = std::filesystem;

struct LanguageName {
  SystemLanguage language;
  std::string_view name;
};

// Read in both directions, by ToString and ParseSystemLanguage. The length is written out and must
// match the rows: one row too many does not compile, while a length too large adds rows with an
// empty name.
constexpr std::array<LanguageName, 44> kLanguageNames = {{
    {SystemLanguage::Afrikaans, "Afrikaans"},   {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},         {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},   {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},       {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},         {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},       {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},       {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},         {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},           {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hungarian, "Hungarian"},   {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"}, {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},     {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},       {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},   {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"}, {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},       {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},         {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},       {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},             {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},   {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Hindi, "Hindi"},           {SystemLanguage::Unknown, "Unknown"},
}};

struct LocaleCode {
  std::string_view code;
  SystemLanguage language;
};

// Several codes may lead to one language, as "he" and "iw" do for Hebrew, or "no", "nb" and "nn"
// for Norwegian. Codes are compared whole and in lower case.
constexpr std::array<LocaleCode, 48> kLocaleCodes = {{
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},  {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
}};

struct DeviceState {
  DeviceProfile profile;
  // Size, dpi, safe area and full screen are copied out of the profile, because the Screen setters
  // change some of them while the profile stays as it was applied.
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
  Rect safeArea{0, 0, 1280, 720};
  bool fullScreen = false;
  int sleepTimeout = Screen::kSystemSetting;
  bool cursorVisible = true;
  std::string uniqueId;  // read or made on first use
  int processorCount = 0;  // 0: the machine's
  NetworkReachability reachability = NetworkReachability::NotReachable;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// The one way a profile takes effect. Sleep timeout, cursor, cached id, processor count and
// reachability are not part of a profile and survive the switch.
void Apply(const DeviceProfile& profile) {
  DeviceState& s = State();
  s.profile = profile;
  s.width = profile.width;
  s.height = profile.height;
  s.dpi = profile.dpi;
  s.fullScreen = profile.fullScreen;
  // Without a safe area of its own, a profile gets the whole screen: 1080 by 1920 gives the
  // rectangle 0, 0, 1080, 1920.
  s.safeArea = profile.safeArea.value_or(
      Rect(0.0f, 0.0f, static_cast<float>(profile.width), static_cast<float>(profile.height)));
}

// A file that is missing or cannot be opened gives an empty string, the same as an empty first
// line; callers treat both as no answer.
std::string ReadFirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// The value of "Key: value" lines of /proc files (meminfo, cpuinfo).
std::string ProcField(const char* file, std::string_view key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // A prefix test, and the first line that fits wins, so for cpuinfo the answer is that of the
    // first processor listed.
    if (!line.starts_with(key)) continue;
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string_view rest = std::string_view(line).substr(colon + 1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    // For "MemTotal:       16318164 kB" this is "16318164 kB": the unit stays on and the caller
    // has to cut it off.
    return std::string(rest);
  }
  return {};
}

// Accepts exactly the form MakeId writes, 32 lower-case hex digits. Change one and the other must
// follow, or every stored id is thrown away and made anew.
bool IsHexId(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string MakeId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Four words of four bytes with two digits each make the 32 characters.
  for (int i = 0; i < 4; ++i) {
    std::uint32_t word = device();
    for (int j = 0; j < 4; ++j) {
      // Bytes go out lowest first, the high digit of each before the low one: 0x12345678 becomes
      // "78563412".
      id += kHex[(word >> 4) & 0xf];
      id += kHex[word & 0xf];
      word >>= 8;
    }
  }
  return id;
}

// An exact match with regard to case: "phone" does not find "Phone".
template <typename Enum, std::size_t N>
std::optional<Enum> ParseName(std::string_view text, const std::array<std::pair<std::string_view, Enum>, N>& names) {
  for (const auto& [name, value] : names) {
    if (name == text) return value;
  }
  return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, DevicePlatform>, 4> kPlatformNames = {{
    {"Phone", DevicePlatform::Phone},
    {"Tablet", DevicePlatform::Tablet},
    {"Desktop", DevicePlatform::Desktop},
    {"Browser", DevicePlatform::Browser},
}};
// Also read backwards by PlatformName, so these spellings are both what a profile file may say and
// what callers get to see.
constexpr std::array<std::pair<std::string_view, RuntimePlatform>, 4> kRuntimeNames = {{
    {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
    {"Android", RuntimePlatform::Android},
    {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
    {"WebGLPlayer", RuntimePlatform::WebGLPlayer},
}};
constexpr std::array<std::pair<std::string_view, ScreenOrientation>, 4> kOrientationNames = {{
    {"Portrait", ScreenOrientation::Portrait},
    {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
    {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
    {"LandscapeRight", ScreenOrientation::LandscapeRight},
}};

// Reads the attributes of a profile element into the profile; false with
// the reason on the first bad one.
bool ReadProfile(const pugi::xml_node& root, DeviceProfile& p, std::string& error) {
  constexpr int kMaxPixels = 16384;
  auto intIn = [&error](const pugi::xml_attribute& a, int low, int high, int& out) {
    int32_t v = 0;
    // The target is written just when the text parses and lies within both bounds, so a refused
    // value leaves the profile's default alone.
    if (!text::TryParseInt(a.value(), v) || v < low || v > high) {
      error = std::string("bad value \"") + a.value() + "\" of " + a.name();
      return false;
    }
    out = v;
    return true;
  };
  auto floatIn = [&error](const pugi::xml_attribute& a, float low, float high, float& out) {
    float v = 0;
    // Put as "not inside the range" so that NaN, which fails every comparison, is refused as well.
    if (!text::TryParseFloat(a.value(), v) || !(v >= low && v <= high)) {
      error = std::string("bad value \"") + a.value() + "\" of " + a.name();
      return false;
    }
    out = v;
    return true;
  };
  auto boolIn = [&error](const pugi::xml_attribute& a, bool& out) {
    const std::string_view v = a.value();
    if (v == "true" || v == "1") {
      out = true;
    } else if (v == "false" || v == "0") {
      out = false;
    } else {
      error = std::string("bad value \"") + a.value() + "\" of " + a.name();
      return false;
    }
    return true;
  };
  // Works for any of the name tables above; the type of the table fixes the type of the target.
  auto named = [&error](const pugi::xml_attribute& a, const auto& names, auto& out) {
    auto v = ParseName(a.value(), names);
    if (!v) {
      error = std::string("bad value \"") + a.value() + "\" of " + a.name();
      return false;
    }
    out = *v;
    return true;
  };

  // Stops at the first bad attribute. Those before it are already in the profile by then, so a
  // caller must drop the profile when this returns false.
  for (const pugi::xml_attribute& a : root.attributes()) {
    const std::string_view name = a.name();
    bool ok = true;
    if (name == "name") {
      p.name = a.value();
    } else if (name == "platform") {
      ok = named(a, kPlatformNames, p.platform);
    } else if (name == "runtime") {
      ok = named(a, kRuntimeNames, p.runtime);
    } else if (name == "width") {
      ok = intIn(a, 1, kMaxPixels, p.width);
    } else if (name == "height") {
      ok = intIn(a, 1, kMaxPixels, p.height);
    } else if (name == "dpi") {
      ok = floatIn(a, 1.0f, 4000.0f, p.dpi);
    } else if (name == "fullScreen") {
      ok = boolIn(a, p.fullScreen);
    } else if (name == "orientation") {
      ScreenOrientation o{};
      ok = named(a, kOrientationNames, o);
      // Stored even when the name was bad; that does no harm, as the failure below makes the
      // caller discard the profile.
      p.orientation = o;
    } else if (name == "model") {
      p.model = a.value();
    } else if (name == "language") {
      p.language = ParseSystemLanguage(a.value());
      if (!p.language) {
        error = std::string("bad value \"") + a.value() + "\" of language";
        ok = false;
      }
    } else if (name == "systemMemory" || name == "graphicsMemory") {
      int mb = 0;
      // -1 is let through, the value that the memory getters return for an unknown size. The upper
      // bound is 16777216 MB.
      ok = intIn(a, -1, 1 << 24, mb);
      (name == "systemMemory" ? p.systemMemoryMB : p.graphicsMemoryMB) = mb;
    } else {
      error = std::string("unknown attribute ") + a.name();
      ok = false;
    }
    if (!ok) return false;
  }
  if (pugi::xml_node safe = root.child("safeArea")) {
    Rect r;
    for (const pugi::xml_attribute& a : safe.attributes()) {
      const std::string_view name = a.name();
      // Picks the member that the attribute names, so one range check serves all four; a null
      // pointer marks a name that is not known.
      float* field = name == "x"        ? &r.x
                     : name == "y"      ? &r.y
                     : name == "width"  ? &r.width
                     : name == "height" ? &r.height
                                        : nullptr;
      if (field == nullptr) {
        error = std::string("unknown attribute safeArea ") + a.name();
        return false;
      }
      if (!floatIn(a, 0.0f, static_cast<float>(kMaxPixels), *field)) return false;
    }
    // Set whenever the element is present, even with no attributes, and then Apply no longer falls
    // back to the whole screen.
    p.safeArea = r;
  }
  return true;
}

}  // namespace

// The views point at string literals, so a caller may keep them for as long as it likes.
std::string_view ToString(SystemLanguage language) {
  for (const auto& entry : kLanguageNames) {
    if (entry.language == language) return entry.name;
  }
  return "Unknown";
}

// "Unknown" is a name in the table and parses to SystemLanguage::Unknown; an empty result means
// that the name is not listed.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  for (const auto& entry : kLanguageNames) {
    if (entry.name == name) return entry.language;
  }
  return std::nullopt;
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::size_t end = locale.find_first_of("_.@");
  // "de_DE.UTF-8" splits into "de" and "_DE.UTF-8". With no separator, as in "de", the whole text
  // is the code and the rest is empty.
  const std::string_view code = locale.substr(0, end);
  const std::string_view rest = end == std::string_view::npos ? std::string_view() : locale.substr(end);
  // Chinese is settled before the table because the script depends on the territory: "zh_TW.UTF-8"
  // is traditional, "zh_CN" simplified, and a bare "zh" stays plain Chinese.
  if (code == "zh") {
    if (rest.starts_with("_TW") || rest.starts_with("_HK") || rest.starts_with("_MO")) {
      return SystemLanguage::ChineseTraditional;
    }
    if (rest.starts_with("_CN") || rest.starts_with("_SG")) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
  }
  for (const auto& entry : kLocaleCodes) {
    if (entry.code == code) return entry.language;
  }
  // Locales such as "C" and "POSIX" name no language and end up here.
  return SystemLanguage::Unknown;
}

std::optional<DeviceProfile> DeviceProfile::Builtin(std::string_view name) {
  DeviceProfile p;
  // A default-constructed profile is the desktop one, so it goes back untouched; the others below
  // change just what differs from it.
  if (name == "desktop") return p;
  p.name = std::string(name);
  if (name == "phone") {
    p.platform = DevicePlatform::Phone;
    p.runtime = RuntimePlatform::Android;
    p.width = 1080;
    p.height = 1920;
    p.dpi = 480.0f;
    p.fullScreen = true;
    p.model = "Emulated Phone";
    p.systemMemoryMB = 3072;
    p.graphicsMemoryMB = 1024;
    return p;
  }
  if (name == "tablet") {
    p.platform = DevicePlatform::Tablet;
    p.runtime = RuntimePlatform::Android;
    p.width = 1536;
    p.height = 2048;
    p.dpi = 264.0f;
    p.fullScreen = true;
    p.model = "Emulated Tablet";
    p.systemMemoryMB = 4096;
    p.graphicsMemoryMB = 2048;
    return p;
  }
  // Sets no size or dpi, so a browser has the desktop's screen.
  if (name == "browser") {
    p.platform = DevicePlatform::Browser;
    p.runtime = RuntimePlatform::WebGLPlayer;
    p.model = "Emulated Browser";
    return p;
  }
  return std::nullopt;
}

DevicePlatform Device::Platform() { return State().profile.platform; }
RuntimePlatform Device::Runtime() { return State().profile.runtime; }

std::string Device::PlatformName() {
  for (const auto& [name, value] : kRuntimeNames) {
    if (value == Runtime()) return std::string(name);
  }
  return "LinuxPlayer";
}

// Mobile, browser and device type follow the runtime and not the platform, so a custom profile has
// to set both if the two are to agree.
bool Device::IsMobilePlatform() {
  return Runtime() == RuntimePlatform::Android || Runtime() == RuntimePlatform::IPhonePlayer;
}
bool Device::IsBrowser() { return Runtime() == RuntimePlatform::WebGLPlayer; }

DeviceType Device::Type() {
  if (IsMobilePlatform()) return DeviceType::Handheld;
  return IsBrowser() ? DeviceType::Unknown : DeviceType::Desktop;
}

std::string Device::Model() {
  // An emulated model wins; after it comes the product name the kernel reports, and "PC" where
  // there is none, as on many virtual or embedded machines.
  if (!State().profile.model.empty()) return State().profile.model;
  std::string product = ReadFirstLine("/sys/class/dmi/id/product_name");
  return product.empty() ? "PC" : product;
}

std::string Device::Name() {
  char buffer[256] = {};
  // One byte less than the buffer is offered and the buffer starts zeroed, so the name is
  // terminated even if the system cuts a long one short.
  if (gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0') return "localhost";
  return buffer;
}

std::string Device::UniqueIdentifier() {
  DeviceState& s = State();
  // The order is memory, then file, then a new id. Once found, the id is not read again until
  // ResetForTests clears it.
  if (!s.uniqueId.empty()) return s.uniqueId;
  const fs::path file = Paths::DataDir() / "device-id";
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::string id = ReadFirstLine(file);
    // A damaged or hand-edited file fails this check and is replaced below, after a warning.
    if (IsHexId(id)) return s.uniqueId = id;
    Log::Warning("Device: UniqueIdentifier: unreadable id in " + file.string() + "; making a new one");
  }
  std::string id = MakeId();
  // Written beside and renamed, so a cut-off write never leaves half an id.
  fs::path temp = file;
  temp += ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the rename; otherwise the file
    // could be moved while its text is still in the buffer.
    std::ofstream out(temp, std::ios::trunc);
    out << id << '\n';
  }
  fs::rename(temp, file, ec);
  // The id is still returned and cached, so it holds for this process, but the next start will not
  // find it in the file.
  if (ec) Log::Error("Device: UniqueIdentifier: cannot keep the id in " + file.string() + ": " + ec.message());
  return s.uniqueId = id;
}

std::string Device::OperatingSystem() {
  switch (Runtime()) {
    case RuntimePlatform::Android: return "Android (emulated)";
    case RuntimePlatform::IPhonePlayer: return "iOS (emulated)";
    case RuntimePlatform::WebGLPlayer: return "Browser (emulated)";
    // Leaves the switch, as this runtime alone reports the real system below.
    case RuntimePlatform::LinuxPlayer: break;
  }
  utsname info{};
  if (uname(&info) != 0) return "Linux";
  return std::string(info.sysname) + " " + info.release + " " + info.machine;
}

std::string Device::ProcessorType() {
  std::string model = ProcField("/proc/cpuinfo", "model name");
  // Not every processor family has a "model name" line in cpuinfo; the machine name from uname,
  // such as "aarch64", then stands in.
  if (!model.empty()) return model;
  utsname info{};
  return uname(&info) == 0 ? std::string(info.machine) : std::string("unknown");
}

int Device::ProcessorCount() {
  if (State().processorCount > 0) return State().processorCount;
  const unsigned n = std::thread::hardware_concurrency();
  // The standard library may return 0 when it cannot tell; callers can count on at least 1.
  return n > 0 ? static_cast<int>(n) : 1;
}

int Device::SystemMemorySize() {
  if (State().profile.systemMemoryMB) return *State().profile.systemMemoryMB;
  // "MemTotal:       16318164 kB"
  std::string field = ProcField("/proc/meminfo", "MemTotal");
  const auto space = field.find(' ');
  int64_t kb = 0;
  // A missing MemTotal line gives an empty field, leaves kb at 0 and so returns -1.
  if (!text::TryParseInt64(std::string_view(field).substr(0, space), kb) || kb <= 0) return -1;
  // Whole megabytes, rounded down: 16318164 kB gives 15935.
  return static_cast<int>(kb / 1024);
}

// The machine is not asked here, so a profile without a value gives -1.
int Device::GraphicsMemorySize() { return State().profile.graphicsMemoryMB.value_or(-1); }

SystemLanguage Device::Language() {
  if (State().profile.language) return *State().profile.language;
  // The usual order of precedence for locale variables. The first one that is set and not empty
  // decides, even if its language is not known: LC_ALL=C with LANG=de_DE gives Unknown.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

const std::string& Device::ProfileName() { return State().profile.name; }

bool Device::UseProfile(std::string_view name) {
  auto profile = DeviceProfile::Builtin(name);
  // An unknown name leaves the current profile in force.
  if (!profile) {
    Log::Error("Device: UseProfile: unknown device profile \"" + std::string(name) +
               "\" (known: desktop, phone, tablet, browser)");
    return false;
  }
  Apply(*profile);
  return true;
}

// Takes the values as they are; the range checks of ReadProfile apply to files alone.
void Device::UseProfile(const DeviceProfile& profile) { Apply(profile); }

// A profile file is one element:
//   <device name="phone" platform="Phone" runtime="Android" width="1080"
//           height="1920" dpi="480" fullScreen="true" orientation="Portrait"
//           model="..." language="German" systemMemory="3072" graphicsMemory="1024">
//     <safeArea x="0" y="0" width="1080" height="1840"/>
//   </device>
// Every attribute is optional and starts from the desktop profile; an unknown
// attribute or a bad value refuses the whole file.
bool Device::LoadProfile(const fs::path& file) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
  std::string error;
  DeviceProfile profile;
  // The default name, so "tv.xml" without a name attribute becomes the profile "tv". It has to be
  // set before ReadProfile, which overwrites it when the attribute is there.
  profile.name = file.stem().string();
  if (!parsed) {
    error = parsed.status == pugi::status_file_not_found
                ? std::string("file not found")
                : std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
  } else if (pugi::xml_node root = doc.document_element(); std::string_view(root.name()) != "device") {
    error = "the root element is not <device>";
  } else {
    // The result can be ignored because every failing path in ReadProfile fills the error text,
    // which is what the check below goes by. A new failing path must do the same.
    ReadProfile(root, profile, error);
  }
  if (!error.empty()) {
    Log::Error("Device: LoadProfile: " + file.string() + ": " + error + "; profile not changed");
    return false;
  }
  // Reached with a complete profile only, so a refused file leaves nothing half applied.
  Apply(profile);
  return true;
}

// Forgets the cached id but not the file, so the next UniqueIdentifier call reads the stored one
// again.
void Device::ResetForTests() { State() = DeviceState{}; }

// Zero and negative counts give the machine's own count back.
void Device::SetProcessorCountForTests(int count) { State().processorCount = std::max(0, count); }

NetworkReachability Device::InternetReachability() { return State().reachability; }

// Nothing probes the network: the getter returns what was last set here, and NotReachable before
// that.
void Device::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
Rect Screen::SafeArea() { return State().safeArea; }

ScreenOrientation Screen::Orientation() {
  // A fixed orientation from the profile holds even when SetSize later turns the screen the other
  // way.
  if (State().profile.orientation) return *State().profile.orientation;
  // A square screen counts as portrait; 1280 by 720 gives LandscapeLeft.
  return Height() >= Width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

bool Screen::IsFullScreen() { return State().fullScreen; }
// Changes the flag alone; width, height and safe area stay as they are.
void Screen::SetFullScreen(bool value) { State().fullScreen = value; }

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Screen: SetSize: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  DeviceState& s = State();
  s.width = width;
  s.height = height;
  // A safe area from the profile was measured for the old size, so it gives way to the full new
  // screen. The dpi is kept.
  s.safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

int Screen::SleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { State().sleepTimeout = value; }
bool Screen::IsCursorVisible() { return State().cursorVisible; }
void Screen::SetCursorVisible(bool value) { State().cursorVisible = value; }

}  // namespace host
