#include "host/anim/clip_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/clone.h"
#include "host/data/host_types.h"
#include "host/data/object_file.h"
#include "host/render/render_types.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

// The starting value 7 is one that no text in the test produces, so reading 7 back shows that the
// field was left alone.
struct Curved : Component {
  AnimationCurve scale = AnimationCurve::Constant(0.0f, 1.0f, 7.0f);
};

// Template files whose Animation names its clip in the file.
class ClipFileTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    RegisterHostTypes(registry_);
    RegisterRenderTypes(registry_);
    RegisterAnimTypes(registry_);
  }

  // The clip of a template's Animation whose clip element is `clip` (line 4).
  std::shared_ptr<AnimationClip> ReadClipOf(const std::string& clip) {
    auto path = files_.Write("Pop.template.xml", "<template>\n<object name=\"Pop\">\n<component type=\"Animation\">\n" +
                                                     clip + "\n</component>\n<object name=\"Sprite\"/>\n</object>\n"
                                                            "</template>\n");
    file_ = LoadXmlFile(path, "template", "Test: Read");
    // Null can mean a failed load, a wrong number of roots or a refused clip, so a test that
    // expects null also has to check the log to tell them apart.
    if (!file_) return nullptr;
    roots_ = ReadObjectTrees(*file_, file_->doc.document_element(), "Test: Read", registry_);
    if (roots_.size() != 1) return nullptr;
    Animation* animation = roots_[0]->GetComponent<Animation>();
    return animation != nullptr ? animation->clip() : nullptr;
  }

  // Destroyed in reverse order: the objects go first, then the parsed file, then the registry they
  // were read with, and the directory last.
  testing::TempDir files_;
  TypeRegistry registry_;
  std::unique_ptr<XmlFile> file_;
  // Kept after ReadClipOf returns so that a test can sample the clip on the objects it was read
  // with. The next call replaces them.
  std::vector<Ref<GameObject>> roots_;
};

TEST_F(ClipFileTest, AClipAnimatesItsCurvesStraightBetweenKeys) {
  testing::LogCapture log;
  // The uneven spaces around ";" are deliberate: they exercise the trimming of each pair.
  const std::shared_ptr<AnimationClip> clip = ReadClipOf(R"(<clip name="Destroying" wrap="Once">
      <curve path="Sprite" property="localScale.x" keys="0,1; 0.1,1.5 ;0.3,0"/>
      <curve property="localPosition.y" keys="0,0;1,2"/>
    </clip>)");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  EXPECT_EQ(clip->name(), "Destroying");
  EXPECT_EQ(clip->wrapMode(), WrapMode::Once);
  // The longest curve sets the length: the second ends at 1, the first already at 0.3.
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  GameObject& root = *roots_[0];
  GameObject& sprite = root.transform().GetChild(0).gameObject();
  struct Case {
    float time;
    float scale;
    float y;
  };
  // The first two times lie halfway along a segment: 0.05 between 1 and 1.5 gives 1.25, and 0.2
  // between 1.5 and 0 gives 0.75. At 0.3 the scale is at its last key. The y curve rises by 2 per
  // second, so y is twice the time.
  for (const Case& c : {Case{0.05f, 1.25f, 0.1f}, Case{0.2f, 0.75f, 0.4f}, Case{0.3f, 0.0f, 0.6f}}) {
    clip->SampleAnimation(root, c.time);
    EXPECT_NEAR(sprite.transform().localScale().x, c.scale, 1e-5f) << c.time;
    EXPECT_NEAR(root.transform().localPosition().y, c.y, 1e-5f) << c.time;
  }
}

