#include "match3/meta/scheduled_task.h"

void KeptScheduledTask::Serialize(pugi::xml_node element) const {
  for (const auto& [name, value] : attributes_) element.append_attribute(name.c_str()).set_value(value.c_str());
}

void KeptScheduledTask::Deserialize(const pugi::xml_node& element) {
  attributes_.clear();
  for (const pugi::xml_attribute& a : element.attributes()) attributes_.emplace_back(a.name(), a.value());
}
