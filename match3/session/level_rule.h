#pragma once

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/side.h"
#include "match3/field/item_color.h"

#include "core/live_content.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/vector2.h"
#include "match3/session/playing_mode.h"
#include "match3/session/reaction.h"
#include "match3/session/score_bonus.h"
#include "match3/ui/i_localized.h"

class SlotRenderer;
class ContentSound;
class CompleteBonus;
class IBooster;

// Base of the board rules: owns the playing-mode machine of one running
// level. One rule object is emitted per level from the template the design
// names (SessionInfo::rule).
class LevelRule : public Kestav::GameCore::ILiveContent, public ILocalized {
 public:
  static constexpr const char* kSetModeError =
      "You can change playing mode only when current mode is Wait";

  // The pass for which colours are asked of the rule's colour generation.
  enum class GenerationType : int { AllUnkonwn = 0, EvenSlots = 1, OddSlots = 2, EvenFinal = 3 };

  int movesOfferPrice = 10;
  int movesOfferCount = 5;
  // Counts the rule's matching steps; content made during a step carries it
  // as its birth date and cannot be hit by that same step.
  int matchDate = 0;
  int startMatchingDate = 0;
  bool targetIsReached = false;
  // Template of the slot background renderer that field creation emits; may be empty.
  host::Ref<SlotRenderer> slotRenderer;
  std::string soundTrack = "None";
  // Reads and writes as a PlayingMode; resting chips wait on it, so a
  // change wakes them.
  class ModeField {
   public:
    ModeField() { Changed(); }
    ModeField(const ModeField& other) : value_(other.value_) { Changed(); }
    ModeField& operator=(const ModeField& other) { return *this = other.value_; }
    ModeField& operator=(PlayingMode value) {
      if (value != value_) {
        value_ = value;
        Changed();
      }
      return *this;
    }
    operator PlayingMode() const { return value_; }

   private:
    static void Changed();
    PlayingMode value_ = PlayingMode::NA;
  };
  ModeField mode;
  // One queued run of an end-of-move reaction (or of a session reaction
  // provider, which has no reaction).
  class Reactor {
   public:
    std::shared_ptr<Reaction> reaction;
    std::function<host::Routine()> provider;

    // Makes the first run at once.
    Reactor(std::function<host::Routine()> provider, std::shared_ptr<Reaction> reaction);
    host::Routine& logic() { return _logic; }
    // A fresh run from the start.
    void Reset();

    // One reactor for each of the rule's reactions of the type, in their
    // order; with Move, then one for each reaction provider of the session.
    static std::vector<std::shared_ptr<Reactor>> GenerateRectionList(LevelRule& rules, ReactionType type);

   private:
    host::Routine _logic;
  };

  static constexpr const char* kNoMovesMessage = "There is no any moves";
  static constexpr int kShuffleTries = 100;

  // The rule object's own sound player.
  host::Ref<ContentSound> sound;
  std::vector<std::shared_ptr<Reaction>> reactions;
  std::vector<std::shared_ptr<Reactor>> reactors;
  int eachMoveReaction = -1;
  int matchDateMemory = -1;
  host::Ref<CompleteBonus> bonus;
  // The named bonuses the feedback popup pays and shows.
  std::vector<ScoreBonus> scoreBonus;

  // The language keys and sound of the extra-moves offer.
  static constexpr const char* kOfferTitle = "NoMoreMoves.Title";
  static constexpr const char* kOfferDescription = "NoMoreMoves.Description";
  static constexpr const char* kOfferContinue = "NoMoreMoves.Continue";
  static constexpr const char* kOfferBreak = "NoMoreMoves.Break";
  static constexpr const char* kLevelComplete = "Level Session Complete";
  static constexpr const char* kLevelFailed = "Level Session Failed";
  static constexpr const char* kFirstPassKey = "FirstPass";

  // The level has been counted as won (its goals were complete and Bonus was
  // entered); leaving it from then on burns no life.
  bool IsLevelWon() const { return levelWon_; }

