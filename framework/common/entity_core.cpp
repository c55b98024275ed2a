/*
 * Holds the state of one entity: its action, its covered flag, its place in a container and the
 * readable name built from them. Requests to join or leave go to the container, which answers
 * through OnContainerIsSet and OnContainerIsRemoved, and these alone switch the action to
 * Contained or back to Alone after loading. Other changes go through SetAction, where
 * OnActionIsChecking may refuse them. Each accepted action ends in SetNewAction, which also
 * rebuilds the name.
 */
#include "framework/common/entity_core.h"

#include "framework/common/entity_container.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/text/number_format.h"

namespace Zelvo::Common {

const char* EntityCore::PlacementName(Placements placement) {
  switch (placement) {
    case Placements::Game: return "Game";
    case Placements::Menu: return "Menu";
  }
  // Reached by a number outside the enum, for example one cast from stored data.
  return "?";
}

const char* EntityCore::TypeName(Types type) {
  switch (type) {
    case Types::None: return "None";
    case Types::Visual: return "Visual";
    case Types::Trigger: return "Trigger";
    case Types::Collider: return "Collider";
    case Types::Collectible: return "Collectible";
    case Types::MovableOnce: return "MovableOnce";
    case Types::Movable: return "Movable";
    case Types::ChipSimple: return "ChipSimple";
    case Types::ChipPowerUp: return "ChipPowerUp";
    case Types::ChipSpecial: return "ChipSpecial";
    case Types::ChipCollectible: return "ChipCollectible";
    case Types::ChipBlock: return "ChipBlock";
    case Types::ChipJoker: return "ChipJoker";
    case Types::HOCollectible: return "HOCollectible";
    case Types::HOSimple: return "HOSimple";
    case Types::HOPair: return "HOPair";
    case Types::MenuCollectible: return "MenuCollectible";
    case Types::MenuReferer: return "MenuReferer";
    case Types::MenuResult: return "MenuResult";
  }
  return "?";
}

const char* EntityCore::ActionName(Actions action) {
  switch (action) {
    case Actions::Alone: return "Alone";
    case Actions::Contained: return "Contained";
    case Actions::Inactive: return "Inactive";
    case Actions::Active: return "Active";
    case Actions::Selected: return "Selected";
    case Actions::Processing: return "Processing";
    case Actions::Ready: return "Ready";
    case Actions::Disappearing: return "Disappearing";
    case Actions::Finished: return "Finished";
    case Actions::Removing: return "Removing";
    case Actions::Deleting: return "Deleting";
  }
  return "?";
}

void EntityCore::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  // The plain object name is saved before RefreshName overwrites it; building on the current name
  // instead would make it longer at each refresh.
  if (NameDefined.empty()) NameDefined = gameObject().name();
  mUniqueID = -1;
  SetIsCovered(false);
  LoadActions();
}

void EntityCore::OnComponentIsDestroying() {
  if (EntityContainer* container = mContainer.get()) container->RemoveEntity(this);
  LoadableComponent::OnComponentIsDestroying();
}

void EntityCore::LoadActions() {
  // Set directly, without hooks or a name refresh. Alone is the state in which
  // OnContainerIsChecking lets the entity join a container.
  mLastAction = Actions::Deleting;
  mAction = Actions::Alone;
}

void EntityCore::AddTo(EntityContainer* container) {
  // With no container given, the nearest one on this object or its parents is used; if there is
  // none, nothing happens.
  if (!container) container = GetComponentInParent<EntityContainer>(true);
  if (container) container->AddEntity(this);
}

void EntityCore::RemoveIt() {
  if (EntityContainer* container = mContainer.get()) container->RemoveEntity(this);
}

void EntityCore::DeleteIt() {
  if (EntityContainer* container = mContainer.get()) container->DeleteEntity(this);
}

// Switches without asking OnActionIsChecking, so the container hooks can set the actions that
// SetAction refuses. The hook comes last and therefore sees the new action, a zero timer and the
// fresh name.
void EntityCore::SetNewAction(Actions action) {
  mLastAction = mAction;
  mAction = action;
  ActionTimer = 0.0f;
  RefreshName();
  OnActionIsSet(action);
}

