#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/component.h"

namespace host {
class Texture2D;
}

namespace Zelvo::Services {

class HighscoreListener;

// One user's line on a highscore table, as a back-end would fill it.
struct HighscoreManagerUser {
  std::string Name;
  std::shared_ptr<host::Texture2D> PicTexture;
  int Rank = -1;
  int Score = -1;
  std::string ScoreText;
  std::string Table;
  std::string Scope;

  void Clear();
};

// The back-end's interface object and one of its answers; this build has
// no back-end, so both are empty.
struct HighScores_cs {};
struct HighScores_cs_Result {};

// Stands between the game and online highscore tables. This build has no
// back-end: highscores are not supported, every query answers with nothing,
// no listener is called and nothing goes to the network.
class HighscoreManager : public host::Component {
 public:
  enum class Results : std::int32_t {
    None = 0,
    ManagerIsLoaded = 1,
    ServerIsClosed = 2,
    TableIsCreated = 3,
    TableIsDeleted = 4,
    TableCantCreated = 5,
    TableIsReseted = 6,
    TableIsLoaded = 7,
    TableIsEmptyOrNotFound = 8,
    TableIsNotAvailable = 9,
    UserScoreIsLoaded = 10,
    UserScoreIsNotFound = 11,
    UserScoreIsNotAvailable = 12,
    SendUserScoreIsCanceledByNotGreaterThanSubmited = 13,
    SendUserScoreIsCanceledByUnknownTable = 14,
    SendUserScoreIsCanceledByNameIsTooLong = 15,
    SendUserScoreIsCanceledByNameIsOffensive = 16,
    SendUserScoreIsCanceledByNameIsAlreadyUsedSoCantBeRegistered = 17,
    SendUserScoreIsReadyByNewRegister = 18,
    SendUserScoreIsReady = 19,
    SendUserScoreIsNotAvailable = 20,
    ProcessingIsStarted = 21,
    ProcessingIsGotEstimatedRecord = 22,
    ProcessingIsFinished = 23,
    ProcessingIsFailed = 24,
  };

  static inline std::string Tag = "HighscoreManager";
  static inline std::string ScopeNameForGlobal = "AllTime";
  static inline std::string ScopeNameForDaily = "Daily";

  // The one listener of the highscore results; empty when nobody listens.
  HighscoreListener* Listener = nullptr;
  float ProcessingTimeout = 30.0f;
  bool IsServerClosed = false;
  std::string SelectedScope;
  bool xLogging = false;
  float xTimeLag = 0.0f;

  // Every board operation asks this first. The members a board reads or
  // calls are virtual so a test can stand in a manager with tables; this
  // build's manager keeps its empty answers.
  virtual bool IsHighscoreSupported() const { return false; }
  HighScores_cs* HighscoreAPI() { return nullptr; }
  virtual bool IsHighscoreAvailable() const { return false; }
  bool IsProcessing() const { return false; }
  bool IsInternetConnection() const { return false; }
  virtual int UsersMaxNumber() const { return 0; }
  // The tables' users: none without a back-end.
  virtual const std::vector<HighscoreManagerUser>* GlobalUsers() const { return nullptr; }
  virtual const std::vector<HighscoreManagerUser>* DailyUsers() const { return nullptr; }
  virtual HighscoreManagerUser* LocalUserAsGlobal() { return nullptr; }
  virtual HighscoreManagerUser* LocalUserAsDaily() { return nullptr; }
  virtual std::optional<std::string> UserNameRegistered() const { return std::nullopt; }

  void InitAndLoad();
  virtual void CheckInternetConnection() {}
  virtual void RefreshTableAndUser() {}
  virtual void SendUserScore() {}
  virtual HighscoreManagerUser* GetUser(const std::string& /*scope*/, const std::string& /*name*/) { return nullptr; }
  HighscoreManagerUser* GetRankedUserAsGlobal(int /*rank*/) { return nullptr; }
  HighscoreManagerUser* GetRankedUserAsDaily(int /*rank*/) { return nullptr; }
  bool SetTable(const std::string& /*table*/) { return false; }
  virtual bool SetUser(const std::string& /*userName*/, int /*newScore*/) { return false; }
  virtual bool AreTablesValid() const { return false; }
  virtual bool AreUserScoresAndRanksValid() const { return false; }
  virtual bool CheckUserScore() { return false; }
  bool UpdateProcessing() { return false; }
  bool CheckUserRankOnTables(const std::string& userName, int& rankOnGlobal, int& rankOnDaily);
  // Table name to rank: none without a back-end.
  const std::map<std::string, int>* GetEstimatedRanksOnTablesIfNewScoreIsRecord() const { return nullptr; }

  virtual void OnHighscoreHasResult(const HighScores_cs_Result& /*result*/, bool /*isLastForProcess*/) {}
};

// Hears the highscore results with the back-end's answer, when there is one.
class HighscoreListener {
 public:
  virtual ~HighscoreListener() = default;
  virtual void OnHighscoreEvent(HighscoreManager::Results result, const HighScores_cs_Result* resultAPI) = 0;
};

}  // namespace Zelvo::Services
