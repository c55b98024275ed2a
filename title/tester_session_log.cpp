// The tester session log of the game service: timestamped lines about the
// session, written under the state directory four times a second.

#include <cxxabi.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/shared_library.h"
#include "host/core/time.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/ui/controls.h"
#include "host/text/number_format.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/ui/debug_panel.h"
#include "title/zqk_service.h"

namespace Qv {

namespace nf = host::text;

namespace {

constexpr const char* kLineEnd = "\n";
// Seconds between two steps of xTestWriter, which also takes this amount off the login countdown
// at each step.
constexpr float kWriterStep = 0.25f;
// Sixteen writer steps of 0.25 use this up. The first step subtracts before it waits, so the first
// check comes after about 3.75 seconds and later ones about 4 seconds apart.
constexpr float kLoginCountdown = 4.0f;

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, so the pointer releases it with free. If
  // demangling fails, the raw type name is returned instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ColorName(ItemColor color) {
  switch (color) {
    case ItemColor::Red: return "Red";
    case ItemColor::Green: return "Green";
    case ItemColor::Blue: return "Blue";
    case ItemColor::Yellow: return "Yellow";
    case ItemColor::Purple: return "Purple";
    case ItemColor::Orange: return "Orange";
    case ItemColor::Black: return "Black";
    case ItemColor::Unknown: return "Unknown";
    case ItemColor::Uncolored: return "Uncolored";
    case ItemColor::Universal: return "Universal";
  }
  // Reached only by a value outside the cases above, which is then logged as its number.
  return nf::ToString(static_cast<int>(color));
}

// Pads by text length: 7 becomes "07", while 123 stays as it is.
std::string TwoDigits(long value) {
  std::string text = nf::ToString(static_cast<int>(value));
  return text.size() < 2 ? "0" + text : text;
}

struct LocalClockFacts {
  int year, month, day, hour24, minute, second, centis;
};

LocalClockFacts LocalNow() {
  using namespace std::chrono;
  // The clock is read once, so the date and the time of day belong to the same instant even around
  // midnight.
  const host::LocalTime now = host::Time::GetClock().Now();
  // Rounding down to whole days gives local midnight; what remains of the reading is the time of
  // day.
  const local_days day = std::chrono::floor<std::chrono::days>(now);
  const year_month_day ymd(day);
  const auto sinceMidnight = now - day;
  const hh_mm_ss<system_clock::duration> hms(sinceMidnight);
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(hms.hours().count()),
          static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()),
          static_cast<int>(duration_cast<milliseconds>(hms.subseconds()).count() / 10)};
}

// Hours 0 and 12 both give 12, and 13 gives 1. The caller has to add AM or PM where the difference
// matters.
int Hour12(int hour24) {
  const int h = hour24 % 12;
  return h == 0 ? 12 : h;
}

// What the log says about a tester code: never the code itself.
std::string DescribeCode(const std::string& stored) { return stored.empty() ? "(none)" : "(given)"; }

// The prefix names a file in the state directory, nothing else.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  // Refuses two dots inside a longer name too, such as "a..b".
  return name.find("..") == std::string::npos;
}

// Writes two lowercase digits per byte, high half first: 0x3f becomes "3f". The result never
// contains '$', which the stored tester code relies on as its separator.
std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

// libcrypto, opened at the first tester code: most runs never hash one.
struct Crypto {
  // decltype takes only the function types from the OpenSSL headers. The pointers stay null until
  // Api() binds them from the opened library, so ok has to be checked before a call.
  decltype(&::EVP_Digest) Digest = nullptr;
  decltype(&::EVP_sha256) sha256 = nullptr;
  decltype(&::RAND_bytes) randomBytes = nullptr;
  bool ok = false;
};

