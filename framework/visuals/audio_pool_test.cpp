/*
 * Checks the pool's sizing, the round trip of a played source and its error paths in a running
 * scene. Each test makes its templates and a pool, lets one frame step load it, then drives it
 * through its public methods and reads its lists directly. Later steps advance time so that sounds
 * finish and destroyed objects go.
 */
#include "framework/visuals/audio_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/common/common_types.h"
#include "framework/visuals/visuals_types.h"
#include "host/audio/audio_clip.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"

namespace Zelvo::Visuals {
namespace {

void RegisterPoolTypes() {
  host::RegisterAudioTypes(host::TypeRegistry::Main());
  Zelvo::Common::RegisterCommonTypes(host::TypeRegistry::Main());
  RegisterVisualsTypes(host::TypeRegistry::Main());
}

class AudioPoolTest : public host::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterPoolTypes();
  }

  host::AudioSource& Template(const std::string& name, float seconds = 0.5f) {
    host::AudioSource& source = host::GameObject::Create(name).AddComponent<host::AudioSource>();
    source.SetClip(host::AudioClip::Create(name, seconds));
    return source;
  }
  // A pool over the given templates, loaded by its first frame.
  AudioPool& Pool(const std::vector<host::AudioSource*>& templates, int number) {
    AudioPool& pool = host::GameObject::Create("Pool").AddComponent<AudioPool>();
    if (!templates.empty()) pool.SourceAx = host::Ref<host::AudioSource>(templates[0]);
    for (std::size_t i = 1; i < templates.size(); ++i)
      pool.MoreSourceAxs.push_back(host::Ref<host::AudioSource>(templates[i]));
    pool.Number = number;
    // The pool loads during this step, so its fields must be set before it, and its lists are
    // filled only after it.
    host::Host::Step(1.0f / 60.0f);
    return pool;
  }
};

TEST_F(AudioPoolTest, SizeIsWholeRoundsOfTheTemplatesAndOnlyCopiesAreDestroyed) {
  host::AudioSource& a = Template("a");
  host::AudioSource& b = Template("b");
  host::AudioSource& c = Template("c");
  struct Case {
    int wanted, real;
  };
  // With three templates, 4 gives 3 * (4 / 3 + 1) = 6 and 3 also gives 6, while 0 and 2 both give
  // 3 * (0 + 1) = 3.
  for (Case k : {Case{4, 6}, Case{0, 3}, Case{3, 6}, Case{2, 3}}) {
    SCOPED_TRACE(k.wanted);
    AudioPool& pool = Pool({&a, &b, &c}, k.wanted);
    EXPECT_EQ(pool.Number, k.real);
    EXPECT_EQ(pool.sourceNumber, 3);
    ASSERT_EQ(pool.allAxs.size(), static_cast<std::size_t>(k.real));
    // Held as Refs, which turn empty with their object, so the copies can still be asked about
    // after the pool is gone.
    std::vector<host::Ref<host::AudioSource>> copies;
    for (int i = 0; i < k.real; ++i) {
      host::AudioSource* slot = pool.allAxs[static_cast<std::size_t>(i)].get();
      ASSERT_NE(slot, nullptr);
      // Slots cycle through the templates: slot 4 is a copy of b, as 4 % 3 = 1.
      host::AudioSource* source = i % 3 == 0 ? &a : i % 3 == 1 ? &b : &c;
      if (i < 3) {
        EXPECT_EQ(slot, source);
      } else {
        EXPECT_NE(slot, source);
        EXPECT_EQ(slot->clip(), source->clip());
        copies.push_back(pool.allAxs[static_cast<std::size_t>(i)]);
      }
      EXPECT_EQ(slot->transform().parent(), &pool.transform());
      EXPECT_FALSE(slot->gameObject().activeSelf());
    }
    host::Object::Destroy(&pool.gameObject());
    // The templates hang under the pool: take them out first so they survive it.
    for (host::AudioSource* t : {&a, &b, &c}) t->transform().SetParent(nullptr);
    // The destruction takes effect during this step; the templates must outlast it, as the next
    // case builds its pool from them.
    host::Host::Step(1.0f / 60.0f);
    for (const auto& copy : copies) EXPECT_FALSE(copy) << "a copy survived the pool";
    EXPECT_TRUE(host::Ref<host::AudioSource>(&a));
  }
}

TEST_F(AudioPoolTest, APlayedSourceReturnsOnceFinishedAndIsHandedOutAgain) {
  host::AudioSource& a = Template("a", 0.5f);
  host::AudioSource& b = Template("b", 0.5f);
  AudioPool& pool = Pool({&a, &b}, 0);  // two slots: a, b
  host::GameObject& parent = host::GameObject::Create("Parent");
  // The parent is given up at once, since PlayAx hands the source straight back.
  pool.PlayAx(&parent.transform());
  ASSERT_EQ(pool.reusingAxs.size(), 1u);
  host::AudioSource* played = pool.reusingAxs[0].get();
  EXPECT_EQ(played, &b);  // last free, first out
  EXPECT_TRUE(played->isPlaying());
  EXPECT_EQ(played->transform().parent(), &pool.transform());  // plays out under the pool
  // Half of the 0.5 second clip: the source still plays and must not be free yet.
  host::Host::Step(0.25f);
  EXPECT_EQ(pool.reusingAxs.size(), 1u);
  host::Host::Step(0.3f);  // the clip has ended during this frame
  // One more frame lets the pool's update see the stopped source, whichever of the two came first
  // in the last frame.
  host::Host::Step(1.0f / 60.0f);
  EXPECT_TRUE(pool.reusingAxs.empty());
  EXPECT_FALSE(played->gameObject().activeSelf());
  EXPECT_EQ(pool.NewAx(nullptr), played);
  EXPECT_TRUE(played->gameObject().activeSelf());
}

TEST_F(AudioPoolTest, HandingBackTwiceFailsAndAnEmptyPoolLogs) {
  host::AudioSource& a = Template("a");
  AudioPool& pool = Pool({&a}, 0);
  host::AudioSource* ax = pool.NewAx(nullptr);
  ASSERT_EQ(ax, &a);
  pool.DeleteAx(nullptr, true, false);  // ignored
  // No step follows, so the source stays in reusingAxs, neither used nor free; the second
  // hand-back and the empty pool below rely on that.
  pool.DeleteAx(ax, true, false);
  try {
    pool.DeleteAx(ax, true, false);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "This audio is not allocated here!");
  }
  host::testing::LogCapture log;
  EXPECT_EQ(pool.NewAx(nullptr), nullptr);
  EXPECT_TRUE(log.Contains("AudioPool: NewAx: There is no free audio:Pool (AudioPool), reused:1, used:[]"));

  // Without templates loading returns before it rewrites Number, so 5 stays although there are no
  // slots.
  AudioPool& none = Pool({}, 5);
  EXPECT_EQ(none.Number, 5);
  EXPECT_TRUE(none.allAxs.empty());
  EXPECT_EQ(none.NewAx(nullptr), nullptr);
  EXPECT_TRUE(log.Contains("There is no free audio:Pool (AudioPool), reused:0, used:[]"));
}

}  // namespace
}  // namespace Zelvo::Visuals
