/*
 * Sells store entries for coins or a watched advertisement and shows them as rows. FillTheStore
 * creates the rows and gives each a plain pointer to its entry in the store's own lists, so an
 * entry must stay where it is in memory while a row shows it. A press on a row leads to
 * ItemPack::Purchase, which changes the profile, saves it and refreshes the item counters; the
 * rows listen to the counters' refresh event and redraw their prices and buttons.
 */
#include "match3/meta/quorb_store.h"

#include <limits>

#include "core/content.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/transform.h"
#include "host/data/clone.h"
#include "host/text/number_format.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/meta/advertising.h"
#include "match3/meta/current_user.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/meta/user_utils.h"
#include "match3/session/item_counter.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/localization_assistant.h"
#include "match3/ui/text_replace.h"

// ---- Catalogue ------------------------------------------------------------------

std::string QuorbStore::Stuff::DisplayName() const { return localized ? LocalizationAssistant::Phrase(localization_Name()) : Name; }

std::string QuorbStore::Stuff::DisplayDescription() const {
  return localized ? LocalizationAssistant::Phrase(localization_Description()) : Descrition;
}

std::int32_t QuorbStore::Stuff::NewInstanceID() {
  return host::Random::Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

// Two clones of "a" are both called "a-clone", and a clone of one of them "a-clone-clone"; between
// clones of the same entry only the newly drawn instanceID differs.
void QuorbStore::Stuff::CopyInto(Stuff& copy) const {
  copy.id = id + "-clone";
  copy.localized = localized;
  copy.Name = Name;
  copy.Descrition = Descrition;
  copy.instanceID = NewInstanceID();
}

QuorbStore::Group QuorbStore::Group::New() {
  Group group;
  group.instanceID = NewInstanceID();
  return group;
}

QuorbStore::Group QuorbStore::Group::Clone() const {
  Group copy;
  CopyInto(copy);
  return copy;
}

// The group is set from the start because FillTheStore shows an item only under a group in the
// store's list that equals its own.
QuorbStore::Item QuorbStore::Item::New(const Group& group) {
  Item item;
  item.instanceID = NewInstanceID();
  item.group = group;
  return item;
}

// Written by hand because onPurchase is not copied whole: only its persistent calls are carried
// over. A new field has to be added here and in the assignment below, or copies silently lose it.
QuorbStore::Item::Item(const Item& other)
    : Stuff(other),
      icon(other.icon),
      group(other.group),
      purchaseType(other.purchaseType),
      cost(other.cost),
      pack(other.pack),
      type(other.type),
      alwaysAvaliable(other.alwaysAvaliable),
      avaliableWhen(other.avaliableWhen) {
  host::SetPersistentCalls(onPurchase, other.onPurchase.PersistentCalls());
}

QuorbStore::Item& QuorbStore::Item::operator=(const Item& other) {
  // Without this check, assigning an entry to itself would set the calls of onPurchase from the
  // very list being replaced.
  if (this == &other) return *this;
  Stuff::operator=(other);
  icon = other.icon;
  group = other.group;
  purchaseType = other.purchaseType;
  cost = other.cost;
  pack = other.pack;
  host::SetPersistentCalls(onPurchase, other.onPurchase.PersistentCalls());
  type = other.type;
  alwaysAvaliable = other.alwaysAvaliable;
  avaliableWhen = other.avaliableWhen;
  return *this;
}

QuorbStore::Item QuorbStore::Item::Clone() const {
  // The packs are copied by value: the copy shares none with this entry.
  Item copy(*this);
  // Has to follow the full copy, since it overwrites the id and instanceID just taken from the
  // source.
  CopyInto(copy);
  return copy;
}

// ---- Paying and granting ----------------------------------------------------------

void QuorbStore::ItemPack::Purchase(const std::vector<ItemPack>* packs, host::PersistentEvent<>* action, int cost) {
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr) {
    host::Log::Warning("QuorbStore: Purchase: there is no profile to pay from");
    return;
  }
  // A negative cost is refused because subtracting it would add coins: 100 coins at a cost of -20
  // would become 120. A cost equal to the balance is accepted and leaves zero. A refusal changes
  // nothing and logs nothing.
  if (cost < 0 || user->GetItemCount(ItemID::coin) < cost) return;
  (*user)[ItemID::coin] = user->GetItemCount(ItemID::coin) - cost;
  // So far the coins are gone only in memory. The other overload saves the profile, so payment and
  // goods are written together.
  Purchase(packs, action);
}

