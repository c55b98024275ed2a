#pragma once

#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/json_utility.h"

// Base of the timed tasks a profile carries (lives refill, daily and rewarded
// spins). The profile only needs their saved forms; the clock adds the rest.
class ScheduledTask {
 public:
  explicit ScheduledTask(std::string id) : uniqueID(std::move(id)) {}
  virtual ~ScheduledTask() = default;
  ScheduledTask(const ScheduledTask&) = delete;
  ScheduledTask& operator=(const ScheduledTask&) = delete;

  // Scheduling replaces a task of the same identifier.
  std::string uniqueID;

  // Adds the task's attributes to its element of the profile XML.
  virtual void Serialize(pugi::xml_node element) const { (void)element; }
  virtual void Deserialize(const pugi::xml_node& element) { (void)element; }
  // The task's object of the cloud JSON form.
  virtual Kestav::GameCore::JSONUtility::Object Serialize() const { return {}; }
  virtual void Deserialize(const Kestav::GameCore::JSONUtility::Object& values) { (void)values; }
};

// Stands in for a task kind this build does not run: it keeps what it read and
// writes it back unchanged, so saving the profile never drops a task's times.
class KeptScheduledTask : public ScheduledTask {
 public:
  using ScheduledTask::ScheduledTask;
  using ScheduledTask::Deserialize;
  using ScheduledTask::Serialize;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  Kestav::GameCore::JSONUtility::Object Serialize() const override { return json_; }
  void Deserialize(const Kestav::GameCore::JSONUtility::Object& values) override { json_ = values; }

 private:
  std::vector<std::pair<std::string, std::string>> attributes_;
  Kestav::GameCore::JSONUtility::Object json_;
};
