/*
 * Builds cards from a small hand-made template and checks their parts, their refusals, their
 * turning and their motion. SetUp makes a fresh factory for each test, with two letters, two
 * backs, two fixed sign places and seven places for the rank seven. The tests get cards from
 * CreateCard, change fields on the card or the factory, and then call RefreshCard or
 * RefreshMotion. The results are read from transforms, transparencies and card fields, so the
 * expected numbers here pin down the formulas of the turn, the perspective and the motion.
 */
#include "framework/visuals/french_card_sprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/visuals/rich_text_sprite.h"
#include "framework/visuals/visuals_fixture.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/render/rich_text_mesh.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Visuals {
namespace {

class FrenchCardTest : public host::testing::HostFixture {
 protected:
  // The base fixture is set up first; the factory comes last, because building it already creates
  // objects and adds components.
  void SetUp() override {
    HostFixture::SetUp();
    testing::RegisterCloneTypes();
    host::Application::SetIsPlaying(true);
    BuildFactory();
  }

  static host::GameObject& Object(const char* name, host::GameObject* parent) {
    host::GameObject& object = host::GameObject::Create(name);
    if (parent != nullptr) object.transform().SetParent(&parent->transform(), false);
    return object;
  }
  static AnySprite& Sprite(const char* name, host::GameObject* parent) {
    return Object(name, parent).AddComponent<PureSprite>();
  }
  // Places with one sprite each under a place object.
  static host::GameObject& Places(const char* name, host::GameObject* parent, int count) {
    // Each child stands for one sign on the card, spaced 0.1 apart along x: a count of 7 gives x
    // from 0 to 0.6. The number of children is what the tests later find in SignSprites.
    host::GameObject& places = Object(name, parent);
    for (int i = 0; i < count; ++i) Sprite("Place", &places).transform().SetLocalPosition({0.1f * i, 0, 0});
    return places;
  }

  void BuildFactory() {
    host::GameObject& factoryObject = Object("Deck", nullptr);
    factory = &factoryObject.AddComponent<FrenchCardSource>();
    host::GameObject& templates = Object("Templates", nullptr);
    FrenchCardSprite& card = Object("Card", &templates).AddComponent<FrenchCardSprite>();
    // The containers and the base are children of the card object itself, while the letters,
    // signs, pictures and backs sit beside it under Templates, as parts still to be added.
    card.ForwardContainer = host::Ref<AnySprite>(&Sprite("Front", &card.gameObject()));
    card.BackwardContainer = host::Ref<AnySprite>(&Sprite("Back", &card.gameObject()));
    card.BaseSprite = host::Ref<AnySprite>(&Sprite("Base", &card.gameObject()));
    factory->CardSource = host::Ref<FrenchCardSprite>(&card);
    host::GameObject& letters = Object("HeartLetters", &templates);
    // Two letter objects under one parent, so a finished card is expected to hold two entries in
    // Letters, both with the same rank text.
    for (const char* name : {"Top", "Bottom"}) {
      host::GameObject& letter = Object(name, &letters);
      letter.AddComponent<host::RichTextMesh>();
      letter.AddComponent<RichTextSprite>();
    }
    factory->Hearts.Letters = host::Ref<host::GameObject>(&letters);
    factory->Hearts.Sign = host::Ref<AnySprite>(&Sprite("Heart", &templates));
    factory->Hearts.KingPicture = host::Ref<AnySprite>(&Sprite("King", &templates));
    // Copies the references, not the objects: Pikes and Hearts share the same template parts.
    // Clovers and Tiles stay unset, as do the ace sign, the jack and the queen, so tests should
    // use the ranks and suits filled here.
    factory->Pikes = factory->Hearts;
    factory->FixSignPlaces = host::Ref<host::GameObject>(&Places("Fix", &templates, 2));
    // One entry that holds all seven places. With the two fixed ones this makes the 9 signs
    // expected of a seven.
    factory->N7SignPlaces = {host::Ref<host::GameObject>(&Places("Seven", &templates, 7))};
    // The order matters to the tests: Red is first and so is the fallback for an unknown name,
    // while asking for Blue proves that the name is really matched.
    factory->BackSprites = {host::Ref<AnySprite>(&Sprite("Red", &templates)),
                            host::Ref<AnySprite>(&Sprite("Blue", &templates))};
    factory->ActorPicturePlace = host::Ref<host::GameObject>(&Object("Actor", &templates));
  }

