#include "match3/meta/meta_types.h"

#include "host/data/type_registry.h"
#include "match3/meta/advertising.h"
#include "match3/meta/item_id.h"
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
  host::Reflect<IAdIntegration::Parameters>(registry, "IAdIntegration.Parameters")
      .Field("typeName", &IAdIntegration::Parameters::typeName)
      .Field("json", &IAdIntegration::Parameters::json);
  host::Reflect<Advertising>(registry, "Advertising", "Component")
      .Field("adDelay", &Advertising::adDelay)
      .Field("adFreeLevels", &Advertising::adFreeLevels)
      .Field("parameters", &Advertising::parameters);
}
