/*
 * Declares the session item and the content component it may load. The public fields hold what is
 * set up in the scene, and the protected references are filled in while loading. Sessions and
 * slices drive the non-virtual loading steps, which in turn call virtual hooks that derived items
 * override. Most hooks have harmless defaults, so a derived item overrides just those it needs,
 * calling the base version where that keeps state.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/common/item.h"
#include "framework/common/loadable_component.h"
#include "framework/session/session_item_interactor.h"
#include "host/core/ref.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"

namespace host {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace host

namespace Zelvo::Visuals {
class AnySprite;
}

namespace Zelvo::Session {

class Session;
class SessionFilter;
class SessionItem;
class SessionItemSlice;

// The component an item may load as its content; a template until an item
// loads it.
class SessionItemContent : public Common::LoadableComponent {
 public:
  // Cleared by OnSessionItemContentIsLoading, so an override of that hook should call the base
  // version.
  bool IsTemplateOrSource = true;

  // Null while the content is still a template.
  SessionItem* Item() const { return mItem.get(); }
  Zelvo::Session::Session* GetSession() const;

  // Called on the source content when its item is loaded as a source or template, provided
  // IsTemplateOrSource is still set. It leaves mItem alone.
  virtual void OnSessionItemContentIsLoadingAsSourceOrTemplate(SessionItem* item) { (void)item; }
  virtual void OnSessionItemContentIsLoading(SessionItem* item);
  // Runs after the item's own loading hook has finished, so the item's filters and its loading
  // work are already done.
  virtual void OnSessionItemContentIsLoaded(SessionItem* item) { (void)item; }

 protected:
  host::Ref<SessionItem> mItem;
};

// Everything a session holds: a framework item with a unique name and index
// inside its session, a rectangle, a filter list, an optional content and
// the slice that made it. The session and its slices talk to it through the
// hooks below.
class SessionItem : public Common::Item {
 public:
  // Answers of an item that is asked whether it belongs in a snapshot. The base item uses SkipItem
  // and NotMakeIt; the other values are for overrides.
  enum class InspectingToMakeSnapshotResults { Locked = 0, SkipItem = 1, NotMakeIt = 2, MakeIt = 3 };

  static constexpr int filterIDAndIndices_offsetID = 0;
  static constexpr int filterIDAndIndices_offsetIndexInFilter = 1;

  std::string Name;
  // Lets GetSession fall back to TemplateSceneTag, allows CreateSlice and keeps the item out of
  // snapshots.
  bool IsTemplateOrSource = false;
  // Tag of the scene object under which a template looks for its session. An empty tag means no
  // lookup.
  std::string TemplateSceneTag;
  // A height of zero or less makes the rectangle a square of the width. An item prepared by a
  // slice has this overwritten with the slice's size.
  host::Vector2 Size{0.0f, 0.0f};
  host::Vector2 SizeOffset{0.0f, 0.0f};
  // Optional. Its local scale multiplies Size and its distance from the item is added to
  // SizeOffset, for example Size (2, 1) at scale (3, 3) gives (6, 3).
  host::Ref<host::Transform> SizeTransfrom;
  std::string Filters;
  // The content told about loading as a source or template. It is separate from mContent, the one
  // the item has actually loaded.
  host::Ref<SessionItemContent> SourceContent;
  // Used by Sprite ahead of the component on the item's own object.
  host::Ref<Visuals::AnySprite> DefaultSprite;

  std::vector<int> filterIDAndIndices;
  int filtersNumber = 0;
  int xFiltersOpenMask = 0;

  // ---- state ----
  Zelvo::Session::Session* GetSession() const;
  Zelvo::Session::Session* TemplateSession() const;
  static Zelvo::Session::Session* GetSessionByTag(const std::string& tag);
  // May draw a new index from the session, so it changes the item. GetUniqueIndexIfAny just reads
  // and can return -1.
  int UniqueIndex();
  int GetUniqueIndexIfAny() const { return mUniqueIndex; }
  // Null when a session loaded the item directly.
  SessionItemSlice* Slice() const { return mSlice.get(); }
  // Null until OnSessionItemHasLoadedContent has stored one, and again after removal.
  SessionItemContent* Content() const { return mContent.get(); }
  bool IsLoaded() const { return mIsLoaded; }
  bool IsPredefinedOnSession() const { return mIsPredefinedOnSession; }
  bool IsLoadedAsSourceOrTemplate() const { return mIsLoadedAsSourceOrTemplate; }
  bool IsActiveInSession() const;
  bool IsUpdatingInSession() const;
  void SetIsUpdatingInSession(bool value) { mIsUpdating = value; }
  // One way: nothing here clears the flag. In this class it decides the snapshot answer of an item
  // without a slice.
  void OnItemIsPredefinedOnSession() { mIsPredefinedOnSession = true; }

  Visuals::AnySprite* Sprite();
  host::SpriteRenderer* SpriteRenderer();
  SessionItemInteractor* Interactor() const;
  std::vector<SessionItemInteractor*> Interactors() const;

  // ---- rectangles ----
  host::Vector2 SizeValid() const;
  host::Vector2 SizeOffsetValid() const;
  // Looks at the raw Size, so either side being zero or less is enough, and SizeTransfrom plays no
  // part.
  bool IsSizeSphere() const { return Size.x <= 0.0f || Size.y <= 0.0f; }
  static host::Rect GetRectOfSize(const host::Vector2& size, const host::Vector2& sizeOffset,
                                  const host::Transform* t);
  // Uses the size and offset adjusted by SizeTransfrom. With isLocal the item's own scale and
  // position are left out.
  host::Rect GetRectOfSize(bool isLocal) const;
  virtual host::Rect Rect() const { return GetRectOfSize(false); }
  // Built from the raw fields without any transform, so it stays the same when the item moves or
  // is scaled.
  host::Rect GetRectOfDefinedSize() const { return GetRectOfSize(Size, SizeOffset, nullptr); }
  virtual host::Rect DefinedRect() const { return GetRectOfDefinedSize(); }

  void CopySliceColorAndHSBTo(Visuals::AnySprite* sprite);
  SessionItemSlice* CreateSlice(host::GameObject* sliceObject);

  // ---- the loading steps the session and slices drive ----
  void OnSessionItemIsLoading(Zelvo::Session::Session* session);
  // Takes the session from the slice and copies the slice's data before loading. A null slice
  // leaves the item with no session.
  void OnSessionItemIsLoading(SessionItemSlice* slice);
  // Stores the slice and its size, then calls the overload without arguments, which is the one to
  // override.
  void OnSessionItemIsPreparingBySlice(SessionItemSlice* slice);

  // ---- filters ----
  int OnItemIsAddingToFilter(SessionFilter* filter, int indexInFilter);
  int OnItemIsRemovingFromFilter(SessionFilter* filter, int filterIndex);
  void OnItemIndexInFilterIsChanged(SessionFilter* filter, int filterIndex, int newItemIndexInFilter);
  void EnlargeFilters(int additionalFiltersNumber);
  std::vector<SessionFilter*> GatherDefinedFilters();
  void LoadFilters();
  void RemoveFilters();
  void AddFilters(const std::vector<SessionFilter*>& filters);
  void AddFilter(SessionFilter* filter);
  void AddFilter(const std::string& filterName);
  void RemoveFilter(SessionFilter* filter);
  void RemoveFilter(const std::string& filterName);
  SessionFilter* SeekFilter(const std::string& filterName);
  int GetFilterIndexHere(const SessionFilter* filter) const;
  int GetItemIndexInFilter(const SessionFilter* filter) const;
  bool HasFilter(const SessionFilter* filter) const { return GetFilterIndexHere(filter) >= 0; }
  bool HasFilter(const std::vector<SessionFilter*>& filters) const;
  bool HasFilter(const std::string& filterName) const;
  bool HasFilterDefined(const std::string& filterName, bool isPrefix) const;
  SessionFilter* GetFilter(const std::string& filterName) const;
  SessionFilter* GetFilter(int filterIndexHere) const;
  SessionFilter* GetFilterByPrefix(const std::string& filterNamePrefix) const;
  std::vector<SessionFilter*>& GetFilters(std::vector<SessionFilter*>& filters) const;
  std::vector<SessionFilter*> GetFilters() const {
    std::vector<SessionFilter*> filters;
    return GetFilters(filters);
  }
  std::vector<SessionFilter*>& GetFiltersByPrefix(const std::string& filterNamePrefix,
                                                  std::vector<SessionFilter*>& filters) const;

  std::string ToString() const;
  void OnGUIByInGameInspector(bool isEditor) override;

  // ---- hooks ----
  virtual void OnSessionItemIsLoadingAsSourceOrTemplate(Zelvo::Session::Session* session);
  // The single place in this class where mContent is set. An override must store the content too,
  // or Content stays null and the later loading steps pass it by.
  virtual void OnSessionItemHasLoadedContent(SessionItemContent* newContent) { mContent = newContent; }
  // Keeps an index the item already has and returns the one in force, which can differ from the
  // argument.
  virtual int OnSessionItemHasUniqueIndex(int uniqueIndex);
  virtual void OnSessionItemIsPreparingBySlice();
  // Both loading paths end up here, with the session reference and filters already set. The base
  // version starts the content.
  virtual void OnSessionItemIsLoading();
  // An override should still call the base version, which takes the item out of the scene and
  // clears its references.
  virtual void OnSessionItemIsRemoved();
  virtual void OnSessionIsLoaded() {}
  virtual void OnSessionIsStarted() {}
  virtual void OnSessionIsInactive() {}
  virtual void OnSessionIsActive() {}
  virtual void OnSessionIsUpdating() {}
  // An item switched to updating gets one update unless it answers true.
  virtual bool OnSessionIsGettingNextUpdating() { return false; }
  // Asked before OnSessionItemIsInteracted; answering false keeps the interaction from the item.
  virtual bool OnSessionItemIsInspectingToBeInteracted(SessionItemInteractor* interactor,
                                                       SessionItemInteractor::Interactions interaction);
  // True reports the interaction as handled, which the interactor passes back for presses, drags
  // and releases.
  virtual bool OnSessionItemIsInteracted(SessionItemInteractor* interactor,
                                         SessionItemInteractor::Interactions interaction) {
    (void)interactor;
    (void)interaction;
    return false;
  }
  // Must return the slice component for the given object if the item is to support CreateSlice.
  // Null makes CreateSlice give up.
  virtual SessionItemSlice* OnSessionItemIsCreatingSliceAsSource(host::GameObject* sliceObject) {
    (void)sliceObject;
    return nullptr;
  }
  virtual void OnSessionHasNewPlaceInThePlay() {}
  virtual InspectingToMakeSnapshotResults OnSessionIsInspectingToMakeSnapshot();
  virtual void OnSessionIsMakingSnapshot() {}
  virtual std::vector<SessionFilter*>& OnItemIsGatheringDefinedFilters(std::vector<SessionFilter*>& filters);

 protected:
  // The session can reach the protected state below directly.
  friend class Zelvo::Session::Session;
  host::Ref<Zelvo::Session::Session> mSession;
  // -1 means no index yet. Once set it is not replaced in this class, not even by removal.
  int mUniqueIndex = -1;
  bool mIsLoadedAsSourceOrTemplate = false;
  bool mIsPredefinedOnSession = false;
  bool mIsLoaded = false;
  host::Ref<SessionItemSlice> mSlice;
  host::Ref<SessionItemContent> mContent;
  host::Ref<Visuals::AnySprite> mSprite;
  host::Ref<host::SpriteRenderer> mSpriteRenderer;
  // One of three conditions for updating: IsUpdatingInSession also needs an active session and an
  // active object.
  bool mIsUpdating = false;
};

}  // namespace Zelvo::Session
