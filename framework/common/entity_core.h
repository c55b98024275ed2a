/*
 * Carries the state and overridable hooks of one entity: identity texts, placement and type, its
 * current and previous action, a covered flag and a reference back to its container. Actions
 * change through SetAction, while the container, a friend, can write the private fields directly.
 * The checking hooks answer with a bool, and the others receive a change or a time step. A
 * subclass alters behaviour by overriding hooks, not by touching the private state.
 */
#pragma once

#include <cstdint>
#include <string>

#include "framework/common/loadable_component.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/color.h"

namespace Zelvo::Common {

class EntityContainer;

// An entity of the framework's small entity system: registered by an
// EntityContainer, moved through its actions and tested for being covered
// by other entities in front of it.
class EntityCore : public LoadableComponent {
 public:
  // Stored as a 32-bit integer with written-out values, so reordering the names does not change
  // the numbers.
  enum class Placements : std::int32_t { Game = 0, Menu = 1 };
  // Numbered in groups with gaps between them (10 to 15, 30 to 35, 40 to 42, 50 to 52), so a type
  // can join a group without renumbering the next one.
  enum class Types : std::int32_t {
    None = 0,
    Visual = 10,
    Trigger = 11,
    Collider = 12,
    Collectible = 13,
    MovableOnce = 14,
    Movable = 15,
    ChipSimple = 30,
    ChipPowerUp = 31,
    ChipSpecial = 32,
    ChipCollectible = 33,
    ChipBlock = 34,
    ChipJoker = 35,
    HOCollectible = 40,
    HOSimple = 41,
    HOPair = 42,
    MenuCollectible = 50,
    MenuReferer = 51,
    MenuResult = 52,
  };
  enum class Actions : std::int32_t {
    Alone = 0,
    Contained = 1,
    Inactive = 2,
    Active = 3,
    Selected = 4,
    Processing = 5,
    Ready = 6,
    Disappearing = 7,
    Finished = 8,
    Removing = 9,
    Deleting = 10,
  };
  enum class ShapeSelectors : std::int32_t { TriggerShape = 0, HardShape = 1, CoverableShape = 2 };

  static const char* PlacementName(Placements placement);
  static const char* TypeName(Types type);
  static const char* ActionName(Actions action);

  std::string xInfos;  // tester text
  std::string NameDefined;
  std::string Name;
  Placements Placement = Placements::Game;
  Types Type = Types::Visual;
  std::string Kind;
  host::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
  // Grows by the step passed to the default OnProcessing; an override that does not call the base
  // version leaves it standing still.
  float ActionTimer = 0.0f;
  // The 2D collider shapes; only CoverableShape is read (by the covering test).
  host::Ref<host::Component> TriggerShape;
  host::Ref<host::Component> HardShape;
  host::Ref<host::Component> CoverableShape;

  void AddTo(EntityContainer* container = nullptr);
  void RemoveIt();
  void DeleteIt();

  Actions Action() const { return mAction; }
  void SetAction(Actions action);
  Actions LastAction() const { return mLastAction; }
  bool IsCovered() const { return mIsCovered; }
  void SetIsCovered(bool value);
  // Decided by the reference itself, not by mContainerID, so the two must be set and cleared
  // together to agree.
  bool IsContained() const { return static_cast<bool>(mContainer); }
  // The null test comes first: a free entity holds an empty reference, which would otherwise
  // compare equal to a null argument and count as contained.
  bool IsContainedBy(const EntityContainer* container) const { return container && mContainer.get() == container; }
  EntityContainer* Container() const { return mContainer.get(); }
  int ContainerID() const { return mContainerID; }
  int UniqueID() const { return mUniqueID; }
  // Read from the game object at each call and not kept here, so renaming the object changes the
  // ID.
  const std::string& EntityID() const { return gameObject().name(); }
  // Red in the lowest byte, then green, blue, alpha.
  std::int32_t ColorID32() const;
  // 0xAARRGGBB.
  std::int32_t ColorID() const;
  void LoadActions();

  // May the entity enter the container? Not from another container, and only while alone.
  virtual bool OnContainerIsChecking(EntityContainer* container);
  virtual void OnContainerIsSet(EntityContainer* container, int containerID);
  virtual void OnContainerIsRemoved(EntityContainer* container);
  virtual bool OnActionIsChecking(Actions action);
  virtual void OnActionIsSet(Actions action) { (void)action; }
  virtual void OnProcessing(float time) { ActionTimer += time; }
  virtual bool OnCoveringOn(EntityCore* other) { (void)other; return true; }
  virtual bool OnCoverableBy(EntityCore* other) { (void)other; return true; }
  virtual void OnCoveredIsChanged(bool isCovered);

 protected:
  void OnComponentIsLoading() override;
  void OnComponentIsDestroying() override;

 private:
  friend class EntityContainer;

  void RefreshName();
  void RefreshInfos();
  void SetNewAction(Actions action);

  int mContainerID = -1;
  int mUniqueID = -1;
  // Starts at a value other than mAction's Alone, so the current and last action differ even
  // before the first change.
  Actions mLastAction = Actions::Deleting;
  host::Ref<EntityContainer> mContainer;
  Actions mAction = Actions::Alone;
  bool mIsCovered = false;
};

}  // namespace Zelvo::Common