  // Set again by BuildFactory for each test; the component belongs to the Deck object, so the
  // fixture does not delete it.
  FrenchCardSource* factory = nullptr;
};

TEST_F(FrenchCardTest, ACardHasItsRankOnEveryLetterAndASignPerPlace) {
  FrenchCardSprite* card = factory->CreateCard(FrenchCardSource::Kinds::Hearts, FrenchCardSource::Letters::N7, "Blue");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Source.get(), factory);
  ASSERT_EQ(card->Letters.size(), 2u);
  for (const auto& letter : card->Letters) EXPECT_EQ(letter->Text(), "7");
  EXPECT_EQ(card->SignSprites.size(), 9u);
  EXPECT_FALSE(card->AdditionalSignSprite);
  ASSERT_TRUE(card->BackSprite);
  EXPECT_EQ(card->BackSprite->gameObject().name(), "Blue (Clone)");
  EXPECT_EQ(card->BackSprite->transform().parent(), &card->BackwardContainer->transform());

  // An unknown back gives the first design; a face card its picture at the place.
  FrenchCardSprite* king = factory->CreateCard(FrenchCardSource::Kinds::Pikes, FrenchCardSource::Letters::K, "Green");
  ASSERT_NE(king, nullptr);
  EXPECT_EQ(king->BackSprite->gameObject().name(), "Red (Clone)");
  ASSERT_TRUE(king->AdditionalSignSprite);
  EXPECT_EQ(king->AdditionalSignSprite->gameObject().name(), "King (Clone)");
  EXPECT_TRUE(king->SignSprites.size() == 2u);  // the fixed places only

  // Length is the number of values, 13 ranks or 4 suits, and not a card. It must give no card even
  // though it is a valid enum value.
  EXPECT_EQ(factory->CreateCard(FrenchCardSource::Kinds::Hearts, FrenchCardSource::Letters::Length, ""), nullptr);
  EXPECT_EQ(factory->CreateCard(FrenchCardSource::Kinds::Length, FrenchCardSource::Letters::A, ""), nullptr);
}

TEST_F(FrenchCardTest, ATemplateThatCannotHoldThePartsIsRefused) {
  host::testing::LogCapture log;
  // This is the template itself, not a built card, so changes here affect the later CreateCard
  // calls of this test.
  FrenchCardSprite& card = *factory->CardSource;
  card.ForwardContainer = host::Ref<AnySprite>();
  // The pointer is taken before the reference is emptied, so that the same sprite can then be
  // offered as the factory's base.
  AnySprite* base = card.BaseSprite.get();
  card.BaseSprite = host::Ref<AnySprite>();
  factory->BaseSprite = host::Ref<AnySprite>(base);  // a base to add, but nothing to put the front on
  EXPECT_EQ(factory->CreateCard(FrenchCardSource::Kinds::Hearts, FrenchCardSource::Letters::N7, ""), nullptr);
  EXPECT_TRUE(log.Contains("FrenchCardSource: CreateCard: the card template has neither containers nor a base"));

  // With both containers set again the first refusal no longer applies, and the missing picture
  // place is the one reported.
  card.ForwardContainer = card.BackwardContainer;
  factory->ActorPicturePlace = host::Ref<host::GameObject>();
  EXPECT_EQ(factory->CreateCard(FrenchCardSource::Kinds::Hearts, FrenchCardSource::Letters::Q, ""), nullptr);
  EXPECT_TRUE(log.Contains("a face card needs the picture place"));
}

