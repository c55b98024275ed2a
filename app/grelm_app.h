#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/event.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/data/type_registry.h"
#include "match3/session/playing_mode.h"

class LevelAssistant;
class SessionInfo;

namespace grelm {

// Every folder's types, the app's sample kinds and the kit's scene
// components that their folders do not register yet.
void RegisterAllTypes(host::TypeRegistry& registry);

// The one scene a level is played in.
inline constexpr const char* kGameScene = "Game";
// The program's start with a display: logos, then the home menu.
inline constexpr const char* kTitleScene = "Title";

// How the automatic player answers the questions a level asks.
struct AutoplayPolicy {
  // "How to select the move?": the best move or a random one.
  enum class Moves { Best, Random };
  // The out-of-moves offer: give up, or buy the extra moves while the coins last.
  enum class ExtraMoves { Decline, Buy };
  Moves moves = Moves::Best;
  ExtraMoves extraMoves = ExtraMoves::Decline;
};

// What `grelm play` asks of one run.
struct PlayOptions {
  int level = 1;
  // No window: a fixed frame step, as fast as the machine allows.
  bool headless = true;
  // The AI player makes every move and the policy answers its questions.
  bool autoplay = false;
  AutoplayPolicy policy;
  // Every random choice follows it; without one the run draws its own
  // (and reports it, so the run can be repeated).
  std::optional<std::uint32_t> seed;
  // The fixed frame step of a headless run, in seconds.
  float frameStep = 1.0f / 60.0f;
  // A level gives up after this many frames (ten simulated minutes): a
  // level that hangs is reported as such.
  int frameLimit = 36000;
  // When set, each level's screen is written there as a PNG as its result
  // page shows.
  std::filesystem::path screenshot;
  // In a window without autoplay the result page stays until the player
  // picks what comes next (LevelReport::nextLevel); otherwise a level ends
  // as its result page shows.
  bool waitForChoice = false;
  // The level is left after this many settled moves, unfinished and saved,
  // as when the game is closed during play.
  std::optional<int> quitAfter;
  // The level saved by an earlier run is played on instead of a new one: the
  // level list resumes it as it opens.
  bool resume = false;
  int screenWidth = 540;
  int screenHeight = 960;
  // The item name of a booster each level grants once and uses (empty: the
  // boosters menu is left without one).
  std::string booster;
  // Levels are picked on the level map: its buttons are pressed as the
  // autoplayer presses them, then the popup's play button; after each level
  // the run goes back to the map.
  bool map = false;
  // The run opens on the title scene instead of the play scene; its Play
  // button goes on to the play scene.
  bool title = false;
  // The headless opening ends as soon as a story dialogue's bubble shows
  // its whole line, before anyone taps it away.
  bool stopAtDialogue = false;
};

// How the opening of a level went.
struct PlayResult {
  bool reachedWait = false;
  // The opening stopped with a dialogue's whole line up (stopAtDialogue).
  bool reachedDialogue = false;
  int frames = 0;
  PlayingMode mode = PlayingMode::NA;
  // The modes the machine switched to, in order.
  std::vector<PlayingMode> modes;
  // Empty on success; else what stopped the run, for the user.
  std::string failure;
  // Warnings, errors and exceptions the log saw during the run.
  std::vector<host::LogEntry> problems;
};

// How a level played to its end went.
struct LevelReport {
  enum class Outcome {
    Won,
    Lost,
    // The level did not end within the frame limit.
    Hung,
    // The level could not be started (or the window was closed).
    Failed,
    // Left unfinished after the moves PlayOptions::quitAfter allows, or
    // through the play's home button back to the title; it stays saved.
    Quit,
    // Ended during play by a signal or by the window closing: the move in
    // play ran to the save that follows it, and the level stays saved.
    Interrupted
  };