// Opened once for each library name (the tests name one that is missing).
// A missing library is said once, as a warning: the game plays on without
// tester codes, and nothing about it calls for a bug report.
const Crypto& Api() {
  static std::string openedName;
  static std::unique_ptr<host::SharedLibrary> library;
  static Crypto api;
  // A changed xTesterHashLibrary opens the newly named library at the next call. A failed open is
  // remembered under its name too, so it is neither retried nor warned about again until the name
  // changes.
  if (library == nullptr || openedName != ZQKService::xTesterHashLibrary) {
    openedName = ZQKService::xTesterHashLibrary;
    library = std::make_unique<host::SharedLibrary>(openedName.c_str());
    // Drops the pointers into the previous library before the new ones are bound.
    api = Crypto{};
    library->Bind(api.Digest, "EVP_Digest");
    library->Bind(api.sha256, "EVP_sha256");
    library->Bind(api.randomBytes, "RAND_bytes");
    api.ok = library->ok();
    if (!api.ok)
      host::Log::Warning("ZQKService: tester codes: " + library->error() + "; tester codes cannot be stored");
  }
  return api;
}

std::string NewSalt() {
  // Sixteen bytes become 32 hex characters.
  unsigned char bytes[16];
  if (!Api().ok || Api().randomBytes(bytes, sizeof bytes) != 1) {
    // The platform generator still gives a per-record salt.
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(host::Random::Range(0, 256));
  }
  return Hex(bytes, sizeof bytes);
}

}  // namespace

// ---- tester codes ----

std::string ZQKService::HashTesterCode(std::string_view code, std::string_view salt) {
  // The salt is hashed together with the code and also stands in clear before the '$' of the
  // result, so a later check can repeat the hash. With a 32-character salt and the 64 hex digits
  // of SHA-256 the stored text has 97 characters. The salt must not contain '$' itself, because
  // IsTesterCodeOf splits at the first one.
  const std::string input = std::string(salt) + "$" + std::string(code);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // An empty result means that no hash could be made. Callers must test for it: IsTesterCodeOf
  // answers false and xTesterDoLogin refuses to store.
  if (!Api().ok || Api().Digest(input.data(), input.size(), digest, &length, Api().sha256(), nullptr) != 1) return {};
  return std::string(salt) + "$" + Hex(digest, length);
}

bool ZQKService::IsTesterCodeOf(std::string_view stored, std::string_view code) {
  const std::size_t split = stored.find('$');
  // Text without a separator, or with nothing before it, has no salt to repeat the hash with and
  // matches no code.
  if (split == std::string_view::npos || split == 0) return false;
  const std::string expected = HashTesterCode(code, stored.substr(0, split));
  if (expected.empty() || expected.size() != stored.size()) return false;
  // Differences are gathered over the whole length instead of stopping at the first one, so the
  // time taken does not show where a mismatch lies. The size check above keeps both indexes in
  // range.
  unsigned char diff = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) diff |= static_cast<unsigned char>(expected[i] ^ stored[i]);
  return diff == 0;
}

bool ZQKService::IsTesterCodeNeeded(const std::string& stored) const {
  // With no stored code the panel asks even when no list of codes is set,
  // so it comes back after being closed; a stored code is checked only
  // against a list.
  if (stored.empty()) return true;
  if (xTesterCodes.empty()) return false;
  // The stored text cannot be turned back into a code, so each listed code is hashed with the
  // stored salt and compared. Taking a code off the list makes the panel ask again on devices that
  // stored it.
  for (const std::string& code : xTesterCodes)
    if (IsTesterCodeOf(stored, code)) return false;
  return true;
}

// ---- the buffer ----

std::string ZQKService::HeadOfEntry() {
  // At 15:07:09 in session 1234 this gives "[03:07:09.PM/1234] ". Midnight shows as 12 with AM and
  // noon as 12 with PM.
  const LocalClockFacts t = LocalNow();
  return "[" + TwoDigits(Hour12(t.hour24)) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second) + "." +
         (t.hour24 < 12 ? "AM" : "PM") + "/" + nf::ToString(xTesterCurrentSessionID) + "] ";
}

// With IsFinished false the line stays open for more text. The caller then has to close it through
// xTestLogSession or xTestFinishLog, or the next entry continues on the same line.
void ZQKService::xTestAppendLog(std::string_view text, bool IsFinished) {
  if (!xIsTestLogOn) return;
  xTestLogBuilder += HeadOfEntry();
  xTestLogBuilder += text;
  if (IsFinished) xTestLogBuilder += kLineEnd;
}

void ZQKService::xTestFinishLog() {
  if (xIsTestLogOn) xTestLogBuilder += kLineEnd;
}

