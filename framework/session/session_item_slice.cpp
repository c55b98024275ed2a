/*
 * Implements item slices, which describe items to be created from a source, together with the
 * session code that loads, prepares and maps them. LoadSlices collects the slices and lays out a
 * grid of cells. PrepareSlice then finds each slice's source, settles its size and filters and
 * enters it into the cells it covers. After that a slice keeps count of the items made from it.
 * Rectangle lookups go through the same grid, so a slice's cells have to be brought up to date by
 * a reload when it moves.
 */
#include "framework/session/session_item_slice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/errors.h"
#include "framework/session/session.h"
#include "framework/session/session_filter.h"
#include "framework/session/session_item.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/render/renderer.h"
#include "host/text/number_format.h"

namespace Zelvo::Session {

using Kestav::GameCore::InvalidOperationError;

namespace {
// Upper limit of 1,048,576 cells, held as a double to compare with a product worked out in
// doubles, where large sizes do not overflow an int.
constexpr double kSlicesMapCellsMax = 1 << 20;
}  // namespace

SessionItemSlice::~SessionItemSlice() = default;

Visuals::AnySprite* SessionItemSlice::Sprite() const { return gameObject().GetComponent<Visuals::AnySprite>(); }

host::SpriteRenderer* SessionItemSlice::SpriteRenderer() const {
  return gameObject().GetComponent<host::SpriteRenderer>();
}

// The ID exists once a session has loaded the slice. Asking earlier throws instead of handing out
// -1.
int SessionItemSlice::ID() const {
  if (!mSession || mID < 0) throw InvalidOperationError("Slice is not loaded so ID can not be asked:" + ToString());
  return mID;
}

// Built on first use from Source, else the object name, else "Slice", plus the ID: Source "coin"
// and ID 7 give "coin-7". It is then kept, so later changes to Source do not rename the slice.
// Building it throws while the slice has no ID.
const std::string& SessionItemSlice::Name() {
  if (mName.empty()) {
    std::string base = !Source.empty() ? Source : !gameObject().name().empty() ? gameObject().name() : "Slice";
    mName = base + "-" + std::to_string(ID());
  }
  return mName;
}

// Gives the size PrepareSlice would store, without changing the slice. A prepared slice already
// has its scale applied, so its fields are returned as they are. Otherwise a zero Size is taken
// from the source: a 2 x 1 source with SizeScale (3, 3) gives 6 x 3.
void SessionItemSlice::EffectiveSize(host::Vector2& size, host::Vector2& sizeOffset) const {
  size = Size;
  sizeOffset = SizeOffset;
  if (IsPrepared()) return;
  const SessionItem* source = SourceTemplate.get();
  if (size.x == 0.0f && size.y == 0.0f && source) {
    const host::Vector2 valid = source->SizeValid();
    const host::Vector2 offset = source->SizeOffsetValid();
    size = {valid.x * SizeScale.x, valid.y * SizeScale.y};
    sizeOffset = {offset.x + SizeOffset.x, offset.y + SizeOffset.y};
  } else {
    size = {size.x * SizeScale.x, size.y * SizeScale.y};
  }
}

host::Rect SessionItemSlice::GetRectOfSize(bool isLocal) const {
  host::Vector2 size;
  host::Vector2 sizeOffset;
  EffectiveSize(size, sizeOffset);
  return SessionItem::GetRectOfSize(size, sizeOffset, isLocal ? nullptr : &transform());
}

// The width alone decides whether to ask the source. A slice with a positive width answers by its
// own height, and one with neither width nor source counts as a sphere.
bool SessionItemSlice::IsSizeSphere() const {
  if (Size.x <= 0.0f) {
    const SessionItem* source = SourceTemplate.get();
    return source ? source->IsSizeSphere() : true;
  }
  return Size.y <= 0.0f;
}

bool SessionItemSlice::HasFilter(const SessionFilter* filter) const {
  if (!filter) return false;
  for (const SessionFilter* each : mFilters) {
    if (each == filter) return true;
  }
  return false;
}

bool SessionItemSlice::HasFilter(const std::string& filterName) const {
  Session* session = mSession.get();
  return session && HasFilter(session->GetFilter(filterName));
}

// Appends to the list without clearing it and stops before itemLimit, which is itself left out.
// Empty references are skipped. The order is that of the slots, which removals can change.
std::vector<SessionItem*>& SessionItemSlice::GetItemsCreated(const SessionItem* itemLimit,
                                                             std::vector<SessionItem*>& items) const {
  for (int i = 0; i < mItemsCounter; ++i) {
    SessionItem* item = mItems[i].get();
    if (itemLimit && item == itemLimit) break;
    if (item) items.push_back(item);
  }
  return items;
}

bool SessionItemSlice::IsItemCreatedAt(const SessionItem* item, int index) const {
  return item && GetItemCreatedAt(index) == item;
}

// An index outside the used slots gives null, so callers need no range check. An index is not a
// lasting handle, since a removal can move another item into the slot.
SessionItem* SessionItemSlice::GetItemCreatedAt(int index) const {
  if (index < 0 || index >= mItemsCounter) return nullptr;
  return mItems[index].get();
}

int SessionItemSlice::GetIndexOfItemCreated(const SessionItem* item) const {
  if (!item) return -1;
  for (int i = 0; i < mItemsCounter; ++i) {
    if (mItems[i].get() == item) return i;
  }
  return -1;
}

void SessionItemSlice::OnSessionItemSliceIsLoading(Session* session) {
  // A slice belongs to one session for good as far as this step goes: a second load would give it
  // a new ID and forget its items, so it throws.
  if (mSession) throw InvalidOperationError("This slice is already putted into a session!");
  mSession = session;
  mID = session ? session->NewSliceID() : -1;
  mItemsCounter = 0;
  // The source is loaded before the slice's own hook runs, so an override of the hook can use it.
  if (session) session->LoadItemAsSourceOrTemplate(SourceTemplate.get());
  OnSessionItemSliceIsLoading();
}

void SessionItemSlice::OnSessionItemIsCreated(SessionItem* item) {
  if (!IsPrepared()) {
    throw InvalidOperationError("Item slice must be prepared before creating an item from it:" + ToString());
  }
  // With an ItemsNumber of zero or less, created items are not recorded here.
  if (!item || ItemsNumber <= 0) return;
  // With ItemsNumber 3, the slots 0 to 2 are filled and a fourth item throws.
  if (mItemsCounter >= ItemsNumber) {
    throw InvalidOperationError("Item slice is full, new items can't be created:" + ToString());
  }
  // Slots are allocated on the first recorded item. mItemsCounter, not the vector's size, tells
  // how many are in use.
  if (static_cast<int>(mItems.size()) < ItemsNumber) mItems.resize(ItemsNumber);
  mItems[mItemsCounter++] = item;
}

void SessionItemSlice::OnSessionItemIsRemoved(SessionItem* item) {
  const int index = GetIndexOfItemCreated(item);
  if (index < 0) return;
  const int last = mItemsCounter - 1;
  // The last item fills the gap so that the used slots stay contiguous: removing A from A, B, C
  // leaves C, B and an empty slot, with the count at 2. Item order is not kept.
  mItems[index] = mItems[last];
  mItems[last].reset();
  --mItemsCounter;
}

// The slice's own filters come first, then those of the source. Without a session the names can't
// be resolved and the list is returned unchanged.
std::vector<SessionFilter*>& SessionItemSlice::OnItemIsGatheringDefinedFilters(std::vector<SessionFilter*>& filters) {
  Session* session = mSession.get();
  if (!session) return filters;
  session->SeekFilters(MoreFilters, filters);
  if (SessionItem* source = SourceTemplate.get()) source->OnItemIsGatheringDefinedFilters(filters);
  return filters;
}

// ---- the session's slices and slice map ----

void Session::LoadSlices() {
  mSlices.clear();
  if (host::GameObject* predefined = ItemsAndSlices.get()) {
    for (SessionItemSlice* slice : predefined->GetComponentsInChildren<SessionItemSlice>(true)) mSlices.emplace_back(slice);
  }
  slicesMap.clear();
  slicesMapWidth = 0;
  slicesMapHeight = 0;
  // A size or cell unit of zero or less means the session works without a map. The slices are
  // still collected above.
  if (SlicesMapSize.x <= 0.0f || SlicesMapSize.y <= 0.0f || SlicesMapUnit.x <= 0.0f || SlicesMapUnit.y <= 0.0f) {
    return;
  }
  // The sizes come from scene data: a map too large to hold leaves the
  // session without one rather than exhausting memory.
  const double width = std::ceil(static_cast<double>(SlicesMapSize.x) / SlicesMapUnit.x) + 1.0;
  const double height = std::ceil(static_cast<double>(SlicesMapSize.y) / SlicesMapUnit.y) + 1.0;
  if (!std::isfinite(width) || !std::isfinite(height) || width * height > kSlicesMapCellsMax) {
    host::Log::Warning("Session: LoadSlices: a slice map of " + host::text::ToString(SlicesMapSize.x) + " x " +
                       host::text::ToString(SlicesMapSize.y) + " in cells of " +
                       host::text::ToString(SlicesMapUnit.x) + " x " + host::text::ToString(SlicesMapUnit.y) +
                       " is too large, the session has no slice map: " + gameObject().name());
    return;
  }
  slicesMapWidth = static_cast<int>(width);
  slicesMapHeight = static_cast<int>(height);
  // The unit is refitted so that the whole cells span the map exactly. In the example of 10 over 6
  // cells it becomes about 1.67.
  SlicesMapUnit = {SlicesMapSize.x / static_cast<float>(slicesMapWidth),
                   SlicesMapSize.y / static_cast<float>(slicesMapHeight)};
  const host::Vector3 pos = transform().position();
  // The map is centred on the session, so the offset is its lower corner: a map 10 wide at x 3
  // starts at -2.
  slicesMapOffset = {pos.x - SlicesMapSize.x / 2.0f, pos.y - SlicesMapSize.y / 2.0f};
  slicesMap.assign(static_cast<std::size_t>(slicesMapWidth) * slicesMapHeight, {});
}

void Session::PrepareAllSlices() {
  // Works on a copy, so the loop stays valid if preparing a slice changes the session's own list.
  const std::vector<host::Ref<SessionItemSlice>> slices = mSlices;
  for (const auto& slice : slices) PrepareSlice(slice.get(), false);
}

bool Session::GetSlicesMapRect(const host::Rect& rect, int& x0, int& y0, int& xs, int& ys) const {
  x0 = y0 = xs = ys = 0;
  // Written as negated comparisons so that NaN sizes are rejected as well.
  if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || slicesMap.empty()) return false;
  // Clipped before the casts, so that far-away or broken rectangles stay safe.
  const float fx0 = std::max(0.0f, std::floor((rect.XMin() - slicesMapOffset.x) / SlicesMapUnit.x));
  // Lower edges round down and upper edges round up, so partly covered cells count. With offset -5
  // and unit 1, a range from 0.2 to 1.5 becomes 5.2 to 6.5, which is cells 5 and 6: start 5, count
  // 2.
  const float fy0 = std::max(0.0f, std::floor((rect.YMin() - slicesMapOffset.y) / SlicesMapUnit.y));
  const float fx1 = std::min(static_cast<float>(slicesMapWidth),
                             std::ceil((rect.XMax() - slicesMapOffset.x) / SlicesMapUnit.x));
  const float fy1 = std::min(static_cast<float>(slicesMapHeight),
                             std::ceil((rect.YMax() - slicesMapOffset.y) / SlicesMapUnit.y));
  // Nothing is left after clipping when the rectangle lies outside the map. The outputs then
  // remain zero.
  if (!(fx0 < fx1) || !(fy0 < fy1)) return false;
  const int x = static_cast<int>(fx0);
  const int y = static_cast<int>(fy0);
  const int x1 = static_cast<int>(fx1);
  const int y1 = static_cast<int>(fy1);
  x0 = x;
  y0 = y;
  xs = x1 - x;
  ys = y1 - y;
  return true;
}

