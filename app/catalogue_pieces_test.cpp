// The catalogue's pieces as a level designer meets them: each kind named by
// its template name in a level file stands on the board with its art.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "core/utils.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/render/renderer.h"
#include "host/testing/temp_dir.h"
#include "match3/content/colored_chip.h"
#include "match3/content/cross_bomb.h"
#include "match3/content/node_bomb.h"
#include "match3/content/pearl.h"
#include "match3/content/simple_chip.h"
#include "match3/field/i_chip.h"
#include "match3/content/lock_block.h"
#include "match3/field/slot.h"
#include "match3/field/strike_effect.h"
#include "match3/rules/match_chain_rule.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/ui/sprite_helper.h"
#include "match3/session/level_assistant.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "host/render/camera.h"
#include "host/render/texture.h"

namespace {

// A 7 x 8 level of the rule with plain chips of random colours, generators
// on its top row and `piece` (a slot record's contents) at (3, 3).
std::string LevelText(int number, const std::string& rule, const std::string& piece, int iconSet) {
  std::string text = "<level type=\"" + rule + "\" bonus=\"\" number=\"" + std::to_string(number) +
                     "\" deep=\"0\" deepHeight=\"25\" color=\"4\" r_colors=\"1\" iconSet=\"" +
                     std::to_string(iconSet) +
                     "\" size=\"(7, 8)\" star1=\"40\" star2=\"120\" star3=\"200\" moves=\"20\" track=\"\" "
                     "isMapDialog=\"false\" path=\"\" physic=\"Realistic\" mask=\"\"><parameters />"
                     "<goals><goal type=\"ColorCollectionGoal\"><param name=\"count\" value=\"1\" />"
                     "<param name=\"count_0\" value=\"30\" /></goal></goals><extensions /><slots>";
  const std::string plain = "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"100\" /></c>";
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 7; ++x) {
      text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
      if (y == 7) text += "<c name=\"Generator\" type=\"2\" />";
      text += (x == 3 && y == 3) ? piece : plain;
      text += "</slot>";
    }
  return text + "</slots><bigObjects /></level>";
}

std::string Piece(const std::string& name, int color) {
  std::string record = "<c name=\"" + name + "\" type=\"0\">";
  if (color >= 0) record += "<p name=\"color\" value=\"0\" color=\"" + std::to_string(color) + "\" />";
  return record + "</c>";
}

// Every renderer under the object has a picture, and there is one.
bool DrawnWithArt(host::GameObject& object) {
  const auto renderers = object.GetComponentsInChildren<host::SpriteRenderer>(true);
  return !renderers.empty() &&
         std::all_of(renderers.begin(), renderers.end(), [](host::SpriteRenderer* r) { return r->sprite() != nullptr; });
}

host::GameObject* Child(host::GameObject& object, const std::string& name) {
  for (int i = 0; i < object.transform().childCount(); ++i) {
    host::GameObject& child = object.transform().GetChild(i).gameObject();
    if (child.name() == name) return &child;
    if (host::GameObject* below = Child(child, name)) return below;
  }
  return nullptr;
}

class CataloguePiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(GRELM_SOURCE_DIR "/content", content.Path(), std::filesystem::copy_options::recursive);
    host::Paths::SetContentDir(content.Path());
    host::Paths::SetDataDir(data.Path());
    for (const auto& entry : std::filesystem::directory_iterator(content.Path() / "Resources" / "Levels"))
      highest = std::max(highest, std::stoi(entry.path().stem().string()));
  }
  void TearDown() override {
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  // Writes the level after the sample levels and gives its number.
  int AddLevel(const std::string& rule, const std::string& piece, int iconSet = -1) {
    const int number = ++highest;
    std::ofstream(content.Path() / "Resources" / "Levels" / (std::to_string(number) + ".xml"), std::ios::binary)
        << LevelText(number, rule, piece, iconSet);
    return number;
  }
  host::testing::TempDir content, data;
  int highest = 0;
};

