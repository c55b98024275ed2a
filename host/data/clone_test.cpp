/*
 * Checks Instantiate on templates and scene objects: which references are redirected, when hooks
 * run, where the clone lands, and what happens to types the registry does not know. The sample
 * components record what they saw in Awake, which lets a test prove that fields were filled before
 * the hooks ran. Most cases use the main registry filled by the fixture; the case about late
 * registration brings its own.
 */
#include "host/data/clone.h"

#include <gtest/gtest.h>

#include "host/core/host.h"
#include "host/data/templates.h"
#include "host/testing/log_capture.h"
#include "host/testing/sample_components.h"
#include "host/testing/object_file_reader.h"
#include "host/testing/scene_fixture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

using testing::Sample;

class CloneTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Instantiate falls back to the main registry when none is passed, so the sample types have to
    // be known there.
    testing::RegisterSampleTypes(TypeRegistry::Main());
  }
};

TEST_F(CloneTest, TemplateTreeClonesWithReferencesIntoTheCopy) {
  GameObject& outside = GameObject::Create("Outside");
  GameObject& chip = Templates::Create("Chip");
  chip.SetTag("Chip");
  chip.SetLayer(5);
  // The child is made in no scene as well, so the whole template tree stays out of the running
  // scene.
  GameObject& child = GameObject::CreateInScene("Glow", GameObject::kNoScene);
  child.transform().SetParent(&chip.transform(), false);
  child.transform().SetLocalPosition({1, 2, 3});
  testing::Other& childPart = child.AddComponent<testing::Other>();
  childPart.value = 11;
  // A disabled component shows that the enabled flag is copied apart from the reflected fields.
  childPart.SetEnabled(false);
  Sample& s = chip.AddComponent<Sample>();
  s.speed = 4.0f;
  s.baseValue = 2;
  // The references cover the tree from several sides: a child object, a child's transform, the
  // component itself, the root, and one object outside. They also sit in a plain field, a list and
  // a nested entry, so redirecting has to reach into containers.
  s.target = Ref<GameObject>(child);
  s.place = Ref<Transform>(child.transform());
  s.peer = Ref<Sample>(s);
  s.targets = {Ref<GameObject>(outside), Ref<GameObject>(chip)};
  s.entries = {{Ref<GameObject>(child), "fx", {1, 2}}};
  EXPECT_TRUE(IsTemplate(chip));

  GameObject& clone = Instantiate(chip);
  EXPECT_EQ(clone.name(), "Chip (Clone)");
  EXPECT_FALSE(IsTemplate(clone));
  EXPECT_EQ(clone.tag(), "Chip");
  EXPECT_EQ(clone.layer(), 5);
  ASSERT_EQ(clone.transform().childCount(), 1);
  GameObject& cloneChild = clone.transform().GetChild(0).gameObject();
  EXPECT_EQ(cloneChild.name(), "Glow");
  EXPECT_EQ(cloneChild.transform().localPosition(), Vector3(1, 2, 3));
  auto* cloneChildPart = cloneChild.GetComponent<testing::Other>();
  ASSERT_NE(cloneChildPart, nullptr);
  EXPECT_EQ(cloneChildPart->value, 11);
  EXPECT_FALSE(cloneChildPart->enabled());

  Sample* c = clone.GetComponent<Sample>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->speed, 4.0f);
  EXPECT_EQ(c->baseValue, 2);
  EXPECT_EQ(c->target, &cloneChild);
  EXPECT_EQ(c->place, &cloneChild.transform());
  // The source referred to itself, so the copy must refer to itself and not back to the template.
  EXPECT_EQ(c->peer, c);
  EXPECT_EQ(c->targets[0], &outside);  // outside the tree: kept
  EXPECT_EQ(c->targets[1], &clone);
  EXPECT_EQ(c->entries[0].item, &cloneChild);
  EXPECT_EQ(c->entries[0].counts, (std::vector<int>{1, 2}));

  // Hooks ran once, with the settings in place; the template never ran.
  EXPECT_EQ(c->awakeCalls, 1);
  // The value seen inside Awake, not the one after cloning; it would differ if the clone joined
  // the scene before its fields were copied.
  EXPECT_EQ(c->speedInAwake, 4.0f);
  EXPECT_EQ(c->targetInAwake, &cloneChild);
  EXPECT_EQ(s.awakeCalls, 0);
  // The search finds the clone alone, since the template belongs to no loaded scene.
  EXPECT_EQ(Object::FindObjectsOfType<Sample>(), std::vector<Sample*>{c});
}