  int level = 0;
  // The name of the level's rule template.
  std::string rule;
  Outcome outcome = Outcome::Failed;
  int score = 0;
  int stars = 0;
  int movesUsed = 0;
  // The moves of the level file plus any bought.
  int movesLimit = 0;
  int frames = 0;
  double seconds = 0.0;
  // One line per settled move, and one as the result is reached: the
  // score, the moves left and a digest of the board.
  std::vector<std::string> transcript;
  // Broken rules of play (coins against score, moves below zero, a gravity
  // locker left behind); empty when all held.
  std::vector<std::string> violations;
  bool screenshotWritten = false;
  // The level the player picked on the result page (Next or Retry); 0 when
  // the level that comes next is picked on the map (the one Next leads to
  // when its map dialogue starts it, or any after the play's home button);
  // empty when they quit, closed the window, or were not asked.
  std::optional<int> nextLevel;
  // Why the level failed or hung; empty otherwise.
  std::string failure;
  std::vector<host::LogEntry> problems;

  bool completed() const {
    return outcome == Outcome::Won || outcome == Outcome::Lost || outcome == Outcome::Quit ||
           outcome == Outcome::Interrupted;
  }
};

const char* OutcomeName(LevelReport::Outcome outcome);

// A digest of what stands on the board: two runs that made the same moves
// from the same seed agree on it, so transcripts can be compared line by
// line, and a level resumed shows the board it was left with.
std::string BoardDigest();

// Why the policy's move choice cannot reach the players of that rule
// template (the chain and pair-evolve players have no random choice), so a
// level of it is not played with that policy; empty when it can.
std::string PolicyNote(const std::string& rule, const AutoplayPolicy& policy);

// The program's start-up and the fixed-step frame loop, shared by the
// command line and its tests. One instance at a time; it owns the display,
// the log watch and the loaded scene until it is destroyed.
class GrelmApp {
 public:
  GrelmApp();
  ~GrelmApp();
  GrelmApp(const GrelmApp&) = delete;
  GrelmApp& operator=(const GrelmApp&) = delete;

  // Registers the types, opens the display (offscreen when headless), seeds
  // the random generators and loads the game scene. False (with the reason
  // in failure()) when the scene cannot be loaded.
  bool Start(const PlayOptions& options);
  // The item names --booster knows: one per booster template of the
  // started game, in template order.
  static std::vector<std::string> BoosterNames();

  // Lists the sample levels, starts the level from its file and runs its
  // opening until the playing mode is Wait or the frame limit is reached.
  PlayResult PlayOpening();

  // Plays a level from its file to its end: the AI player moves when the
  // options ask for autoplay, else the window's player does. Levels can be
  // played one after another in one run. Level 0 is the one picked on the
  // map, as every level of a map run is.
  LevelReport PlayLevel(int level);

  // The number of sample levels, once the level list is read (0 when it
  // cannot be).
  int LevelCount();
  // The numbers of the listed levels, ascending: level N is the file
  // Levels/N.xml, and a number without a file has no level.
  std::vector<int> LevelNumbers();
  // Whether a file is that level (readable or not).
  bool HasLevel(int level);
  // What a run says of a level number that no file is.
  static std::string NoLevel(int level);
  // The rule template a sample level plays with, read from its file; empty
  // when the level cannot be read.
  std::string RuleOf(int level);

  // The player's current level (the one after the highest completed).
  static int CurrentLevel();

  // The seed every random choice follows.
  std::uint32_t seed() const { return seed_; }

  // One frame: the input of the frame, then the host's frame.
  static void Step(float dt);

  // SIGINT, SIGTERM and SIGHUP ask the run to end: the frame in hand ends,
  // the move in play runs on to its save, and the level reports itself
  // interrupted. A second signal ends the program at once, with the status
  // 128 + the signal's number, as the first would by default.
  static void CatchEndSignals();
  // The signal that asked the run to end; 0 while none has.
  static int EndSignal();
  // Shows the game's page of that name (or, for kOfferPage, asks the
  // out-of-moves offer) and runs frames until its clips are still; false
  // when the game has no such page.
  static constexpr const char* kOfferPage = "NoMoreMoves";
  // The page name that ends the opening on a story dialogue's bubble.
  static constexpr const char* kDialoguePage = "Dialogue";
  // Goes to the menu of that name of the scene's menus (the title's Home,
  // Settings ..., the level's Settings) and runs frames until it has the
  // screen and no transition runs; false when there is no such menu.
  static bool ShowMenuAndWait(const std::string& menu);
  // The menu of that name has the screen, and no transition runs.
  static bool MenuHasTheScreen(const std::string& menu);
  static bool ShowPageAndWait(const std::string& page);

