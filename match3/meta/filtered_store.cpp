/*
 * Fills a container with group headers and item entries copied from templates, choosing groups by
 * GroupFilters and items by ItemFilters, by the boosters of the session or by one asked-for
 * booster. FillTheStore clears the old list and builds the new one, giving item views the cheapest
 * item of their group as the base for comparing unit prices. Later price changes go through
 * Update, which refreshes the existing views without refilling. Start must have normalized the
 * filters before a fill. Views point at the store's own items, so those must outlive them.
 */
#include "match3/meta/filtered_store.h"

#include <cmath>

#include "core/content.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/clone.h"
#include "host/text/number_format.h"
#include "host/ui/text.h"
#include "match3/content/i_booster.h"
#include "match3/meta/current_user.h"
#include "match3/meta/profile_assistant.h"
#include "match3/session/session_info.h"
#include "match3/ui/text_replace.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service.h"

namespace {

std::string Lower(std::string_view text) {
  std::string result(text);
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first. The text is lowered byte by byte.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// An empty part is found in any text, so an empty filter matches every id.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return Lower(text).find(Lower(part)) != std::string::npos;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  // For "  Life " from stops at 2 and to at 6, which leaves "Life". A text of blanks alone ends
  // with from equal to to and gives an empty string.
  std::size_t from = 0, to = text.size();
  while (from < to && blank(text[from])) ++from;
  while (to > from && blank(text[to - 1])) --to;
  return std::string(text.substr(from, to - from));
}

// Name and description for the screen: the title's formatted language
// texts when the entry is localized.
std::string FormattedName(const QuorbStore::Stuff& entry) {
  return entry.localized ? Qv::ZQKService::GetFormatedLanguage(entry.localization_Name()) : entry.Name;
}

std::string FormattedDescription(const QuorbStore::Stuff& entry) {
  return entry.localized ? Qv::ZQKService::GetFormatedLanguage(entry.localization_Description()) : entry.Descrition;
}

const QuorbStore::ItemPack* BasicPack(const QuorbStore::Item* itemBasic) {
  // The first pack stands for the whole item in comparisons; null means there is nothing to
  // compare with.
  return itemBasic != nullptr && !itemBasic->pack.empty() ? &itemBasic->pack.front() : nullptr;
}

void Place(host::GameObject& view, const std::string& name) {
  view.SetName(name);
  view.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace

// ---- The list -------------------------------------------------------------------

bool FilteredStore::IsFilterAllowed(const std::string& filter) {
  // The prefixes are lower case and the test minds case, so "Coins" would fall through to true.
  // Start lowers GroupFilters for this reason. A filter with none of these prefixes is allowed.
  if (filter.starts_with("life")) return Qv::ZQKService::IsLife();
  if (filter.starts_with("coins")) return Qv::ZQKService::IsCoinStore();
  if (filter.starts_with("free")) return Qv::ZQKService::IsFreeCoin();
  return true;
}

// Turns boosters into item filters. Each booster adds at most the first filter that matches its
// name, and the always filters follow even when no booster matched. Two boosters may add the same
// filter twice, which changes nothing, as filters are only tested for a match.
std::vector<std::string> FilteredStore::BoosterFilters(const std::vector<ItemID>& offered,
                                                       const std::vector<std::string>& itemFilters,
                                                       const std::vector<std::string>& always) {
  std::vector<std::string> filters;
  if (!itemFilters.empty())
    for (ItemID id : offered) {
      const std::string name = ::ToString(id);
      // The match works in both directions: a booster named "bomb" takes the filter "bom" as well
      // as "bombs".
      for (const std::string& filter : itemFilters)
        if (ContainsIgnoringCase(name, filter) || ContainsIgnoringCase(filter, name)) {
          filters.push_back(filter);
          break;
        }
    }
  filters.insert(filters.end(), always.begin(), always.end());
  return filters;
}

std::vector<std::string> FilteredStore::CurrentItemFilters() const {
  SessionInfo* session = SessionInfo::current();
  // One asked-for booster takes precedence over the boosters of the session.
  if (IsFilteringForBoostersInTheGame && session != nullptr && asked_) {
    std::vector<std::string> filters = BoosterFilters({*asked_}, ItemFilters, ItemFiltersAlways);
    // A booster the store sells no pack of: an empty list, not the whole
    // catalogue an empty filter list would show.
    if (filters.empty()) filters.push_back(kNothing);
    return filters;
  }
  // Without booster filtering, a session or boosters in it, the plain ItemFilters apply and
  // ItemFiltersAlways is left out.
  if (!IsFilteringForBoostersInTheGame || session == nullptr || session->mBoostersInTheGame.empty()) return ItemFilters;
  std::vector<ItemID> offered;
  for (const host::Ref<IBooster>& booster : session->mBoostersInTheGame) {
    const IBooster* b = booster.get();
    if (b != nullptr) offered.push_back(b->itemID);
  }
  return BoosterFilters(offered, ItemFilters, ItemFiltersAlways);
}

void FilteredStore::FillTheStore() {
  QuorbStore* store = QuorbStore::main();
  host::Transform* list = Container.get();
  if (store == nullptr || list == nullptr) return;
  // The component's own template names win over the store's; an empty name means the store's is
  // used.
  const std::string& itemName = storeItemContent.empty() ? store->storeItemContent : storeItemContent;
  const std::string& groupName = storeGroupContent.empty() ? store->storeGroupContent : storeGroupContent;
  host::GameObject* itemTemplate = Kestav::GameCore::Content::GetTemplate(itemName);
  host::GameObject* groupTemplate = Kestav::GameCore::Content::GetTemplate(groupName);
  // The old list is cleared only after this check, so a missing store, container or template
  // leaves it standing.
  if (itemTemplate == nullptr || groupTemplate == nullptr) return;
  CleanTheStore();

  const std::vector<std::string> itemFilters = CurrentItemFilters();
  // One bucket per group filter makes the list follow the order of the filters, not of the
  // catalogue: with filters "coins" and "life", a life group that comes first in the store still
  // lands in bucket 1, after the coins. The extra bucket gives index 0 a place when there are no
  // filters.
  std::vector<std::vector<QuorbStore::Group*>> buckets(GroupFilters.size() + 1);
  const auto membersOf = [store](const QuorbStore::Group& group) {
    std::vector<QuorbStore::Item*> members;
    for (QuorbStore::Item& i : store->items)
      if (i.group == group) members.push_back(&i);
    return members;
  };
  for (QuorbStore::Group& group : store->groups) {
    const std::vector<QuorbStore::Item*> members = membersOf(group);
    // Groups without items are dropped here, which is why members.front() below has something to
    // return.
    if (members.empty()) continue;
    std::optional<std::size_t> bucket;
    if (GroupFilters.empty()) bucket = 0;
    // The first filter that both matches and is allowed wins, so a group refused under one filter
    // can still enter under a later one.
    for (std::size_t i = 0; !bucket && i < GroupFilters.size(); ++i)
      if (ContainsIgnoringCase(group.id, GroupFilters[i]) && IsFilterAllowed(GroupFilters[i])) bucket = i;
    if (!bucket) continue;
    bool wanted = itemFilters.empty();
    for (const QuorbStore::Item* item : members)
      for (const std::string& filter : itemFilters) wanted = wanted || ContainsIgnoringCase(item->id, filter);
    if (wanted) buckets[*bucket].push_back(&group);
  }

  int listed = 0;
  for (const std::vector<QuorbStore::Group*>& bucket : buckets)
    for (QuorbStore::Group* group : bucket) {
      host::GameObject& header = host::Instantiate(*groupTemplate, list);
      Place(header, "Group " + group->id);
      const std::vector<QuorbStore::Item*> members = membersOf(*group);
      // The cheapest item is sought among all members, including those the filters hide. On equal
      // cost the earlier one stays.
      QuorbStore::Item* basic = members.front();
      for (QuorbStore::Item* item : members)
        if (item->cost < basic->cost) basic = item;
      for (QuorbStore::Item* item : members) {
        bool shown = itemFilters.empty();
        // Here the filter must be the whole id apart from case, while the group test above accepts
        // a part of it: "bomb" lists "Bomb" but not "bomb_pack".
        for (const std::string& filter : itemFilters) shown = shown || EqualsIgnoringCase(item->id, filter);
        if (!shown) continue;
        host::GameObject& entry = host::Instantiate(*itemTemplate, list);
        Place(entry, "Item " + item->id);
        auto* view = entry.GetComponent<FilteredStoreItem>();
        if (view == nullptr) {
          host::Log::Error("FilteredStore: FillTheStore: the item template \"" + itemName +
                           "\" has no FilteredStoreItem; the list stops here");
          // CleanTheStore finds entries by their view component, so this one is destroyed on the
          // spot. What was listed before it stays, and emptyNote keeps its state.
          host::Object::Destroy(&entry);
          return;
        }
        // The view's pack choice and sale text read itemBasic, so it is set before Show.
        view->itemBasic = basic;
        view->Show(*store, *item);
        ++listed;
      }
      if (auto* view = header.GetComponent<QuorbStoreGroup>()) view->Show(*store, *group);
    }
  // Only items count, not headers, so the note can appear below a header.
  if (host::GameObject* note = emptyNote.get()) note->SetActive(listed == 0);
}

void FilteredStore::CleanTheStore() {
  host::Transform* list = Container.get();
  if (list == nullptr) return;
  // Items first, then the headers, as the views were made in that nesting.
  for (auto* view : list->gameObject().GetComponentsInChildren<QuorbStoreItem>(true)) host::Object::Destroy(&view->gameObject());
  for (auto* view : list->gameObject().GetComponentsInChildren<QuorbStoreGroup>(true)) host::Object::Destroy(&view->gameObject());
}

void FilteredStore::Start() {
  for (std::vector<std::string>* filters : {&GroupFilters, &ItemFilters})
    for (std::string& filter : *filters) filter = Lower(Trimmed(filter));
}

// The asked-for booster is forgotten with the list, so the next fill goes back to the session's
// boosters. Without booster filtering both the list and the request are kept.
void FilteredStore::OnDisable() {
  if (!IsFilteringForBoostersInTheGame) return;
  CleanTheStore();
  asked_.reset();
}

void FilteredStore::Update() {
  QuorbStore* store = QuorbStore::main();
  if (store == nullptr || store->PriceUpdateCounter() == lastPriceUpdateCounter) return;
  // The counter is stored before the container is looked up, so one price change is handled once,
  // even with no list to refresh.
  lastPriceUpdateCounter = store->PriceUpdateCounter();
  if (Qv::ZQKService::xIsTestLogOn) host::Log::Info("Price updated");
  host::Transform* list = Container.get();
  if (list == nullptr) return;
  for (auto* view : list->gameObject().GetComponentsInChildren<FilteredStoreItem>()) view->Refresh();
  for (auto* view : list->gameObject().GetComponentsInChildren<QuorbStoreGroup>()) view->Refresh();
}

// ---- Item views -----------------------------------------------------------------

const QuorbStore::ItemPack* FilteredStoreItem::GetCurrentItemPack() const {
  // Picks the pack whose item the counter shows: the one with the same itemID as the basic item's
  // first pack, else the first. If the basic item starts with coins and this one holds a bomb and
  // then coins, the coin pack is taken. An item without packs gives null.
  if (item == nullptr || item->pack.empty()) return nullptr;
  if (item->pack.size() == 1) return &item->pack.front();
  const QuorbStore::ItemPack* basic = BasicPack(itemBasic);
  if (basic == nullptr) return &item->pack.front();
  for (const QuorbStore::ItemPack& p : item->pack)
    if (p.itemID == basic->itemID) return &p;
  return &item->pack.front();
}

std::string FilteredStoreItem::PrepareTextByItem(std::string text) const {
  if (item == nullptr) return text;
  const QuorbStore::ItemPack* basic = BasicPack(itemBasic);
  const QuorbStore::ItemPack* matching = nullptr;
  for (const QuorbStore::ItemPack& p : item->pack) {
    if (basic != nullptr && p.itemID == basic->itemID) matching = &p;
    text = Qv::ZQKService::FormatTextByCounter(text, ::ToString(p.itemID), p.itemCount);
  }
  // The sale needs the same item in both packs and positive counts to divide by; otherwise the
  // Sale counter in the text is not filled in.
  if (matching != nullptr && basic != nullptr && matching->itemCount > 0 && basic->itemCount > 0) {
    const float perUnit = static_cast<float>(item->cost) / static_cast<float>(matching->itemCount);
    const float basicPerUnit = static_cast<float>(itemBasic->cost) / static_cast<float>(basic->itemCount);
    // The number is this item's unit price as a percentage of the basic one. With a basic item of
    // 10 units for 100 and this one of 50 for 400, unit prices are 10 and 8 and r is 80.
    const float r = host::text::RoundToEven(perUnit * 100.0f / basicPerUnit);
    // The basic item itself gives 100 and so becomes 0, as does anything dearer. A basic cost of
    // zero makes r infinite or NaN, which isfinite catches before the cast to int.
    const int sale = std::isfinite(r) && r >= 0.0f && r < 100.0f ? static_cast<int>(r) : 0;
    text = Qv::ZQKService::FormatTextByCounter(text, "Sale", sale);
  }
  return text;
}

void FilteredStoreItem::Refresh() {
  if (item == nullptr || store() == nullptr) return;
  const QuorbStore::ItemPack* counted = GetCurrentItemPack();
  CurrentUser* user = CurrentUser::main();
  // Without a profile, a user or a pack the counter objects keep their state, and the texts below
  // are still refreshed.
  if (ProfileAssistant::main() != nullptr && user != nullptr && counted != nullptr) {
    const int n = user->GetItemCount(counted->itemID);
    bool shown = false;
    if (host::GameObject* none = nullCounter.get()) {
      none->SetActive(n <= 0);
      shown = n <= 0;
    }
    if (host::ui::Text* label = counterTMP.get()) {
      // At zero the label gives way to nullCounter; if there is no such object, the label stays
      // and shows 0.
      const bool active = n > 0 || nullCounter.get() == nullptr;
      label->gameObject().SetActive(active);
      label->text = host::text::ToString(n);
      shown = shown || active;
    }
    // The base is on only when the label or nullCounter is, and stays off for coins.
    if (host::GameObject* base = CounterBase.get()) base->SetActive(shown && counted->itemID != ItemID::coin);
  }

  std::string name = FormattedName(*item);
  std::string description = FormattedDescription(*item);
  const std::string priceText = PriceText(*item);
  ReplaceAll(name, "{price}", priceText);
  ReplaceAll(description, "{price}", priceText);
  std::string heading;
  if (IsGroupDescription) {
    // The item's own copy of its group holds only its id: the name and
    // description are the catalogue's group of that id.
    const QuorbStore::Stuff* group = &item->group;
    // If the store has no group of that id, the item's own copy remains in use.
    for (const QuorbStore::Group& g : store()->groups)
      if (g.id == item->group.id) {
        group = &g;
        break;
      }
    std::string groupName = FormattedName(*group);
    std::string groupDescription = FormattedDescription(*group);
    ReplaceAll(groupName, "{price}", priceText);
    ReplaceAll(groupDescription, "{price}", priceText);
    heading = groupName + "\n<size=60%>" + groupDescription + "</size>";
  } else {
    heading = PrepareTextByItem(name);
    if (!description.empty())
      heading += "\n" + host::text::FormatComposite("<size=60%>{0}</size>", PrepareTextByItem(description));
  }
  if (host::ui::Text* label = title.get()) label->text = heading;
  RefreshButtonIconAndPrice(priceText);
}

void FilteredStoreItem::Purchase() {
  QuorbStoreItem::Purchase();
  // The page goes back right after the purchase call, without looking at its outcome.
  if (UIAssistant* ui = UIAssistant::main()) ui->ShowPreviousPage();
}

// ---- Group views ----------------------------------------------------------------

void FilteredStoreGroup::Refresh() {
  if (group == nullptr || store() == nullptr) return;
  // Either label may be absent; the other is still filled.
  if (host::ui::Text* label = title.get()) label->text = FormattedName(*group);
  if (host::ui::Text* label = description.get()) label->text = FormattedDescription(*group);
}