TEST_F(CataloguePiecesTest, EachKindNamedByItsTemplateStandsOnTheBoardWithItsArt) {
  struct Case {
    const char* templateName;
    const char* rule;
    int color;
    int iconSet;
    std::function<bool(IChip*)> isKind;
    // The child that only this kind shows (empty: none).
    const char* ownChild;
  };
  const Case cases[] = {
      {"ColoredColorBomb", "SwapRule", 2, -1,
       [](IChip* c) { return typeid(*c) == typeid(ColoredNodeBomb) && ItemColorUtils::IsPhysicalColor(dynamic_cast<ColoredNodeBomb*>(c)->color()); },
       ""},
      {"ClickableColoredColorBomb", "TapRule", 1, -1,
       [](IChip* c) { return dynamic_cast<ClickableColoredNodeBomb*>(c) != nullptr; }, "IconReal"},
      {"GreyColorBomb", "TapRule", 3, -1,
       [](IChip* c) { return dynamic_cast<NodeGrayBomb*>(c) != nullptr && ItemColorUtils::IsPhysicalColor(dynamic_cast<IColored*>(c)->color()); },
       ""},
      {"GreyCrossBomb", "TapRule", -1, -1,
       [](IChip* c) {
         auto* bomb = dynamic_cast<CrossGrayBomb*>(c);
         return bomb != nullptr && bomb->Sides().size() == 4u;
       },
       ""},
      {"StarBomb", "SwapRule", 0, -1,
       [](IChip* c) {
         auto* bomb = dynamic_cast<CrossBomb*>(c);
         return bomb != nullptr && bomb->Sides().size() == 8u;
       },
       ""},
      {"MultiIconChip", "SwapRule", 4, 1, [](IChip* c) { return dynamic_cast<MultiIconSimpleChip*>(c) != nullptr; },
       "IconReal"},
      {"FlashingPearl", "ChainRule", -1, -1,
       [](IChip* c) { return dynamic_cast<FlashingPearl*>(c) != nullptr && dynamic_cast<FlashingPearl*>(c)->GlowingSprite; },
       "Glow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName);
    grelm::PlayOptions options;
    options.level = AddLevel(c.rule, Piece(c.templateName, c.color), c.iconSet);
    options.seed = 5;
    {
      grelm::GrelmApp app;
      ASSERT_TRUE(app.Start(options)) << app.failure();
      const grelm::PlayResult result = app.PlayOpening();
      for (const auto& entry : result.problems) ADD_FAILURE() << entry.text;
      Slot* slot = Slot::HasSlot(3, 3);
      ASSERT_NE(slot, nullptr);
      IChip* chip = slot->chip();
      ASSERT_NE(chip, nullptr);
      EXPECT_TRUE(c.isKind(chip)) << typeid(*chip).name();
      EXPECT_EQ(chip->gameObject().name().rfind(c.templateName, 0), 0u) << chip->gameObject().name();
      EXPECT_TRUE(DrawnWithArt(chip->gameObject()));
      if (*c.ownChild != '\0') {
        host::GameObject* own = Child(chip->gameObject(), c.ownChild);
        ASSERT_NE(own, nullptr) << c.ownChild;
        EXPECT_TRUE(DrawnWithArt(*own));
      }
    }
    TearDown();
  }
}

// A colour bomb swapped with a plain chip strikes a colour: the plain bomb
// its partner's, a coloured one its own, whichever way the swap goes.
TEST_F(CataloguePiecesTest, ASwappedColourBombStrikesItsPartnersColourOrItsOwn) {
  struct Case {
    const char* templateName;
    int color;
    Kestav::GameCore::Side side;
    bool fromTheBomb;
  };
  const Case cases[] = {{"ColorBomb", -1, Kestav::GameCore::Side::Right, true},
                        {"ColorBomb", -1, Kestav::GameCore::Side::Top, false},
                        {"ColoredColorBomb", 2, Kestav::GameCore::Side::Left, true},
                        {"ColoredColorBomb", 2, Kestav::GameCore::Side::Bottom, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.templateName) + (c.fromTheBomb ? " dragged" : " reached"));
    grelm::PlayOptions options;
    options.level = AddLevel("SwapRule", Piece(c.templateName, c.color));
    options.seed = 5;
    {
      grelm::GrelmApp app;
      ASSERT_TRUE(app.Start(options)) << app.failure();
      ASSERT_TRUE(app.PlayOpening().reachedWait);
      Slot* bombSlot = Slot::HasSlot(3, 3);
      ASSERT_NE(bombSlot, nullptr);
      auto* bomb = dynamic_cast<NodeBomb*>(bombSlot->chip());
      ASSERT_NE(bomb, nullptr);
      Slot* partnerSlot = bombSlot->nearSlot.at(c.side).get();
      ASSERT_NE(partnerSlot, nullptr);
      const ItemColor partner = partnerSlot->color();
      ASSERT_TRUE(ItemColorUtils::IsPhysicalColor(partner));
      auto* own = dynamic_cast<IColored*>(bomb);
      const ItemColor expected = own != nullptr ? own->color() : partner;
      auto* rule = dynamic_cast<MatchThreeSwapRule*>(SessionInfo::current()->rule.get());
      ASSERT_NE(rule, nullptr);
      if (c.fromTheBomb)
        rule->SwapByPlayer(bombSlot, c.side);
      else
        rule->SwapByPlayer(partnerSlot, Kestav::GameCore::Utils::MirrorSide(c.side));
      // The strikes in flight, by the colour of the slot each is aimed at.
      std::vector<ItemColor> struck;
      for (int frame = 0; frame < 120 && struck.empty(); ++frame) {
        grelm::GrelmApp::Step(1.0f / 60.0f);
        for (StrikeEffect* strike : host::Object::FindObjectsOfType<StrikeEffect>())
          if (host::Transform* target = strike->target.get())
            if (Slot* aimed = target->gameObject().GetComponent<Slot>()) struck.push_back(aimed->color());
      }
      EXPECT_FALSE(struck.empty()) << "no strike flew";
      for (ItemColor color : struck) EXPECT_EQ(static_cast<int>(color), static_cast<int>(expected));
    }
    TearDown();
  }
}

