#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/singleton_assistant.h"
#include "core/urandom.h"
#include "framework/common/globals.h"
#include "framework/toolkit/min_max_range.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/transform.h"
#include "host/math/vector2.h"
#include "host/ui/canvas_scaler.h"
#include "match3/ui/simple_email_sender.h"

class CollectionGoal;
class ISlotContent;
class LevelDesign;
class LevelRuleHelper;
class LevelRule;
class SessionInfo;

namespace Qv {

class ZQKServicePlatform;

// The title's service: one component in the play scenes that the kit reaches
// through its static members. It picks the platform profile of the edition
// and device, answers the kit's switches, keeps the difficulty benefit, the
// random and text helpers, the level-rule helper cache, the custom cursor,
// and the tester session log.
class ZQKService : public Kestav::GameCore::SingletonAssistant<ZQKService> {
 public:
  enum class Partners : int { VaskGames = 0, Hurlow = 1, Mapsy = 2, Trevanel = 3, Vrelta = 4, Skorin = 5, Pellum = 6 };
  enum class PlatformFilters : int {
    IsLife = 0,
    IsCoinStore = 1,
    IsFreeCoin = 2,
    UICanvasHeight = 3,
    IsIAP = 4,
    IsAdverts = 5,
    IsSocials = 6,
    IsRating = 7,
    IsExit = 8,
    IsMultiProfiles = 9,
  };
  // Counter tags, searched last to first.
  enum class FormatTextByCounterTypes : int { GreaterThanOne = 0, IsOne = 1, IsNull = 2, IsNotNull = 3, Value = 4 };

  static constexpr int BenefitMin = 0;
  static constexpr int BenefitMax = 100;
  static constexpr int BenefitItemID = 204;  // ItemID.benefit
  static constexpr int CoinItemID = 0;       // ItemID.coin
  static constexpr float xTestLogSendingTime = 60.0f;
  static constexpr int xTestLogErrorNumber = 3;
  static constexpr float xTestLogPlayFPSTime0 = 3.0f;
  static constexpr float xTestLogPlayFPSTime1 = 30.0f;
  static constexpr const char* FormatTextByCounterEnd = "{/}";
  static constexpr const char* NoPlatformSelectedMessage = "No platform selected! ";
  static constexpr const char* MoreServicesMessage = "More ZQK service is presented in the scene!";

  // ---- settings (scene data) ----
  int xLevelStart = -1;
  bool xTestLog = false;
  bool xTestLogOnConsole = true;
  std::string xTestLogFileNamePrefix = "testlog";
  std::vector<std::string> xTesterCodes;
  // The library tester codes are hashed with.
  static constexpr const char* kHashLibrary = "libcrypto.so.3";
  static inline std::string xTesterHashLibrary = kHashLibrary;
  // What the code field says of a code that cannot be stored.
  static constexpr const char* kCodeNotStored = "Code not stored: no hashing library!";
  host::Ref<host::GameObject> xTesterLogin;
  std::string xTesterPrefsID = "wVqxvEkmgiF854n";
  int BenefitAtLoseAddition = -5;
  int BenefitByMoveUsedRatioP = 35;
  int BenefitMoveRangeMaxOffset = 15;
  float BenefitMoveRangeMaxRatio = 1.25f;
  int BenefitCentreValueForMoves = 50;
  float BenefitMeasuringLoseMovesForColorGoal = 0.5f;
  float BenefitMeasuringLoseMovesForIngredientGoal = 0.5f;
  float BenefitMeasuringLoseMovesForGlassGoal = 0.5f;
  float BenefitMeasuringLoseMovesForStoneGoal = 0.65f;
  float BenefitMeasuringLoseMovesForSandwichGoal = 0.5f;
  float BenefitMeasuringLoseMovesForSome = 0.5f;
  host::Ref<host::Component> TutorialButtonForShop;
  host::Ref<host::Component> TutorialButtonForSpining;
  Partners Partner = Partners::VaskGames;
  host::Ref<host::ui::CanvasScaler> UICanvasScaler;
  host::Ref<LevelRuleHelper> DefaultLevelRuleHelper;
  host::Ref<host::Transform> CreatedLevelRuleHelpers;
  host::Ref<host::GameObject> CustomCursor;
  float CustomCursorCameraSize = 6.0f;
  float CustomCursorTimer = 0.5f;

  // ---- state ----
  std::map<std::string, host::Ref<ZQKServicePlatform>> platformsByName;
  host::Ref<ZQKServicePlatform> currentPlatform;
  bool focused = false;
  float xTestLogPlayFPSTimer = 0.0f;
  float xTestLogPlayFPSResult = 0.0f;
  float xTestLogPlayFPSFrameCounter = 0.0f;

