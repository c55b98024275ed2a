/*
 * Checks name parsing by itself and the flattening of a small tree by ImportedRoot. The parsing
 * tables call ImportedCommands::Parse and the number readers directly, without a scene object. The
 * tree test builds its objects through Child, loads the root by hand and then compares parents,
 * sibling order, positions and sorting orders.
 */
#include "framework/visuals/imported_sprite.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/render/sprite.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Visuals {
namespace {

class ImportedTest : public host::testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    host::Application::SetIsPlaying(true);
  }
  // With layer true the object gets a SpriteRenderer, which is what makes WalkChildren treat it as
  // a layer; without one it is a group.
  static host::GameObject& Child(const char* name, host::GameObject& parent, bool layer) {
    host::GameObject& object = host::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    if (layer) object.AddComponent<host::SpriteRenderer>();
    return object;
  }
};

// Expected commands are listed sorted by type, as the map iterates: for "Rock-z5-xf" the f comes
// before the z.
TEST_F(ImportedTest, NamesCarryTheirCommands) {
  const struct {
    const char* name;
    const char* simple;
    std::vector<std::pair<std::string, std::optional<std::string>>> commands;
  } cases[] = {
      {"Hill-z12", "Hill", {{"z", "12"}}},
      {"Hill-z-3", "Hill", {{"z", "-3"}}},
      {"Rock-z5-xf", "Rock", {{"f", std::nullopt}, {"z", "5"}}},
      {"Cloud-xname-value", "Cloud", {{"name", "value"}}},
      {"Sun", "Sun", {}},
      {"-z5", "-z5", {}},
      {"Tree-x-z7", "Tree", {{"z", "7"}}},
      {"Hill-z12-xfoo", "Hill", {{"foo", std::nullopt}, {"z", "12"}}},
      {"Hill-xa1b", "Hill", {{"a", "1b"}}},
      {"Hill-z1-z2", "Hill", {{"z", "2"}}},
      {"Hill-zfoo", "Hill", {{"zfoo", std::nullopt}}},
      {"Hill-z-", "Hill", {{"z", std::nullopt}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string simple;
    std::map<std::string, ImportedCommand> commands;
    ImportedCommands::Parse(c.name, simple, commands);
    EXPECT_EQ(simple, c.simple);
    // Ends the test on a wrong count, before the loop below indexes c.commands.
    ASSERT_EQ(commands.size(), c.commands.size());
    std::size_t i = 0;
    for (const auto& [type, command] : commands) {
      EXPECT_EQ(type, c.commands[i].first);
      EXPECT_EQ(command.Data, c.commands[i].second);
      ++i;
    }
  }
  // "2.5" is a float but no whole number, so asInt is 0; "1b" is rejected as a whole rather than
  // read as 1.
  const struct {
    std::optional<std::string> data;
    float asFloat, asInt;
  } numbers[] = {{"12", 12, 12}, {"-3", -3, -3}, {"2.5", 2.5f, 0}, {"1b", 0, 0}, {std::nullopt, 0, 0}};
  for (const auto& n : numbers) {
    const ImportedCommand command = n.data ? ImportedCommand("z", *n.data) : ImportedCommand("z");
    EXPECT_EQ(command.FloatData(), n.asFloat);
    EXPECT_EQ(command.IntData(), n.asInt);
  }
}

TEST_F(ImportedTest, ARootFlattensItsTreeInOrderAndReusesItsJunk) {
  host::GameObject& root = host::GameObject::Create("Picture");
  host::GameObject& group = Child("Hills-z4", root, false);
  // Puts the group's layers at world x 1, so the position checks below show that leaving the group
  // does not move them.
  group.transform().SetLocalPosition({1, 0, 0});
  host::GameObject& far = Child("Far", group, true);
  host::GameObject& near = Child("Near-z2", group, true);
  host::GameObject& sun = Child("Sun", root, true);
  host::GameObject& hidden = Child("Hidden", group, true);
  hidden.SetActive(false);
  ImportedRoot& imported = root.AddComponent<ImportedRoot>();
  imported.LoadComponent();

  // The junk is created behind the group and Sun. The walk then puts Far, Near and Sun last in
  // turn and takes the group away, which leaves junk, Far, Near, Sun.
  ASSERT_EQ(root.transform().childCount(), 4);
  EXPECT_EQ(&root.transform().GetChild(0).gameObject(), imported.junkLayer.get());
  EXPECT_EQ(&root.transform().GetChild(1).gameObject(), &far);
  EXPECT_EQ(&root.transform().GetChild(2).gameObject(), &near);
  EXPECT_EQ(&root.transform().GetChild(3).gameObject(), &sun);
  EXPECT_FALSE(imported.junkLayer->activeSelf());
  EXPECT_EQ(imported.junkLayer->name(), "_junk");
  EXPECT_EQ(group.transform().parent(), &imported.junkLayer->transform());
  EXPECT_EQ(hidden.transform().parent(), &group.transform());  // inactive: left where it was
  // Where they were in the world; depth from their own command, else their group's.
  EXPECT_EQ(far.transform().position(), host::Vector3(1, 0, 4));
  EXPECT_EQ(near.transform().position(), host::Vector3(1, 0, 2));
  EXPECT_EQ(sun.transform().position().z, 0.0f);
  // Drawn in the tree's order.
  EXPECT_LT(far.GetComponent<host::SpriteRenderer>()->sortingOrder(), near.GetComponent<host::SpriteRenderer>()->sortingOrder());
  EXPECT_LT(near.GetComponent<host::SpriteRenderer>()->sortingOrder(), sun.GetComponent<host::SpriteRenderer>()->sortingOrder());
  ASSERT_NE(near.GetComponent<ImportedSprite>(), nullptr);
  // Near gets its plain name from the parsed commands; Sun has no commands component and falls
  // back to the object's name.
  EXPECT_EQ(near.GetComponent<ImportedSprite>()->SimpleName(), "Near");
  EXPECT_EQ(sun.GetComponent<ImportedSprite>()->SimpleName(), "Sun");

  // A second load finds the junk it made.
  host::GameObject* junk = imported.junkLayer.get();
  // Clears the flag, so the walk below does run again; it finds the three layers already sprites,
  // leaves them in place and skips the junk.
  imported.RebuildSprites();
  EXPECT_EQ(imported.junkLayer.get(), junk);
  imported.CreateImportedSprites();
  EXPECT_EQ(root.transform().childCount(), 4);
}

}  // namespace
}  // namespace Zelvo::Visuals