// Grants without taking payment, which is what a watched advertisement uses. Either pointer may be
// null and is then skipped, and packs that repeat an item add up.
void QuorbStore::ItemPack::Purchase(const std::vector<ItemPack>* packs, host::PersistentEvent<>* action) {
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr) {
    host::Log::Warning("QuorbStore: Purchase: there is no profile to grant to");
    return;
  }
  if (packs != nullptr)
    for (const ItemPack& p : *packs) (*user)[p.itemID] += p.itemCount;
  // Raised before the save, so whatever the action changes in this profile is written as well.
  if (action != nullptr) action->Raise();
  UserUtils::WriteProfileOnDevice(*user);
  ItemCounter::RefreshAll();
  AudioAssistant::Shot("Buy");
}

// ---- The store ------------------------------------------------------------------

void QuorbStore::FillTheStore() {
  // Nothing is created unless the container and both templates are there. Rows follow the order of
  // the groups, then of the items: groups A and B with items b1, a1, b2 give A, a1, B, b1, b2. A
  // group without items gets no header. Rows already in the container stay, so a second call adds
  // another set.
  host::Transform* list = container.get();
  if (list == nullptr) return;
  host::GameObject* itemTemplate = Kestav::GameCore::Content::GetTemplate(storeItemContent);
  host::GameObject* groupTemplate = Kestav::GameCore::Content::GetTemplate(storeGroupContent);
  if (itemTemplate == nullptr || groupTemplate == nullptr) return;
  for (Group& g : groups) {
    // Pointers into `items`, not copies, because the row's view keeps the address it is given.
    std::vector<Item*> members;
    for (Item& i : items)
      if (i.group == g) members.push_back(&i);
    if (members.empty()) continue;
    host::GameObject& header = host::Instantiate(*groupTemplate, list);
    header.SetName("Group " + g.id);
    header.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* view = header.GetComponent<QuorbStoreGroup>()) view->Show(*this, g);
    for (Item* i : members) {
      host::GameObject& entry = host::Instantiate(*itemTemplate, list);
      entry.SetName("Item " + i->id);
      entry.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
      if (auto* view = entry.GetComponent<QuorbStoreItem>()) view->Show(*this, *i);
    }
  }
}

// Each localized entry adds two keys, so one localized item and one localized group give four.
// Entries that are not localized show their own text and need none.
std::vector<std::string> QuorbStore::RequriedLocalizationKeys() const {
  std::vector<std::string> keys;
  for (const Item& i : items) {
    if (!i.localized) continue;
    keys.push_back(i.localization_Name());
    keys.push_back(i.localization_Description());
  }
  for (const Group& g : groups) {
    if (!g.localized) continue;
    keys.push_back(g.localization_Name());
    keys.push_back(g.localization_Description());
  }
  return keys;
}

// ---- Views ----------------------------------------------------------------------

void QuorbStoreItem::Show(QuorbStore& owner, QuorbStore::Item& entry) {
  // The reference to the store is kept beside the plain pointer to tell whether the entry still
  // exists. Both must be set before Refresh, which otherwise returns at once.
  store_ = host::Ref<QuorbStore>(&owner);
  item = &entry;
  Refresh();
}

void QuorbStoreItem::Awake() {
  if (host::ui::Button* button = purchaseButton.get()) button->onClick.Add(*this, [this] { Purchase(); });
  // The counters may refresh before Show has given this row an entry; Refresh then does nothing.
  ItemCounter::refresh.Add(*this, [this] { Refresh(); });
}

// A cost of 25 gives the number, two spaces and the sprite named by coinIcon. A purchase type
// outside the two cases gives an empty text.
std::string QuorbStoreItem::PriceText(const QuorbStore::Item& entry) const {
  switch (entry.purchaseType) {
    case QuorbStore::Item::PurchaseType::SoftCurrency:
      return host::text::FormatComposite("{0}  <sprite name=\"{1}\">", entry.cost, coinIcon);
    case QuorbStore::Item::PurchaseType::RewardedVideo: return LocalizationAssistant::Phrase("store/watch");
  }
  return {};
}