  // The current mode (asked by every moving chip each frame: outside a
  // booster's own modes it is the field itself).
  PlayingMode GetMode() const {
    const PlayingMode field = mode;
    return field == PlayingMode::Booster ? BoosterMode() : field;
  }
  // The booster's own mode while a booster plays, else Booster.
  PlayingMode BoosterMode() const;
  // Only from Wait: sets the mode and raises Project::onPlayingModeChanged;
  // from any other mode logs kSetModeError and changes nothing.
  void SetMode(PlayingMode newMode);

  // Only from Wait: YouWin / YouLose at once, without the event.
  void Complete();
  void Fail();
  // Rearranges the chips until a move exists and no match stands ready;
  // false (chips left as the last try put them) after kShuffleTries tries.
  bool Shuffle(bool immediate);

  void Initialize() override;
  // Writes the playing mode into the debug panel, line "Session" of "Mode".
  void Update() override;
  std::vector<std::string> RequriedLocalizationKeys() const override;

  // ---- What the concrete rules fill --------------------------------------
  // The rule's own stage of each mode (the base yields nothing).
  virtual host::Routine SessionModes(PlayingMode mode);
  // One frame of board input.
  virtual void Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point);
  // A move exists (the base: yes).
  virtual bool IsThereAnyMoves() { return true; }
  // A ready match already stands on the board (the base: no).
  virtual bool IsThereAnySolutions() { return false; }
  // Field creation calls this after the slot mesh and before the slots.
  virtual void OnFieldIsPrepared() {}
  virtual void OnFieldIsCreated() {}
  virtual void OnFieldIsShuffled() {}

  // The known colours of a cell's neighbours, by side.
  using Nears = std::map<Kestav::GameCore::Side, ItemColor>;
  // The candidate colours for a cell whose colour the design leaves open,
  // given the colours allowed and the neighbours' colours. The session's
  // baking relies on: a list (possibly empty) or none for AllUnkonwn and
  // EvenFinal, and a non-empty list whose first element is the choice for
  // EvenSlots and OddSlots when given a non-empty list. The board rules
  // decide; the base offers every allowed colour.
  virtual std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors,
                                                                const Nears& nears, GenerationType type);
  // The rule's own attributes in the "rule" element of the saved level.
  virtual void Serialize(pugi::xml_node element) { (void)element; }
  // Reads them back; the element is empty when the save has none.
  virtual void Deserialize(pugi::xml_node element) { (void)element; }
  // False for rules whose levels are never saved (the pair-evolve rule).
  virtual bool SavesSession() const { return true; }
  // Starts the level on this rule: the opening routine and the board input,
  // both routines of the rule object (killing the rule stops them).
  void Run();

  // ---- The machine's routines --------------------------------------------
  // The opening, then the machine, then the clean-up of a finished level.
  host::Routine _Session();
  // The three stages of a mode; a yielded mode ends it early.
  host::Routine SessionPipeline(PlayingMode m);
  host::Routine PreSessionModes(PlayingMode m);
  host::Routine PostSessionModes(PlayingMode m);
  // The extra-moves offer when no move is left (the level end fills it).
  host::Routine NoMoreMoves();

  // Whether this is the story rule or the pair-evolve rule (or a kind of
  // one); those rules answer true. The opening places the camera by them,
  // and the field, the camera and the plain chips treat a pair-evolve level
  // apart.
  virtual bool IsStoryRule() const { return false; }
  virtual bool IsPairEvolveRule() const { return false; }

 private:
  host::Routine WaitEntry();
  host::Routine WaitExit();
  host::Routine MatchingExit();
  host::Routine GravityExit();
  host::Routine ReactionEntry();
  host::Routine TargetCheckingEntry();
  host::Routine TargetCheckingExit();
  host::Routine ShuffleEntry();
  host::Routine ResourceCheckingEntry();
  host::Routine BoosterEntry();
  host::Routine BonusEntry();
  host::Routine YouWinEntry();
  host::Routine YouLoseEntry();
  // The common close of a won or lost level: the camera slides the field
  // away, the level's listeners and saved level go, then the result page.
  host::Routine ShowResult(const char* page, bool lost);
  host::Routine TargetReachedAnnouncement();

  bool levelWon_ = false;
};
