/*
 * Keeps a shared map from tag to life-checked object references: Initialize fills it from the
 * loaded scene, Remove takes out one listing at a time, and look-ups pass over references whose
 * object is gone.
 */
#include "match3/ui/object_tag.h"

#include <algorithm>

#include "core/utils.h"
#include "host/data/scene_manager.h"

// Nothing is cleared first, so a second run over the same scene lists its objects again.
void ObjectTag::Initialize() {
  for (host::GameObject* root : host::SceneManager::GetRootObjects())
    for (ObjectTag* tagged : root->GetComponentsInChildren<ObjectTag>(true)) tagged->Add();
}

void ObjectTag::Add() {
  _tag = tag;
  objects[_tag].emplace_back(&gameObject());
}

void ObjectTag::Remove() {
  if (_tag.empty()) return;
  auto list = objects.find(_tag);
  if (list == objects.end()) return;
  auto found = std::find_if(list->second.begin(), list->second.end(),
                            [this](const host::Ref<host::GameObject>& o) { return o.get() == &gameObject(); });
  // The list stays in the map even when it becomes empty; look-ups then answer as for an unknown
  // tag.
  if (found != list->second.end()) list->second.erase(found);
}

std::vector<host::GameObject*> ObjectTag::Get(const std::string& tag) {
  std::vector<host::GameObject*> live;
  auto list = objects.find(tag);
  if (list == objects.end()) return live;
  for (const host::Ref<host::GameObject>& o : list->second)
    if (host::GameObject* object = o.get()) live.push_back(object);
  return live;
}

host::GameObject* ObjectTag::GetFirst(const std::string& tag) {
  auto list = objects.find(tag);
  if (list == objects.end()) return nullptr;
  for (const host::Ref<host::GameObject>& o : list->second)
    if (host::GameObject* object = o.get()) return object;
  return nullptr;
}

// Get has already dropped dead references, so the draw is among live objects only.
host::GameObject* ObjectTag::GetRandom(const std::string& tag) {
  return Kestav::GameCore::Utils::GetRandom(Get(tag));
}