void QuorbStoreItem::Refresh() {
  // The entry belongs to the store's list: nothing once the store is gone.
  if (item == nullptr || store_.get() == nullptr) return;
  std::string name = item->DisplayName();
  std::string description = item->DisplayDescription();
  const std::string priceText = PriceText(*item);
  // Name and description may both quote the price, and get the same text as the price label. An
  // empty description adds no second line to the heading.
  ReplaceAll(name, "{price}", priceText);
  ReplaceAll(description, "{price}", priceText);
  std::string heading = name;
  if (!description.empty()) heading += "\n" + host::text::FormatComposite("<size=60%>{0}</size>", description);
  if (host::ui::Text* label = title.get()) label->text = heading;
  RefreshButtonIconAndPrice(priceText);
}

void QuorbStoreItem::RefreshButtonIconAndPrice(const std::string& priceText) {
  if (host::ui::Button* button = purchaseButton.get()) {
    // An entry that is always available skips its condition. Coins matter only for soft currency:
    // at a cost of 100, a player with 99 gets a disabled button and one with 100 an enabled one,
    // the same limit ItemPack::Purchase applies when it takes the coins. Without a profile such an
    // entry is disabled.
    bool enabled = item->alwaysAvaliable || item->avaliableWhen.GetResult();
    if (enabled && item->purchaseType == QuorbStore::Item::PurchaseType::SoftCurrency) {
      CurrentUser* user = CurrentUser::main();
      enabled = user != nullptr && user->GetItemCount(ItemID::coin) >= item->cost;
    }
    button->interactable = enabled;
    // A button that cannot be pressed says so by fading, when its object
    // has a group to fade.
    if (auto* group = button->GetComponent<host::ui::CanvasGroup>()) group->alpha = enabled ? 1.0f : kUnavailableAlpha;
  }
  if (host::ui::Image* image = icon.get()) image->sprite = item->icon;
  if (host::ui::Text* label = price.get()) label->text = priceText;
}

void QuorbStoreItem::Purchase() {
  if (item == nullptr || store_.get() == nullptr) return;
  QuorbStore::Item& entry = *item;
  switch (entry.purchaseType) {
    case QuorbStore::Item::PurchaseType::SoftCurrency:
      // Sent before the coins are checked, so it records the press and not a completed payment.
      QuorbAnalytics::Event("Purchase", std::vector<std::string>{"PurchaseID:" + entry.id,
                                                                 "Price:" + host::text::ToString(entry.cost)});
      QuorbStore::ItemPack::Purchase(&entry.pack, &entry.onPurchase, entry.cost);
      return;
    case QuorbStore::Item::PurchaseType::RewardedVideo: {
      QuorbAnalytics::Event("Rewarded Ad Request");
      // The reward may arrive after this row is destroyed, so the callback holds a reference it
      // can test instead of a bare `this`. It also reads the entry again at that time, and grants
      // nothing if the row or the store is gone.
      const host::Ref<QuorbStoreItem> self(this);
      Advertising::ShowAdsOfMain(
          [self] {
            QuorbStoreItem* view = self.get();
            if (view == nullptr || view->item == nullptr || view->store_.get() == nullptr) return;
            QuorbStore::Item& paid = *view->item;
            QuorbAnalytics::Event("Rewarded Ad Reward", std::vector<std::string>{"PurchaseID:" + paid.id});
            QuorbStore::ItemPack::Purchase(&paid.pack, &paid.onPurchase);
          },
          false);
      return;
    }
  }
}

void QuorbStoreGroup::Show(QuorbStore& owner, QuorbStore::Group& entry) {
  store_ = host::Ref<QuorbStore>(&owner);
  group = &entry;
  Refresh();
}

// As with the item rows, a refresh that comes before Show finds no group and does nothing.
// Redrawing on it also updates the localized texts.
void QuorbStoreGroup::Awake() { ItemCounter::refresh.Add(*this, [this] { Refresh(); }); }

void QuorbStoreGroup::Refresh() {
  if (group == nullptr || store_.get() == nullptr) return;
  if (host::ui::Text* label = title.get()) label->text = group->DisplayName();
  if (host::ui::Text* label = description.get()) label->text = group->DisplayDescription();
}
