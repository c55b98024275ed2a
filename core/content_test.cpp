/*
 * These tests build a small registry of templates in memory or in files, make copies from it, and
 * check the copies, the shared list of live content and the errors. The fixture resets the state
 * that outlasts one test: the live list, the kill counter and the type registry. Most registry
 * tests follow one path: make inactive templates, hand them to a registry, switch the registry on,
 * then call the static methods of Content, which find that registry by themselves. A randomized
 * test compares the list searches with a plain scan. The rest cover singletons, symbol masks, the
 * two delay helpers and reading templates from files.
 */
#include "core/content.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/content_selector.h"
#include "core/core_types.h"
#include "core/delayed_access.h"
#include "core/live_content.h"
#include "core/sds_mask.h"
#include "core/singleton_assistant.h"
#include "core/wait_with_delay.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/testing/fake_clock.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/data/host_types.h"
#include "host/data/clone.h"
#include "host/data/type_registry.h"
#include "host/testing/object_file_reader.h"
#include "host/testing/temp_dir.h"

namespace Kestav::GameCore {
namespace {

// Raised by the OnKill hook of Chip, which Bomb inherits. Block does not touch it, so it counts
// killed chips and bombs only.
int killed = 0;

// Live content that records what its hooks saw, so a test can check how often and when they ran.
class Chip : public ILiveContent {
 public:
  int color = 0;
  int initialized = 0;
  bool sawItselfListed = false;
  void Initialize() override {
    ++initialized;
    // The search runs inside the hook itself. Testing the list after Emit returns would find the
    // object there and say nothing about the order.
    sawItselfListed = ILiveContent::Contains<Chip>([this](Chip* c) { return c == this; });
  }
  void OnKill() override { ++killed; }
};

// Derives from Chip, so a search for Chip must also give a Bomb, while a search for Bomb must
// leave a plain Chip out.
class Bomb : public Chip {};
class Block : public ILiveContent {};
// A component that is not live content. It is the kind that Emit must refuse with kWrongRefType.
class Plain : public host::Component {};

class ContentTest : public host::testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // The live list is static and may hold entries from before. They are killed before the counter
    // is set to zero, because killing a chip raises the counter.
    ILiveContent::KillEverything();
    killed = 0;
    auto& reg = host::TypeRegistry::Main();
    // Starting from an empty registry keeps the types of one test out of the next. Host and core
    // types come first, then the test types, each after the base it names: Chip before Bomb.
    reg.Clear();
    host::RegisterHostTypes(reg);
    RegisterCoreTypes(reg);
    host::Reflect<Chip>(reg, "Chip", "ILiveContent").Field("color", &Chip::color);
    host::Reflect<Bomb>(reg, "Bomb", "Chip");
    host::Reflect<Block>(reg, "Block", "ILiveContent");
    host::Reflect<Plain>(reg, "Plain", "Component");
  }
  void TearDown() override {
    // The live list is emptied while the host is still up, before the base fixture takes it down.
    ILiveContent::KillEverything();
    host::TypeRegistry::Main().Clear();
    HostFixture::TearDown();
  }

  template <class T>
  host::GameObject& Template(const std::string& name) {
    host::GameObject& t = host::GameObject::Create(name);
    // Switched off before the component is added, as a template is kept inactive. Copies come out
    // active because MakeCopy switches them on.
    t.SetActive(false);
    t.AddComponent<T>();
    return t;
  }

  // A registry over the given templates, built when its object is switched on.
  Content& Registry(std::vector<host::GameObject*> templates) {
    host::GameObject& object = host::GameObject::Create("Content");
    object.SetActive(false);
    Content& registry = object.AddComponent<Content>();
    for (auto* t : templates) registry.cItems.emplace_back(*t);
    // Switching on runs Awake, which builds the name table from cItems as it stands and sets the
    // initialized flag. Entries added after that would stay out of the table, since Ready does not
    // build it twice. That is why the list is filled first.
    object.SetActive(true);
    return registry;
  }
};