TEST_F(CloneTest, InactiveSourceClonesInactiveWithoutHooks) {
  GameObject& t = Templates::Create("Off");
  t.SetActive(false);
  Sample& s = t.AddComponent<Sample>();
  GameObject& clone = Instantiate(t);
  EXPECT_FALSE(clone.activeSelf());
  EXPECT_EQ(clone.GetComponent<Sample>()->awakeCalls, 0);
  // Awake was put off by the inactive flag, not dropped: the first activation runs it.
  clone.SetActive(true);
  EXPECT_EQ(clone.GetComponent<Sample>()->awakeCalls, 1);

  // The component form gives the clone's matching component; a clone of a clone is "X (Clone) (Clone)".
  Sample* again = Instantiate(*clone.GetComponent<Sample>());
  ASSERT_NE(again, nullptr);
  // The pointer must be to a new component, not to the one on the original template.
  EXPECT_NE(again, &s);
  EXPECT_EQ(again->gameObject().name(), "Off (Clone) (Clone)");
}

TEST_F(CloneTest, UnregisteredComponentsAreLeftOutWithALogLine) {
  GameObject& t = Templates::Create("Mixed");
  t.AddComponent<testing::Unlisted>();
  t.AddComponent<testing::Other>().value = 3;
  testing::LogCapture log;
  GameObject& clone = Instantiate(t);
  EXPECT_EQ(clone.GetComponent<testing::Unlisted>(), nullptr);
  EXPECT_EQ(clone.GetComponent<testing::Other>()->value, 3);
  EXPECT_EQ(log.Count("Instantiate: type Unlisted is not registered"), 1);
  // One entry in total means the registered Other was copied without a complaint.
  EXPECT_EQ(log.Entries().size(), 1u);
  // The object itself is still cloned, but the map holds no copy of the component, so the
  // component form returns null.
  EXPECT_EQ(Instantiate(*t.GetComponent<testing::Unlisted>()), nullptr);
}

TEST_F(CloneTest, PlacementWithAndWithoutKeepingTheWorldPlacement) {
  GameObject& holder = GameObject::Create("Holder");
  // The holder at x 10 and the source's local x 1 put the source at world x 11. Local and world
  // placement therefore differ, and each case below can tell which of them was used.
  holder.transform().SetPosition({10, 0, 0});
  GameObject& source = GameObject::Create("Source");
  source.transform().SetParent(&holder.transform(), false);
  source.transform().SetLocalPosition({1, 0, 0});
  GameObject& parent = GameObject::Create("Parent");
  // Moved along y, so the parent's share of a result is easy to tell from the holder's: local (1,
  // 0, 0) under it becomes (1, 5, 0).
  parent.transform().SetPosition({0, 5, 0});

  struct Case {
    Transform* parent;
    bool worldPositionStays;
    Vector3 position;
  };
  const Case cases[] = {
      {nullptr, false, {11, 0, 0}},                  // a root at the source's world placement
      {&parent.transform(), false, {1, 5, 0}},       // the source's local values under the parent
      {&parent.transform(), true, {11, 0, 0}},       // the world placement kept
  };
  for (const Case& c : cases) {
    GameObject& clone = Instantiate(source, c.parent, c.worldPositionStays);
    EXPECT_EQ(clone.transform().parent(), c.parent);
    EXPECT_EQ(clone.transform().position(), c.position);
  }
}

