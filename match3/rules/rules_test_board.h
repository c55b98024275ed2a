#pragma once
// A board of test chips written as rows of letters, for the rule tests.

#include <cctype>
#include <string>
#include <vector>

#include "match3/field/field_test_kinds.h"
#include "match3/rules/combination.h"
#include "match3/rules/i_bomb.h"
#include "match3/rules/match_three_swap_rule.h"

namespace rules_test {

// The sample swap rule's table of bombs, row by row: L or T the area bomb,
// five in a line the colour bomb, four in a row or a column the line bomb
// of that line, a square the rocket.
struct CombinationRow {
  const char* bomb;
  Combination::Type type;
  int minCount;
};
inline const std::vector<CombinationRow> kSampleCombinations = {
    {"SimpleBomb", Combination::Type::Cross, 5},   {"ColorBomb", Combination::Type::Horizontal, 5},
    {"ColorBomb", Combination::Type::Vertical, 5}, {"RowBomb", Combination::Type::Horizontal, 4},
    {"ColumnBomb", Combination::Type::Vertical, 4}, {"Rocket", Combination::Type::Square, 4}};

// A coloured bomb; with `clickable` it is also a tap move worth `potential`.
class TestBomb : public IChip, public IBomb, public IColored, public IClickableChip {
 public:
  ItemColor colorValue = ItemColor::Red;
  bool clickable = false;
  int potential = 9;
  ItemColor color() const override { return colorValue; }
  void SetColor(ItemColor value) override { colorValue = value; }
  host::Routine Destroying() override { return field_test::WaitFrames(0); }
  int destroyReward() const override { return 3; }
  void Explode() override {}
  std::vector<Kestav::GameCore::int2> GetExplodingSlots() override { return {}; }
  bool IsClickable() override { return clickable; }
  int GetPotential() override { return potential; }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// The field's test world with a swap rule running the level.
// Board letters: R G B Y P O K a chip of that colour (lowercase: the chip
// is falling), * a universal chip, . an empty slot, space no slot.
template <class Rule = MatchThreeSwapRule>
class BoardFixture : public field_test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    host::Reflect<TestBomb>(host::TypeRegistry::Main(), "TestBomb", "IChip");
    swap = &host::GameObject::Create("SwapRule").AddComponent<Rule>();
    SessionInfo::current()->rule = host::Ref<LevelRule>(swap);
  }

  static ItemColor ColorOf(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
      case 'R': return ItemColor::Red;
      case 'G': return ItemColor::Green;
      case 'B': return ItemColor::Blue;
      case 'Y': return ItemColor::Yellow;
      case 'P': return ItemColor::Purple;
      case 'O': return ItemColor::Orange;
      case 'K': return ItemColor::Black;
      case '*': return ItemColor::Universal;
      default: return ItemColor::Unknown;
    }
  }

  // Rows top first; the bottom row is y = 0.
  void Board(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(row)].size()); ++x)
        if (rows[static_cast<size_t>(row)][static_cast<size_t>(x)] != ' ') MakeSlot(x, h - 1 - row);
    Slot::InitializeAll();
    Slot::interactive.reset();
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(row)].size()); ++x) {
        const char letter = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
        if (letter == ' ' || letter == '.') continue;
        field_test::TestChip& chip = Make<field_test::TestChip>("SimpleChip", At(x, h - 1 - row));
        chip.colorValue = ColorOf(letter);
        chip.falling = std::islower(static_cast<unsigned char>(letter)) != 0;
      }
  }

  // The board's colours as rows of letters (for comparing before and after).
  static std::string Picture() {
    std::string text;
    for (const auto& [position, ref] : Slot::all) {
      Slot* slot = ref.get();
      IChip* chip = slot != nullptr ? slot->chip() : nullptr;
      text += position.ToString() + (chip != nullptr ? std::to_string(static_cast<int>(chip->colored()->color()))
                                                     : std::string("-"));
      text += chip != nullptr && chip->slot() == slot ? ";" : "!";
    }
    return text;
  }

  // An inactive object with a T, registered as a template of the content
  // registry (made on first need), so that it can be emitted.
  template <class T>
  static T& RegisteredTemplate(const std::string& name) {
    host::GameObject& object = host::GameObject::Create(name);
    object.SetActive(false);
    T& made = object.AddComponent<T>();
    field_test::FieldFixture::AddToRegistry(object);
    return made;
  }

  Rule* swap = nullptr;
};

}  // namespace rules_test