// Continues the line the caller left open and ends it, which is why its parts start with a comma.
// It does not check xIsTestLogOn, so the hooks below check it before calling. A session that is
// not playing adds nothing beyond the selected level.
void ZQKService::xTestLogSession(bool deepLog) {
  std::string& out = xTestLogBuilder;
  if (LevelDesign* selected = LevelDesign::selected) out += ", selected level: " + nf::ToString(selected->number);
  SessionInfo* session = SessionInfo::current();
  if (session != nullptr && session->isPlaying) {
    out += ", session level: " + nf::ToString(session->level()) + ", rule: ";
    if (const LevelRule* rule = session->rule.get()) out += TypeName(typeid(*rule));
    // The deep form spreads over several lines: board size, colour mapping, benefit, moves and the
    // content of each active slot. A missing design is logged as 0x0 and a missing service as
    // benefit 0.
    if (deepLog) {
      out += ", deep log";
      out += kLineEnd;
      const LevelDesign* design = session->design();
      out += "Size: " + nf::ToString(design ? design->width() : 0) + "x" + nf::ToString(design ? design->height() : 0);
      out += kLineEnd;
      out += "Colors:" + nf::ToString(static_cast<int>(session->colorMask.size())) + ", list (game/physical):";
      for (const auto& [game, physical] : session->colorMask) out += ColorName(game) + "/" + ColorName(physical) + ", ";
      out += kLineEnd;
      if (ZQKService* service = mInstance.get()) out += "Benefit: " + nf::ToString(service->Benefit());
      else out += "Benefit: " + nf::ToString(0);
      out += kLineEnd;
      out += "Moves: " + nf::ToString(session->GetMovesCount()) + ", at start:" + nf::ToString(session->GetMovesCountAtStart());
      out += kLineEnd;
      out += "Slots:";
      for (const auto& [position, ref] : Slot::allActive) {
        Slot* slot = ref.get();
        if (slot == nullptr) continue;
        out += "; " + position.ToString() + ":";
        bool first = true;
        // Contents of one slot are joined with '|', and a coloured one carries its colour number
        // after a dot: a plain A with a B of colour 2 reads "A|B.2".
        for (ISlotContent* content : slot->Content()) {
          if (!first) out += "|";
          first = false;
          out += content->shortName;
          if (IColored* colored = content->colored())
            out += "." + nf::ToString(static_cast<int>(colored->color()));
        }
      }
    }
  }
  out += kLineEnd;
}

void ZQKService::xTestLogFlush() {
  // Text left over from a failed write is reason enough to go on, even when nothing new was
  // logged.
  if (!xIsTestLogOn || (xTestLogBuilder.empty() && xTestLogUnwritten.empty())) return;
  std::string text = std::move(xTestLogBuilder);
  // A moved-from string may still hold text, so it is emptied explicitly.
  xTestLogBuilder.clear();
  ZQKService* service = mInstance.get();
  if (!text.empty() && service != nullptr && service->xTestLogOnConsole) host::Log::Info(text);
  // Without a file the text ends here: it has reached the console at most and is not kept.
  if (xTestLogFile.empty()) return;
  // The older text goes first, so the file keeps the order of events.
  std::string pending = xTestLogUnwritten + text;
  std::ofstream file(xTestLogFile, std::ios::app | std::ios::binary);
  if (file) file.write(pending.data(), static_cast<std::streamsize>(pending.size()));
  // Closing pushes out buffered data, and a failure there shows in the stream state. Checking only
  // after write() could miss a full disk.
  if (file) file.close();
  if (!file) {
    // Kept for the next flush: a failed write loses nothing.
    xTestLogUnwritten = std::move(pending);
    // Logged as a warning because xTestAppLog reacts only to errors and exceptions; a failed flush
    // thus does not count as an application error.
    host::Log::Warning("ZQKService: xTestLogFlush: cannot write the tester log: " + xTestLogFile.string());
    return;
  }
  xTestLogUnwritten.clear();
}

// ---- hooks of the kit ----

void ZQKService::xTest(std::string_view log) {
  // Needed although xTestAppendLog checks the switch too: xTestLogSession does not, and would fill
  // the buffer while the log is off.
  if (!xIsTestLogOn) return;
  xTestAppendLog(log, false);
  xTestLogSession(false);
}

