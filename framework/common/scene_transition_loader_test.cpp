/*
 * The tests step a simulated host in frames of 1/16 s, record the loader's state after each frame
 * and then search the records for the moments when something changes. NewLoader and Settle bring a
 * loader to rest, Run collects the samples and First finds a time in them, so most checks compare
 * distances between two such times. Tolerances are given in frames because a change can be seen
 * only at the end of a step. The closing tests cover the persistent services and the drawn pixels.
 */
#include "framework/common/scene_transition_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/common/persistence_globals.h"
#include "framework/visuals/alpha_jpg_manager.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/data/device.h"
#include "host/data/paths.h"
#include "host/data/resources.h"
#include "host/render/display.h"
#include "host/testing/canvas_fixture.h"
#include "host/testing/fake_clock.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"
#include "host/ui/widgets.h"
#include "title/test_resets.h"

namespace SorvikGames::SceneTransition {
namespace {

using Zelvo::Common::PersistenceGlobals;

// 1/16 s: an exact binary step, so fade progress adds up without rounding.
constexpr float kDt = 0.0625f;

// A copy of the state after one frame, so that a test can look back at the timeline after the
// loader has moved on.
struct Sample {
  float time;
  std::string scene;
  bool loading;
  bool fadingIn;
  bool fadingOut;
  bool covered;  // the fade images are drawn
};

class SceneLoaderTest : public host::testing::SceneFixture {
 protected:
  SceneLoaderTest() : SceneFixture(RegisterGameTestResets) {}
  void SetUp() override {
    SceneFixture::SetUp();
    host::Paths::SetContentDir(GRELM_TESTDATA_DIR "/transition");
  }

  // Awake has run when AddComponent returns, but Start waits for the next Step. That leaves room
  // to fill FadeImages here and to change the loader's settings in the test before the opening
  // fade begins.
  SceneLoader& NewLoader(int images = 1) {
    host::GameObject& go = host::GameObject::Create("Loader");
    auto& loader = go.AddComponent<SceneLoader>();
    for (int i = 0; i < images; ++i) {
      host::GameObject& image = host::GameObject::Create("Fade");
      // As children of the loader's object the images survive scene switches together with it.
      image.transform().SetParent(&go.transform());
      loader.FadeImages.emplace_back(&image.AddComponent<host::ui::Image>());
    }
    return loader;
  }

  // Steps until the loader's opening fade-in is over.
  static void Settle(SceneLoader& loader) {
    // FadingIn is still false before Start has run, so the first step is taken regardless. A
    // one-second fade needs about 9 held frames and 17 fading ones, far below the limit of 100.
    for (int i = 0; i < 100 && (i == 0 || loader.FadingIn); ++i) host::Host::Step(kDt);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(loader.FadingIn);
  }

  static Sample Take(const SceneLoader& loader) {
    bool covered = false;
    // An enabled image counts as covering whatever its colour, so the clear first frames of a
    // fade-out are covered too.
    for (const auto& image : loader.FadeImages)
      if (image && image->enabled()) covered = true;
    return {host::Time::TimeSinceStart(), host::SceneManager::GetActiveSceneName(), loader.IsLoading(),
            loader.FadingIn, loader.FadingOut, covered};
  }

  // Steps until the predicate holds after a step (at most 20 seconds of frames).
  std::vector<Sample> Run(const SceneLoader& loader, const std::function<bool()>& done) {
    std::vector<Sample> samples;
    // The predicate is checked before the first step: if it already holds, the result is empty and
    // back() must not be called on it.
    for (int i = 0; i < 320 && !done(); ++i) {
      host::Host::Step(kDt);
      samples.push_back(Take(loader));
    }
    return samples;
  }