// A level naming a piece no template makes fails as it starts, naming it.
TEST_F(CataloguePiecesTest, AnUnknownPieceIsRefusedWithItsName) {
  const int number = AddLevel("SwapRule", Piece("StarBombe", 1));
  grelm::PlayOptions options;
  options.seed = 5;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  ASSERT_EQ(app.LevelCount(), number);
  const grelm::LevelReport r = app.PlayLevel(number);
  EXPECT_EQ(r.outcome, grelm::LevelReport::Outcome::Failed) << grelm::OutcomeName(r.outcome);
  EXPECT_NE(r.failure.find("no template makes \"StarBombe\""), std::string::npos) << r.failure;
}

// The sample levels that place these pieces, each at its start: the pieces
// stand on their cells, and the screenshot shows their art there (a count of
// pixels only the piece's picture has inside its cell, not exact pixels).
TEST(CatalogueSampleLevelsTest, EachNewLevelShowsItsPiecesAtItsStart) {
  const auto white = [](const host::Color32& p) { return p.r > 225 && p.g > 225 && p.b > 225; };
  const auto grey = [](const host::Color32& p) {
    return p.r > 110 && p.r < 215 && std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 16;
  };
  // The glow's warm yellow over the board, at any point of its pulse.
  const auto warm = [](const host::Color32& p) { return p.r > p.b + 35 && p.g > p.b + 25; };
  // The lock's chains: light grey stripes.
  const auto chains = [](const host::Color32& p) {
    return std::min({p.r, p.g, p.b}) > 110 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 30;
  };
  struct Piece {
    int x, y;
    std::function<bool(Slot*)> isKind;
    std::function<bool(const host::Color32&)> artPixel;
  };
  auto chipIs = [](auto* sample) {
    using T = std::remove_pointer_t<decltype(sample)>;
    return [](Slot* s) { return s->chip() != nullptr && dynamic_cast<T*>(s->chip()) != nullptr; };
  };
  auto exactly = [](auto* sample) {
    using T = std::remove_pointer_t<decltype(sample)>;
    return [](Slot* s) { return s->chip() != nullptr && typeid(*s->chip()) == typeid(T); };
  };
  const auto lock = [](Slot* s) { return dynamic_cast<LockBlock*>(s->block()) != nullptr; };
  struct Level {
    int number;
    std::vector<Piece> pieces;
  };
  const Level levels[] = {
      {37, {{1, 2, exactly((ColoredNodeBomb*)nullptr), white}, {5, 2, chipIs((NodeGrayBomb*)nullptr), grey},
            {3, 4, chipIs((CrossBomb*)nullptr), white}, {3, 1, chipIs((CrossBomb*)nullptr), white}}},
      {38, {{2, 2, chipIs((ClickableColoredNodeBomb*)nullptr), white}, {5, 3, chipIs((CrossGrayBomb*)nullptr), white},
            {1, 5, chipIs((NodeGrayBomb*)nullptr), grey}, {6, 5, chipIs((CrossGrayBomb*)nullptr), white}}},
      {39, {{0, 1, chipIs((MultiIconSimpleChip*)nullptr), white}, {4, 5, chipIs((MultiIconSimpleChip*)nullptr), white}}},
      {40, {{1, 1, chipIs((FlashingPearl*)nullptr), warm}, {3, 3, chipIs((FlashingPearl*)nullptr), warm}}},
      {41, {{1, 1, lock, chains}, {3, 3, lock, chains}, {5, 5, lock, chains}}},
      {42, {{0, 1, exactly((CrossBomb*)nullptr), white}, {2, 4, exactly((NodeBomb*)nullptr), white},
            {5, 5, exactly((CrossBomb*)nullptr), white}}},
  };
  for (const Level& level : levels) {
    SCOPED_TRACE("level " + std::to_string(level.number));
    host::testing::TempDir data;
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(data.Path());
    const std::filesystem::path png = data.Path() / "start.png";
    struct Box {
      int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    {
      grelm::PlayOptions options;
      options.level = level.number;
      options.seed = 3;
      grelm::GrelmApp app;
      ASSERT_TRUE(app.Start(options)) << app.failure();
      const grelm::PlayResult result = app.PlayOpening();
      // A window-less opening of a chain level has no player to hand the board to.
      for (const auto& entry : result.problems)
        if (entry.text != std::string("LevelAssistant: RunAI: ") + LevelAssistant::kNoAIPlayer) ADD_FAILURE() << entry.text;
      host::Camera* camera = host::Camera::main();
      ASSERT_NE(camera, nullptr);
      const float half = 0.42f * Project::SlotOffset();
      for (const Piece& piece : level.pieces) {
        Slot* slot = Slot::HasSlot(piece.x, piece.y);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(piece.isKind(slot)) << piece.x << ", " << piece.y;
        const host::Vector3 centre = slot->transform().position();
        const host::Vector3 a = camera->WorldToScreenPoint(centre - host::Vector3(half, half, 0.0f));
        const host::Vector3 b = camera->WorldToScreenPoint(centre + host::Vector3(half, half, 0.0f));
        boxes.push_back({static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                         static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))});
      }
      ASSERT_TRUE(app.Screenshot(png));
    }
    host::Prefs::Close();
    host::Host::ResetForTests();
    auto image = host::Texture2D::LoadFromFile(png);
    ASSERT_NE(image, nullptr);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      int count = 0;
      for (int y = std::max(0, boxes[i].y0); y < std::min(image->height(), boxes[i].y1); ++y)
        for (int x = std::max(0, boxes[i].x0); x < std::min(image->width(), boxes[i].x1); ++x)
          count += level.pieces[i].artPixel(image->GetPixel32(x, y)) ? 1 : 0;
      EXPECT_GT(count, 20) << "piece at " << level.pieces[i].x << ", " << level.pieces[i].y;
    }
  }
}

