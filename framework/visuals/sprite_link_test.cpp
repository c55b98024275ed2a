/*
 * Checks what sprite links copy, how chains and loops end, and that framework sources stay free of
 * includes from the layers above. The link tests build sprites in a playing application, connect
 * them through components set up before or after loading, and read the values on the targets. The
 * layering test stands apart: it needs no host and scans the source tree on disk.
 */
#include "framework/visuals/sprite_link.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/render/sprite.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Visuals {
namespace {

using Selector = SpriteLink::InfoSelector;

class SpriteLinkTest : public host::testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    host::Application::SetIsPlaying(true);
  }
  static AnySprite& Make(const char* name, host::GameObject* parent = nullptr) {
    host::GameObject& object = host::GameObject::Create(name);
    if (parent != nullptr) object.transform().SetParent(&parent->transform());
    // The renderer is added first, so it is there when the sprite over it awakes and loads.
    object.AddComponent<host::SpriteRenderer>();
    AnySprite& sprite = object.AddComponent<PureSprite>();
    sprite.LoadComponent();
    return sprite;
  }
  static SpriteLink& Link(AnySprite& from, AnySprite* to, Selector selector = Selector::All, bool load = true) {
    SpriteLink& link = from.gameObject().AddComponent<SpriteLink>();
    link.Selector = selector;
    if (to != nullptr) link.LinkSprite = host::Ref<AnySprite>(to);
    // Loading copies at once, so selector and target are set before it. Passing false leaves the
    // link unloaded, to be configured further or loaded by another link that points to it.
    if (load) link.LoadComponent();
    return link;
  }
};

TEST_F(SpriteLinkTest, AChainPassesTheValuesOn) {
  AnySprite& a = Make("A");
  AnySprite& b = Make("B");
  AnySprite& c = Make("C");
  a.transform().SetPosition({1, 2, 0});
  a.SetColor(host::Color(1, 0, 0, 1));
  // Left unloaded on purpose: loading A's link finds this one on B and loads it. C then gets A's
  // values through B, although A has no link to C.
  Link(b, &c, Selector::All, false);
  Link(a, &b);
  EXPECT_EQ(b.transform().position(), host::Vector3(1, 2, 0));
  EXPECT_EQ(c.transform().position(), host::Vector3(1, 2, 0));
  EXPECT_EQ(c.Color(), host::Color(1, 0, 0, 1));
}

TEST_F(SpriteLinkTest, SelectionsCopyWhatTheyName) {
  AnySprite& source = Make("Source");
  source.SetColor(host::Color(0.2f, 0.4f, 0.6f, 0.5f));
  source.SetLocalTransparency(0.7f);
  source.SetShaderColor(AnySprite::ShaderProps::RC, host::Color(0.1f, 0.2f, 0.3f, 0.4f));
  source.transform().SetPosition({3, 0, 0});
  // The targets start white, opaque and at the origin, so a value that was not selected shows up
  // as one of those defaults.
  const struct {
    Selector selector;
    host::Color color;
    float transparency;
    bool moved;
  } cases[] = {
      // Transparency alone brings the colour's alpha along.
      {Selector::Transparency, host::Color(1, 1, 1, 0.5f), 0.7f, false},
      {Selector::ColorsAndTransparency, host::Color(0.2f, 0.4f, 0.6f, 0.5f), 0.7f, false},
      {Selector::MoveAndRotate, host::Color(1, 1, 1, 1), 1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.selector));
    AnySprite& target = Make("Target");
    SpriteLink& link = Link(source, nullptr, c.selector, false);
    link.LoadComponent();
    // The link is loaded without targets, so the copy checked below comes from AddLink itself.
    link.AddLink(&target);
    EXPECT_EQ(target.Color(), c.color);
    EXPECT_FLOAT_EQ(target.Transparency(), c.transparency);
    EXPECT_EQ(target.transform().position() == host::Vector3(3, 0, 0), c.moved);
    if (c.selector == Selector::ColorsAndTransparency) {
      EXPECT_EQ(target.GetShaderColor(AnySprite::ShaderProps::RC), source.GetShaderColor(AnySprite::ShaderProps::RC));
    }
    // Linked once: the same sprite again changes nothing.
    link.AddLink(&target);
    EXPECT_EQ(link.Links().size(), 1u);
    link.RemoveLink(&target);
    EXPECT_TRUE(link.Links().empty());
    // The source is shared by all cases; removing its link lets the next case add a fresh one with
    // another selector.
    host::Object::DestroyImmediate(link);
  }
}

