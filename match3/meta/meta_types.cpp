/*
 * Makes the data records and components of the meta-game known to the type registry under text
 * names. RegisterMetaTypes is the entry point of the group: it registers the item, profile, store,
 * wheel, surprise and advertising types itself, then hands the same registry to
 * RegisterMetaShellTypes and RegisterMapTypes. Within a group, enums and plain records come first,
 * the components that work with them follow, and a derived type comes after its base. The result
 * lives in the registry passed in; the function keeps nothing.
 */
#include "match3/meta/meta_types.h"

#include "host/data/type_registry.h"
#include "match3/meta/advertising.h"
#include "match3/meta/comparer.h"
#include "match3/meta/item_id.h"
#include "match3/meta/map_types.h"
#include "match3/meta/meta_shell_types.h"
#include "host/core/transform.h"
#include "host/render/sprite.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/meta/quorb_store.h"
#include "match3/meta/filtered_store.h"
#include "match3/meta/spin_wheel.h"
#include "match3/meta/spin_wheel_dot.h"
#include "match3/meta/pig_in_a_poke_rewarder.h"
#include "host/anim/animation.h"
#include "match3/field/collection_effect.h"
#include "match3/meta/true_time.h"
#include "match3/meta/profile_assistant.h"

// A caller needs this one function for the whole group; calling the shell or map function as well
// would register those types a second time. Component is named as a base throughout but not
// registered here, so the host types go in first, as the test fixture does.
void RegisterMetaTypes(host::TypeRegistry& registry) {
  // Nothing ties this list to the enum declaration. A new ItemID compiles without an entry here
  // and then has no registered name, so both have to be extended together.
  host::RegisterEnum<ItemID>(registry, "ItemID",
                             {{"coin", ItemID::coin},
                              {"life", ItemID::life},
                              {"lifeslot", ItemID::lifeslot},
                              {"extramoves", ItemID::extramoves},
                              {"paint", ItemID::paint},
                              {"surprise", ItemID::surprise},
                              {"pearl", ItemID::pearl},
                              {"spin", ItemID::spin},
                              {"store", ItemID::store},
                              {"glove", ItemID::glove},
                              {"firework", ItemID::firework},
                              {"tornado", ItemID::tornado}});
  // Plain data without a base: an item type with the count to start from.
  host::Reflect<InitialItem>(registry, "InitialItem")
      .Field("type", &InitialItem::type)
      .Field("initialCount", &InitialItem::initialCount);
  // firstStartMenuSkiping is spelled as the member is. Correcting the string alone would still
  // compile, but the field would then be found under a different name.
  host::Reflect<ProfileAssistant>(registry, "ProfileAssistant", "Component")
      .Field("firstStartMenuSkiping", &ProfileAssistant::firstStartMenuSkiping)
      .Field("firstStartInventory", &ProfileAssistant::firstStartInventory)
      .Field("isConnecting", &ProfileAssistant::isConnecting);
  // Registered by name and base alone. The life task reaches the clock through static calls such
  // as TrueTime::Now, not through registered members.
  host::Reflect<TrueTime>(registry, "TrueTime", "Component");
  // The dotted name spells out the nesting, PurchaseType inside Item inside QuorbStore. It keeps
  // nested types with the same short name apart in one registry.
  host::RegisterEnum<QuorbStore::Item::PurchaseType>(
      registry, "QuorbStore.Item.PurchaseType",
      {{"RewardedVideo", QuorbStore::Item::PurchaseType::RewardedVideo},
       {"SoftCurrency", QuorbStore::Item::PurchaseType::SoftCurrency}});
  // The two combined operators are registered with Equal in front, as EqualLess and EqualGreater,
  // so a name such as LessEqual matches no entry.
  host::RegisterEnum<Comparer::ComparisonOperator>(registry, "Comparer.ComparisonOperator",
                                                   {{"Less", Comparer::ComparisonOperator::Less},
                                                    {"Greater", Comparer::ComparisonOperator::Greater},
                                                    {"Equal", Comparer::ComparisonOperator::Equal},
                                                    {"EqualLess", Comparer::ComparisonOperator::EqualLess},
                                                    {"EqualGreater", Comparer::ComparisonOperator::EqualGreater}});
  host::RegisterEnum<Comparer::Value::ComparisonSource>(registry, "Comparer.Value.ComparisonSource",
                                                        {{"Number", Comparer::Value::ComparisonSource::Number},
                                                         {"Item", Comparer::Value::ComparisonSource::Item},
                                                         {"Reference", Comparer::Value::ComparisonSource::Reference}});
  // Registered ahead of Comparer, which has a valueA and a valueB. All four fields are registered
  // side by side, whichever source is chosen.
  host::Reflect<Comparer::Value>(registry, "Comparer.Value")
      .Field("source", &Comparer::Value::source)
      .Field("value", &Comparer::Value::value)
      .Field("reference", &Comparer::Value::reference)
      .Field("compareItemID", &Comparer::Value::compareItemID);
  // comparionOperator is the spelling of the member as well as of the registered name.
  host::Reflect<Comparer>(registry, "Comparer")
      .Field("comparionOperator", &Comparer::comparionOperator)
      .Field("valueA", &Comparer::valueA)
      .Field("valueB", &Comparer::valueB);
  // Base of QuorbStore.Group and QuorbStore.Item. The five fields are registered once here and not
  // repeated there; Descrition is spelled as in the class.
  host::Reflect<QuorbStore::Stuff>(registry, "QuorbStore.Stuff")
      .Field("id", &QuorbStore::Stuff::id)
      .Field("localized", &QuorbStore::Stuff::localized)
      .Field("Name", &QuorbStore::Stuff::Name)
      .Field("Descrition", &QuorbStore::Stuff::Descrition)
      .Field("instanceID", &QuorbStore::Stuff::instanceID);
  // Adds nothing to the fields of Stuff, yet stays a type of its own, so a group and an item can
  // be told apart by registered name.
  host::Reflect<QuorbStore::Group>(registry, "QuorbStore.Group", "QuorbStore.Stuff");
  // One item kind with its count, registered ahead of QuorbStore.Item and its pack field.
  host::Reflect<QuorbStore::ItemPack>(registry, "QuorbStore.ItemPack")
      .Field("itemID", &QuorbStore::ItemPack::itemID)
      .Field("itemCount", &QuorbStore::ItemPack::itemCount);
  // purchaseType and type are two separate fields, and so are alwaysAvaliable and avaliableWhen.
  // The identifying fields, such as id and Name, come from QuorbStore.Stuff.
  host::Reflect<QuorbStore::Item>(registry, "QuorbStore.Item", "QuorbStore.Stuff")
      .Field("icon", &QuorbStore::Item::icon)
      .Field("group", &QuorbStore::Item::group)
      .Field("purchaseType", &QuorbStore::Item::purchaseType)
      .Field("cost", &QuorbStore::Item::cost)
      .Field("pack", &QuorbStore::Item::pack)
      .Field("onPurchase", &QuorbStore::Item::onPurchase)
      .Field("type", &QuorbStore::Item::type)
      .Field("alwaysAvaliable", &QuorbStore::Item::alwaysAvaliable)
      .Field("avaliableWhen", &QuorbStore::Item::avaliableWhen);
  // The component that holds the records above: items and groups are registered next to the
  // container and the two content fields.
  host::Reflect<QuorbStore>(registry, "QuorbStore", "Component")
      .Field("items", &QuorbStore::items)
      .Field("groups", &QuorbStore::groups)
      .Field("container", &QuorbStore::container)
      .Field("storeItemContent", &QuorbStore::storeItemContent)
      .Field("storeGroupContent", &QuorbStore::storeGroupContent);
  // Not to be confused with QuorbStore.Item, which differs by one dot. That one is a data record
  // with cost and pack; this is a component with price, title and purchaseButton, and its Purchase
  // can be called by name.
  host::Reflect<QuorbStoreItem>(registry, "QuorbStoreItem", "Component")
      .Field("price", &QuorbStoreItem::price)
      .Field("purchaseButton", &QuorbStoreItem::purchaseButton)
      .Field("icon", &QuorbStoreItem::icon)
      .Field("title", &QuorbStoreItem::title)
      .Field("coinIcon", &QuorbStoreItem::coinIcon)
      .Method("Purchase", &QuorbStoreItem::Purchase);
  // The component counterpart of the QuorbStore.Group record, with the same one-dot difference in
  // name.
  host::Reflect<QuorbStoreGroup>(registry, "QuorbStoreGroup", "Component")
      .Field("title", &QuorbStoreGroup::title)
      .Field("description", &QuorbStoreGroup::description);
  // Extends Component and not QuorbStore, so storeItemContent and storeGroupContent are listed
  // again instead of being inherited. Unlike QuorbStore, it also has methods registered, one to
  // fill the store and one to clean it.
  host::Reflect<FilteredStore>(registry, "FilteredStore", "Component")
      .Field("Container", &FilteredStore::Container)
      .Field("GroupFilters", &FilteredStore::GroupFilters)
      .Field("ItemFilters", &FilteredStore::ItemFilters)
      .Field("ItemFiltersAlways", &FilteredStore::ItemFiltersAlways)
      .Field("IsFilteringForBoostersInTheGame", &FilteredStore::IsFilteringForBoostersInTheGame)
      .Field("storeItemContent", &FilteredStore::storeItemContent)
      .Field("storeGroupContent", &FilteredStore::storeGroupContent)
      .Field("emptyNote", &FilteredStore::emptyNote)
      .Method("FillTheStore", &FilteredStore::FillTheStore)
      .Method("CleanTheStore", &FilteredStore::CleanTheStore);
  // The price, title, icons, button and Purchase come from QuorbStoreItem; only the counter fields
  // and the description flag are new.
  host::Reflect<FilteredStoreItem>(registry, "FilteredStoreItem", "QuorbStoreItem")
      .Field("CounterBase", &FilteredStoreItem::CounterBase)
      .Field("counterTMP", &FilteredStoreItem::counterTMP)
      .Field("nullCounter", &FilteredStoreItem::nullCounter)
      .Field("IsGroupDescription", &FilteredStoreItem::IsGroupDescription);
  // Has no entries of its own; title and description are those of QuorbStoreGroup.
  host::Reflect<FilteredStoreGroup>(registry, "FilteredStoreGroup", "QuorbStoreGroup");
  using Reward = SpinWheelAssistant::Reward;
  // Reward is a local alias for the wheel's record. PigInAPokeRewarder has a nested Reward too,
  // which is why that one is called Surprise further down; the registered names stay apart through
  // their outer class.
  host::RegisterEnum<Reward::Type>(registry, "SpinWheelAssistant.Reward.Type",
                                   {{"Regular", Reward::Type::Regular},
                                    {"Rare", Reward::Type::Rare},
                                    {"Unique", Reward::Type::Unique}});
  // index, type and iconDrop exist only in this reward record; item, count, weight and icon are
  // also in the one of PigInAPokeRewarder.
  host::Reflect<Reward>(registry, "SpinWheelAssistant.Reward")
      .Field("index", &Reward::index)
      .Field("item", &Reward::item)
      .Field("type", &Reward::type)
      .Field("count", &Reward::count)
      .Field("weight", &Reward::weight)
      .Field("icon", &Reward::icon)
      .Field("iconDrop", &Reward::iconDrop);
  host::Reflect<SpinWheelAssistant>(registry, "SpinWheelAssistant", "Component").Field("rewards", &SpinWheelAssistant::rewards);
  // SpinWhellItem is the spelling of the class and of its registered name, so a search for
  // SpinWheelItem finds neither.
  host::Reflect<SpinWhellItem>(registry, "SpinWhellItem", "Component")
      .Field("index", &SpinWhellItem::index)
      .Field("counter", &SpinWhellItem::counter)
      .Field("icon", &SpinWhellItem::icon)
      .Field("background", &SpinWhellItem::background)
      .Field("oddColor", &SpinWhellItem::oddColor)
      .Field("evenColor", &SpinWhellItem::evenColor)
      .Field("rareColor", &SpinWhellItem::rareColor)
      .Field("uniqueColor", &SpinWhellItem::uniqueColor)
      .Field("animation", &SpinWhellItem::animation)
      .Field("collectionEffect", &SpinWhellItem::collectionEffect);
  // Both wheel components register a Spin method, but their refresh methods differ:
  // RewardedRefresh here, RefreshWheel on SpinWheenBySpinOrTimer.
  host::Reflect<SpinWheel>(registry, "SpinWheel", "Component")
      .Field("spinButton", &SpinWheel::spinButton)
      .Field("wheel", &SpinWheel::wheel)
      .Field("notEnoughSpins", &SpinWheel::notEnoughSpins)
      .Field("rewardedSpinButton", &SpinWheel::rewardedSpinButton)
      .Field("rewardedSpinTimer", &SpinWheel::rewardedSpinTimer)
      .Field("rewardedSpinNoVideo", &SpinWheel::rewardedSpinNoVideo)
      .Method("Spin", &SpinWheel::Spin)
      .Method("RewardedRefresh", &SpinWheel::RewardedRefresh);
  // A separate component and not an extension of SpinWheel: its base is Component and it inherits
  // none of the fields above. Similar fields differ in their first letter, such as wheel there and
  // Wheel here, so the field names of one do not carry over to the other.
  host::Reflect<SpinWheenBySpinOrTimer>(registry, "SpinWheenBySpinOrTimer", "Component")
      .Field("SpinningMaxVelocity", &SpinWheenBySpinOrTimer::SpinningMaxVelocity)
      .Field("SpinButton", &SpinWheenBySpinOrTimer::SpinButton)
      .Field("IsSpinButtonDisabledTillSpinning", &SpinWheenBySpinOrTimer::IsSpinButtonDisabledTillSpinning)
      .Field("Wheel", &SpinWheenBySpinOrTimer::Wheel)
      .Field("RewardedSpinTimer", &SpinWheenBySpinOrTimer::RewardedSpinTimer)
      .Field("RewardedSpinButton", &SpinWheenBySpinOrTimer::RewardedSpinButton)
      .Field("RewardedSpinDesc", &SpinWheenBySpinOrTimer::RewardedSpinDesc)
      .Field("ComeBackLater", &SpinWheenBySpinOrTimer::ComeBackLater)
      .Field("PingRate", &SpinWheenBySpinOrTimer::PingRate)
      .Method("Spin", &SpinWheenBySpinOrTimer::Spin)
      .Method("RefreshWheel", &SpinWheenBySpinOrTimer::RefreshWheel);
  using Surprise = PigInAPokeRewarder::Reward;
  // Uses the dotted name of the rewarder, so it does not collide with SpinWheelAssistant.Reward
  // although both C++ types are called Reward.
  host::Reflect<Surprise>(registry, "PigInAPokeRewarder.Reward")
      .Field("item", &Surprise::item)
      .Field("count", &Surprise::count)
      .Field("weight", &Surprise::weight)
      .Field("icon", &Surprise::icon);
  // GetReward is the single callable entry; the reward list, icon and description are registered
  // as fields.
  host::Reflect<PigInAPokeRewarder>(registry, "PigInAPokeRewarder", "Component")
      .Field("rewards", &PigInAPokeRewarder::rewards)
      .Field("icon", &PigInAPokeRewarder::icon)
      .Field("description", &PigInAPokeRewarder::description)
      .Method("GetReward", &PigInAPokeRewarder::GetReward);
  // SpinWheelDot and SpinWheelDotDefined are independent components with similar fields. This one
  // registers count, angle and index, the other Order and Angle, and the sprite names differ in
  // their first letter.
  host::Reflect<SpinWheelDot>(registry, "SpinWheelDot", "Component")
      .Field("count", &SpinWheelDot::count)
      .Field("angle", &SpinWheelDot::angle)
      .Field("index", &SpinWheelDot::index)
      .Field("unlitSprite", &SpinWheelDot::unlitSprite)
      .Field("litSprite", &SpinWheelDot::litSprite);
  host::Reflect<SpinWheelDotDefined>(registry, "SpinWheelDotDefined", "Component")
      .Field("UnlitSprite", &SpinWheelDotDefined::UnlitSprite)
      .Field("LitSprite", &SpinWheelDotDefined::LitSprite)
      .Field("Order", &SpinWheelDotDefined::Order)
      .Field("Angle", &SpinWheelDotDefined::Angle);
  // The registered name differs from the C++ one: the class is IntegrationParameters, while the
  // registry knows it as IAdIntegration.Parameters. A lookup has to use the second.
  host::Reflect<IntegrationParameters>(registry, "IAdIntegration.Parameters")
      .Field("typeName", &IntegrationParameters::typeName)
      .Field("json", &IntegrationParameters::json);
  // Comes after the parameters record because it has a parameters field; adDelay and adFreeLevels
  // sit beside it.
  host::Reflect<Advertising>(registry, "Advertising", "Component")
      .Field("adDelay", &Advertising::adDelay)
      .Field("adFreeLevels", &Advertising::adFreeLevels)
      .Field("parameters", &Advertising::parameters);

  // ---- shell pages ----
  RegisterMetaShellTypes(registry);
  // The map types name as bases only Component and types that RegisterMapTypes registers itself,
  // so they extend nothing from the list above.
  RegisterMapTypes(registry);
}