// The chain lock on its sample level: a chain of three plain chips through a
// five-layer lock shows 2 while it is drawn, and the release takes three
// layers at once.
TEST(CatalogueSampleLevelsTest, AChainOfThreeThroughAFiveLayerLockShowsTwoAndTakesThree) {
  host::testing::TempDir data;
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  host::Paths::SetDataDir(data.Path());
  {
    grelm::PlayOptions options;
    options.level = 41;
    options.seed = 3;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    const grelm::PlayResult result = app.PlayOpening();
    ASSERT_TRUE(result.reachedWait) << result.failure;
    auto* rule = dynamic_cast<MatchChainRule*>(SessionInfo::current()->rule.get());
    ASSERT_NE(rule, nullptr);
    Slot* lockSlot = Slot::HasSlot(1, 1);
    ASSERT_NE(lockSlot, nullptr);
    auto* lock = dynamic_cast<LockBlock*>(lockSlot->block());
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(lock->layer(), 5);
    // Three plain chips of the lock's colour around it: (0, 1), then the
    // lock, then (2, 1) and (2, 2).
    const Kestav::GameCore::int2 cells[] = {{0, 1}, {2, 1}, {2, 2}};
    for (const auto& cell : cells) {
      Slot* s = Slot::HasSlot(cell);
      ASSERT_NE(s, nullptr);
      ASSERT_NE(s->chip(), nullptr);
      ASSERT_EQ(typeid(*s->chip()), typeid(SimpleChip));
      ISlotContent::Repaint(s->chip(), lock->color());
    }
    rule->StartFillingStack();
    ASSERT_TRUE(rule->IsFillingStack());
    for (Slot* s : {Slot::HasSlot(0, 1), lockSlot, Slot::HasSlot(2, 1), Slot::HasSlot(2, 2)}) rule->AddSlotToStack(s);
    ASSERT_EQ(rule->Stack().size(), 4u);
    ASSERT_TRUE(lock->counter);
    EXPECT_EQ(lock->counter->text, "2");
    EXPECT_EQ(lock->layer(), 5) << "the count-down is a preview only";
    rule->ReleaseStack();
    for (int frame = 0; frame < 120; ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
    ASSERT_EQ(lockSlot->block(), lock);
    EXPECT_EQ(lock->layer(), 2);
    EXPECT_EQ(lock->counter->text, "2");
    for (const auto& entry : app.problems()) ADD_FAILURE() << entry.text;
  }
  host::Prefs::Close();
  host::Host::ResetForTests();
}

// What the software renderer draws of the tap and chain rules' own looks.
class RuleLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(data.Path());
  }
  void TearDown() override {
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  // The screen as the app draws it now (without a game step).
  std::shared_ptr<host::Texture2D> Shot(grelm::GrelmApp& app) {
    const std::filesystem::path png = data.Path() / ("shot" + std::to_string(++shots) + ".png");
    if (!app.Screenshot(png)) return nullptr;
    return host::Texture2D::LoadFromFile(png);
  }
  static host::Vector3 ScreenOf(Slot* slot) {
    return host::Camera::main()->WorldToScreenPoint(slot->transform().position());
  }
  static host::Color32 At(const host::Texture2D& image, const host::Vector3& p) {
    return image.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static int Distance(const host::Color32& a, const host::Color32& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  // Opens the level to its first wait for a move.
  static bool Open(grelm::GrelmApp& app, int level) {
    grelm::PlayOptions options;
    options.level = level;
    options.seed = 4;
    if (!app.Start(options)) return false;
    return app.PlayOpening().reachedWait;
  }
  host::testing::TempDir data;
  int shots = 0;
};

// A square of four plain chips of one colour on the tap level would leave a
// grey bomb: each of them shows the bomb's preview over its own picture.
TEST_F(RuleLooksTest, ATapBombPreviewChangesThePixelsOfItsChips) {
  grelm::GrelmApp app;
  ASSERT_TRUE(Open(app, 27));
  auto* rule = dynamic_cast<MatchClickRule*>(SessionInfo::current()->rule.get());
  ASSERT_NE(rule, nullptr);
  std::vector<Slot*> square;
  for (const Kestav::GameCore::int2 cell : {Kestav::GameCore::int2(3, 3), {4, 3}, {3, 4}, {4, 4}}) {
    Slot* s = Slot::HasSlot(cell);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->chip(), nullptr);
    square.push_back(s);
  }
  const ItemColor color = dynamic_cast<IColored*>(square[0]->chip())->color();
  for (Slot* s : square) ISlotContent::Repaint(s->chip(), color);
  rule->HideHelpers();
  const auto plain = Shot(app);
  rule->ShowHelpers();
  const auto shown = Shot(app);
  ASSERT_TRUE(plain && shown);
  for (Slot* s : square) {
    ASSERT_FALSE(s->chip()->GetComponentsInChildren<SpriteHelper>(true).empty());
    // The preview (a ring or bars, whichever bomb the group leaves) lies
    // over the chip's own picture inside its cell.
    const host::Vector3 centre = ScreenOf(s);
    int changed = 0;
    for (int dy = -18; dy <= 18; ++dy)
      for (int dx = -18; dx <= 18; ++dx) {
        const host::Vector3 p = centre + host::Vector3(static_cast<float>(dx), static_cast<float>(dy), 0.0f);
        changed += Distance(At(*plain, p), At(*shown, p)) > 60;
      }
    EXPECT_GT(changed, 20) << "chip at " << s->position.ToString();
  }
  rule->HideHelpers();
  const auto hidden = Shot(app);
  ASSERT_TRUE(hidden);
  int differing = 0;
  for (int y = 0; y < hidden->height(); ++y)
    for (int x = 0; x < hidden->width(); ++x) differing += Distance(hidden->GetPixel32(x, y), plain->GetPixel32(x, y)) > 6;
  EXPECT_EQ(differing, 0) << "hiding the previews gives the plain board back";
}

// While a chain is drawn its line carries the chain's colour.
TEST_F(RuleLooksTest, TheChainLineIsDrawnInTheChainsColour) {
  grelm::GrelmApp app;
  ASSERT_TRUE(Open(app, 29));
  auto* rule = dynamic_cast<MatchChainRule*>(SessionInfo::current()->rule.get());
  ASSERT_NE(rule, nullptr);
  // Three plain chips in a row of the second line, painted alike.
  std::vector<Slot*> chain;
  for (int x = 2; x <= 4; ++x) chain.push_back(Slot::HasSlot(x, 2));
  for (Slot* s : chain) ASSERT_TRUE(s != nullptr && s->chip() != nullptr && dynamic_cast<IColored*>(s->chip()));
  const ItemColor color = ItemColor::Blue;
  for (Slot* s : chain) ISlotContent::Repaint(s->chip(), color);
  rule->StartFillingStack();
  for (Slot* s : chain) rule->AddSlotToStack(s);
  ASSERT_EQ(rule->Stack().size(), 3u);
  const auto drawn = Shot(app);
  ASSERT_TRUE(drawn);
  // Half way between two chips the line crosses the gap between cells.
  const host::Vector3 a = ScreenOf(chain[0]), b = ScreenOf(chain[1]);
  const host::Color32 line = At(*drawn, host::Vector3((a.x + b.x) / 2, (a.y + b.y) / 2, 0));
  const host::Color real = RealColors::Get(color);
  const host::Color32 tint(static_cast<std::uint8_t>(real.r * 255), static_cast<std::uint8_t>(real.g * 255),
                           static_cast<std::uint8_t>(real.b * 255), 255);
  EXPECT_LT(Distance(line, tint), Distance(line, host::Color32(255, 255, 255, 255)))
      << int(line.r) << "," << int(line.g) << "," << int(line.b);
  EXPECT_GT(line.b, line.r + 40) << int(line.r) << "," << int(line.g) << "," << int(line.b);
}

// The chain's coloured background lies over the board's band of the screen:
// the board's pixels take the colour, the top bar's stay as they were.
TEST_F(RuleLooksTest, TheChainBackgroundTintsTheBoardAndLeavesTheTopBar) {
  grelm::GrelmApp app;
  ASSERT_TRUE(Open(app, 29));
  ASSERT_NE(ColoredBackground::main(), nullptr);
  const auto before = Shot(app);
  ColoredBackground::SetTargetColor(host::Color(1.0f, 0.0f, 0.0f, 1.0f), 1.0f);
  // The colour blends in over its delay of unscaled time.
  for (int frame = 0; frame < 40; ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
  const auto after = Shot(app);
  ASSERT_TRUE(before && after);
  const int w = after->width(), h = after->height();
  // The moves counter's box in the top bar, and a cell of the board.
  const host::Vector3 bar(0.13f * w, 0.9f * h, 0), board = ScreenOf(Slot::HasSlot(3, 4));
  EXPECT_LE(Distance(At(*before, bar), At(*after, bar)), 3);
  const host::Color32 was = At(*before, board), now = At(*after, board);
  EXPECT_GT(now.r - now.b, was.r - was.b + 20) << int(now.r) << "," << int(now.g) << "," << int(now.b);
}

}  // namespace
