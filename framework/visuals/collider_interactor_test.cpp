/*
 * Drives a holder of collider targets through a camera with simulated mouse input and checks which
 * target gets the press, drag, release and cancel callbacks, and in what order. The targets append
 * their name and the event to one string owned by the fixture, so a whole gesture is compared as a
 * single line of text. Two of the tests run no frames and ask the holder directly about ranking
 * and exclusivity.
 */
#include "framework/visuals/collider_interactor.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/visuals/visuals_fixture.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/input/input.h"
#include "host/physics2d/collider2d.h"

namespace Zelvo::Visuals {
namespace {

// A target that logs its callbacks and takes what it is told to.
class Target : public ColliderInteractor {
 public:
  // Borrowed from the fixture. Add sets it before loading, and the callbacks dereference it
  // without a check.
  std::string* log = nullptr;
  // False turns the press down, and the holder then offers it to the next target in rank.
  bool takesPress = true;
  bool OnColliderInteractorIsPressedOn(const host::Vector3&) override {
    *log += label() + ":press ";
    return takesPress;
  }
  bool OnColliderInteractorIsDraggingOn(const host::Vector3&, bool isInside) override {
    *log += label() + (isInside ? ":drag-in " : ":drag-out ");
    return true;
  }
  bool OnColliderInteractorIsReleasedOn(const host::Vector3&, bool isInside) override {
    *log += label() + (isInside ? ":release-in " : ":release-out ");
    return true;
  }
  void OnColliderInteractorIsCancelledOn() override { *log += label() + ":cancel "; }
  std::string label() const { return gameObject().name(); }
};

class ColliderInteractorTest : public testing::VisualsFixture {
 protected:
  void SetUp() override {
    VisualsFixture::SetUp();
    camera = &MakeCamera<PureCamera>(1000, 1000);
    camera->transform().SetPosition({0, 0, -10});  // 10 units high, the origin at the centre
    host::GameObject& root = host::GameObject::Create("Targets");
    holder = &root.AddComponent<ColliderInteractorHolder>();
    holder->InteractiveLayerMask = 1;
    root.AddComponent<PureCameraInteractor>().LoadComponent();
  }
  // Collider kind and log are set before LoadComponent, and the tests look up the box or polygon
  // collider as soon as Add returns. A smaller z is nearer to the camera, which stands at z -10.
  Target& Add(const char* name, float z, ColliderInteractor::Colliders kind = ColliderInteractor::Colliders::Box) {
    host::GameObject& object = host::GameObject::Create(name);
    object.transform().SetParent(&holder->transform());
    object.transform().SetPosition({0, 0, z});
    Target& target = object.AddComponent<Target>();
    target.log = &log;
    target.Collider = kind;
    target.LoadComponent();
    return target;
  }
  // One frame with the mouse at the pixel.
  void Frame(host::Vector2 pixel, int press = 0) {
    // Position and button go into the feed before BeginFrame, so the frame it opens already has
    // them. A press of 1 pushes button 0 down, -1 lets it go and 0 leaves it as it was.
    host::InputFeed::MouseMove(pixel);
    if (press > 0) host::InputFeed::MouseDown(0);
    if (press < 0) host::InputFeed::MouseUp(0);
    host::Input::BeginFrame(0.02f);
    camera->ProcessInteractions();
    camera->LateUpdateOnInteractions();
  }
  PureCamera* camera = nullptr;
  ColliderInteractorHolder* holder = nullptr;
  std::string log;
};

TEST_F(ColliderInteractorTest, APressGoesToTheNearestTargetThatTakesIt) {
  Target& far = Add("far", 2);
  Target& near = Add("near", 1);
  far.gameObject().GetComponent<host::BoxCollider2D>()->size = {1, 1};
  near.gameObject().GetComponent<host::BoxCollider2D>()->size = {1, 1};
  Frame({500, 500}, 1);
  EXPECT_EQ(log, "near:press ");
  EXPECT_EQ(holder->ExclusiveInteractor(), &near);
  // The first gesture is let go and given one idle frame, and its log is dropped, so the second
  // press is compared alone.
  Frame({500, 500}, -1);
  Frame({500, 500});
  log.clear();
  near.takesPress = false;
  Frame({500, 500}, 1);
  EXPECT_EQ(log, "near:press far:press ");
}

// A quick-shape hit that misses the outline ranks after every precise hit.
TEST_F(ColliderInteractorTest, ACircleOnlyHitRanksLast) {
  Target& outlined = Add("outlined", 0, ColliderInteractor::Colliders::PolyAndCircle);
  auto* poly = outlined.PolyCollider();
  ASSERT_NE(poly, nullptr);
  // The query point (0, 0) lies outside this square, which starts at (1, 1), but inside the circle
  // of radius 3. So the outlined target ranks behind the box, although the box is farther off at z
  // 5.
  poly->SetPoints({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  static_cast<host::CircleCollider2D*>(outlined.ShapeCollider())->radius = 3.0f;
  Target& boxed = Add("boxed", 5);
  std::vector<ColliderInteractor*> found;
  holder->CollectInteractorsAround({0, 0, 0}, found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], &boxed);
  EXPECT_EQ(found[1], &outlined);
}

TEST_F(ColliderInteractorTest, DraggedOutAndReleasedOutside) {
  holder->IsTouch1Released = true;
  holder->IsTouch1Dragged = true;
  Add("t", 0);
  Frame({500, 500}, 1);
  // With 100 pixels to a unit, this is 4 units off the centre on both axes. The target keeps
  // getting callbacks there because it is exclusive, now with isInside false.
  Frame({900, 900});
  Frame({900, 900}, -1);
  Frame({900, 900});
  EXPECT_EQ(log, "t:press t:drag-out t:drag-out t:release-out t:cancel ");
  EXPECT_EQ(holder->ExclusiveInteractor(), nullptr);
}

TEST_F(ColliderInteractorTest, ADestroyedExclusiveTargetIsForgottenSilently) {
  Target& t = Add("t", 0);
  Frame({500, 500}, 1);
  // Neither a release nor a cancel may reach the destroyed target, and the holder has to answer
  // null instead of a stale pointer.
  host::Object::DestroyImmediate(&t.gameObject());
  EXPECT_EQ(holder->ExclusiveInteractor(), nullptr);
  EXPECT_EQ(log, "t:press ");
}

TEST_F(ColliderInteractorTest, ATargetIsExclusiveInOneHolderOnly) {
  Target& t = Add("t", 0);
  host::GameObject& other = host::GameObject::Create("Other");
  ColliderInteractorHolder& second = other.AddComponent<ColliderInteractorHolder>();
  holder->SetExclusivityOnInteractor(&t);
  try {
    second.SetExclusivityOnInteractor(&t);
    // FAIL records the failure and returns from the test, so it is reached only when the second
    // holder accepts the target without throwing.
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "This interactor has already got an exclusivity in an other holder:'t' (ColliderInteractor), last "
              "holder:'Targets' (ColliderInteractorHolder), new holder:'Other' (ColliderInteractorHolder)");
  }
}

}  // namespace
}  // namespace Zelvo::Visuals