  // The time of the first sample from `from` on that matches.
  static float First(const std::vector<Sample>& s, float from, const std::function<bool(const Sample&)>& match) {
    // The bound is inclusive, so a search from an earlier result may return that same sample.
    for (const Sample& x : s)
      if (x.time >= from && match(x)) return x.time;
    ADD_FAILURE() << "no such sample after " << from;
    // Later than every sample, so searches that start from a failed one fail as well instead of
    // matching by chance.
    return 1e9f;
  }
};

TEST_F(SceneLoaderTest, DefaultLoadRunsTheWholeTimeline) {
  SceneLoader& loader = NewLoader();
  Settle(loader);
  // A kept texture manager with one shared picture: the load flushes it.
  host::GameObject& managerObject = host::GameObject::Create(Zelvo::Visuals::AlphaJPGManager::Tag);
  managerObject.SetTag(Zelvo::Visuals::AlphaJPGManager::Tag);
  host::Object::DontDestroyOnLoad(managerObject);
  auto& manager = managerObject.AddComponent<Zelvo::Visuals::AlphaJPGManager>();
  auto entry = std::make_shared<Zelvo::Visuals::AlphaJPGManagerTexture>();
  entry->Name = "Backdrop (loaded)";
  entry->Texture = std::make_shared<host::Texture2D>(2, 2);
  // Watches the picture without owning it.
  const std::weak_ptr<host::Texture2D> picture = entry->Texture;
  manager.ManagedTextures.push_back(entry);
  manager.TexturesUseCounter = 7;
  // Drops the test's own share. The manager's list is then the last owner, and the picture expires
  // only if the load really empties that list.
  entry.reset();
  host::testing::LogCapture log;

  const float t0 = host::Time::TimeSinceStart();
  SceneLoader::LoadScene("Game");
  SceneLoader::LoadScene("Menu");  // ignored: a load is under way
  EXPECT_TRUE(loader.IsLoading());
  // The waits add up to about 6.35 s: four fades of 1 s, a minimum of 1 s, twice ten frames (1.25
  // s) and 0.1 s. Nine seconds leave room for the extra frames in between.
  auto s = Run(loader, [&] { return host::Time::TimeSinceStart() > t0 + 9.0f; });

  const float frame = kDt * 1.5f;  // tolerance: each step ends on a frame
  const float loadingScene = First(s, t0, [](const Sample& x) { return x.scene == "Loading"; });
  EXPECT_NEAR(loadingScene - t0, 1.0f, frame);  // fade-out of 1 s
  const float shown = First(s, loadingScene + kDt, [](const Sample& x) { return !x.fadingIn && !x.covered; });
  EXPECT_NEAR(shown - loadingScene, 1.0f, 2 * frame);  // its fade-in of 1 s
  // At least 1 s of loading screen, then 10 frames after the hold, then the fade-out.
  const float coverStart = First(s, shown, [](const Sample& x) { return x.fadingOut; });
  // The bound comes to 1 + 0.625 - 0.09375 = 1.53125 s.
  EXPECT_GE(coverStart - shown, 1.0f + 10 * kDt - frame);
  const float loaded = First(s, coverStart, [](const Sample& x) { return !x.loading; });
  // Loading ends when the fade-out over the loading scene does, still before the target is
  // activated.
  EXPECT_NEAR(loaded - coverStart, 1.0f, 2 * frame);
  EXPECT_TRUE(log.Contains("SORVIK(): Is loaded."));
  const float activated = First(s, loaded, [](const Sample& x) { return x.scene == "Game"; });
  EXPECT_GE(activated - loaded, 0.1f);
  const float fadeIn = First(s, activated, [](const Sample& x) { return x.fadingIn; });
  EXPECT_GE(fadeIn - activated, 10 * kDt - frame);
  const float uncovered = First(s, fadeIn, [](const Sample& x) { return !x.fadingIn; });
  EXPECT_NEAR(uncovered - fadeIn, 1.0f, 2 * frame);
  EXPECT_FALSE(s.back().covered);
  for (const Sample& x : s) {
    EXPECT_FALSE(x.scene == "Menu");
    if (x.time >= fadeIn) {
      EXPECT_FALSE(x.loading) << x.time;
    }
    // From the end of loading to the start of the last fade-in the images must stay drawn, or the
    // change of scene would be seen.
    if (x.time >= loaded && x.time < fadeIn) {
      EXPECT_TRUE(x.covered) << x.time;
    }
  }
  EXPECT_EQ(manager.TexturesUseCounter, 0);
  EXPECT_TRUE(manager.ManagedTextures.empty());
  EXPECT_TRUE(picture.expired());
  // One flush before the asynchronous load starts, one right after it and one before activation.
  EXPECT_EQ(host::Resources::UnloadUnusedAssetsCalls(), 3);
}

// Each fade ends inside its Begin call here, so the routine's polling loops must fall through
// instead of hanging.
TEST_F(SceneLoaderTest, WithoutFadeImagesTheLoadStillCompletes) {
  SceneLoader& loader = NewLoader(0);
  host::Host::Step(kDt);
  SceneLoader::LoadScene("Game");
  // Both conditions are needed: IsLoading turns false before "Game" becomes active.
  Run(loader, [&] { return !loader.IsLoading() && host::SceneManager::GetActiveSceneName() == "Game"; });
  EXPECT_EQ(host::SceneManager::GetActiveSceneName(), "Game");
  EXPECT_FALSE(loader.IsLoading());
  EXPECT_FALSE(loader.FadingIn);
  EXPECT_FALSE(loader.FadingOut);
}

TEST_F(SceneLoaderTest, OverlayLoadStopsWaitingForTheFadeOnceTheSceneIsReady) {
  SceneLoader& loader = NewLoader();
  loader.UseSceneForLoadingScreen = false;
  // The early end of the wait applies only when the minimum time is exactly zero.
  loader.MinimumLoadingScreenSeconds = 0.0f;
  loader.FadeSeconds = 2.0f;  // the overlay's fade-in outlasts the load
  host::GameObject& screen = host::GameObject::Create("Screen");
  host::Object::DontDestroyOnLoad(screen);
  loader.LoadingScreen = &screen;
  Settle(loader);
  SceneLoader::LoadScene("Game");
  const float t0 = host::Time::TimeSinceStart();
  auto s = Run(loader, [&] { return !loader.IsLoading(); });
  const float fadeIn = First(s, t0, [](const Sample& x) { return x.fadingIn; });
  const float coverAgain = First(s, fadeIn, [](const Sample& x) { return x.fadingOut; });
  // The loading scene never shows, and the overlay's 2 s fade-in was cut short.
  for (const Sample& x : s) EXPECT_NE(x.scene, "Loading");
  // Run in full, the fade-in would take 33 steps, about 2.06 s, with the ten settling frames still
  // to follow.
  EXPECT_LT(coverAgain - fadeIn, 2.0f);
}

TEST_F(SceneLoaderTest, AMissingSceneEndsTheLoadUncovered) {
  SceneLoader& loader = NewLoader();
  // No overlay object is set: the screen fades to full cover before the failed load is handled, so
  // ending uncovered shows that the error path fades back in.
  loader.UseSceneForLoadingScreen = false;
  Settle(loader);
  host::testing::LogCapture log;
  SceneLoader::LoadScene("Nowhere");
  Run(loader, [&] { return !loader.IsLoading() && !loader.FadingIn; });
  EXPECT_FALSE(loader.IsLoading());
  EXPECT_TRUE(log.Contains("SceneLoader: Load: the scene 'Nowhere' could not be loaded"));
  EXPECT_FALSE(Take(loader).covered);
}

TEST_F(SceneLoaderTest, ANewerLoaderReplacesTheOlderOne) {
  SceneLoader& first = NewLoader();
  // After the step below, the reference named first refers to a destroyed object; from then on the
  // test may ask only this Ref.
  host::Ref<SceneLoader> old(&first);
  EXPECT_EQ(SceneLoader::Instance(), &first);
  SceneLoader& second = NewLoader();
  EXPECT_EQ(SceneLoader::Instance(), &second);
  host::Host::Step(kDt);
  EXPECT_FALSE(old);
  EXPECT_TRUE(second.FadingIn);  // a scene that brings a loader starts covered
}

TEST_F(SceneLoaderTest, LoadingTextCountsItsDots) {
  host::GameObject& object = host::GameObject::Create("Label");
  auto& label = object.AddComponent<host::ui::Text>();
  object.AddComponent<LoadingText>();
  std::vector<std::string> shown;
  // Rounding of the 0.1 s steps decides whether a dot takes three or four of them, so the test
  // records changes of text rather than times. Even at four steps each, 40 steps give ten changes.
  for (int i = 0; i < 40; ++i) {
    host::Host::Step(0.1f);
    if (shown.empty() || shown.back() != label.text) shown.push_back(label.text);
  }
  ASSERT_GE(shown.size(), 5u);
  EXPECT_EQ(shown[0], "Loading.");
  EXPECT_EQ(shown[1], "Loading..");
  EXPECT_EQ(shown[2], "Loading...");
  EXPECT_EQ(shown[3], "Loading");
  EXPECT_EQ(shown[4], "Loading.");
}

// The services ask for a scene; it starts at their next frame and goes
// through the loader's whole timeline; the request clears on the first
// frame that finds the new scene active.
TEST_F(SceneLoaderTest, AServicesSceneSwitchRunsThroughTheLoader) {
  host::testing::FakeClock clock;
  // Installs the callbacks through which the services reach the loader; without them the request
  // below would not get to it.
  SceneLoader::ConnectToServices();
  SceneLoader& loader = NewLoader();
  host::GameObject& servicesObject = host::GameObject::Create("Services");
  host::Object::DontDestroyOnLoad(servicesObject);
  auto& services = servicesObject.AddComponent<PersistenceGlobals>();
  services.IsSorvikSceneLoading = true;
  Settle(loader);

  host::testing::LogCapture log;
  services.NextScene = "Game";
  // Setting NextScene is only a request; nothing loads until the services' next frame.
  EXPECT_FALSE(services.IsSceneLoading());
  host::Host::Step(kDt);
  EXPECT_TRUE(log.Contains("Load scene:Game"));
  EXPECT_TRUE(services.IsSceneLoading());

  std::vector<Sample> s = Run(loader, [&] { return services.NextScene.empty(); });
  ASSERT_TRUE(services.NextScene.empty());
  const float loadingScene = First(s, 0.0f, [](const Sample& x) { return x.scene == "Loading"; });
  const float activated = First(s, loadingScene, [](const Sample& x) { return x.scene == "Game"; });
  EXPECT_GT(activated - loadingScene, 3.0f);  // its fade-in, minimum time and fade-out
  EXPECT_EQ(s.back().scene, "Game");
  // The request clears on the frame after the one that activated the scene.
  EXPECT_NEAR(s.back().time, activated + kDt, 1e-4f);
  EXPECT_FALSE(services.IsSceneLoading());
  EXPECT_FALSE(loader.IsWaitingBeforeFadingIn);
  // Then the new scene fades in.
  Run(loader, [&] { return !Take(loader).covered; });
  EXPECT_FALSE(Take(loader).covered);
  // Ten settling frames and a one-second fade: 0.625 + 1 = 1.625 s, give or take three frames.
  EXPECT_NEAR(host::Time::TimeSinceStart() - activated, 10 * kDt + 1.0f, 3 * kDt);
}

// On a canvas the fade covers the screen in the fade colour while a scene
// starts, and the loading label shows its text.
TEST_F(SceneLoaderTest, TheFadeAndTheLoadingLabelAreDrawn) {
  host::Screen::SetSize(64, 32);
  host::ui::Canvas& root = host::testing::MakeCanvas("Overlay");
  root.sortingOrder = 100;
  // Anchors from 0 to 1 with no extra size stretch the image over the whole canvas, so one pixel
  // is enough to check the cover.
  host::GameObject& fade = host::testing::MakeRect("Fade", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}).gameObject();
  auto& image = fade.AddComponent<host::ui::Image>();
  image.raycastTarget = false;
  host::GameObject& label =
      host::testing::MakeRect("Label", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 32}).gameObject();
  auto& text = label.AddComponent<host::ui::Text>();
  text.fontSize = 12;
  label.AddComponent<LoadingText>();
  // Kept inactive so that its text does not mix with the fade pixels and its dot count still
  // stands at one when it is switched on.
  label.SetActive(false);