TEST_F(ContentTest, EmittingFromALiveCopyCopiesItsTemplate) {
  host::GameObject& red = Template<Chip>("RedChip");
  red.GetComponent<Chip>()->color = 3;
  Registry({&red});

  // The component of the template has no original of its own, so Emit takes its object as the
  // source and accepts it only because the registry lists it.
  Chip* first = Content::Emit<Chip>(red.GetComponent<Chip>());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "RedChip");  // no suffix
  EXPECT_EQ(first->original(), &red);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(first->initialized, 1);
  EXPECT_FALSE(first->sawItselfListed);  // Initialize runs before listing

  first->color = 9;  // a change to the copy must not reach the next copy
  // Here the reference has an original, so Emit copies that template and not the live copy. The
  // color is therefore 3, not 9.
  Chip* second = Content::Emit<Chip>(first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->original(), &red);
  EXPECT_EQ(second->color, 3);
  EXPECT_TRUE(first->EqualContent(second));
  EXPECT_TRUE(red.GetComponent<Chip>()->EqualContent(first));  // a template and its copy
  EXPECT_TRUE(first->EqualContent(red.GetComponent<Chip>()));
  // Only the two copies are listed; the template never goes through Register.
  EXPECT_EQ(ILiveContent::Count<Chip>(), 2);
}

TEST_F(ContentTest, EmitByNameKindAndDefault) {
  host::GameObject& block = Template<Block>("Stone");
  host::GameObject& chip = Template<Chip>("Chip");
  host::GameObject& bomb = Template<Bomb>("Bomb");
  // The order matters below: a call without a name takes the first template that fits, so Stone
  // stands in front to be skipped.
  Registry({&block, &chip, &bomb});

  // The name picks the template, and the type only has to be carried by it. A Bomb is a Chip, so
  // this gives a Bomb seen as a Chip.
  Chip* byName = Content::Emit<Chip>("Bomb");
  ASSERT_NE(byName, nullptr);
  EXPECT_NE(dynamic_cast<Bomb*>(byName), nullptr);
  EXPECT_EQ(byName->gameObject().name(), "Bomb");
  EXPECT_EQ(byName->original(), &bomb);

  Chip* byDefault = Content::Emit<Chip>();  // the first template carrying a Chip
  ASSERT_NE(byDefault, nullptr);
  EXPECT_EQ(byDefault->original(), &chip);

  // With no name the table is walked in order. Stone and Chip carry no Bomb and are passed over,
  // and the copy takes its name from the template that matched.
  ILiveContent* byKind = Content::Emit(Content::Kind::Of<Bomb>(), std::nullopt);
  ASSERT_NE(byKind, nullptr);
  EXPECT_EQ(byKind->original(), &bomb);
  EXPECT_EQ(byKind->gameObject().name(), "Bomb");

  ILiveContent* anyKind = Content::Emit("Stone");
  ASSERT_NE(anyKind, nullptr);
  EXPECT_NE(dynamic_cast<Block*>(anyKind), nullptr);

  // The chips are byName (a Bomb), byDefault (a Chip) and byKind (a Bomb): three chips, two of
  // them bombs. Only byDefault came from the template Chip, so the filter by original gives one.
  EXPECT_EQ(ILiveContent::Count<Chip>(), 3);
  EXPECT_EQ(ILiveContent::Count<Bomb>(), 2);
  EXPECT_EQ(ILiveContent::GetAll<Chip>(nullptr, &chip).size(), 1u);
  EXPECT_TRUE(ILiveContent::Contains<Block>());
}