  // Draws the current frame and writes it as a PNG through the main
  // camera's screenshot, waiting for it to finish.
  bool Screenshot(const std::filesystem::path& file);

  // The run shows a window (else it draws offscreen, if at all).
  bool windowed() const { return windowed_; }
  // The window was asked to close; the run ends.
  bool windowClosed() const { return windowClosed_; }
  const std::string& failure() const { return failure_; }
  const std::vector<host::LogEntry>& problems() const { return problems_; }
  // The unfinished level of an earlier run that the start kept aside to
  // play another level; none when there was none, or it was the level asked.
  std::optional<int> setAsideLevel() const { return setAsideLevel_; }
  // The number of the level an earlier run left unfinished (after Start).
  static std::optional<int> SavedLevel();

 private:
  // Runs frames until the condition holds; false at the frame limit (or
  // when the window is closed).
  template <class Condition>
  bool RunUntil(Condition condition, int& frames);
  template <class Condition>
  bool RunUntil(Condition condition, int& frames, int limit);
  // One frame: fixed-step when headless; in a window, the real time since
  // the last frame, then the frame drawn and shown. False once the window
  // was asked to close.
  void PaceWindow();
  bool Advance();
  // Runs the move in play on (fixed steps, nothing drawn) until the game
  // has made the save that follows it, or at most ten simulated seconds.
  void SettleMove();
  // Runs frames until the level list is read; empty then, else why not.
  std::string WaitForLevelList(int& frames);
  // The level list once it is read; nullptr when it cannot be.
  LevelAssistant* ListedLevels();
  // Waits for the level list and starts the level's session; empty on
  // success, else why not.
  std::string StartLevel(int level, int& frames);
  // Waits for the level list to resume the saved level; empty on success,
  // else why not.
  std::string ResumeLevel(int& frames);
  // Starts the selected level by `start` (the AI player joins it when the
  // run autoplays); empty on success, else why not.
  std::string StartSelected(const std::function<void()>& start);
  // Goes back to the level map, presses its buttons until a level's popup
  // shows, then its play button; empty on success, else why not.
  std::string StartFromMap(int& frames);
  // Selects the level as the level map does; empty when it may start, else
  // why not (it cannot be read, or the player has no life left).
  std::string SelectLevel(int level, int& frames);
  // The automatic player of the level about to start.
  void StartAutoplayer();
  // Presses the answer the policy gives to the open question, if any.
  void AnswerQuestion();
  // The policy asks the players how to pick their moves (random moves).
  bool AsksHowToMove() const;
  // Runs frames on the result page until the player picks Next or Retry
  // (the level to play then; 0 for the next level when the map starts it)
  // or Quit (empty), or closes the window.
  std::optional<int> AwaitChoice(const SessionInfo* played);

  PlayOptions options_;
  // The board booster granted in the menu, waiting for the level's first move.
  bool boosterPending_ = false;
  // The level chosen on the result page started while the choice was
  // awaited: the next level picked on the map is that one.
  bool nextStarted_ = false;
  // The wall clock of a headless run: it follows the fixed frame step.
  std::unique_ptr<host::FrameClock> frameClock_;
  host::Clock* previousClock_ = nullptr;
  std::uint32_t seed_ = 0;
  bool windowed_ = false;
  bool windowClosed_ = false;
  double simulatedSeconds_ = 0.0;
  std::int64_t lastFrameNanos_ = 0;
  std::string failure_;
  std::vector<host::LogEntry> problems_;
  int logHook_ = -1;
  // Tagged objects are looked up by tag once each scene has loaded.
  host::ScopedConnection sceneTags_;
  bool started_ = false;
  std::optional<int> setAsideLevel_;
};

}  // namespace grelm
