#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/render/renderer.h"
#include "host/ui/image.h"
#include "match3/field/collection_effect.h"
#include "match3/field/i_chip.h"
#include "match3/field/line_mesh.h"
#include "match3/field/slot.h"
#include "match3/session/level_rule.h"

// The chain rule: the player draws a chain with one finger through
// neighbouring chips of one colour, diagonal steps included (pearls and
// other universal chips join any chain), and lifting the finger destroys
// it. A line follows the chain and a background takes on its colour. A
// chain of maxStackSize or more lights up every chip of its colour and
// destroys them all at once; a chain that fits a row of the combination
// table sends that bomb flying onto a random plain chip.
class MatchChainRule : public LevelRule {
 public:
  // One row of the table of which bomb a chain sends.
  class Combination {
   public:
    host::Ref<IChip> bomb;
    int minCount = 4;
    // Least height and width of the chain's box, in cells (two rows: 2).
    int minVCount = 1;
    int minHCount = 1;
    // The box's orientation when the two minimums differ: upright or lying.
    bool vert = false;

    bool IsSuitable(const std::vector<Slot*>& slots) const;
  };

  std::vector<Combination> combinations;
  // Carries a combination's bomb from the bottom of the board to its cell.
  host::Ref<CollectionEffect> bombEmittionEffect;
  // The slot under the latest touch.
  host::Ref<Slot> hit;
  // Consecutive super matches; saved with the session.
  int longLineTrick = 0;
  // The polyline through the chain.
  host::Ref<Line> line;
  // The chain length of a super match, and of a fully coloured background.
  int maxStackSize = 7;
  bool filling = false;
  ItemColor stackColor = ItemColor::Unknown;
  // The chain, first slot first.
  std::vector<host::Ref<Slot>> slot_stack;
  int lastStackSize = 0;
  host::Ref<host::MeshRenderer> line_renderer;

  void Initialize() override;
  host::Routine SessionModes(PlayingMode mode) override;
  void Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) override;
  bool IsThereAnyMoves() override;
  bool IsThereAnySolutions() override { return false; }
  std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors, const Nears& nears,
                                                        GenerationType type) override;
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element) override;

  void OnAllTargetsIsReached() { longLineTrick = 0; }
  // Starts an empty chain, only while the board waits in a level in play.
  void StartFillingStack();
  bool IsFillingStack() const { return filling; }
  // Adds the slot to the chain, or steps back when it is the one before the
  // last.
  void AddSlotToStack(Slot* slot);
  // The finger has lifted: the chain is destroyed (or only cleared).
  void ReleaseStack();
  void UpdateStackLine();
  // Lights up the whole colour of a super match, or puts out what lies
  // outside the chain.
  void OnStackSizeChanged();
  host::Routine ReleaseStackRoutine();
  ItemColor GetStackColor() const { return stackColor; }
  // The board waits in a level that is being played.
  bool CanIWait() const;

  // The chain's slots that still exist, in order.
  std::vector<Slot*> Stack() const;

  // The line's shader: its texture times its colour times "_TintColor"
  // (white when not set), so the line takes the chain's colour.
  static constexpr std::string_view kLineShaderName = "Grelm/TintedLine";
  static const host::Shader& LineShader();

 private:
  void TintBackground(std::size_t length) const;
  void ReleaseOutsideChain() const;
  // Sends the combination's bomb to a random plain chip; the routine ends
  // once the flight is over (or the effect is gone).
  host::Routine EmitBomb(const Combination& row);

  host::ScopedConnection stackChanged_;
  host::ScopedConnection targetsReached_;
};

// The full-screen image behind the board that takes on the chain's colour,
// blending to each new colour over `delay` seconds of unscaled time.
class ColoredBackground : public host::Component {
 public:
  host::Ref<host::ui::Image> image;
  host::Color emptyColor = host::Color(0.0f, 0.0f, 0.0f, 0.0f);
  float delay = 0.3f;
  host::Color currentColor;
  host::Color targetColor;
  float actionTime = 0.0f;

  static ColoredBackground* main() { return main_.get(); }

  void Awake() override;
  void Update() override;

  // Blends from the present colour to emptyColor tinted towards `color` by
  // `power`.
  static void SetTargetColor(const host::Color& color, float power);
  static void SetEmpty();

 private:
  void SetTarget(const host::Color& color, float power);
  static inline host::Ref<ColoredBackground> main_;
};
