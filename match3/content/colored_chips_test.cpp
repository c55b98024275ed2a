/*
 * Tests the coloured pieces from painting to destruction: where a colour comes from, how it is
 * saved, what the piece shows, and which sounds, points and icons go with it. The base fixture
 * registers types, a mask of two colours and inactive templates; most tests then make a board and
 * put live copies of templates into its slots. MultiIconTest adds a focused level whose rule fixes
 * the icon set index. Routines and clips move on when a test steps the host by hand. The last test
 * uses no fixture and loads its templates from the content folder of the source tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/content.h"
#include "core/urandom.h"
#include "framework/toolkit/toolkit_math.h"
#include "framework/common/common_types.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/visuals_types.h"
#include "host/anim/animation.h"
#include "host/anim/animation_curve.h"
#include "host/core/host.h"
#include "host/audio/audio_clip.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/data/paths.h"
#include "host/data/templates.h"
#include "host/render/render_types.h"
#include "host/testing/log_capture.h"
#include "match3/content/chip_animation_event.h"
#include "match3/content/content_types.h"
#include "match3/content/cross_bomb.h"
#include "match3/content/life_buoy_chip.h"
#include "match3/content/node_bomb.h"
#include "match3/content/pearl.h"
#include "match3/content/rocket_chip.h"
#include "match3/content/simple_bomb.h"
#include "match3/content/simple_chip.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/field/content_sound.h"
#include "match3/field/field_assistant.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/multi_icon_collection_effect.h"
#include "match3/field/slot_generator.h"
#include "match3/field/slot_settings.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule_helper.h"
#include "match3/session/session_assistant.h"
#include "match3/ui/audio_assistant.h"
#include "match3/session/flood_goal.h"
#include "title/zqk_service.h"
#include "match3/rules/match_chain_rule.h"

using Kestav::GameCore::Content;

namespace {

// Derived from FloodGoal, to try the life buoy's goal check with a subclass and not just the exact
// type.
class DeeperFloodGoal : public FloodGoal {};
// A goal with no relation to FloodGoal, for the refused case.
class OtherGoal : public ILevelGoal {};

// Some tests question the inactive templates directly, others make live copies with Made. A field
// set on a template before Made goes into the copy, as GlowingTime and Icons do below.
class ColoredChipsTest : public field_test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    // A fixed seed makes draws from host::Random repeat from run to run.
    host::Random::InitState(77);
    auto& reg = host::TypeRegistry::Main();
    host::RegisterRenderTypes(reg);
    // The icons are framework sprites.
    Zelvo::Common::RegisterCommonTypes(reg);
    Zelvo::Visuals::RegisterVisualsTypes(reg);
    RegisterContentTypes(reg);
    // Key and shown colour differ, so a draw that took the key would give Red or Green and fail
    // the tests that expect Yellow or Purple.
    SessionInfo::current()->colorMask.emplace(ItemColor::Red, ItemColor::Yellow);
    SessionInfo::current()->colorMask.emplace(ItemColor::Green, ItemColor::Purple);
    host::GameObject& simple = Template<SimpleChip>("SimpleChip");
    host::GameObject& pearl = Template<Pearl>("Pearl");
    // Only the plain chip and the pearl get a colour setter here; they are the kinds that the
    // tests pass to Look.
    field_test::GiveColorSetter(simple);
    field_test::GiveColorSetter(pearl);
    Registry({&simple, &Template<LifeBuoyChip>("LifeBuoy"), &pearl, &Template<FlashingPearl>("FlashingPearl"),
              &Template<MultiIconSimpleChip>("MultiIconChip"), &Template<SlotGenerator>("Generator")});
  }

  // The colour the content's setter shows; kUnpainted until it paints.
  static constexpr host::Color kUnpainted{0.0f, 0.0f, 0.0f, 1.0f};
  static host::Color Look(ISlotContent& content) { return content.GetComponent<host::SpriteRenderer>()->color(); }
  // Blackens the look and leaves the content's colour value alone, so a later change of look
  // proves that something repainted the piece in between.
  static void Unpaint(ISlotContent& content) { content.GetComponent<host::SpriteRenderer>()->SetColor(kUnpainted); }

  // A registry holding the given templates, in that order.
  void Registry(const std::vector<host::GameObject*>& templates) {
    host::GameObject& object = host::GameObject::Create("Content");
    // Switched off while cItems is filled and on again afterwards, so the registry becomes active
    // with its full list.
    object.SetActive(false);
    auto& registry = object.AddComponent<Content>();
    for (host::GameObject* t : templates) registry.cItems.emplace_back(*t);
    object.SetActive(true);
  }
  template <class T>
  static host::GameObject& Template(const std::string& name) {
    host::GameObject& t = host::GameObject::Create(name);
    // Switched off before T is added, so the component is never on an active template.
    t.SetActive(false);
    t.AddComponent<T>();
    return t;
  }
  // The registered template of that name, or a plain inactive object with
  // a T for kinds that are no registered content.
  template <class T>
  static T& TemplateOf(const std::string& name) {
    // A registered name gives the shared template, so changes to it are seen by later calls in the
    // same test. An unregistered name makes a new object at each call.
    if (T* registered = Content::GetTemplate<T>(name)) return *registered;
    return *Template<T>(name).template GetComponent<T>();
  }
  // A live copy of the template in the slot, painted first, the way play
  // makes content.
  template <class T>
  static T* Made(T& reference, Slot* slot, ItemColor paintedFirst = ItemColor::Blue) {
    // Gives nullptr when no content was made or when it is not a T. The first paint need not last:
    // with a mask, a plain chip made as Blue ends up Yellow or Purple.
    return dynamic_cast<T*>(FieldAssistant::CreateNewContent(&reference, slot, host::Vector3::Zero(), paintedFirst));
  }
  // Runs frames of 0.05 s.
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) host::Host::Step(0.05f);
  }

};

}  // namespace

TEST_F(ColoredChipsTest, PlainChipMadeDuringPlayDrawsAColourOfTheMask) {
  MakeBoard(1, 1);
  SimpleChip& reference = TemplateOf<SimpleChip>("SimpleChip");
  std::set<ItemColor> seen;
  // Forty draws from two colours leave practically no chance that one is missing, and the exact
  // set compared below also shows that Blue, the first paint, never stays.
  for (int i = 0; i < 40; ++i) {
    SimpleChip* chip = Made(reference, At(0, 0), ItemColor::Blue);
    ASSERT_NE(chip, nullptr);
    seen.insert(chip->color());
    // The look follows the colour.
    EXPECT_EQ(Look(*chip), RealColors::Get(chip->color()));
    chip->Hide();
  }
  EXPECT_EQ(seen, (std::set<ItemColor>{ItemColor::Yellow, ItemColor::Purple}));

  // Without a mask the creator's colour stays.
  SessionInfo::current()->colorMask = {};
  // With an empty mask RandomMaskColor answers Unknown and SetupAtRandom then paints nothing,
  // which leaves the Blue of the creator.
  EXPECT_EQ(Made(reference, At(0, 0), ItemColor::Blue)->color(), ItemColor::Blue);
}

TEST_F(ColoredChipsTest, ColourIsSavedAsItsNumberAndRestoredThroughTheRecord) {
  MakeBoard(1, 1);
  // Both kinds save through the same helper, so one body serves them. The element name is the same
  // for both, as the colour is read from the attribute alone.
  for (bool lifeBuoy : {false, true}) {
    SCOPED_TRACE(lifeBuoy ? "LifeBuoyChip" : "SimpleChip");
    ISlotContent* reference = lifeBuoy ? static_cast<ISlotContent*>(&TemplateOf<LifeBuoyChip>("LifeBuoy"))
                                       : &TemplateOf<SimpleChip>("SimpleChip");
    ISlotContent::Repaint(reference, ItemColor::Purple);
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("SimpleChip");
    reference->Serialize(element);
    // Pins the number that stands for Purple in saved levels: renumbering ItemColor would change
    // the meaning of files already written, and fails here.
    EXPECT_STREQ(element.attribute("color").value(), "4");

    SlotContent record("SimpleChip", SlotContent::Type::Chip);
    reference->Deserialize(element, record);
    // The template turns Red before the copy is made, so the Purple found at the end can only have
    // come through the record.
    ISlotContent::Repaint(reference, ItemColor::Red);
    auto* chip = dynamic_cast<ISlotContent*>(Content::Emit<ISlotContent>(reference));
    ASSERT_NE(chip, nullptr);
    // The copy gets its slot first and the record after it; the record's colour is thus the last
    // paint before the check.
    chip->Setup(At(0, 0));
    dynamic_cast<INeedToBeSetup*>(chip)->OnSetupByContentInfo(At(0, 0), record);
    EXPECT_EQ(chip->colored()->color(), ItemColor::Purple);
    chip->Hide();
  }
}

TEST_F(ColoredChipsTest, DamagedSavedColourIsLoggedAndGivesTheDefault) {
  SimpleChip& reference = TemplateOf<SimpleChip>("SimpleChip");
  // Four kinds of damage: no attribute, a word, a whole number that is no known colour, and a
  // fraction.
  for (const char* text : {"", "x", "57", "4.5"}) {
    SCOPED_TRACE(text);
    host::testing::LogCapture log;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("SimpleChip");
    // The empty text stands for the missing attribute, so nothing is appended for it.
    if (*text != '\0') element.append_attribute("color").set_value(text);
    SlotContent record("SimpleChip", SlotContent::Type::Chip);
    reference.Deserialize(element, record);
    EXPECT_EQ(log.Count("SimpleChip: Deserialize:"), 1);
    // Asked before the setup call below, because that setup indexes the record and so adds the
    // parameter, with Unknown as its default.
    EXPECT_FALSE(record.HasParameter("color"));
    reference.OnSetupByContentInfo(nullptr, record);  // a record without colour: the default
    EXPECT_EQ(reference.color(), ItemColor::Unknown);
  }
}

TEST_F(ColoredChipsTest, DestructionScoresOnePointForColouredChipsAndNoneForPearls) {
  // Each kind's sound map names its own sound; the audio service records the shots.
  const auto pop = host::AudioClip::Create("pop", 0.3f);
  host::GameObject& audioObject = host::GameObject::Create("Audio");
  audioObject.SetActive(false);
  AudioAssistant& audio = audioObject.AddComponent<AudioAssistant>();
  // The buffer is static and may still hold shots of an earlier test, which would spoil the exact
  // list compared at the end.
  AudioAssistant::mixBuffer.clear();
  for (const char* kind : {"SimpleChip", "LifeBuoy", "Pearl"}) {
    const std::string sound = std::string(kind) + "Pop";
    audio.sounds.push_back({sound, "", sound, {"pop"}});
    // Put on the templates before the pieces are made, so that the copies carry the sound map.
    Content::GetTemplate<ISlotContent>(kind)->gameObject().AddComponent<ContentSound>().clips = {{"Destroying", sound}};
  }
  MakeBoard(3, 1);
  ASSERT_NE(Made(TemplateOf<SimpleChip>("SimpleChip"), At(0, 0)), nullptr);
  ASSERT_NE(Made(TemplateOf<LifeBuoyChip>("LifeBuoy"), At(1, 0)), nullptr);
  ASSERT_NE(Made(TemplateOf<Pearl>("Pearl"), At(2, 0)), nullptr);
  rule->matchDate = 1;
  const HitContext context(HitReason::Matching);
  int rewards = 0;
  for (int x = 0; x < 3; ++x) rewards += At(x, 0)->Hit(&context);
  // Hit counts the pearl too, so its results sum to 3, while the score below reaches only 2:
  // DestroyingShow adds one point for the plain chip and one for the buoy, and the pearl adds
  // none.
  EXPECT_EQ(rewards, 3);
  // Half a second of frames, because score, sound and removal come from routines that go on after
  // Hit has returned.
  Frames(10);
  EXPECT_EQ(SessionInfo::current()->score, 2);
  EXPECT_EQ(At(0, 0)->chip(), nullptr);
  EXPECT_EQ(At(2, 0)->chip(), nullptr);
  std::vector<std::string> shots = AudioAssistant::mixBuffer;
  // Sorted, since the order in which the three pieces sound is not part of the check.
  std::sort(shots.begin(), shots.end());
  EXPECT_EQ(shots, (std::vector<std::string>{"LifeBuoyPop", "PearlPop", "SimpleChipPop"}));
}

// The answer hangs on the design's rule: no rule, a plain LevelRule and the chain rule allow the
// chip, and the pair-evolve rule refuses it. The slot settings keep their defaults throughout.
TEST_F(ColoredChipsTest, PlainChipMayBeANewSlotsContentExceptOnPairEvolveLevels) {
  SimpleChip& chip = TemplateOf<SimpleChip>("SimpleChip");
  LevelRule& swap = *Template<LevelRule>("Swap").GetComponent<LevelRule>();
  LevelRule& chain = *Template<MatchChainRule>("Chain").GetComponent<MatchChainRule>();
  MatchPairEvolveRule& evolve = *Template<MatchPairEvolveRule>("Evolve").GetComponent<MatchPairEvolveRule>();
  LevelDesign design;
  SlotSettings slot;
  EXPECT_TRUE(chip.CanBeSetInNewSlot(design, slot));  // no rule
  for (LevelRule* r : {&swap, &chain}) {
    design.type = host::Ref<LevelRule>(r);
    EXPECT_TRUE(chip.CanBeSetInNewSlot(design, slot));
  }
  design.type = host::Ref<LevelRule>(&evolve);
  EXPECT_FALSE(chip.CanBeSetInNewSlot(design, slot));
  // Asked through the mark, as design tools ask.
  EXPECT_FALSE(static_cast<IDefaultSlotContent&>(chip).CanBeSetInNewSlot(design, slot));
}

// The editor offers "O" on pair and halves levels and "E" on evolving ones,
// and neither on any other rule.
TEST_F(ColoredChipsTest, EvolveChipsBelongToPairEvolveLevelsByTheirShortName) {
  MatchPairEvolveRule& evolve = *Template<MatchPairEvolveRule>("Evolve").GetComponent<MatchPairEvolveRule>();
  LevelRule& swap = *Template<LevelRule>("Swap").GetComponent<LevelRule>();
  // No template "O" is registered by the fixture, so this makes a bare one. Its name has no effect
  // on the answer; shortName, set anew for each row, does.
  EvolveChip& chip = TemplateOf<EvolveChip>("O");
  // One row is one question to the chip. In the last row the type is mere filler: it is still
  // written to the evolve rule, but the design then refers to the plain rule, which has no such
  // type.
  struct Case {
    LevelRule* rule;
    MatchPairEvolveRule::Types type;
    const char* shortName;
    bool expected;
  } cases[] = {
      {&evolve, MatchPairEvolveRule::Types::MatchingPair, "O", true},
      {&evolve, MatchPairEvolveRule::Types::MatchingHalves, "O", true},
      {&evolve, MatchPairEvolveRule::Types::Evolving, "O", false},
      {&evolve, MatchPairEvolveRule::Types::Evolving, "E", true},
      {&evolve, MatchPairEvolveRule::Types::MatchingPair, "E", false},
      {&swap, MatchPairEvolveRule::Types::MatchingPair, "O", false},
  };
  LevelDesign design;
  SlotSettings slot;
  for (const Case& c : cases) {
    // Rule, type and short name change between questions to the same chip, so the answer must be
    // worked out from their present values and not be remembered.
    evolve.Type = c.type;
    chip.shortName = c.shortName;
    design.type = host::Ref<LevelRule>(c.rule);
    EXPECT_EQ(chip.CanBeSetInNewSlot(design, slot), c.expected) << c.shortName << static_cast<int>(c.type);
  }
}

TEST_F(ColoredChipsTest, LifeBuoyBelongsToTheFloodGoalOnly) {
  LifeBuoyChip& buoy = TemplateOf<LifeBuoyChip>("LifeBuoy");
  // The template serves as the goal itself; the check looks at its class, so a subclass of
  // FloodGoal passes too, and a null goal is answered with false.
  EXPECT_TRUE(buoy.IsCompatibleWithGoal(&TemplateOf<FloodGoal>("Flood")));
  EXPECT_TRUE(buoy.IsCompatibleWithGoal(&TemplateOf<DeeperFloodGoal>("Deeper")));
  EXPECT_FALSE(buoy.IsCompatibleWithGoal(&TemplateOf<OtherGoal>("Other")));
  EXPECT_FALSE(buoy.IsCompatibleWithGoal(nullptr));
}

// Takes one pearl through three stages: under the fixture's rule, under a chain rule, and
// destroyed while pressed. Where nothing may repaint, Unpaint comes first, so that an unwanted
// paint would show against the black.
TEST_F(ColoredChipsTest, PearlIsUniversalAndFollowsTheChainOnlyWhilePressed) {
  MakeBoard(1, 1);
  Pearl* pearl = Made(TemplateOf<Pearl>("Pearl"), At(0, 0), ItemColor::Red);
  ASSERT_NE(pearl, nullptr);
  // Setup replaced the Red it was painted with first.
  EXPECT_EQ(pearl->color(), ItemColor::Universal);

  // Not the chain rule: the universal look stays.
  Unpaint(*pearl);
  pearl->OnPress();
  Project::onStackCountChanged.Raise();
  EXPECT_EQ(Look(*pearl), kUnpainted);
  pearl->OnUnpress();
  // The release paints the universal look even though the press had changed nothing, so the black
  // is gone.
  EXPECT_EQ(Look(*pearl), RealColors::Get(ItemColor::Universal));

  // The chain rule: the look follows the stack, the colour does not.
  MatchChainRule& chain = host::GameObject::Create("ChainRule").AddComponent<MatchChainRule>();
  chain.stackColor = ItemColor::Green;
  // The rule is exchanged while the pearl is released; the next press is the first one under the
  // chain rule.
  SessionInfo::current()->rule = host::Ref<LevelRule>(&chain);
  chain.matchDate = 1;
  Unpaint(*pearl);
  pearl->OnPress();
  Project::onStackCountChanged.Raise();
  EXPECT_EQ(Look(*pearl), RealColors::Get(ItemColor::Green));
  // Following the chain is a matter of looks only: the renderer shows Green while the colour value
  // stays Universal.
  EXPECT_EQ(pearl->color(), ItemColor::Universal);
  pearl->OnUnpress();
  // Blackened after the release, which itself paints. If the pearl were still listening, the next
  // Raise would turn it Green.
  Unpaint(*pearl);
  Project::onStackCountChanged.Raise();
  EXPECT_EQ(Look(*pearl), kUnpainted);
  EXPECT_FALSE(pearl->listening());

  // Destroyed while pressed: released, universal again, deaf (the pearl
  // stays while its clip plays).
  field_test::GiveClips(pearl->gameObject(), {"Destroying"}, 1.0f);
  pearl->OnPress();
  Project::onStackCountChanged.Raise();
  EXPECT_EQ(Look(*pearl), RealColors::Get(ItemColor::Green));
  const HitContext context(HitReason::Matching);
  EXPECT_EQ(At(0, 0)->Hit(&context), 1);
  Frames(3);
  EXPECT_EQ(Look(*pearl), RealColors::Get(ItemColor::Universal));
  Unpaint(*pearl);
  // The pearl is still there, in the middle of its clip, yet the event must no longer reach it.
  Project::onStackCountChanged.Raise();
  EXPECT_EQ(Look(*pearl), kUnpainted);
}

TEST_F(ColoredChipsTest, FlashingPearlPulsesOutOfStepAndFadesWhenDestroyed) {
  MakeBoard(1, 1);
  FlashingPearl& reference = TemplateOf<FlashingPearl>("FlashingPearl");
  reference.GlowingTime = 2.0f;
  FlashingPearl* pearl = Made(reference, At(0, 0));
  ASSERT_NE(pearl, nullptr);
  // The timer starts at a random point between 0 and GlowingTime, here 2 seconds, which is what
  // puts several pearls out of step.
  EXPECT_GE(pearl->glowingTimer, 0.0f);
  EXPECT_LE(pearl->glowingTimer, 2.0f);
  pearl->Update();  // no glow sprite: nothing

  host::GameObject& glowObject = host::GameObject::Create("Glow");
  glowObject.transform().SetParent(&pearl->transform(), false);
  glowObject.AddComponent<host::SpriteRenderer>();
  auto& glow = glowObject.AddComponent<Zelvo::Visuals::PureSprite>();
  pearl->GlowingSprite = host::Ref<Zelvo::Visuals::AnySprite>(&glow);
  // With this range, half way up means a transparency of 0.5, the middle of 0.2 and 0.8.
  pearl->GlowingT = Zelvo::Common::MinMaxRange(0.2f, 0.8f);
  pearl->glowingTimer = 0.5f;  // a quarter of the pulse: half way up
  pearl->Update();
  // Update may move the timer on by the frame's time, so the expected pulse is worked out from the
  // timer as it stands after the call and not from the 0.5 set before.
  const float t = pearl->glowingTimer;
  EXPECT_GE(t, 0.5f);
  EXPECT_LT(t, 2.0f);
  const float pulse = pearl->GlowingT.GetValue(Zelvo::Common::Toolkit::GetLoopRatio(t, 2.0f, 1.0f, true), false);
  EXPECT_NEAR(glow.LocalTransparency(), pulse, 1e-5f);
  // The renderer shows it: the tint's alpha times the transparency.
  EXPECT_NEAR(glowObject.GetComponent<host::SpriteRenderer>()->color().a, pulse, 1e-5f);

  pearl->OnStartDestroying();
  // A timer of -1 marks the fading phase: from here Update lowers the transparency and no longer
  // follows the pulse.
  EXPECT_EQ(pearl->glowingTimer, -1.0f);
  glow.SetLocalTransparency(0.5f);
  pearl->Update();
  // A single Update takes the transparency from 0.5 to 0.45.
  EXPECT_NEAR(glow.LocalTransparency(), 0.45f, 1e-6f);
}

// Call UseIconSet before the piece is made, because its icon is loaded during setup; after a later
// change of the set, LoadIcon has to be called again.
class MultiIconTest : public ColoredChipsTest {
 protected:
  // The level in focus (a design selected on the map) plays a rule whose
  // icon range is just `index`; a negative index: no level in focus, so no
  // icon set is chosen.
  void UseIconSet(int index) {
    // Cleared first, so that a negative index can return with no level in focus, whatever an
    // earlier call had selected.
    LevelDesign::selected = nullptr;
    if (index < 0) return;
    // One service is enough for a test that calls this several times; it is made with the first
    // index of 0 or more.
    if (service == nullptr) {
      host::GameObject& object = host::GameObject::Create("Service");
      object.SetActive(false);
      service = &object.AddComponent<Qv::ZQKService>();
    }
    // Drops the helper of an earlier rule before the new one is built, so that the index of the
    // new level is used.
    service->FlushLevelRuleHelper();
    auto& iconRule = host::GameObject::Create("IconRule").AddComponent<ExtendedMatchThreeSwapRule>();
    // Equal ends leave a single value in the range, so the index is certain and not drawn.
    iconRule.IconRangeMin = iconRule.IconRangeMax = index;
    host::GameObject& helper = host::GameObject::Create("Helper");
    helper.transform().SetParent(&iconRule.transform(), false);
    // One entry more than the index, so that the position exists: index 4 needs five entries.
    helper.AddComponent<LevelRuleHelper>().IconSetIndices.assign(static_cast<size_t>(index) + 1, 0);
    focus.type = host::Ref<LevelRule>(&iconRule);
    LevelDesign::selected = &focus;
  }

  // A chip template with three icons "I0", "I1", "I2".
  template <class T = MultiIconSimpleChip>
  T& ChipWithIcons(const std::string& name = "MultiIconChip") {
    T& chip = TemplateOf<T>(name);
    // The icons are appended, so call this once per registered template. A second call would leave
    // six of them, and index 4 would then pick the fifth and not the second.
    for (int i = 0; i < 3; ++i) {
      host::GameObject& icon = host::GameObject::Create("I" + std::to_string(i));
      icon.SetActive(false);
      // An alpha of 0.25 tells a copy that keeps the icon's own transparency from one that was
      // made opaque.
      icon.AddComponent<host::SpriteRenderer>().SetColor(host::Color(1, 1, 1, 0.25f));
      chip.Icons.emplace_back(&icon.AddComponent<Zelvo::Visuals::PureSprite>());
    }
    chip.IconOffset = host::Vector2(0.1f, -0.2f);
    chip.IconScale = 0.5f;
    return chip;
  }

  Qv::ZQKService* service = nullptr;
  // A member and not a local, because LevelDesign::selected points to it after UseIconSet has
  // returned.
  LevelDesign focus;
};

// Index 4 with three icons gives 4 % 3 = 1, the icon "I1". The checks then walk the nest from the
// picture to its container and on to the chip; offset and scale sit on the picture.
TEST_F(MultiIconTest, IconSetIndexPicksTheIconModuloTheirNumber) {
  MakeBoard(1, 1);
  UseIconSet(4);
  MultiIconSimpleChip* chip = Made(ChipWithIcons(), At(0, 0));
  ASSERT_NE(chip, nullptr);
  ASSERT_NE(chip->GetIcon(), nullptr);
  EXPECT_EQ(chip->GetIcon()->gameObject().name(), "IconReal");
  EXPECT_NEAR(chip->GetIcon()->SpriteRenderer()->color().a, 0.25f, 1e-6f);  // copied from "I1"
  ASSERT_NE(chip->IconContainer.get(), nullptr);
  EXPECT_EQ(chip->IconContainer->gameObject().name(), "Icon");
  EXPECT_EQ(chip->GetIcon()->transform().parent(), &chip->IconContainer->transform());
  EXPECT_EQ(chip->IconContainer->transform().parent(), &chip->transform());
  EXPECT_EQ(chip->GetIcon()->transform().localPosition(), host::Vector3(0.1f, -0.2f, 0.0f));
  EXPECT_EQ(chip->GetIcon()->transform().localScale(), host::Vector3(0.5f, 0.5f, 1.0f));
  // Having an icon doesn't change how the colour is found: it is still one of the two shown by the
  // mask.
  EXPECT_TRUE(chip->color() == ItemColor::Yellow || chip->color() == ItemColor::Purple);
  // Fading the container fades the icon under it.
  chip->IconContainer->SetLocalTransparency(0.5f);
  // The icon's own local transparency was not touched, so the 0.5 comes from the container above
  // it.
  EXPECT_NEAR(chip->GetIcon()->Transparency(), 0.5f, 1e-6f);
}

TEST_F(MultiIconTest, ShowsTheSecondIconForIndexFour) {
  // Told apart by sorting order, which the copy keeps.
  MakeBoard(1, 1);
  UseIconSet(4);
  MultiIconSimpleChip& reference = ChipWithIcons();
  // The orders 10, 11 and 12 mark the three icons. The picture keeps its order when copied, so 11
  // below means the second one, at position 4 % 3 = 1.
  for (int i = 0; i < 3; ++i) reference.Icons[static_cast<size_t>(i)]->SpriteRenderer()->SetSortingOrder(10 + i);
  MultiIconSimpleChip* chip = Made(reference, At(0, 0));
  ASSERT_NE(chip->GetIcon(), nullptr);
  EXPECT_EQ(chip->GetIcon()->SpriteRenderer()->sortingOrder(), 11);

  // A level without an icon set shows none, and a reload replaces the icon.
  UseIconSet(-1);
  // Loads again into the existing container: the old picture goes and the reference is cleared
  // before the negative index ends the load.
  chip->LoadIcon();
  EXPECT_EQ(chip->GetIcon(), nullptr);
}

TEST_F(MultiIconTest, CopyOfTheIconIsOpaqueOnTheGivenSorting) {
  MakeBoard(1, 1);
  UseIconSet(0);
  MultiIconSimpleChip* chip = Made(ChipWithIcons(), At(0, 0));
  host::GameObject& parent = host::GameObject::Create("Effect");
  chip->CopyIcon(nullptr, "UI", 3);  // nothing
  // Without a layer name the order 3 is not used, but a copy is still made. With the call before
  // it, which has no parent, that makes three calls and two copies.
  chip->CopyIcon(&parent.transform(), "", 3);
  chip->CopyIcon(&parent.transform(), "Default", 7);
  ASSERT_EQ(parent.transform().childCount(), 2);
  auto plain = parent.transform().GetChild(0).gameObject().GetComponentsInChildren<host::SpriteRenderer>(true);
  auto sorted = parent.transform().GetChild(1).gameObject().GetComponentsInChildren<host::SpriteRenderer>(true);
  ASSERT_EQ(sorted.size(), 1u);  // the icon; the container draws nothing itself
  // Still the order the icon had, not the 3 that was passed.
  for (host::SpriteRenderer* r : plain) EXPECT_EQ(r->sortingOrder(), 0);
  for (host::SpriteRenderer* r : sorted) {
    EXPECT_EQ(r->sortingOrder(), 7);
    // The icon was made with an alpha of 0.25, so a full 1 shows that the copy was raised to
    // opaque.
    EXPECT_EQ(r->color().a, 1.0f);
  }

}

// The tappable colour bomb shows its icon as the multi-icon chip does, but
// its copies keep the icons' own transparency.
TEST_F(MultiIconTest, TheTappableColourBombShowsTheIconOfTheLevelsSet) {
  MakeBoard(1, 1);
  UseIconSet(4);
  auto& reference = ChipWithIcons<ClickableColoredNodeBomb>("ClickableColorBomb");
  for (int i = 0; i < 3; ++i) reference.Icons[static_cast<size_t>(i)]->SpriteRenderer()->SetSortingOrder(10 + i);
  ClickableColoredNodeBomb* bomb = &Make<ClickableColoredNodeBomb>("ClickableColorBomb", At(0, 0));
  // The bomb takes its icon fields from the reference by hand. OnSetup has to follow them, because
  // it loads the icon from these very fields.
  bomb->Icons = reference.Icons;
  bomb->IconOffset = reference.IconOffset;
  bomb->IconScale = reference.IconScale;
  bomb->OnSetup(At(0, 0));
  ASSERT_NE(bomb->GetIcon(), nullptr);
  EXPECT_EQ(bomb->GetIcon()->SpriteRenderer()->sortingOrder(), 11);  // 4 of 3 icons: the second
  EXPECT_EQ(bomb->GetIcon()->gameObject().name(), "IconReal");
  EXPECT_EQ(bomb->GetIcon()->transform().localPosition(), host::Vector3(0.1f, -0.2f, 0.0f));
  EXPECT_EQ(bomb->IconContainer->transform().parent(), &bomb->transform());
  EXPECT_TRUE(bomb->IsClickable());
  EXPECT_EQ(bomb->GetPotential(), 10);

  host::GameObject& parent = host::GameObject::Create("Effect");
  bomb->CopyIcon(&parent.transform(), "Default", 7);
  ASSERT_EQ(parent.transform().childCount(), 1);
  for (host::SpriteRenderer* r : parent.GetComponentsInChildren<host::SpriteRenderer>(true)) EXPECT_EQ(r->sortingOrder(), 7);
  // Child 0 of the effect is the copied container, and its own child 0 is the picture. The alpha
  // is still 0.25, where a copy made by the multi-icon chip would have 1.
  EXPECT_NEAR(parent.transform().GetChild(0).GetChild(0).gameObject().GetComponent<host::SpriteRenderer>()->color().a,
              0.25f, 1e-6f);

  // No icon set chosen: no icon, rather than one picked before the first.
  UseIconSet(-1);
  bomb->LoadIcon();
  EXPECT_EQ(bomb->GetIcon(), nullptr);
}

TEST_F(MultiIconTest, TheMultiIconCollectionEffectFliesACopyOfTheChipsIcon) {
  MakeBoard(2, 1);
  UseIconSet(0);
  MultiIconSimpleChip* chip = Made(ChipWithIcons(), At(0, 0));
  SimpleChip* plainChip = Made(TemplateOf<SimpleChip>("SimpleChip"), At(1, 0));
  // Makes an effect whose own icon is a child renderer with order 5, the order that a copied chip
  // icon is expected to take over.
  auto effectWithIcon = [](const std::string& name) -> MultiIconCollectionEffect& {
    host::GameObject& object = host::GameObject::Create(name);
    auto& effect = object.AddComponent<MultiIconCollectionEffect>();
    host::GameObject& icon = host::GameObject::Create("Icon");
    icon.transform().SetParent(&object.transform(), false);
    auto& renderer = icon.AddComponent<host::SpriteRenderer>();
    renderer.SetSortingOrder(5);
    effect.icon = host::Ref<host::SpriteRenderer>(&renderer);
    return effect;
  };
  MultiIconCollectionEffect& flying = effectWithIcon("Flying");
  // SetItem goes by the kind of item: for a multi-icon chip it hangs a copy of the chip's icon
  // container under the effect's icon and switches that icon's own renderer off, so that just the
  // copy is seen.
  flying.SetItem(chip, ItemColor::Red);
  host::Transform& icon = flying.icon->transform();
  ASSERT_EQ(icon.childCount(), 1);  // the copy of the chip's icon container
  for (host::SpriteRenderer* r : icon.GetChild(0).gameObject().GetComponentsInChildren<host::SpriteRenderer>(true))
    EXPECT_EQ(r->sortingOrder(), 5);
  EXPECT_FALSE(flying.icon->enabled());

  // Any other item is shown the plain way: this chip has no icon child.
  MultiIconCollectionEffect& plain = effectWithIcon("Plain");
  plain.SetItem(plainChip, ItemColor::Red);
  EXPECT_EQ(plain.icon->transform().childCount(), 0);
  EXPECT_TRUE(plain.icon->enabled());
}

// The receiver answers the events of the clips its object plays.
TEST_F(ColoredChipsTest, AnimationEventsOfAChipsClipsReachItsReceiver) {
  const auto pop = host::AudioClip::Create("pop", 0.3f);
  host::GameObject& audioObject = host::GameObject::Create("Audio");
  audioObject.SetActive(false);
  audioObject.AddComponent<AudioAssistant>().sounds = {{"Pop", "", "Pop", {"pop"}}};
  AudioAssistant::mixBuffer.clear();

  host::GameObject& object = host::GameObject::Create("Chip");
  // The receiver sits on the same object as the animation, which is where the clip's events
  // arrive.
  object.AddComponent<ChipAnimationEvent>();
  auto& animation = object.AddComponent<host::Animation>();
  auto pulse = std::make_shared<host::AnimationClip>("Pulse");
  pulse->SetCurve("", "localScale.x", host::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 2.0f));
  // Looping keeps the pulse running while the cross-fade is measured.
  pulse->SetWrapMode(host::WrapMode::Loop);
  // Placed at 0.25 s, after the cross-fade of 0.2 s is over, so that the weights can be checked
  // before the object goes.
  pulse->AddEvent({0.25f, "DestroyIt", ""});
  auto jump = std::make_shared<host::AnimationClip>("Jump");
  jump->SetCurve("", "localPosition.y", host::AnimationCurve::Linear(0.0f, 0.0f, 0.25f, 1.0f));
  jump->AddEvent({0.0f, "SoundShot", "Pop"});
  jump->AddEvent({0.125f, "DestroySelf", ""});
  jump->AddEvent({0.25f, "PlayAnimation", "Pulse"});
  animation.AddClip(pulse, "Pulse");
  animation.AddClip(jump, "Jump");
  // Turns false once the object is destroyed, so it can still be asked at the end, when the plain
  // reference may not be used.
  host::Ref<host::GameObject> alive(&object);
  host::testing::LogCapture log;
  animation.Play("Jump");
  // A sixteenth of a second is exact in binary, so four steps add up to 0.25 with no rounding and
  // meet the events at 0, 0.125 and 0.25 in turn.
  host::Host::Step(0.0625f);
  EXPECT_EQ(AudioAssistant::mixBuffer, std::vector<std::string>{"Pop"});
  for (int i = 0; i < 3; ++i) host::Host::Step(0.0625f);
  // The event at 0.125 s was only logged; despite its name the call destroys nothing, and the clip
  // plays on to its next event.
  EXPECT_EQ(log.Count("ChipAnimationEvent: DestroySelf: Don't use it!!!!"), 1);
  EXPECT_FALSE(animation.IsPlaying("Jump"));
  ASSERT_TRUE(animation.IsPlaying("Pulse"));
  // The cross-fade takes 0.2 seconds.
  host::Host::Step(0.1f);
  // 0.1 of the 0.2 seconds have passed, which is half the weight.
  EXPECT_NEAR(animation.GetState("Pulse")->weight(), 0.5f, 1e-5f);
  host::Host::Step(0.1f);
  EXPECT_FLOAT_EQ(animation.GetState("Pulse")->weight(), 1.0f);
  EXPECT_TRUE(alive);
  host::Host::Step(0.1f);  // the pulse passes 0.25 s: the chip goes
  EXPECT_FALSE(alive);
}

TEST_F(ColoredChipsTest, ChargedGeneratorDropsPlainChipsOfItsCharge) {
  host::GameObject::Create("Session").AddComponent<SessionAssistant>();
  MakeBoard(1, 1);
  auto* generator = Content::Emit<SlotGenerator>("Generator");
  generator->Setup(At(0, 0));
  SlotContent record("Generator", SlotContent::Type::Modifier);
  generator->OnSetupByContentInfo(At(0, 0), record);
  // Filled after the setup from the record, so that the two colours are exactly what the generator
  // holds when the frames begin.
  generator->charge = {ItemColor::Red, ItemColor::Blue};
  std::vector<ItemColor> colors;
  for (int i = 0; i < 2; ++i) {
    // Waits for a chip for at most 40 frames, which is 2 seconds; if none comes, the loop ends and
    // the assertion below fails instead of the test hanging.
    for (int f = 0; f < 40 && At(0, 0)->chip() == nullptr; ++f) host::Host::Step(0.05f);
    auto* chip = dynamic_cast<SimpleChip*>(At(0, 0)->chip());
    ASSERT_NE(chip, nullptr);
    colors.push_back(chip->color());
    // Empties the slot, so that the generator has room for the next chip of its charge.
    At(0, 0)->DetachContent(chip);
    chip->Hide();
  }
  // The chips come in the order of the charge. Neither Red nor Blue is shown by the mask, so the
  // colours can't have come from a random draw.
  EXPECT_EQ(colors, (std::vector<ItemColor>{ItemColor::Red, ItemColor::Blue}));
  // The flag is static, so it is put back for the tests that follow.
  SlotGenerator::initialized = false;
}

// The coloured pieces of the sample catalogue: each its kind, uncoloured
// until the level paints it, its sprite child showing the picture of each
// real colour; the line bombs fire along their line.
TEST(ContentTemplates, ColouredPieceTemplatesShowAPicturePerColour) {
  // Without a fixture the test has to clear host, templates and registry itself, and to register
  // the types before the first template is loaded.
  host::Host::ResetForTests();
  host::Templates::ResetForTests();
  auto& reg = host::TypeRegistry::Main();
  reg.Clear();
  host::RegisterHostTypes(reg);
  Kestav::GameCore::RegisterCoreTypes(reg);
  host::RegisterRenderTypes(reg);
  host::RegisterAnimTypes(reg);
  RegisterFieldTypes(reg);
  Zelvo::Common::RegisterCommonTypes(reg);
  Zelvo::Visuals::RegisterVisualsTypes(reg);
  RegisterContentTypes(reg);
  RegisterUiTypes(reg);
  // The content folder is a global setting; the old value is kept here and put back at the end.
  const auto contentDir = host::Paths::ContentDir();
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  struct Case {
    const char* name;
    const char* shortName;
    std::vector<Kestav::GameCore::Side> lines;  // for a line bomb
  };
  using Kestav::GameCore::Side;
  // The sides are compared as a vector, so their order counts too: a row bomb fires Right before
  // Left, a column bomb Top before Bottom. An empty list means the piece is no line bomb.
  const Case cases[] = {{"SimpleChip", "S", {}},
                        {"SimpleBomb", "A", {}},
                        {"RowBomb", "H", {Side::Right, Side::Left}},
                        {"ColumnBomb", "V", {Side::Top, Side::Bottom}},
                        {"Rocket", "Q", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each piece, so the check at the end of the round sees just what this piece
    // wrote.
    host::testing::LogCapture log;
    host::GameObject* t = host::Templates::Get(c.name);
    ASSERT_NE(t, nullptr);
    auto* piece = t->GetComponent<IChip>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->shortName, c.shortName);
    auto* colored = dynamic_cast<IColored*>(piece);
    ASSERT_NE(colored, nullptr);
    EXPECT_EQ(colored->color(), ItemColor::Unknown);
    if (std::string(c.name) == "SimpleChip") {
      EXPECT_NE(dynamic_cast<SimpleChip*>(piece), nullptr);
    }
    if (std::string(c.name) == "SimpleBomb") {
      EXPECT_NE(dynamic_cast<SimpleBomb*>(piece), nullptr);
    }
    if (std::string(c.name) == "Rocket") {
      auto* rocket = dynamic_cast<RocketChip*>(piece);
      ASSERT_NE(rocket, nullptr);
      EXPECT_NE(rocket->mixingNodeEffect.get(), nullptr);
    }
    // Sorts the pieces by class and not by name. A line bomb whose template lost its CrossBomb
    // class falls into the else branch and fails there, because its row still lists sides.
    if (auto* line = dynamic_cast<CrossBomb*>(piece)) {
      EXPECT_EQ(line->Sides(), c.lines);
      EXPECT_EQ(line->offset, 0);
    } else {
      EXPECT_TRUE(c.lines.empty());
    }
    auto* setter = t->GetComponentInChildren<SetSpriteColor>(true);
    ASSERT_NE(setter, nullptr);
    // The setter swaps whole pictures and does not tint one, which is why each real colour needs a
    // sprite of its own below.
    EXPECT_EQ(setter->action, SetSpriteColor::Action::ChangeSprite);
    // A collection flight copies the picture of the piece's child "Icon".
    EXPECT_EQ(setter->gameObject().name(), "Icon");
    EXPECT_EQ(setter->transform().parent(), &t->transform());
    for (ItemColor color : {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow, ItemColor::Purple,
                            ItemColor::Orange, ItemColor::Black})
      EXPECT_NE(setter->GetSprite(color), nullptr) << static_cast<int>(color);
    // Universal has no picture in these pieces, so the lookup gives nullptr.
    EXPECT_EQ(setter->GetSprite(ItemColor::Universal), nullptr);
    // The message after << is built only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  }
  // Puts back the shared state, so that a later test finds neither the templates loaded here nor
  // the types registered for them.
  host::Paths::SetContentDir(contentDir);
  host::Templates::ResetForTests();
  host::Host::ResetForTests();
  reg.Clear();
}
