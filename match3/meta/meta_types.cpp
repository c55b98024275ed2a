#include "match3/meta/meta_types.h"

#include "host/data/type_registry.h"
#include "match3/meta/advertising.h"
#include "match3/meta/comparer.h"
#include "match3/meta/item_id.h"
#include "match3/meta/meta_shell_types.h"
#include "host/core/transform.h"
#include "host/render/sprite.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/meta/quorb_store.h"
#include "match3/meta/true_time.h"
#include "match3/meta/profile_assistant.h"

void RegisterMetaTypes(host::TypeRegistry& registry) {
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
  host::Reflect<InitialItem>(registry, "InitialItem")
      .Field("type", &InitialItem::type)
      .Field("initialCount", &InitialItem::initialCount);
  host::Reflect<ProfileAssistant>(registry, "ProfileAssistant", "Component")
      .Field("firstStartMenuSkiping", &ProfileAssistant::firstStartMenuSkiping)
      .Field("firstStartInventory", &ProfileAssistant::firstStartInventory)
      .Field("isConnecting", &ProfileAssistant::isConnecting);
  host::Reflect<TrueTime>(registry, "TrueTime", "Component");
  host::RegisterEnum<QuorbStore::Item::PurchaseType>(
      registry, "QuorbStore.Item.PurchaseType",
      {{"RewardedVideo", QuorbStore::Item::PurchaseType::RewardedVideo},
       {"SoftCurrency", QuorbStore::Item::PurchaseType::SoftCurrency}});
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
  host::Reflect<Comparer::Value>(registry, "Comparer.Value")
      .Field("source", &Comparer::Value::source)
      .Field("value", &Comparer::Value::value)
      .Field("reference", &Comparer::Value::reference)
      .Field("compareItemID", &Comparer::Value::compareItemID);
  host::Reflect<Comparer>(registry, "Comparer")
      .Field("comparionOperator", &Comparer::comparionOperator)
      .Field("valueA", &Comparer::valueA)
      .Field("valueB", &Comparer::valueB);
  host::Reflect<QuorbStore::Stuff>(registry, "QuorbStore.Stuff")
      .Field("id", &QuorbStore::Stuff::id)
      .Field("localized", &QuorbStore::Stuff::localized)
      .Field("Name", &QuorbStore::Stuff::Name)
      .Field("Descrition", &QuorbStore::Stuff::Descrition)
      .Field("instanceID", &QuorbStore::Stuff::instanceID);
  host::Reflect<QuorbStore::Group>(registry, "QuorbStore.Group", "QuorbStore.Stuff");
  host::Reflect<QuorbStore::ItemPack>(registry, "QuorbStore.ItemPack")
      .Field("itemID", &QuorbStore::ItemPack::itemID)
      .Field("itemCount", &QuorbStore::ItemPack::itemCount);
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
  host::Reflect<QuorbStore>(registry, "QuorbStore", "Component")
      .Field("items", &QuorbStore::items)
      .Field("groups", &QuorbStore::groups)
      .Field("container", &QuorbStore::container)
      .Field("storeItemContent", &QuorbStore::storeItemContent)
      .Field("storeGroupContent", &QuorbStore::storeGroupContent);
  host::Reflect<QuorbStoreItem>(registry, "QuorbStoreItem", "Component")
      .Field("price", &QuorbStoreItem::price)
      .Field("purchaseButton", &QuorbStoreItem::purchaseButton)
      .Field("icon", &QuorbStoreItem::icon)
      .Field("title", &QuorbStoreItem::title)
      .Field("coinIcon", &QuorbStoreItem::coinIcon)
      .Method("Purchase", &QuorbStoreItem::Purchase);
  host::Reflect<QuorbStoreGroup>(registry, "QuorbStoreGroup", "Component")
      .Field("title", &QuorbStoreGroup::title)
      .Field("description", &QuorbStoreGroup::description);
  host::Reflect<IntegrationParameters>(registry, "IAdIntegration.Parameters")
      .Field("typeName", &IntegrationParameters::typeName)
      .Field("json", &IntegrationParameters::json);
  host::Reflect<Advertising>(registry, "Advertising", "Component")
      .Field("adDelay", &Advertising::adDelay)
      .Field("adFreeLevels", &Advertising::adFreeLevels)
      .Field("parameters", &Advertising::parameters);

  // ---- shell pages ----
  RegisterMetaShellTypes(registry);
}
