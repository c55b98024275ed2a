/*
 * Binds the core library's data types to the registry passed in, giving each type a text name and
 * pairing each listed field's text name with its member pointer. The strings are written out by
 * hand, so a renamed C++ member keeps its registered name until the string changes too.
 */
#include "core/core_types.h"

#include "core/content.h"
#include "core/content_selector.h"
#include "core/float_range.h"
#include "core/int_range.h"
#include "core/live_content.h"
#include "core/sds_mask.h"
#include "core/tree_folder.h"
#include "host/data/type_registry.h"

namespace Kestav::GameCore {

void RegisterCoreTypes(host::TypeRegistry& registry) {
  host::Reflect<IntRange>(registry, "IntRange").Field("min", &IntRange::min).Field("max", &IntRange::max);
  host::Reflect<FloatRange>(registry, "FloatRange").Field("min", &FloatRange::min).Field("max", &FloatRange::max);
  host::Reflect<ContentSelector>(registry, "ContentSelector").Field("targetType", &ContentSelector::targetType);
  host::Reflect<TreeFolder>(registry, "TreeFolder")
      .Field("path", &TreeFolder::path)
      .Field("name", &TreeFolder::name);
  host::Reflect<Content::Item>(registry, "Content.Item")
      .Field("item", &Content::Item::item)
      .Field("path", &Content::Item::path);
  host::Reflect<Content>(registry, "Content", "Component")
      .Field("cItems", &Content::cItems)
      .Field("categories", &Content::categories)
      .Field("SDSymbols", &Content::SDSymbols);
  // No fields are listed, so this entry carries just the name and the "Component" argument.
  host::Reflect<ILiveContent>(registry, "ILiveContent", "Component");
  host::Reflect<SDSMask>(registry, "SDSMask", "Component").Field("requirements", &SDSMask::requirements);
}

}  // namespace Kestav::GameCore