void EntityCore::SetAction(Actions action) {
  if (action == mAction || !OnActionIsChecking(action)) return;
  SetNewAction(action);
}

void EntityCore::SetIsCovered(bool value) {
  if (mIsCovered == value) return;
  mIsCovered = value;
  OnCoveredIsChanged(value);
}

// Packs the colour with red in the lowest byte and alpha in the highest: opaque blue gives
// 0xFFFF0000. The bytes are widened to unsigned first, so shifting alpha by 24 cannot run into a
// sign bit.
std::int32_t EntityCore::ColorID32() const {
  const host::Color32 c(Color);
  const std::uint32_t packed = static_cast<std::uint32_t>(c.r) | (static_cast<std::uint32_t>(c.g) << 8) |
                               (static_cast<std::uint32_t>(c.b) << 16) | (static_cast<std::uint32_t>(c.a) << 24);
  return static_cast<std::int32_t>(packed);
}

// Same packing with red and blue exchanged, so opaque blue gives 0xFF0000FF. The two IDs must not
// be compared with each other.
std::int32_t EntityCore::ColorID() const {
  const host::Color32 c(Color);
  const std::uint32_t packed = static_cast<std::uint32_t>(c.b) | (static_cast<std::uint32_t>(c.g) << 8) |
                               (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.a) << 24);
  return static_cast<std::int32_t>(packed);
}

bool EntityCore::OnContainerIsChecking(EntityContainer* container) {
  if (mContainer && mContainer.get() != container) return false;
  // An entity that is already in the asking container fails here too, since its action is no
  // longer Alone.
  return mAction == Actions::Alone;
}

void EntityCore::OnContainerIsSet(EntityContainer* container, int containerID) {
  mContainerID = containerID;
  // Given at the first joining and kept when the entity leaves, so it stays the same in later
  // containers until the component is loaded again.
  if (mUniqueID < 0) mUniqueID = EntityContainer::NewUniqueID();
  // The same container calls again when it moves the entity to another slot. Just the ID in the
  // name changes then; the action and its timer go on.
  if (mContainer && mContainer.get() == container) {
    RefreshName();
    return;
  }
  mContainer = container;
  SetNewAction(Actions::Contained);
}

void EntityCore::OnContainerIsRemoved(EntityContainer* container) {
  (void)container;
  // The link is cleared before the action is set, so the name refreshed there loses its container
  // part.
  mContainer.reset();
  mContainerID = -1;
  SetNewAction(Actions::Alone);
}

bool EntityCore::OnActionIsChecking(Actions action) {
  if (action == Actions::Alone || action == Actions::Contained) return false;
  if (mAction == Actions::Alone || mAction == Actions::Deleting) return false;
  // A pending removal can still be raised to a deletion, but not taken back.
  if (mAction == Actions::Removing) return action == Actions::Deleting;
  return true;
}

void EntityCore::OnCoveredIsChanged(bool isCovered) {
  (void)isCovered;
  RefreshInfos();
}

void EntityCore::RefreshInfos() {
  xInfos = std::string("Action:") + ActionName(mAction) + "; Covered:" + (mIsCovered ? "True" : "False");
}

void EntityCore::RefreshName() {
  // Entity E0 in slot 0 of Box with unique ID 7 and no Kind becomes "E0.Game.Visual. {Box-0} (7)".
  // Type, Kind and Placement are read here, so a direct change to them shows at the next refresh.
  std::string name = NameDefined + "." + PlacementName(Placement) + "." + TypeName(Type) + "." + Kind;
  if (EntityContainer* container = mContainer.get()) {
    name += " {" + container->gameObject().name() + "-" + host::text::ToString(mContainerID) + "}";
  }
  if (mUniqueID >= 0) name += " (" + host::text::ToString(mUniqueID) + ")";
  Name = name;
  gameObject().SetName(name);
  RefreshInfos();
}

}  // namespace Zelvo::Common