  ZQKService() = default;

  // ---- the kept instance and the switches ----
  // Found (an active service) or created, then initialised, on first use.
  static ZQKService& Instance();
  static ZQKServicePlatform* CurrentPlatform();
  static bool IsLife();
  static bool IsCoinStore();
  static bool IsFreeCoin();
  static bool IsIAP();
  static bool IsAdverts();
  static bool IsSocials();
  static bool IsRating();
  static bool IsExit();
  static bool IsMultiProfiles();
  static int UICanvasHeight();

  // -1 with no profile chosen or for a value outside the enumeration.
  int GetPlatformFilter(PlatformFilters filter) const;
  // Throws std::runtime_error(NoPlatformSelectedMessage) when no profile matches.
  void Initialize();
  void Exit();

  // ---- service helpers ----
  static float RandomRange();
  static int RandomRange(int length);
  static int RandomRange(int min, int max);
  static float RandomRange(float range);
  static float RandomRange(float min, float max);
  static float RandomRange(const Zelvo::Common::MinMaxRange& range);
  template <class T> static T RandomRange(std::span<const T> items) {
    if (items.empty()) return T{};
    return items[static_cast<std::size_t>(RandomRange(static_cast<int>(items.size())))];
  }
  template <class T> static T RandomRange(const std::vector<T>* items) {
    if (items == nullptr) return T{};
    return RandomRange(std::span<const T>(*items));
  }
  template <class T> static T RandomRange(const std::vector<T>& items) { return RandomRange(&items); }
  // In place: the first itemsNumber items (all when negative or too many).
  template <class T> static void Shuffle(std::span<T> items, int deep, int itemsNumber = -1) {
    ShuffleIndices(static_cast<int>(items.size()), deep, itemsNumber,
                   [&](int a, int b) { std::swap(items[static_cast<std::size_t>(a)], items[static_cast<std::size_t>(b)]); });
  }
  template <class T> static void Shuffle(std::vector<T>* items, int deep, int itemsNumber = -1) {
    if (items != nullptr) Shuffle(std::span<T>(*items), deep, itemsNumber);
  }
  template <class T> static void Trim(std::vector<T>* items, int number) {
    if (items == nullptr) return;
    if (number <= 0) items->clear();
    else if (static_cast<int>(items->size()) >= number) items->resize(static_cast<std::size_t>(number));
  }
  static std::string GetFormatedLanguage(std::string_view value);
  static std::string FormatTextByCounter(std::string_view text, std::string_view itemID, int itemCounter,
                                         std::string_view itemText = {});

  void FlushLevelRuleHelper();
  bool GetLevelRuleAndDesign(LevelDesign*& levelSelected, LevelRule*& rule) const;
  LevelDesign* GetLevelDesign() const;
  LevelRule* GetLevelRule() const;
  LevelRuleHelper* GetLevelRuleHelper();
  void OnLevelsAreLoaded();
  void UpdateCursor();
  host::Routine DoCustomCursor();

  // ---- difficulty benefit ----
  int Benefit() const;
  void SetBenefit(int value);
  int BenefitMovesCountAtStartOriginal() const { return mBenefitMovesCountAtStartOriginal; }
  void LoadBenefit() { mBenefitMovesCountAtStartOriginal = -1; }
  bool IsPairEvolveLevel(const SessionInfo& sessionInfo) const;

  void OnBenefitNoteAboutLevelStarted(SessionInfo& sessionInfo);
  void OnBenefitNoteAboutAtTargetReached(SessionInfo& sessionInfo);
  void OnBenefitNoteAboutAtYouWin(SessionInfo& sessionInfo);
  void OnBenefitNoteAboutAtYouLose(SessionInfo& sessionInfo);
  void OnBenefitNoteAboutLevelFinished(SessionInfo& sessionInfo);

  void SetMovesCountAtStartByBenefit(SessionInfo& sessionInfo);
  void GetOriginalMovesRange(const SessionInfo& sessionInfo, int& movesMin, int& movesCentre, int& movesMax) const;
  int GetValueByBenefit(int benefitCentre, int min, int centre, int max) const;
  float GetValueByBenefit(int benefitCentre, float min, float centre, float max) const;
  static int GetBenefitValue(int benefitCentre, int min, int centre, int max, int value);
  int GetMovesUsed(const SessionInfo& sessionInfo, bool isUsingGoals) const;
  void ModifyBenefitByMovesUsed(SessionInfo& sessionInfo, int movesUsed);
  void ModifyBenefitByLose(SessionInfo& sessionInfo);