TEST_F(FrenchCardTest, ATurningCardSquashesAndCrossFadesItsFaces) {
  FrenchCardSprite* card = factory->CreateCard(FrenchCardSource::Kinds::Hearts, FrenchCardSource::Letters::N7, "");
  ASSERT_NE(card, nullptr);
  // The scale is the size of the cosine, but no less than this minimum. The faces cross-fade while
  // the cosine runs from 0.1 to -0.1, with front = (cos + 0.1) / 0.2. At 95 degrees the cosine is
  // -0.0872, so the scale stays at 0.1 and the front is at 0.0642.
  factory->RotationScaleMin = 0.1f;
  const struct {
    float angle, squash, front, back;
  } turns[] = {{80, 0.17365f, 1, 0}, {90, 0.1f, 0.5f, 0.5f}, {95, 0.1f, 0.0642f, 0.9358f}, {180, 1, 0, 1}};
  for (const auto& t : turns) {
    SCOPED_TRACE(t.angle);
    card->RotationAngle = t.angle;
    factory->RefreshCard(card);
    EXPECT_NEAR(card->BaseSprite->transform().localScale().y, t.squash, 1e-3f);
    EXPECT_EQ(card->BaseSprite->transform().localScale().x, 1.0f);
    EXPECT_NEAR(card->ForwardContainer->LocalTransparency(), t.front, 1e-3f);
    EXPECT_NEAR(card->BackwardContainer->LocalTransparency(), t.back, 1e-3f);
  }
  // Without a minimum the scale keeps the sign of the cosine: 120 degrees gives -0.5, a mirrored
  // card, where the minimum above gave positive values.
  factory->RotationScaleMin = 0.0f;
  card->RotationAngle = 120.0f;
  factory->RefreshCard(card);
  EXPECT_NEAR(card->BaseSprite->transform().localScale().y, -0.5f, 1e-4f);

  // Focus 10 at z -5: twice the size and twice as far from the centre.
  card->RotationAngle = 0.0f;
  factory->CameraFocus = 10.0f;
  card->Position = host::Vector3(1, 0.5f, -5);
  factory->RefreshCard(card);
  EXPECT_FLOAT_EQ(card->BaseSprite->transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(card->BaseSprite->transform().localPosition().x, 2.0f);
  // Here the card is exactly at the focus, where 10 / (10 - 10) has no value; the scale is
  // expected to be 1 instead.
  card->Position = host::Vector3(1, 0.5f, -10);
  factory->RefreshCard(card);
  EXPECT_FLOAT_EQ(card->BaseSprite->transform().localScale().x, 1.0f);
}

TEST_F(FrenchCardTest, AMotionWaitsForItsOffsetThenLiftsHalfWay) {
  FrenchCardSprite* card = factory->CreateCard(FrenchCardSource::Kinds::Hearts, FrenchCardSource::Letters::N7, "");
  ASSERT_NE(card, nullptr);
  // A positive offset is a delay. The ratio starts at -offset / time, here -1 / 2 = -0.5, and a
  // negative ratio leaves the position alone while the motion counts as running.
  card->StartMotion(2.0f, 1.0f, {0, 0, 0}, {4, 0, 0}, {0, 0, -1}, 0.0f, 180.0f);
  EXPECT_FLOAT_EQ(card->MotionRatio(), -0.5f);
  card->RefreshMotion();
  EXPECT_EQ(card->Position, host::Vector3(0, 0, 0));  // still waiting
  EXPECT_TRUE(card->IsMotioning());
  card->StartMotion(2.0f, 0.0f, {0, 0, 0}, {4, 0, 0}, {0, 0, -1}, 0.0f, 180.0f);
  // A negative offset starts the motion part of the way in, at ratio 0.5, and replaces the motion
  // begun just before. Half way, x is 2 of 4, the angle is 90 of 180, and the middle offset
  // applies in full, so z is -1.
  card->StartMotion(2.0f, -1.0f, {0, 0, 0}, {4, 0, 0}, {0, 0, -1}, 0.0f, 180.0f);  // half way
  card->RefreshMotion();
  EXPECT_NEAR(card->Position.x, 2.0f, 1e-5f);
  EXPECT_NEAR(card->Position.z, -1.0f, 1e-5f);
  EXPECT_NEAR(card->RotationAngle, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace Zelvo::Visuals
