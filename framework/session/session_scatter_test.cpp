// The session scatterer: copies of a template's unit become slices of that
// template, and copies under the target object lose their scatter units.

#include <gtest/gtest.h>

#include "framework/session/scatter/scatter_test_world.h"
#include "framework/session/session_item.h"
#include "framework/session/session_item_slice.h"
#include "framework/session/session_scatter.h"
#include "framework/session/session_types.h"
#include "host/core/host.h"

namespace Zelvo::Session {
namespace {

using Scatter::ScUnit;

class ScatteredSlice : public SessionItemSlice {};

// An item kind whose templates make slices.
class SlicingItem : public SessionItem {
 public:
  SessionItemSlice* OnSessionItemIsCreatingSliceAsSource(host::GameObject* sliceObject) override {
    return &sliceObject->AddComponent<ScatteredSlice>();
  }
};

class SessionScatterTest : public Scatter::testing::ScatterWorld {
 protected:
  void SetUp() override {
    ScatterWorld::SetUp();
    RegisterSessionTypes(host::TypeRegistry::Main());
    host::Reflect<SlicingItem>(host::TypeRegistry::Main(), "SlicingItem", "SessionItem");
    host::Reflect<ScatteredSlice>(host::TypeRegistry::Main(), "ScatteredSlice", "SessionItemSlice");
  }

  // A plane whose one source unit carries an item as asked; one run on it.
  SessionScatter& Run(bool hasItem, bool isTemplate, bool hasTarget) {
    SessionScatter& plane = NewPlane<SessionScatter>(12.8f, 12.8f);
    host::GameObject& sources = Child("Sources", &plane.gameObject());
    copies = &Child("Copies", &plane.gameObject());
    plane.Units = {&sources};
    if (hasTarget) plane.TargetObject = copies;
    source = &NewUnit("Leaf", &sources, 1.0f, 1.0f, 0.5f, 0.5f);
    if (hasItem) {
      sourceItem = &source->gameObject().AddComponent<SlicingItem>();
      sourceItem->IsTemplateOrSource = isTemplate;
    }
    plane.ScatteringSize = {0.5f, 0.5f};
    plane.ScatteringSteps = 6;
    plane.IsAutoScatteringAtStart = false;
    plane.SetIsScatteringRunning(true);
    // Components taken off go at the end of the frame.
    host::Host::Step(0.0f);
    return plane;
  }
  // The copies: under the target, else beside the source.
  std::vector<host::GameObject*> Copies(SessionScatter& plane) const {
    std::vector<host::GameObject*> out;
    host::Transform& holder = plane.TargetObject ? copies->transform() : *source->transform().parent();
    for (int i = 0; i < holder.childCount(); ++i) {
      host::GameObject& go = holder.GetChild(i).gameObject();
      if (&go != &source->gameObject()) out.push_back(&go);
    }
    return out;
  }

  ScUnit* source = nullptr;
  SlicingItem* sourceItem = nullptr;
  host::GameObject* copies = nullptr;
};

TEST_F(SessionScatterTest, CopyOfATemplatesUnitBecomesItsSlice) {
  SessionScatter& plane = Run(true, true, true);
  const auto made = Copies(plane);
  ASSERT_FALSE(made.empty());
  for (host::GameObject* copy : made) {
    SCOPED_TRACE(copy->name());
    SessionItemSlice* slice = copy->GetComponent<SessionItemSlice>();
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(slice->SourceTemplate.get(), sourceItem);
    EXPECT_EQ(copy->GetComponent<SessionItem>(), nullptr);
    // Under the target object the copies carry no scatter unit any more.
    EXPECT_EQ(copy->GetComponentInChildren<ScUnit>(true), nullptr);
  }
}

TEST_F(SessionScatterTest, CopiesOfOtherUnitsKeepWhatTheyHave) {
  struct Case {
    const char* name;
    bool hasItem, isTemplate;
  };
  for (const Case& c : {Case{"item that is no template", true, false}, Case{"no item", false, false}}) {
    SCOPED_TRACE(c.name);
    SessionScatter& plane = Run(c.hasItem, c.isTemplate, false);
    const auto made = Copies(plane);
    ASSERT_FALSE(made.empty());
    for (host::GameObject* copy : made) {
      EXPECT_EQ(copy->GetComponent<SessionItemSlice>(), nullptr);
      EXPECT_EQ(copy->GetComponent<SessionItem>() != nullptr, c.hasItem);
      // Without a target object the copies keep their scatter units.
      EXPECT_NE(copy->GetComponent<ScUnit>(), nullptr);
    }
  }
}

}  // namespace
}  // namespace Zelvo::Session