// A component whose own part does not start where its Component part does:
// the copy must find each level's fields at the right place.
struct Ballast {
  virtual ~Ballast() = default;
  double weight = 0.0;
};
class Layered : public Component {
 public:
  int depth = 0;
};
// Ballast comes first among the bases, so the Component part lies further into the object. Copying
// has to go through proper casts; treating a Component address as a Painted address would reach
// the wrong bytes.
class Painted : public Ballast, public Layered {
 public:
  std::string paint;
};

TEST_F(CloneTest, ARegistrationAfterACloneIsUsedByTheNextClone) {
  // A registry of its own keeps the half-registered types away from the main one and the other
  // tests.
  TypeRegistry registry;
  // Names a base that is not registered yet, so at first the chain of types breaks off after
  // Painted.
  Reflect<Painted>(registry, "Painted", "Layered").Field("paint", &Painted::paint);
  GameObject& source = Templates::Create("Painted");
  Painted& part = source.AddComponent<Painted>();
  part.paint = "red";
  part.depth = 7;
  part.weight = 2.0;

  Painted* first = Instantiate(source, nullptr, false, registry).GetComponent<Painted>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->paint, "red");
  EXPECT_EQ(first->depth, 0);  // its base is not registered yet
  // Weight is never registered as a field, so the copy keeps the default 0 although the source
  // holds 2.
  EXPECT_EQ(first->weight, 0.0);

  // The base joins later; clones made from then on copy its fields too.
  Reflect<Layered>(registry, "Layered", "Component").Field("depth", &Layered::depth);
  // The second round shows that a repeated clone with the same registrations still copies the
  // base's field.
  for (int i = 0; i < 2; ++i) {
    Painted* next = Instantiate(source, nullptr, false, registry).GetComponent<Painted>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->paint, "red");
    EXPECT_EQ(next->depth, 7);
  }
}

class TemplateHolder : public Component {
 public:
  // Holds a template by name and is resolved late, while the field below refers to an object
  // inside the same tree.
  TemplateRef named;
  TemplateRef local;
};

// A template named in a file is read on first use, by whichever copy asks
// first; a reference into the cloned tree points into the copy.
TEST_F(CloneTest, NamedTemplateFieldsAreReadOnFirstUseAndSharedByClones) {
  // Points the content folder at the test data, where the template Chip is looked up.
  testing::ScopedEnv content("GRELM_CONTENT_DIR", GRELM_TESTDATA_DIR);
  Reflect<TemplateHolder>(TypeRegistry::Main(), "Tests.TemplateHolder", "Component")
      .Field("named", &TemplateHolder::named)
      .Field("local", &TemplateHolder::local);
  testing::ObjectFileReader reader;
  auto roots = reader.Read(R"(<template><object name="Holder">
      <component type="Tests.TemplateHolder"><named template="Chip"/><local ref="inner"/></component>
      <object name="Inner" id="inner"/>
    </object></template>)");
  ASSERT_EQ(roots.size(), 1u);
  const TemplateHolder& source = *roots[0]->GetComponent<TemplateHolder>();
  // Reading the file stored the name alone; Chip itself has not been loaded.
  EXPECT_EQ(source.named.Loaded(), nullptr);
  EXPECT_EQ(source.named.name(), "Chip");
  EXPECT_EQ(source.local.get(), &roots[0]->transform().GetChild(0).gameObject());

  GameObject& clone = Instantiate(*roots[0]);
  const TemplateHolder& copy = *clone.GetComponent<TemplateHolder>();
  EXPECT_EQ(copy.local.get(), &clone.transform().GetChild(0).gameObject());
  // Cloning copies the unresolved name and does not trigger the load either.
  EXPECT_EQ(copy.named.Loaded(), nullptr);
  GameObject* chip = copy.named.get();
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip, Templates::Get("Chip"));
  // The load was asked for through the copy, yet the source sees the same object without a get()
  // of its own.
  EXPECT_EQ(source.named.Loaded(), chip);
}

}  // namespace
}  // namespace host