void ZQKService::xTestRule(std::string_view log) {
  if (!xIsTestLogOn) return;
  xTestAppendLog("Rule: " + std::string(log), false);
  xTestLogSession(false);
}

void ZQKService::xTestSession(std::string_view log, bool deepLog) {
  if (!xIsTestLogOn) return;
  xTestAppendLog("Session: " + std::string(log), false);
  xTestLogSession(deepLog);
}

std::string ZQKService::SlotText(ISlotContent& content) {
  Slot* slot = content.slot();
  return slot ? slot->position.ToString() : std::string("not placed");
}

void ZQKService::xTestGoal(ISlotContent* content) {
  if (!xIsTestLogOn || content == nullptr) return;
  // The insert succeeds only for a type not seen before, so later goals of the same type add no
  // line.
  if (!xGoalCollectedByType.insert(std::type_index(typeid(*content))).second) return;
  xTestAppendLog("Goal first collected: " + TypeName(typeid(*content)) + ", name:" + content->name() +
                     ", slot:" + SlotText(*content),
                 false);
  xTestLogSession(false);
}

void ZQKService::xTestBomb(ISlotContent* content) {
  if (!xIsTestLogOn || content == nullptr) return;
  if (!xBombCollectedByType.insert(std::type_index(typeid(*content))).second) return;
  xTestAppendLog("Bomb first collected: " + TypeName(typeid(*content)) + ", name:" + content->name() +
                     ", slot:" + SlotText(*content),
                 false);
  xTestLogSession(false);
}

void ZQKService::xTestPairMatched(const EvolveChipFacts* content) {
  if (!xIsTestLogOn || content == nullptr) return;
  // The reference picks the flag to test and set. Coin is asked first, so a chip that is both coin
  // and evolving counts as a coin.
  bool& seen = content->isCoin ? xCoinChipCollected : (content->isEvolving ? xEvolveChipCollected : xPairChipCollected);
  if (seen) return;
  seen = true;
  xTestAppendLog("Evolve chip first collected: coin:" + nf::ToString(content->isCoin) + ", evolve:" +
                     nf::ToString(content->isEvolving) + ", name:" + content->name + ", slot:" + content->slot,
                 false);
  xTestLogSession(false);
}

void ZQKService::xTestEvolveDragged(const EvolveChipFacts* content, bool isJoined) {
  if (!xIsTestLogOn || content == nullptr) return;
  // Two separate flags, so a first joining drag is still logged after a plain drag has been.
  bool& seen = isJoined ? xEvolveChipDraggedAndJoined : xEvolveChipDragged;
  if (seen) return;
  seen = true;
  xTestAppendLog("Evolve chip dragged, evolving:" + nf::ToString(content->isEvolving) + ", joining:" +
                     nf::ToString(isJoined) + ", name:" + content->name + ", slot:" + content->slot,
                 false);
  xTestLogSession(false);
}

void ZQKService::xTestEvent(std::string_view eventName) {
  // No check of the switch is needed here, since xTestAppendLog makes it and also ends the line.
  xTestAppendLog("Event:" + std::string(eventName), true);
}

void ZQKService::xTestEvent(std::string_view eventName, float sum) {
  xTestAppendLog("Event: " + std::string(eventName) + ", sum: " + nf::ToString(sum), true);
}

void ZQKService::xTestEvent(std::string_view eventName,
                            const std::vector<std::pair<std::string, std::string>>& segmentation) {
  std::string text = "Event: " + std::string(eventName) + ", ";
  // Each pair is followed by a comma and a space, the last one too: "Event: Buy, item: hat, ".
  for (const auto& [key, value] : segmentation) text += key + ": " + value + ", ";
  xTestAppendLog(text, true);
}

void ZQKService::xTestEvent(std::string_view eventName, const std::vector<std::string>& keys) {
  std::string text = "Event: " + std::string(eventName) + ", ";
  for (const std::string& key : keys) text += key + ", ";
  xTestAppendLog(text, true);
}

void ZQKService::xTestEvent(std::string_view eventName, float sum, const std::vector<std::string>& keys) {
  std::string text = "Event: " + std::string(eventName) + ", sum:" + nf::ToString(sum) + ", ";
  for (const std::string& key : keys) text += key + ", ";
  xTestAppendLog(text, true);
}