  // ---- tester session log (class-wide state) ----
  static inline bool xIsTestLogOn = false;
  static inline int xTesterCurrentSessionID = -1;
  static inline std::filesystem::path xTestLogFile;  // empty until the log starts with a file
  static inline std::string xTestLogBuilder;
  static inline float xTestLogSendingTimer = 0.0f;
  static inline int xTestLogErrorCounter = 0;
  static inline std::set<std::type_index> xGoalCollectedByType;
  static inline std::set<std::type_index> xBombCollectedByType;
  static inline bool xPairChipCollected = false;
  static inline bool xCoinChipCollected = false;
  static inline bool xEvolveChipCollected = false;
  static inline bool xEvolveChipDragged = false;
  static inline bool xEvolveChipDraggedAndJoined = false;

  // The pair-evolve chip as the log hooks read it.
  struct EvolveChipFacts {
    std::string name;
    std::string slot;  // "not placed" when it has none
    bool isCoin = false;
    bool isEvolving = false;
  };

  static void xTest(std::string_view log);
  static void xTestRule(std::string_view log);
  static void xTestSession(std::string_view log, bool deepLog);
  static void xTestGoal(ISlotContent* content);
  static void xTestBomb(ISlotContent* content);
  static void xTestPairMatched(const EvolveChipFacts* content);
  static void xTestEvolveDragged(const EvolveChipFacts* content, bool isJoined);
  static void xTestEvent(std::string_view eventName);
  static void xTestEvent(std::string_view eventName, float sum);
  static void xTestEvent(std::string_view eventName, const std::vector<std::pair<std::string, std::string>>& segmentation);
  static void xTestEvent(std::string_view eventName, const std::vector<std::string>& keys);
  static void xTestEvent(std::string_view eventName, float sum, const std::vector<std::string>& keys);
  static void xTestNewLine();

  static void xTestAppendLog(std::string_view text, bool IsFinished);
  static void xTestFinishLog();
  static void xTestLogSession(bool deepLog);
  static void xTestLogFlush();
  static void xTestAppLog(std::string_view condition, std::string_view stackTrace, host::LogType type);
  void xTestLogStart();
  void xTestLogUpdate();
  void xTesterDoLogin();
  host::Routine xTestWriter();

  // ---- the bug-report mail ----
  // Mails the gzipped tester log: forced at the first errors, else at most
  // once per sending period. Needs the mail settings file of the data
  // directory (BugReportMailSettings).
  void xTestSendLog(bool isForced);
  // The mail's completion: any thread; it only queues the result.
  static void SendCompletedCallback(const std::string& sender, const SimpleEmailSender::AsyncCompletedEventArgs& e);
  // Writes the queued results into the tester log (main thread, each frame).
  static void xTestSendLogCompletions();
  static void xTestSendLogForgetCompletions();

  // "salt$sha256-hex": what is stored for an accepted tester code.
  static std::string HashTesterCode(std::string_view code, std::string_view salt);
  // True when the stored record is the hash of the code.
  static bool IsTesterCodeOf(std::string_view stored, std::string_view code);

  // Drops the kept instance, the level-rule helper cache and every piece of
  // tester log state, and removes the log hook (tests).
  static void ResetForTests();

  // ---- host hooks ----
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  // What the unfinished goals of a lost level still lack, in moves: the way
  // left of every ingredient chip, and the pieces of a collection goal's kind.
  float IngredientsLeftWay() const;
  float CollectionLeft(const CollectionGoal& goal) const;
  static void ShuffleIndices(int count, int deep, int itemsNumber, const std::function<void(int, int)>& swap);
  static std::string HeadOfEntry();
  static std::string SlotText(ISlotContent& content);
  // The file name the log is written to, under the state directory.
  std::filesystem::path TestLogFilePath() const;
  // A code is needed: none stored, or a list of codes is set and holds none
  // matching the stored one.
  bool IsTesterCodeNeeded(const std::string& stored) const;

  static inline host::Ref<ZQKService> mInstance;
  static inline host::Ref<LevelRuleHelper> currentLevelRuleHelper;
  static inline const std::type_info* currentLevelRuleType = nullptr;
  static inline int currentLevelIndex = -1;
  static inline int xTestLogHookId = -1;
  static inline bool xTestLogInHook = false;
  // File text whose write failed; written before anything newer.
  static inline std::string xTestLogUnwritten;

  int mBenefitMovesCountAtStartOriginal = 0;
  float xTesterLoginCountdown = 4.0f;
  bool xTestLogPlayFPSMeasured = false;
  bool xTestLogPlayFPSMarked = false;
  float xTestLogPlayFPSMarkTime = 0.0f;
  float xTestLogPlayFPSMarkFrames = 0.0f;
  host::RoutineHandle cursorRoutine;
};

}  // namespace Qv