TEST_F(ContentTest, EmitErrorsCarryTheirTextsAndCreateNothing) {
  host::GameObject& chip = Template<Chip>("Chip");
  Registry({&chip});
  host::GameObject& stranger = Template<Chip>("Stranger");  // never registered
  // Counted after all templates exist, so any rise by the end of the test would be a copy left by
  // a failed call.
  const size_t objectsBefore = host::detail::AllGameObjects().size();

  auto expectError = [&](auto&& call, const char* text) {
    try {
      call();
      // Reached only when the call returns normally, so a missing error fails the test instead of
      // passing unseen.
      ADD_FAILURE() << "no error for " << text;
    } catch (const InvalidOperationError& e) {
      EXPECT_STREQ(e.what(), text);
    }
  };
  // The reference has no original and its object is not in the table, so the error comes before
  // any copy is made.
  expectError([&] { Content::Emit<Chip>(stranger.GetComponent<Chip>()); }, Content::kWrongReference);
  expectError([&] { Content::Emit<Chip>("Nope"); }, Content::kWrongName);
  // The name is checked before the kind. The next call uses a known name, so that it gets past
  // this check and fails on the kind.
  expectError([&] { Content::Emit(Content::Kind::Of<Chip>(), "Nope"); }, Content::kWrongName);
  expectError([&] { Content::Emit(Content::Kind::Of<Plain>(), "Chip"); }, Content::kWrongRefType);

  // The texts are written out again here because the checks above compare the constants with
  // themselves. A change of one letter in a constant fails here.
  EXPECT_EQ(std::string(Content::kWrongReference),
            "This is a wrong reference. Use only original references from Content manager or "
            "instances which was created by original reference.");
  EXPECT_EQ(std::string(Content::kWrongName),
            "This is a wrong name. Content manager dosn't contain anything like this.");
  EXPECT_EQ(ILiveContent::all().size(), 0u);
  EXPECT_EQ(host::detail::AllGameObjects().size(), objectsBefore);
}

TEST_F(ContentTest, KillEverythingSkipsDestroyedEntriesAndEmptiesTheList) {
  host::GameObject& chip = Template<Chip>("Chip");
  Registry({&chip});
  Chip* a = Content::Emit<Chip>("Chip");
  Chip* b = Content::Emit<Chip>("Chip");
  Chip* c = Content::Emit<Chip>("Chip");
  host::Ref<Chip> refA(a), refC(c);
  // This way around Kill does not call OnKill and leaves the entry in the list: three entries
  // remain, but only two can be found.
  host::Object::DestroyImmediate(b->gameObject());  // destroyed by other means

  EXPECT_EQ(ILiveContent::all().size(), 3u);
  EXPECT_EQ(ILiveContent::Count<Chip>(), 2);  // the destroyed entry reads as missing
  ILiveContent::KillEverything();
  // Only a and c are counted. The entry of b no longer has an object to call.
  EXPECT_EQ(killed, 2);
  EXPECT_TRUE(ILiveContent::all().empty());
  host::Host::Step(0.02f);  // deferred destruction
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refC);
}

// An interface the searches reach by cross-casting.
struct IWeighed {
  virtual ~IWeighed() = default;
};
// IWeighed has no tie to ILiveContent, so only the run-time type of an object tells that it is an
// IWeighed. A Weight must also turn up in searches for Block.
class Weight : public Block, public IWeighed {};

// What a search must give: the listed objects of the kind, in list order.
template <class T>
std::vector<T*> ScanAll(const std::function<bool(T*)>& condition = nullptr) {
  // The reference answer: it walks the whole list on each call and keeps nothing between calls, so
  // it cannot go stale when entries come and go.
  std::vector<T*> found;
  for (const auto& ref : ILiveContent::all())
    if (ILiveContent::Search<T>(ref.get(), nullptr, condition)) found.push_back(dynamic_cast<T*>(ref.get()));
  return found;
}