void ZQKService::xTestNewLine() { xTestFinishLog(); }

// ---- the platform log hook ----

void ZQKService::xTestAppLog(std::string_view condition, std::string_view stackTrace, host::LogType type) {
  // The flag stops re-entry: an error logged while this hook is flushing or sending would
  // otherwise call it again.
  if (!xIsTestLogOn || xTestLogInHook) return;
  if (type != host::LogType::Error && type != host::LogType::Exception) return;
  // The first two errors are written and the third is only counted. xTestLogUpdate lowers the
  // counter when the sending timer runs out, after which errors can be written again.
  if (++xTestLogErrorCounter > 2) return;
  xTestLogInHook = true;
  xTestAppendLog("Application log", true);
  xTestLogBuilder += "LogType:" + std::string(type == host::LogType::Error ? "Error" : "Exception") + kLineEnd;
  xTestLogBuilder += "Condition:" + std::string(condition) + kLineEnd;
  xTestLogBuilder += "StackTrace:" + std::string(stackTrace) + kLineEnd;
  // The stack trace already ended its line, so this leaves a blank line before the session state.
  xTestFinishLog();
  xTestLogSession(true);
  // Written at once instead of at the next writer step, and before xTestSendLog is called.
  xTestLogFlush();
  if (ZQKService* service = main()) service->xTestSendLog(true);
  xTestLogInHook = false;
}

// ---- start, frame and writer ----

std::filesystem::path ZQKService::TestLogFilePath() const {
  std::string prefix = xTestLogFileNamePrefix;
  if (!IsPlainFileName(prefix)) {
    host::Log::Warning("ZQKService: xTestLogStart: not a plain file name prefix, \"testlog\" is used: " + prefix);
    prefix = "testlog";
  }
  const LocalClockFacts t = LocalNow();
  // Session 1234 with prefix "testlog" at 15:07:09 gives "testlog1234-", two digits each for year,
  // month and day, then "-030709.log".
  const std::string name = prefix + nf::ToString(xTesterCurrentSessionID) + "-" + TwoDigits(t.year % 100) +
                           TwoDigits(t.month) + TwoDigits(t.day) + "-" + TwoDigits(Hour12(t.hour24)) +
                           TwoDigits(t.minute) + TwoDigits(t.second) + ".log";
  return host::Paths::StateDir() / name;
}

void ZQKService::xTestLogStart() {
  // A second call while the log is on does nothing, so the buffer is not wiped and no second
  // writer starts.
  if (!xTestLog || xIsTestLogOn) return;
  // Drawn only while negative, so a later start in the same process keeps its number. This has to
  // come before TestLogFilePath, which puts the number into the file name.
  if (xTesterCurrentSessionID < 0) xTesterCurrentSessionID = RandomRange(8999) + 1000;
  xTestLogFile.clear();
  // An empty prefix leaves the path empty, and xTestLogFlush then writes no file.
  if (!xTestLogFileNamePrefix.empty()) xTestLogFile = TestLogFilePath();
  xTestLogBuilder.clear();
  xTestLogUnwritten.clear();
  xTestLogSendingTimer = 0.0f;
  xTestLogErrorCounter = 0;
  // A hook from an earlier start is kept; adding another would report each error twice.
  if (xTestLogHookId < 0) {
    xTestLogHookId = host::Log::AddHook([](const host::LogEntry& entry) {
      xTestAppLog(entry.text, entry.stackTrace, entry.type);
      return false;
    });
  }
  // Set before the first entry, because xTestAppendLog drops text while the log is off.
  xIsTestLogOn = true;

  xTestAppendLog("Log starting...", true);
  xTestAppendLog("System info:", true);
  const std::string unknown = "unknown";
  const std::pair<const char*, std::string> facts[] = {
      {" - Os Version: ", host::Device::OperatingSystem()},
      {" - Processor Type =", host::Device::ProcessorType()},
      {" - Processor Count =", nf::ToString(host::Device::ProcessorCount())},
      {" - System Memory =", nf::ToString(host::Device::SystemMemorySize())},
      {" - Device Model: ", host::Device::Model()},
      {" - Device name: ", host::Device::Name()},
      {" - Device type: ", host::Device::Type() == host::DeviceType::Handheld ? "Handheld" : "Desktop"},
      {" - Device UniqueId: ", host::Device::UniqueIdentifier()},
      {" - Graphic Device Id: ", unknown},
      {" - Graphic Device Name: ", unknown},
      {" - Graphic Device Vendor: ", unknown},
      {" - Graphic Device VendorID: ", unknown},
      {" - Graphic Memory Size: ", nf::ToString(host::Device::GraphicsMemorySize())},
      {" - Graphic Shader Level: ", unknown},
      {" - Max Texture Size: ", unknown},
      {" - Npot Support: ", unknown},
      {" - Graphic Fill Rate =", unknown},
      {" - Support Render TargetCount: ", unknown},
      {" - Support 3D Texture =", unknown},
      {" - Support Accelerometer =", nf::ToString(host::Device::IsMobilePlatform())},
      {" - Support Compute Shader =", unknown},
      {" - Support Gyroscope =", nf::ToString(host::Device::IsMobilePlatform())},
      {" - Support Shadow =", unknown},
  };
  // These lines go straight into the buffer, without the time and session head of a normal entry.
  for (const auto& [label, value] : facts) xTestLogBuilder += std::string(label) + value + kLineEnd;

  if (xTesterLogin) xTesterLogin->SetActive(false);
  // On an inactive object no writer starts, and the text waits in the buffer until something else
  // flushes it, such as the error hook.
  if (gameObject().activeInHierarchy()) StartRoutine(xTestWriter());
}

