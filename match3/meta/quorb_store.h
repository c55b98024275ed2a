#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/ref.h"
#include "host/data/persistent_event.h"
#include "match3/meta/comparer.h"
#include "match3/meta/item_id.h"
#include "match3/ui/i_localized.h"

namespace host {
class Sprite;
class Transform;
}  // namespace host

// The coin store: a catalogue of items in groups, each selling packs of
// inventory items for coins or for a watched rewarded video. Before its first
// frame it fills its list on the store page with one view per group that has
// items, each followed by the views of its items.
class QuorbStore : public Kestav::GameCore::SingletonAssistant<QuorbStore>, public ILocalized {
 public:
  // Base of items and groups: equal when their instanceID is.
  class Stuff {
   public:
    virtual ~Stuff() = default;

    std::string id;
    bool localized = false;
    std::string Name;
    std::string Descrition;
    std::int32_t instanceID = 0;

    std::string localization_Name() const { return "Item." + id + ".Name"; }
    std::string localization_Description() const { return "Item." + id + ".Description"; }
    // Name and description for the screen: the phrases when localized.
    std::string DisplayName() const;
    std::string DisplayDescription() const;

    bool Equals(const Stuff* other) const { return other != nullptr && other->instanceID == instanceID; }
    // By identity, whatever the kinds of the two sides.
    friend bool operator==(const Stuff& a, const Stuff& b) { return a.Equals(&b); }
    // The same where a side may be missing: two missing ones are equal, one
    // missing one differs from any entry.
    static bool Same(const Stuff* a, const Stuff* b) { return a == nullptr ? b == nullptr : a->Equals(b); }
    std::int32_t GetHashCode() const { return instanceID; }
    std::string ToString() const { return id.empty() ? "-" : id; }
    // Any value of the signed 32-bit range but its largest.
    static std::int32_t NewInstanceID();

   protected:
    // The copy of Clone: "-clone" after the id, a new identity.
    void CopyInto(Stuff& copy) const;
  };

  class Group : public Stuff {
   public:
    static Group New();
    Group Clone() const;
  };

  class ItemPack {
   public:
    ItemID itemID = ItemID::coin;
    std::int32_t itemCount = 0;

    ItemPack Clone() const { return *this; }
    // Pays the cost in coins, then grants; nothing at all when the coins are
    // short, the cost is negative or there is no profile.
    static void Purchase(const std::vector<ItemPack>* packs, host::PersistentEvent<>* action, int cost);
    // Adds every pack to the profile, raises the action, saves the profile,
    // refreshes every counter and plays "Buy".
    static void Purchase(const std::vector<ItemPack>* packs, host::PersistentEvent<>* action);
  };

  class Item : public Stuff {
   public:
    enum class PurchaseType : std::int32_t { RewardedVideo = 1, SoftCurrency = 2 };

    Item() = default;
    // Copies carry the wired purchase calls along.
    Item(const Item& other);
    Item& operator=(const Item& other);
    Item(Item&&) = default;
    Item& operator=(Item&&) = default;

    std::shared_ptr<host::Sprite> icon;
    Group group;
    PurchaseType purchaseType = PurchaseType::SoftCurrency;
    std::int32_t cost = 1;
    std::vector<ItemPack> pack;
    host::PersistentEvent<> onPurchase;
    ItemID type = ItemID::coin;
    bool alwaysAvaliable = true;
    Comparer avaliableWhen;

    static Item New(const Group& group);
    // A copy with its own packs (and the same wired purchase calls).
    Item Clone() const;
  };

  std::vector<Item> items;
  std::vector<Group> groups;
  // The list on the store page that receives the views.
  host::Ref<host::Transform> container;
  std::string storeItemContent;
  std::string storeGroupContent;

  int PriceUpdateCounter() const { return priceUpdateCounter_; }
  void SetPriceUpdateCounter(int value) { priceUpdateCounter_ = value; }

  void Start() override { FillTheStore(); }
  void FillTheStore();
  std::vector<std::string> RequriedLocalizationKeys() const override;

 private:
  int priceUpdateCounter_ = 0;
};

namespace host::ui {
class Button;
class Image;
class Text;
}  // namespace host::ui

// The view of one store item: its title (name, a second smaller line with the
// description), price, icon and buy button.
class QuorbStoreItem : public host::Component {
 public:
  // How far a buy button that cannot be pressed fades.
  static constexpr float kUnavailableAlpha = 0.45f;

  host::Ref<host::ui::Text> price;
  host::Ref<host::ui::Button> purchaseButton;
  host::Ref<host::ui::Image> icon;
  host::Ref<host::ui::Text> title;
  std::string coinIcon = "Gem";
  // The catalogue's entry, owned by the store.
  QuorbStore::Item* item = nullptr;

  // Shows the entry of the store's catalogue.
  void Show(QuorbStore& owner, QuorbStore::Item& entry);

  void Awake() override;
  void OnEnable() override { Refresh(); }
  virtual void Purchase();
  virtual void Refresh();
  // The price text of an item for this view.
  std::string PriceText(const QuorbStore::Item& entry) const;

 protected:
  QuorbStore* store() const { return store_.get(); }
  // The buy button (usable under the item's condition and, for coins, while
  // they suffice), the icon and the price label.
  void RefreshButtonIconAndPrice(const std::string& priceText);

 private:
  host::Ref<QuorbStore> store_;
};

// The header of one store group: its name and description.
class QuorbStoreGroup : public host::Component {
 public:
  host::Ref<host::ui::Text> title;
  host::Ref<host::ui::Text> description;
  QuorbStore::Group* group = nullptr;

  void Show(QuorbStore& owner, QuorbStore::Group& entry);

  void Awake() override;
  void OnEnable() override { Refresh(); }
  virtual void Refresh();

 protected:
  QuorbStore* store() const { return store_.get(); }

 private:
  host::Ref<QuorbStore> store_;
};