  SceneLoader& loader = host::GameObject::Create("Loader").AddComponent<SceneLoader>();
  loader.FadeImages.emplace_back(&image);
  loader.FadeColor = host::Color(1.0f, 0.0f, 0.0f, 1.0f);
  host::Host::Step(kDt);
  auto frame = [] {
    host::Texture2D image(64, 32);
    host::Display::RenderInto(image);
    return image;
  };
  // The fade has not moved yet after one step, so the pixel has the pure fade colour.
  EXPECT_EQ(frame().GetPixel32(5, 5), host::Color32(255, 0, 0, 255));
  Settle(loader);
  EXPECT_FALSE(image.enabled());
  EXPECT_EQ(frame().GetPixel32(5, 5), host::Color32(0, 0, 0, 255));

  label.SetActive(true);
  host::Host::Step(kDt);
  EXPECT_EQ(text.text, "Loading.");
  const host::Texture2D shown = frame();
  int inked = 0;
  // Counts pixels that differ from the black background; the low bound proves that text was drawn
  // without depending on exact glyph shapes.
  for (const host::Color32& p : shown.GetPixels32()) inked += p != host::Color32(0, 0, 0, 255);
  EXPECT_GT(inked, 40);
}

}  // namespace
}  // namespace SorvikGames::SceneTransition