void ZQKService::xTestLogUpdate() {
  xTestSendLogCompletions();
  if (xTestLogSendingTimer > 0.0f) {
    xTestLogSendingTimer -= host::Time::UnscaledDeltaTime();
    if (xTestLogSendingTimer <= 0.0f) {
      // While errors are counted, a timer that runs out starts again and the count drops. With a
      // count of 3 and xTestLogErrorNumber at 2 it goes 3, 1, 0, and the third run-out makes the
      // send button usable again.
      if (xTestLogErrorCounter >= 1) {
        xTestLogSendingTimer = xTestLogSendingTime;
        xTestLogErrorCounter = std::max(0, xTestLogErrorCounter - xTestLogErrorNumber);
      } else {
        xTestLogSendingTimer = 0.0f;
        if (DebugPanel* panel = DebugPanel::main())
          if (host::ui::Button* button = panel->sendLogButton.get()) button->interactable = true;
      }
    }
  }

  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || !session->isPlaying) {
    // Cleared whenever no level is being played, so each play is measured from its own start.
    xTestLogPlayFPSTimer = xTestLogPlayFPSFrameCounter = xTestLogPlayFPSResult = 0.0f;
    xTestLogPlayFPSMarked = xTestLogPlayFPSMeasured = false;
    return;
  }
  xTestLogPlayFPSTimer += host::Time::DeltaTime();
  xTestLogPlayFPSFrameCounter += 1.0f;
  // The first seconds of play are left out; the rate is measured over the
  // real interval from there.
  if (!xTestLogPlayFPSMarked && xTestLogPlayFPSTimer >= xTestLogPlayFPSTime0) {
    xTestLogPlayFPSMarked = true;
    // The time really reached is kept, not the threshold, because a frame can step well past it.
    xTestLogPlayFPSMarkTime = xTestLogPlayFPSTimer;
    xTestLogPlayFPSMarkFrames = xTestLogPlayFPSFrameCounter;
  }
  // A long frame can pass both thresholds at once. The last condition then puts the result off to
  // a later frame, so the division below never has a zero interval.
  if (!xTestLogPlayFPSMeasured && xTestLogPlayFPSMarked && xTestLogPlayFPSTimer >= xTestLogPlayFPSTime1 &&
      xTestLogPlayFPSTimer > xTestLogPlayFPSMarkTime) {
    xTestLogPlayFPSMeasured = true;
    // For instance, 300 frames at 5 seconds and 600 frames at 10 seconds give 300 / 5 = 60.
    xTestLogPlayFPSResult = (xTestLogPlayFPSFrameCounter - xTestLogPlayFPSMarkFrames) /
                            (xTestLogPlayFPSTimer - xTestLogPlayFPSMarkTime);
    xTestSession("FPS:" + nf::ToString(xTestLogPlayFPSResult), false);
  }
}