TEST_F(SpriteLinkTest, WorldScaleGoesIntoLocalScaleAndExtraSpritesAreLinkedOnce) {
  host::GameObject& big = host::GameObject::Create("Big");
  big.transform().SetLocalScale({2, 2, 2});
  AnySprite& source = Make("Source", &big);
  source.transform().SetLocalScale({1.5f, 1, 1});
  AnySprite& one = Make("One");
  AnySprite& two = Make("Two");
  SpriteLink& link = source.gameObject().AddComponent<SpriteLink>();
  link.Selector = Selector::Scale;
  link.MoreLinkSprites = {host::Ref<AnySprite>(&one), host::Ref<AnySprite>(&two)};
  link.LoadComponent();
  EXPECT_TRUE(link.MoreLinkSprites.empty());
  ASSERT_EQ(link.Links().size(), 2u);
  // World scale: 1.5 * 2 = 3 and 1 * 2 = 2, written into the local scale of sprites that have no
  // parent.
  EXPECT_EQ(one.transform().localScale(), host::Vector3(3, 2, 2));
  EXPECT_EQ(two.transform().localScale(), host::Vector3(3, 2, 2));
  link.IsLocal = true;
  // Refreshes without reloading: the two links made at load are used again, now with the source's
  // local scale.
  link.RefreshLink(false);
  EXPECT_EQ(one.transform().localScale(), host::Vector3(1.5f, 1, 1));
}

TEST_F(SpriteLinkTest, ALoopEndsAtTheSpriteItCameBackToLoggedOnce) {
  host::testing::LogCapture log;
  AnySprite& a = Make("A");
  AnySprite& b = Make("B");
  a.SetColor(host::Color(0, 1, 0, 1));
  // Not loaded here, so the loop closes while A's link is loading. B's values reach A before A
  // copies to B, which is why the test asks for agreement and not for A's green.
  Link(b, &a, Selector::All, false);
  Link(a, &b);
  // B loaded its own link first and passed its colour round: the two agree and the copy ended.
  EXPECT_EQ(b.Color(), a.Color());
  // Goes round the loop a second time. The warning was already given during loading, so the count
  // stays at one.
  a.gameObject().GetComponent<SpriteLink>()->RefreshLink(false);
  EXPECT_EQ(log.Count("lead back to it"), 1);
}

}  // namespace
}  // namespace Zelvo::Visuals

namespace {

// The framework is built below the kit and the title: none of its sources
// may include theirs (the sprite link's selector once came from the story).
TEST(FrameworkLayering, NoFrameworkSourceIncludesTheKitOrTheTitle) {
  const std::filesystem::path root = std::filesystem::path(GRELM_SOURCE_DIR) / "framework";
  // Stops here if the directory is not found, since the iterator below would throw on a missing
  // path.
  ASSERT_TRUE(std::filesystem::is_directory(root));
  std::vector<std::string> offending;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::filesystem::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    // Tests and their fixtures may set the whole game up.
    if (path.stem().string().find("test") != std::string::npos || path.string().find("/testdata/") != std::string::npos)
      continue;
    // Counts the files that are really examined, after the exclusions.
    ++files;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      // Compares the start of the line, so a path mentioned in a comment or inside a string is not
      // taken for an include.
      if (line.starts_with("#include \"match3/") || line.starts_with("#include \"title/"))
        offending.push_back(std::filesystem::relative(path, root).string() + ": " + line);
    }
  }
  // An empty scan would find no offenders either; this keeps it from passing as a success.
  EXPECT_GT(files, 0);
  EXPECT_TRUE(offending.empty()) << ::testing::PrintToString(offending);
}

}  // namespace