// Each row holds one fault. The clip survives all of them except the missing name, and the row
// with the stray <key/> shows that a good curve after a fault is still read.
TEST_F(ClipFileTest, BadCurvesAreLeftOutWithTheLineAndAClipWithoutANameIsNone) {
  struct Case {
    const char* xml;
    const char* warning;
    bool clip;
    // Number of bindings left in the clip; compared only when a clip is expected and returned.
    std::size_t curves;
  };
  const Case cases[] = {
      {R"(<clip name="A"><curve property="size.x" keys="0,1"/></clip>)", "cannot animate the property 'size.x'", true, 0},
      {R"(<clip name="A"><curve property="localScale.y" keys="0,1;0,2"/></clip>)", "times increasing", true, 0},
      {R"(<clip name="A"><curve property="localScale.y" keys=""/></clip>)", "time,value pairs", true, 0},
      {R"(<clip name="A"><curve property="localScale.y" keys="0,1;1,nan"/></clip>)", "time,value pairs", true, 0},
      {R"(<clip name="A"><key/><curve property="localScale.y" keys="0,1"/></clip>)", "not <key>", true, 1},
      {R"(<clip name="A" wrap="Sometimes"/>)", "the clip's wrap 'Sometimes' is no wrap mode", true, 0},
      {R"(<clip><curve property="localScale.y" keys="0,1"/></clip>)", "a clip needs a name", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // A new capture for each row, so a warning from an earlier row cannot satisfy this one.
    testing::LogCapture log;
    const std::shared_ptr<AnimationClip> clip = ReadClipOf(c.xml);
    EXPECT_EQ(static_cast<bool>(clip), c.clip);
    if (clip) {
      EXPECT_EQ(clip->bindings().size(), c.curves);
    }
    EXPECT_TRUE(log.Contains(c.warning)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    EXPECT_TRUE(log.Contains("Pop.template.xml:4")) << (log.Entries().empty() ? "" : log.Entries()[0].text);
  }
}

TEST_F(ClipFileTest, EventsAreReadInTimeOrderAndADamagedOneIsLeftOutWithOneLine) {
  testing::LogCapture log;
  // The events are written at 0.2, 0 and 0.1 so that file order and time order differ.
  const std::shared_ptr<AnimationClip> clip = ReadClipOf(R"(<clip name="Press" wrap="Once">
      <curve path="Sprite" property="localScale.x" keys="0,1; 0.1,1.2"/>
      <event time="0.2" function="PlayAnimation" arg="Pressed"/>
      <event time="0" function="SoundShot" arg="Landing"/>
      <event time="0.1" function="DestroyIt"/>
    </clip>)");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  // An ASSERT, because the lines below index the events and must not run with fewer than three.
  ASSERT_EQ(clip->events().size(), 3u);
  const AnimationEvent& first = clip->events()[0];
  EXPECT_EQ(first.time, 0.0f);
  EXPECT_EQ(first.functionName, "SoundShot");
  EXPECT_EQ(first.stringParameter, "Landing");
  EXPECT_EQ(clip->events()[1].functionName, "DestroyIt");
  // This event has no arg, which reads as empty text and causes no warning.
  EXPECT_EQ(clip->events()[1].stringParameter, "");
  EXPECT_EQ(clip->events()[2].stringParameter, "Pressed");
  // The last event makes the clip longer than its keys.
  EXPECT_FLOAT_EQ(clip->length(), 0.2f);

  // In order: a time that is no number, a negative one, an infinite one, a missing one, and an
  // event without a function.
  const char* damaged[] = {
      R"(<event time="soon" function="DestroyIt"/>)", R"(<event time="-0.1" function="DestroyIt"/>)",
      R"(<event time="Infinity" function="DestroyIt"/>)", R"(<event function="DestroyIt"/>)",
      R"(<event time="0.1"/>)",
  };
  for (const char* event : damaged) {
    SCOPED_TRACE(event);
    testing::LogCapture one;
    // The damaged event stands between a good curve and a good event; both must survive, which
    // shows that reading continues past it.
    const std::shared_ptr<AnimationClip> read = ReadClipOf(
        std::string(R"(<clip name="A"><curve property="localScale.y" keys="0,1"/>)") + event +
        R"(<event time="0.5" function="SoundShot" arg="Pop"/></clip>)");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->events().size(), 1u);
    EXPECT_EQ(read->events()[0].stringParameter, "Pop");
    EXPECT_EQ(read->bindings().size(), 1u);
    // Exactly one entry: a damaged event must not be reported twice, nor cause a warning about its
    // neighbours.
    ASSERT_EQ(one.Entries().size(), 1u);
    EXPECT_TRUE(one.Contains("Pop.template.xml:4")) << one.Entries()[0].text;
    EXPECT_TRUE(one.Contains("the event is left out")) << one.Entries()[0].text;
  }
}

// A curve field is written as a clip file's keys; a bad one keeps the
// field's value with the line named, and a copy of the object has its own.
TEST_F(ClipFileTest, ACurveFieldReadsTheKeysOfAClipCurve) {
  // Registered in this test's own registry, so the component type is known only here.
  Reflect<Curved>(registry_, "Curved", "Component").Field("scale", &Curved::scale);
  struct Case {
    const char* text;
    float atHalf;
    bool warns;
  } cases[] = {{"0,0; 1,2", 1.0f, false}, {"0,1;1,nan", 7.0f, true}, {"", 7.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testing::LogCapture log;
    auto path = files_.Write("Curved.template.xml", std::string("<template>\n<object name=\"C\">\n<component "
                                                                "type=\"Curved\">\n<scale>") +
                                                        c.text + "</scale>\n</component>\n</object>\n</template>\n");
    file_ = LoadXmlFile(path, "template", "Test: Read");
    ASSERT_NE(file_, nullptr);
    roots_ = ReadObjectTrees(*file_, file_->doc.document_element(), "Test: Read", registry_);
    ASSERT_EQ(roots_.size(), 1u);
    const Curved* curved = roots_[0]->GetComponent<Curved>();
    ASSERT_NE(curved, nullptr);
    EXPECT_FLOAT_EQ(curved->scale.Evaluate(0.5f), c.atHalf);
    EXPECT_EQ(log.Contains("Curved.template.xml:4"), c.warns);
    if (!c.warns) {
      GameObject& copy = Instantiate(*roots_[0], nullptr, false, registry_);
      // A copy that had lost the curve and kept the value Curved starts with would give 7 here
      // instead of 1.
      EXPECT_FLOAT_EQ(copy.GetComponent<Curved>()->scale.Evaluate(0.5f), 1.0f);
    }
  }
}

}  // namespace
}  // namespace host
