/*
 * Holds how the items made from one source are to be placed, sized and tinted, and counts them
 * against a limit. A slice counts as prepared once mSession is set, and it must be prepared before
 * it can take an item. The template query walks mItems up to mItemsCounter, so that counter must
 * not exceed the length of the list. Session is a friend and can work on the private state
 * directly.
 */
#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"

namespace host {
class SpriteRenderer;
}

namespace Zelvo::Visuals {
class AnySprite;
}

namespace Zelvo::Session {

class Session;
class SessionFilter;
class SessionItem;

// A placeholder in a session's world standing for up to ItemsNumber items
// copied from one source item: where, how large and how tinted they are.
// Game kinds derive it; the base is abstract.
class SessionItemSlice : public host::Component {
 public:
  // Bit flags: Transform is 1 + 2 + 4 and ColorAndTransparency is 8 + 16, so a new flag needs a
  // free bit and a place in All.
  enum class Sets : int {
    Position = 1,
    Rotation = 2,
    Scale = 4,
    Transparency = 8,
    Color = 16,
    Transform = 7,
    ColorAndTransparency = 24,
    All = 31,
  };
  // True when the two share any bit, not when all bits of flag are present: Has(Color,
  // ColorAndTransparency) is true, since 16 & 24 is 16.
  static bool Has(Sets set, Sets flag) { return (static_cast<int>(set) & static_cast<int>(flag)) != 0; }

  std::string Source;
  host::Ref<SessionItem> SourceTemplate;
  host::Vector2 Size{0.0f, 0.0f};
  host::Vector2 SizeOffset{0.0f, 0.0f};
  host::Vector2 SizeScale{1.0f, 1.0f};
  std::string MoreFilters;
  Sets Set = Sets::All;
  int ItemsNumber = 1;
  // The size before SizeScale is applied, so that preparing again does not scale twice: 4 at scale
  // 0.5 gives Size 2 on a reload too, while DefinedSize stays 4.
  host::Vector2 DefinedSize{0.0f, 0.0f};
  host::Vector2 DefinedSizeOffset{0.0f, 0.0f};

  // Pure, which makes the class abstract, yet it still needs a body because derived destructors
  // call it.
  ~SessionItemSlice() override = 0;

  bool IsPrepared() const { return static_cast<bool>(mSession); }
  Zelvo::Session::Session* GetSession() const { return mSession.get(); }
  bool IsOneItem() const { return ItemsNumber == 1; }
  Visuals::AnySprite* Sprite() const;
  host::SpriteRenderer* SpriteRenderer() const;

  int ID() const;
  const std::string& Name();
  host::Rect Rect() const { return GetRectOfSize(false); }
  host::Rect GetRectOfSize(bool isLocal) const;
  bool IsSizeSphere() const;

  const std::vector<SessionFilter*>& Filters() const { return mFilters; }
  bool HasFilter(const SessionFilter* filter) const;
  bool HasFilter(const std::string& filterName) const;

  int ItemsCounter() const { return mItemsCounter; }
  // Zero or less in ItemsNumber means no limit, told as -1; with a limit of 2 and one item made
  // the answer is 1.
  int ItemsLeft() const { return ItemsNumber <= 0 ? -1 : ItemsNumber - mItemsCounter; }
  bool IsCreatingItem() const { return ItemsNumber <= 0 || mItemsCounter < ItemsNumber; }
  SessionItem* OneItem() const { return GetItemCreatedAt(0); }
  std::vector<SessionItem*> ItemsCreated() const { return GetItemsCreated(nullptr); }
  std::vector<SessionItem*>& GetItemsCreated(const SessionItem* itemLimit, std::vector<SessionItem*>& items) const;
  std::vector<SessionItem*> GetItemsCreated(const SessionItem* itemLimit) const {
    std::vector<SessionItem*> items;
    return GetItemsCreated(itemLimit, items);
  }
  // The created items of kind T, stopping before `itemLimit`.
  template <class T>
  std::vector<T*>& GetItemsCreated(const T* itemLimit, std::vector<T*>& items) const {
    // Appends to items without clearing it. Items of another kind are passed over, and the limit
    // item itself is left out.
    for (int i = 0; i < mItemsCounter; ++i) {
      auto* item = dynamic_cast<T*>(mItems[i].get());
      if (!item) continue;
      if (itemLimit && item == itemLimit) break;
      items.push_back(item);
    }
    return items;
  }
  bool IsFirstItemCreated(const SessionItem* item) const { return IsItemCreatedAt(item, 0); }
  bool IsItemCreatedAt(const SessionItem* item, int index) const;
  SessionItem* GetItemCreatedAt(int index) const;
  // A null from the plain lookup stays null through the cast, so null can mean either no item at
  // that index or one of another kind.
  template <class T> T* GetItemCreatedAt(int index) const { return dynamic_cast<T*>(GetItemCreatedAt(index)); }
  int GetIndexOfItemCreated(const SessionItem* item) const;

  // ---- the steps the session's preparation drives ----
  void OnSessionItemSliceIsLoading(Zelvo::Session::Session* session);
  void OnSessionItemSliceIsSettingFilterList(std::vector<SessionFilter*> filters) { mFilters = std::move(filters); }

  // ---- hooks ----
  virtual void OnSessionItemSliceIsLoading() {}
  virtual void OnSessionItemSliceIsMakingSnapshot() {}
  virtual void OnSessionItemIsCreated(SessionItem* item);
  virtual void OnSessionItemIsRemoved(SessionItem* item);
  virtual std::vector<SessionFilter*>& OnItemIsGatheringDefinedFilters(std::vector<SessionFilter*>& filters);

 private:
  friend class Zelvo::Session::Session;
  // The size and offset preparation gives, computed without preparing.
  void EffectiveSize(host::Vector2& size, host::Vector2& sizeOffset) const;

  host::Ref<Zelvo::Session::Session> mSession;
  int mID = -1;
  std::vector<SessionFilter*> mFilters;
  std::vector<host::Ref<SessionItem>> mItems;
  int mItemsCounter = 0;
  std::string mName;
  // The map cells the slice is listed in: first column and row, then counts.
  int mMapX0 = 0;
  int mMapY0 = 0;
  int mMapXs = 0;
  int mMapYs = 0;
};

}  // namespace Zelvo::Session