// Content listed, killed and destroyed by other means in a random order,
// with the IWeighed kind first asked for half way: every search agrees with
// a scan of the list after each step.
TEST_F(ContentTest, SearchesAgreeWithAScanOfTheListThroughAddsAndKills) {
  // A fixed seed gives the same sequence in each run, so the step printed by a failure can be
  // reproduced.
  std::mt19937 random(11);
  std::vector<host::Ref<ILiveContent>> made;
  const std::function<bool(Chip*)> even = [](Chip* c) { return c->color % 2 == 0; };
  for (int step = 0; step < 300; ++step) {
    const unsigned pick = random() % 10;
    // Picks 0 to 4 add an object, 5 to 7 kill one and 8 to 9 destroy one directly. With nothing
    // left to remove, any pick adds.
    if (pick < 5 || made.empty()) {
      host::GameObject& go = host::GameObject::Create("Piece");
      ILiveContent* content = nullptr;
      switch (random() % 4) {
        case 0: content = &go.AddComponent<Chip>(); break;
        case 1: content = &go.AddComponent<Bomb>(); break;
        case 2: content = &go.AddComponent<Block>(); break;
        default: content = &go.AddComponent<Weight>(); break;
      }
      // The step serves as the color, so the even filter splits the chips: one made at step 8
      // passes, one made at step 9 does not. Bombs are chips and get a color too.
      if (auto* chip = dynamic_cast<Chip*>(content)) chip->color = step;
      ILiveContent::Add(*content);
      made.emplace_back(content);
    } else {
      const std::size_t at = random() % made.size();
      ILiveContent* content = made[at].get();
      // The entry leaves made before its object goes, so no object is picked for removal twice.
      made.erase(made.begin() + static_cast<std::ptrdiff_t>(at));
      if (content == nullptr) continue;
      if (pick < 8)
        content->Kill();
      else
        host::Object::DestroyImmediate(content->gameObject());  // stays listed, reads as missing
    }
    // Runs a frame at steps 49, 99 and so on. In between, killed objects are off the list but may
    // still exist, and the searches must leave them out all the same.
    if (step % 50 == 49) host::Host::Step(0.02f);
    // Comparing whole vectors checks the order as well as the members.
    EXPECT_EQ(ILiveContent::GetAll<Chip>(), ScanAll<Chip>()) << "step " << step;
    EXPECT_EQ(ILiveContent::GetAll<Bomb>(), ScanAll<Bomb>()) << "step " << step;
    EXPECT_EQ(ILiveContent::GetAll<Chip>(even), ScanAll<Chip>(even)) << "step " << step;
    EXPECT_EQ(ILiveContent::Count<ILiveContent>(), static_cast<int>(ScanAll<ILiveContent>().size()))
        << "step " << step;
    EXPECT_EQ(ILiveContent::Contains<Block>(), !ScanAll<Block>().empty()) << "step " << step;
    // By the first search for this kind the list has a long past, so the search must find entries
    // added before anyone asked for the kind.
    if (step >= 150) {
      EXPECT_EQ(ILiveContent::GetAll<IWeighed>(), ScanAll<IWeighed>()) << "step " << step;
    }
  }
  ILiveContent::KillEverything();
  EXPECT_TRUE(ILiveContent::GetAll<Chip>().empty());
  EXPECT_EQ(ILiveContent::Count<IWeighed>(), 0);
}

TEST_F(ContentTest, KillUnlistsCallsOnKillAndDestroysAtFrameEnd) {
  host::GameObject& chip = Template<Chip>("Chip");
  Registry({&chip});
  Chip* a = Content::Emit<Chip>("Chip");
  Chip* b = Content::Emit<Chip>("Chip");
  host::Ref<Chip> ref(a);
  a->Kill();
  EXPECT_EQ(killed, 1);
  // The list shrinks from two to one at once, while the object itself lasts until the frame ends.
  EXPECT_EQ(ILiveContent::all().size(), 1u);
  EXPECT_TRUE(ref);  // still there until the frame ends
  host::Host::Step(0.02f);
  EXPECT_FALSE(ref);
  // The reference now gives null, and comparing with null must answer false.
  EXPECT_FALSE(b->EqualContent(ref.get()));
}

