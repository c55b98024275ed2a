#include "match3/ui/object_tag.h"

#include <algorithm>

#include "core/utils.h"
#include "host/data/scene_manager.h"

void ObjectTag::Initialize() {
  for (host::GameObject* root : host::SceneManager::GetRootObjects())
    for (ObjectTag* tagged : root->GetComponentsInChildren<ObjectTag>(true)) tagged->Add();
}

void ObjectTag::Add() {
  _tag = tag;
  objects[_tag].push_back(&gameObject());
}

void ObjectTag::Remove() {
  if (_tag.empty()) return;
  auto list = objects.find(_tag);
  if (list == objects.end()) return;
  auto found = std::find(list->second.begin(), list->second.end(), &gameObject());
  if (found != list->second.end()) list->second.erase(found);
}

std::vector<host::GameObject*> ObjectTag::Get(const std::string& tag) {
  auto list = objects.find(tag);
  return list == objects.end() ? std::vector<host::GameObject*>{} : list->second;
}

host::GameObject* ObjectTag::GetFirst(const std::string& tag) {
  auto list = objects.find(tag);
  return list == objects.end() || list->second.empty() ? nullptr : list->second.front();
}

host::GameObject* ObjectTag::GetRandom(const std::string& tag) {
  auto list = objects.find(tag);
  return list == objects.end() ? nullptr : Kestav::GameCore::Utils::GetRandom(list->second);
}
