/*
 * Gives goal tests a content registry filled with counters and pieces, plus helpers to build goals
 * and read labels. SetUp registers the types first, then adds the templates through Add, which
 * makes them available by name. GoalTemplate and Emit look templates up by those names, so what
 * they ask for must have been added before.
 */
#pragma once

#include <string>

#include "host/ui/widgets.h"
#include "match3/field/field_types.h"
#include "match3/session/goal_types.h"
#include "match3/session/session_test_fixture.h"
#include "match3/session/target_counter.h"

// A destroyable coloured piece for the goals to count.
class GoalPiece : public ISlotContent, public IColored, public IDestroyable {
 public:
  ItemColor _color = ItemColor::Red;
  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }
  // Finishes without waiting for a frame.
  host::Routine Destroying() override { co_return; }
  int destroyReward() const override { return 3; }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};
// Behaves like GoalPiece but is a type of its own; a cast to GoalPiece still accepts it.
class OtherPiece : public GoalPiece {};

// The session fixture with the goal types, a counter template "Counter"
// (a label on the counter's own object) and the pieces "Piece" and "Other".
class GoalFixture : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    auto& reg = host::TypeRegistry::Main();
    host::ui::RegisterUiTypes(reg);
    RegisterFieldTypes(reg);
    RegisterGoalTypes(reg);
    host::Reflect<GoalPiece>(reg, "GoalPiece", "ILiveContent");
    host::Reflect<OtherPiece>(reg, "OtherPiece", "GoalPiece");
    Add(CounterTemplate<VimoTargetCounter>("Counter"));
    Add(CounterTemplate<TargetCounterColor>("ColorCounter"));
    Add(Template<GoalPiece>("Piece"));
    Add(Template<OtherPiece>("Other"));
  }

  template <class C>
  static host::GameObject& CounterTemplate(const std::string& name) {
    host::GameObject& t = host::GameObject::Create(name);
    // Switched off before the components are added, so the template itself stays inactive.
    t.SetActive(false);
    t.AddComponent<host::ui::Text>();
    t.AddComponent<C>();
    return t;
  }
  // Registers one more template (and rebuilds the name table).
  static host::GameObject& Add(host::GameObject& t) {
    auto* registry = Kestav::GameCore::Content::main();
    registry->cItems.emplace_back(t);
    // Emptied so that Initialize builds the table from the whole of cItems, including the new
    // entry.
    registry->content = {};
    registry->Initialize();
    return t;
  }
  // A goal template with its counter template.
  template <class G, class C = TargetCounter>
  static G& GoalTemplate(const std::string& name, const char* counterName = "Counter") {
    // Returns the goal on the template itself, so changes to it affect the template.
    G* goal = Add(Template<G>(name)).template GetComponent<G>();
    goal->counter = host::Ref<C>(Kestav::GameCore::Content::GetTemplate<C>(counterName));
    return *goal;
  }
  static ISlotContent* Emit(const char* name) {
    return Kestav::GameCore::Content::Emit<ISlotContent>(Kestav::GameCore::Content::GetTemplate<ISlotContent>(name));
  }
  static std::string Text(TargetCounter* c) {
    auto* label = c->GetComponent<host::ui::Text>();
    return label ? label->text : std::string("<no label>");
  }
  static bool LabelShown(TargetCounter* c) {
    auto* label = c->GetComponent<host::ui::Text>();
    // Tests the object's own flag; an inactive parent does not make this false.
    return label != nullptr && label->gameObject().activeSelf();
  }
};