// Runs until the routine is stopped, flushing the buffer and asking for a tester code when one is
// needed.
host::Routine ZQKService::xTestWriter() {
  std::string stored = host::Prefs::GetString(xTesterPrefsID);
  xTestAppendLog("Current tester code! current: " + DescribeCode(stored), true);
  xTesterLoginCountdown = kLoginCountdown;
  bool isFirstStep = true;
  for (;;) {
    // The first step skips the flush, so the first write comes one step after the start. Unwritten
    // text alone also triggers a flush, which is how a failed write is tried again.
    if (!isFirstStep && xIsTestLogOn && (!xTestLogBuilder.empty() || !xTestLogUnwritten.empty())) xTestLogFlush();
    isFirstStep = false;
    xTesterLoginCountdown -= kWriterStep;
    if (xTesterLoginCountdown <= 0.0f) {
      xTesterLoginCountdown = kLoginCountdown;
      if (xTesterLogin) {
        // Read again at each check, since xTesterDoLogin may have stored a code in the meantime.
        stored = host::Prefs::GetString(xTesterPrefsID);
        // A panel that is already open is left alone, so the request is logged once per opening.
        if (IsTesterCodeNeeded(stored) && !xTesterLogin->activeSelf()) {
          xTestAppendLog("Need tester code! current: " + DescribeCode(stored), true);
          xTesterLogin->SetActive(true);
        }
      }
    }
    co_await host::WaitRealSeconds{kWriterStep};
  }
}

void ZQKService::xTesterDoLogin() {
  if (!xTesterLogin) return;
  // The code is typed into the panel's text field.
  host::ui::InputField* input = xTesterLogin->GetComponentInChildren<host::ui::InputField>(true);
  if (input == nullptr) return;
  // With no list there is nothing to compare with: the panel closes and no code is stored.
  if (xTesterCodes.empty()) {
    xTesterLogin->SetActive(false);
    return;
  }
  const std::string code = input->text();
  // The text has to equal a listed code exactly, including case and spaces.
  if (std::find(xTesterCodes.begin(), xTesterCodes.end(), code) == xTesterCodes.end()) {
    xTestAppendLog("Invalid code entered: " + DescribeCode(code), true);
    // The message replaces the typed text in the same field, so the tester has to enter the code
    // anew.
    input->SetText("Invalid code!");
    return;
  }
  // Without its hash the code cannot be kept: refused, the panel stays.
  const std::string hashed = HashTesterCode(code, NewSalt());
  if (hashed.empty()) {
    xTestAppendLog("Tester code not stored: " + DescribeCode(code) + ", no hashing library", true);
    input->SetText(kCodeNotStored);
    return;
  }
  // Only the salt and hash are stored, in the form that IsTesterCodeOf takes apart.
  host::Prefs::SetString(xTesterPrefsID, hashed);
  host::Prefs::Save();
  xTestAppendLog("Tester code entered: " + DescribeCode(code), true);
  xTesterLogin->SetActive(false);
}

void ZQKService::ResetForTests() {
  xTestSendLogForgetCompletions();
  mInstance = {};
  // If a test named another library, Api() sees the changed name at its next call and opens this
  // one.
  xTesterHashLibrary = kHashLibrary;
  currentLevelRuleHelper = {};
  currentLevelRuleType = nullptr;
  currentLevelIndex = -1;
  // The hook is removed while its id is still known. Setting the id back to -1 lets the next
  // xTestLogStart add a hook again.
  if (xTestLogHookId >= 0) host::Log::RemoveHook(xTestLogHookId);
  xTestLogHookId = -1;
  xTestLogInHook = false;
  xIsTestLogOn = false;
  xTesterCurrentSessionID = -1;
  xTestLogFile.clear();
  xTestLogBuilder.clear();
  xTestLogUnwritten.clear();
  xTestLogSendingTimer = 0.0f;
  xTestLogErrorCounter = 0;
  // Forgetting what was already seen lets the next test log its first goal, bomb, chip and drag
  // again.
  xGoalCollectedByType.clear();
  xBombCollectedByType.clear();
  xPairChipCollected = xCoinChipCollected = xEvolveChipCollected = false;
  xEvolveChipDragged = xEvolveChipDraggedAndJoined = false;
}

}  // namespace Qv