TEST_F(ContentTest, DestroyedOriginalFilterIsIgnored) {
  host::GameObject& chip = Template<Chip>("Chip");
  host::GameObject& other = Template<Chip>("Other");
  Registry({&chip, &other});
  Content::Emit<Chip>("Chip");
  Content::Emit<Chip>("Other");
  host::Ref<host::GameObject> gone(&other);
  host::Object::DestroyImmediate(other);
  // A reference to a destroyed object gives null, which means no filter, so both copies are found.
  // The copy made from Other outlives its template.
  EXPECT_EQ(ILiveContent::GetAll<Chip>(nullptr, gone.get()).size(), 2u);
  auto onlyChip = ILiveContent::GetAll<Chip>(nullptr, &chip);
  ASSERT_EQ(onlyChip.size(), 1u);
  EXPECT_EQ(onlyChip[0]->original(), &chip);
}

TEST_F(ContentTest, GetItemMakesUnregisteredCopiesAndTemplatesAreFoundInOrder) {
  host::GameObject& block = Template<Block>("Stone");
  host::GameObject& chip = Template<Chip>("Chip");
  host::GameObject& bomb = Template<Bomb>("Bomb");
  Registry({&block, &chip, &bomb});

  // GetItem leaves out the steps Emit adds: the copy keeps the name the host gave it and is not
  // put in the live list.
  Chip* copy = Content::GetItem<Chip>("Chip", host::Vector3(1, 2, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->gameObject().name(), "Chip (Clone)");  // the host's copy name
  EXPECT_EQ(copy->transform().position().x, 1.0f);
  EXPECT_TRUE(ILiveContent::all().empty());
  EXPECT_EQ(Content::GetItem("Nope"), nullptr);
  EXPECT_EQ(Content::GetItem<Block>("Chip"), nullptr);
  Bomb* firstBomb = Content::GetItem<Bomb>();
  ASSERT_NE(firstBomb, nullptr);
  EXPECT_EQ(firstBomb->gameObject().name(), "Bomb (Clone)");

  EXPECT_EQ(Content::GetTemplate("Chip"), &chip);
  EXPECT_EQ(Content::GetTemplate<Block>("Chip"), nullptr);
  // GetTemplate gives the component of the template itself, not of a copy, so the pointers are
  // equal.
  EXPECT_EQ(Content::GetTemplate<Chip>("Bomb"), bomb.GetComponent<Chip>());
  auto chips = Content::GetTemplateList<Chip>();
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(&chips[0]->gameObject(), &chip);
  EXPECT_EQ(&chips[1]->gameObject(), &bomb);
  // The condition is tried on Chip first and refuses it, so the first accepted component belongs
  // to Bomb.
  EXPECT_EQ(&Content::GetTemplate<Chip>([](Chip* c) { return dynamic_cast<Bomb*>(c) != nullptr; })
                 ->gameObject(),
            &bomb);
}

TEST_F(ContentTest, WithoutRegistryEverythingIsNothing) {
  EXPECT_EQ(Content::main(), nullptr);
  EXPECT_EQ(Content::GetItem("Chip"), nullptr);
  EXPECT_EQ(Content::GetTemplate("Chip"), nullptr);
  EXPECT_TRUE(Content::GetTemplateList<Chip>().empty());
  // The registry is looked up before the name, so without one the result is null and not the wrong
  // name error.
  EXPECT_EQ(Content::Emit<Chip>("Chip"), nullptr);
  EXPECT_EQ(Content::Emit<Chip>(), nullptr);
}

TEST_F(ContentTest, InitializeDropsMissingTemplatesAndReportsRepeatedNames) {
  host::GameObject& a = Template<Chip>("Same");
  host::GameObject& b = Template<Block>("Same");
  host::GameObject& gone = Template<Chip>("Gone");
  host::GameObject& object = host::GameObject::Create("Content");
  object.SetActive(false);
  Content& registry = object.AddComponent<Content>();
  // Four entries go in. The destroyed one and the empty one are dropped, which leaves the two
  // named Same.
  registry.cItems = {Content::Item(a), Content::Item(gone), Content::Item(b), Content::Item()};
  host::Object::DestroyImmediate(gone);
  host::testing::LogCapture log;
  object.SetActive(true);
  EXPECT_TRUE(registry.IsInitialized());
  // A repeated name is kept out of the name table only. Its entry stays in cItems, so searches by
  // type still reach it.
  EXPECT_EQ(registry.cItems.size(), 2u);
  EXPECT_EQ(Content::GetTemplate("Same"), &a);
  EXPECT_EQ(log.Count("Content: Initialize:"), 1);
}

class Manager : public SingletonAssistant<Manager> {};

TEST_F(ContentTest, SingletonIsTheLastConstructedAndReadsMissingOnceDestroyed) {
  EXPECT_EQ(Manager::main(), nullptr);
  Manager& first = host::GameObject::Create("A").AddComponent<Manager>();
  EXPECT_EQ(Manager::main(), &first);
  Manager& second = host::GameObject::Create("B").AddComponent<Manager>();
  EXPECT_EQ(Manager::main(), &second);
  host::Object::DestroyImmediate(second.gameObject());
  EXPECT_EQ(Manager::main(), nullptr);  // not the older one, and not dangling
}

TEST_F(ContentTest, SDSMaskKeepsOrRemovesItsObject) {
  host::GameObject& registryObject = host::GameObject::Create("Content");
  registryObject.AddComponent<Content>().SDSymbols = {"ADS", "SOCIAL"};
  struct Case { std::vector<std::string> requirements; bool kept; };
  // An object stays only when all its requirements are among the symbols. No requirements are
  // always met, and one unknown symbol is enough to remove it.
  const Case cases[] = {{{}, true}, {{"ADS"}, true}, {{"ADS", "SOCIAL"}, true}, {{"ADS", "IAP"}, false}};
  for (const auto& c : cases) {
    host::GameObject& object = host::GameObject::Create("Masked");
    // Kept off until the requirements are set, so the mask does not act on an empty list.
    object.SetActive(false);
    object.AddComponent<SDSMask>().requirements = c.requirements;
    host::Ref<host::GameObject> ref(&object);
    object.SetActive(true);
    host::Host::Step(0.02f);
    EXPECT_EQ(static_cast<bool>(ref), c.kept) << c.requirements.size();
  }
  host::Object::DestroyImmediate(registryObject);
  host::testing::LogCapture log;
  host::GameObject& orphan = host::GameObject::Create("Orphan");
  orphan.AddComponent<SDSMask>().requirements = {"ADS"};
  host::Ref<host::GameObject> ref(&orphan);
  host::Host::Step(0.02f);
  // Without a registry the requirement cannot be checked. The object is kept and the problem is
  // logged once.
  EXPECT_TRUE(ref);
  EXPECT_EQ(log.Count("Content manager is not found"), 1);
}

TEST(DelayedAccessTest, GrantsAtMostOncePerDelay) {
  host::testing::FakeClock clock;
  // With false the first request is granted at once. With true, as further below, the delay has to
  // pass first.
  DelayedAccess access(2.0f, false);
  EXPECT_TRUE(access.GetAccess());
  EXPECT_FALSE(access.GetAccess());
  clock.Advance(std::chrono::milliseconds(1999));
  EXPECT_FALSE(access.GetAccess());
  // The limit is inclusive: 1999 ms is refused and exactly 2000 ms is granted. Each grant starts
  // the delay again, so the next request fails.
  clock.Advance(std::chrono::milliseconds(1));
  EXPECT_TRUE(access.GetAccess());
  EXPECT_FALSE(access.GetAccess());
  // Break ends the running delay, so access is granted with no time passed.
  access.Break();
  EXPECT_TRUE(access.GetAccess());

  DelayedAccess waiting(0.0015f, true);  // rounds to 2 ms
  // 0.0015 s is 1.5 ms; cutting off the fraction would give 1 ms.
  EXPECT_EQ(waiting.timeSpan, std::chrono::milliseconds(2));
  EXPECT_FALSE(waiting.GetAccess());
  clock.Advance(std::chrono::milliseconds(2));
  EXPECT_TRUE(waiting.GetAccess());
}

class WaitWithDelayTest : public host::testing::HostFixture {};

TEST_F(WaitWithDelayTest, EndsAfterThePredicateHeldWithoutABreak) {
  bool condition = true;
  WaitWithDelay wait([&] { return condition; }, 0.25f);
  EXPECT_TRUE(wait.keepWaiting());  // starts counting now
  host::Host::Step(0.1f);
  EXPECT_TRUE(wait.keepWaiting());
  condition = false;
  host::Host::Step(0.1f);
  EXPECT_TRUE(wait.keepWaiting());  // a break starts the delay again
  EXPECT_FALSE(wait.lastTrue.has_value());
  condition = true;
  host::Host::Step(0.1f);
  // The first call was 0.3 s ago, longer than the delay, yet the wait goes on: the break cleared
  // the count, and this call starts it anew.
  EXPECT_TRUE(wait.keepWaiting());
  host::Host::Step(0.1f);
  host::Host::Step(0.1f);
  EXPECT_TRUE(wait.keepWaiting());   // 0.2 s held
  host::Host::Step(0.1f);
  EXPECT_FALSE(wait.keepWaiting());  // 0.3 s > 0.25 s
}

// An authoring record that names what a registry field may pick: a
// template component carries it in its file and its copy keeps it.
class Picker : public host::Component {
 public:
  ContentSelector selector;
  std::vector<ContentSelector> more;
};

TEST_F(ContentTest, ContentSelectorsRoundTripThroughATemplateFile) {
  host::TypeRegistry& registry = host::TypeRegistry::Main();
  RegisterCoreTypes(registry);
  // The name given here must match the component type in the text below, or the reader could not
  // tell which class to make.
  host::Reflect<Picker>(registry, "Tests.Picker", "Component")
      .Field("selector", &Picker::selector)
      .Field("more", &Picker::more);
  host::testing::ObjectFileReader reader;
  auto roots = reader.Read(R"(<?xml version="1.0"?>
<template>
  <object name="Holder">
    <component type="Tests.Picker">
      <selector><targetType>IChip</targetType></selector>
      <more><item><targetType>IBlock</targetType></item><item/></more>
    </component>
  </object>
</template>)");
  ASSERT_EQ(roots.size(), 1u);
  host::GameObject& copy = host::Instantiate(*roots[0]);
  // The object read from text and its copy get the same checks, so a mark lost in reading or in
  // copying is noticed. The bare item element still counts, which makes two entries in more.
  for (host::GameObject* object : {roots[0].get(), &copy}) {
    const Picker* picker = object->GetComponent<Picker>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selector.targetType, "IChip");
    ASSERT_EQ(picker->more.size(), 2u);
    EXPECT_EQ(picker->more[0].targetType, "IBlock");
    EXPECT_EQ(picker->more[1].targetType, "");
  }
  EXPECT_EQ(ContentSelector("IBomb").targetType, "IBomb");
}