bool Session::GetSliceRectOnMap(const SessionItemSlice* slice, int& x0, int& y0, int& xs, int& ys) const {
  if (!slice) {
    x0 = y0 = xs = ys = 0;
    return false;
  }
  return GetSlicesMapRect(slice->Rect(), x0, y0, xs, ys);
}

const std::vector<host::Ref<SessionItemSlice>>& Session::GetSlicesMapCell(int x, int y) const {
  static const std::vector<host::Ref<SessionItemSlice>> none;
  // Outside the map a shared empty list is returned, so callers can loop without checking the
  // range.
  if (x < 0 || y < 0 || x >= slicesMapWidth || y >= slicesMapHeight) return none;
  // Cells are stored row by row: in a map 6 wide, cell (2, 3) is at 3 * 6 + 2 = 20.
  return slicesMap[static_cast<std::size_t>(y) * slicesMapWidth + x];
}

// Runs once per slice unless isReloading is set. A reload starts again from the size as defined,
// adds new filters and moves the slice to the cells it now covers.
void Session::PrepareSlice(SessionItemSlice* slice, bool isReloading) {
  if (!slice || (slice->IsPrepared() && !isReloading)) return;
  if (!slice->SourceTemplate) {
    SessionItem* source = slice->Source.empty() ? nullptr : GetItemSource(slice->Source);
    const std::string& objectName = slice->gameObject().name();
    if (!source && !objectName.empty()) source = GetItemSource(objectName);
    // With no source under either name, the slice is left unprepared and a later call can try
    // again.
    if (!source) return;
    slice->SourceTemplate = source;
  }
  SessionItem* source = slice->SourceTemplate.get();
  const bool isFirst = !slice->IsPrepared();
  if (isFirst) {
    // The original size is kept because scaling overwrites Size. With a defined width of 2 and
    // scale 1.5, each reload gives 3; without the saved value the second pass would give 4.5.
    slice->DefinedSize = slice->Size;
    slice->DefinedSizeOffset = slice->SizeOffset;
  } else {
    slice->Size = slice->DefinedSize;
    slice->SizeOffset = slice->DefinedSizeOffset;
  }
  // Both sides must be zero to take over the source's size. The source's offset is then added to
  // the slice's own, and neither offset is scaled.
  if (slice->Size.x == 0.0f && slice->Size.y == 0.0f) {
    const host::Vector2 valid = source->SizeValid();
    const host::Vector2 offset = source->SizeOffsetValid();
    slice->Size = {valid.x * slice->SizeScale.x, valid.y * slice->SizeScale.y};
    slice->SizeOffset = {offset.x + slice->SizeOffset.x, offset.y + slice->SizeOffset.y};
  } else {
    slice->Size = {slice->Size.x * slice->SizeScale.x, slice->Size.y * slice->SizeScale.y};
  }
  // Loading sets the slice's session, which the filter gathering below needs; before that it would
  // find nothing.
  if (isFirst) slice->OnSessionItemSliceIsLoading(this);

  std::vector<SessionFilter*> gathered;
  slice->OnItemIsGatheringDefinedFilters(gathered);
  // A reload starts from the filters the slice already has and adds those with a new name. Filters
  // that are no longer gathered stay.
  std::vector<SessionFilter*> filters = isFirst ? std::vector<SessionFilter*>{} : slice->Filters();
  for (SessionFilter* filter : gathered) {
    if (!isFirst) {
      bool known = false;
      for (const SessionFilter* each : filters) known = known || each->Name == filter->Name;
      if (known) continue;
    }
    filters.push_back(filter);
    // The link is kept on both sides: the filter lists the slice here, and the slice receives its
    // filter list after the loop.
    filter->Slices.emplace_back(slice);
  }
  slice->OnSessionItemSliceIsSettingFilterList(std::move(filters));

  if (slicesMap.empty()) return;
  int x0 = 0, y0 = 0, xs = 0, ys = 0;
  const bool covers = GetSliceRectOnMap(slice, x0, y0, xs, ys);
  // A moved or resized slice leaves the cells it no longer covers, so that
  // a rectangle query never finds it where it is not.
  if (!isFirst) {
    for (int y = slice->mMapY0; y < slice->mMapY0 + slice->mMapYs; ++y) {
      for (int x = slice->mMapX0; x < slice->mMapX0 + slice->mMapXs; ++x) {
        // Cells covered both before and after are left alone. Moving from columns 2 to 4 to
        // columns 4 to 6 clears 2 and 3 and keeps 4. If the slice no longer covers the map, all
        // its old cells are cleared.
        if (covers && x >= x0 && x < x0 + xs && y >= y0 && y < y0 + ys) continue;
        std::erase(slicesMap[static_cast<std::size_t>(y) * slicesMapWidth + x], slice);
      }
    }
  }
  // Remembered so that the next reload knows which cells to leave. A slice off the map stores zero
  // counts, which makes that clearing loop empty.
  slice->mMapX0 = x0;
  slice->mMapY0 = y0;
  slice->mMapXs = xs;
  slice->mMapYs = ys;
  if (!covers) return;
  for (int y = y0; y < y0 + ys; ++y) {
    for (int x = x0; x < x0 + xs; ++x) {
      std::vector<host::Ref<SessionItemSlice>>& cell = slicesMap[static_cast<std::size_t>(y) * slicesMapWidth + x];
      // Cells kept from before a reload already hold the slice, so it is added just where it is
      // missing.
      if (std::find(cell.begin(), cell.end(), slice) == cell.end()) cell.push_back(slice);
    }
  }
}

// Appends to the list without clearing it. One-item slices are asked for their single item, which
// may not exist yet; others add the items they have recorded.
std::vector<SessionItem*>& Session::GetItemsBySlices(const std::vector<SessionItemSlice*>& slices,
                                                     std::vector<SessionItem*>& items) const {
  for (const SessionItemSlice* slice : slices) {
    if (!slice) continue;
    if (slice->IsOneItem()) {
      if (SessionItem* item = slice->OneItem()) items.push_back(item);
    } else {
      slice->GetItemsCreated(nullptr, items);
    }
  }
  return items;
}

}  // namespace Zelvo::Session