// A registry that names its templates by file reads each one only when it
// is first asked for, by name or by a kind its root can carry, and reports
// a missing or damaged one then, once.
TEST_F(ContentTest, NamedTemplatesAreReadWhenFirstAskedFor) {
  host::testing::TempDir dir;
  host::testing::ScopedEnv contentDir("GRELM_CONTENT_DIR", dir.Path().string());
  // The templates carry no name inside the file, so the names checked below come from the file
  // names.
  auto templateFile = [&dir](const std::string& name, const std::string& body) {
    dir.Write("Templates/" + name + ".template.xml", "<template>" + body + "</template>");
  };
  templateFile("Red", R"(<object active="false"><component type="Chip"><color>3</color></component></object>)");
  templateFile("Big", R"(<object active="false"><component type="Bomb"/></object>)");
  // The Chip sits on an inner object, so Rock counts as a Block and not as a Chip.
  templateFile("Rock", R"(<object active="false"><component type="Block"/>)"
                       R"(<object name="Inner"><component type="Chip"/></object></object>)");
  templateFile("Broken", "<object><component type=\"Chip\">");
  host::testing::ObjectFileReader reader;
  auto roots = reader.Read(R"(<scene><object name="Content" active="false"><component type="Content"><cItems>
      <item><item template="Red"/></item><item><item template="Big"/></item><item><item template="Rock"/></item>
      <item><item template="Broken"/></item><item><item template="Missing"/></item>
    </cItems></component></object></scene>)",
                           "scene");
  ASSERT_EQ(roots.size(), 1u);
  Content& registry = *roots[0]->GetComponent<Content>();
  auto read = [&registry] {
    std::vector<std::string> names;
    // Loaded only tells what has been read already. Calling get here would read the template and
    // spoil the check.
    for (const Content::Item& entry : registry.cItems)
      if (entry.item.Loaded() != nullptr) names.push_back(entry.item.Loaded()->name());
    return names;
  };
  host::testing::LogCapture log;
  // The object is inactive, so Awake has not built the table and it is built by hand.
  registry.Initialize();
  // All five entries stay, even the two that cannot be read. Only an entry that refers to nothing
  // is dropped, and no file has been opened yet.
  EXPECT_EQ(registry.cItems.size(), 5u);
  EXPECT_TRUE(read().empty());

  // A kind reads the templates whose root may carry it (the damaged file
  // cannot tell, so it is read and reported); an inner object's kind does
  // not count.
  std::vector<Block*> blocks = Content::GetTemplateList<Block>();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0]->gameObject().name(), "Rock");
  EXPECT_EQ(read(), std::vector<std::string>{"Rock"});
  EXPECT_EQ(log.Count("Broken.template.xml"), 1);
  EXPECT_EQ(log.Count("the template 'Broken' could not be read"), 1);

  EXPECT_EQ(Content::GetTemplate<Chip>("Red")->color, 3);
  EXPECT_EQ(read(), (std::vector<std::string>{"Red", "Rock"}));
  EXPECT_EQ(Content::GetTemplateList<Chip>().size(), 2u);  // Red, Big
  // The names come in the order of cItems, not in the order of reading: Big was read last but
  // stands second.
  EXPECT_EQ(read(), (std::vector<std::string>{"Red", "Big", "Rock"}));

  // A name that cannot be read is the error of a name never registered.
  EXPECT_THROW(Content::Emit<Chip>("Missing"), InvalidOperationError);
  // Find gives null both for an unknown name and for a template that cannot be read, so Emit
  // throws the same error for both.
  EXPECT_THROW(Content::Emit<Chip>("Broken"), InvalidOperationError);
  EXPECT_EQ(Content::GetTemplate("Missing"), nullptr);
  EXPECT_EQ(log.Count("no template named 'Missing'"), 1);
  EXPECT_EQ(log.Count("Broken"), 2);  // nothing more about it

  Chip* copy = Content::Emit<Chip>("Red");
  ASSERT_NE(copy, nullptr);
  // The template is kept once read. A later request gives the same object, so originals can be
  // compared by address.
  EXPECT_EQ(copy->original(), &Content::GetTemplate<Chip>("Red")->gameObject());
  EXPECT_EQ(Content::Emit<Chip>(copy)->color, 3);  // a live copy of a template read lazily
}

}  // namespace
}  // namespace Kestav::GameCore
