#include "host/data/templates.h"

#include <map>
#include <set>

#include "host/core/log.h"
#include "host/data/object_file.h"
#include "host/data/paths.h"

namespace host {

namespace {

struct Store {
  std::map<std::string, Ref<GameObject>, std::less<>> byName;
  std::set<std::string, std::less<>> reading;  // files being read: a reference back is a cycle
};

Store& TheStore() {
  static auto* store = new Store();
  return *store;
}

constexpr std::string_view kLog = "Templates: Get";

GameObject* ReadFile(std::string_view name, std::string* error) {
  Store& store = TheStore();
  std::filesystem::path path = Paths::ContentDir() / "Templates" / (std::string(name) + ".template.xml");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = "no template named '" + std::string(name) + "'";
    return nullptr;
  }
  std::unique_ptr<XmlFile> file = LoadXmlFile(path, "template", kLog);
  if (!file) {
    *error = "the template '" + std::string(name) + "' could not be read";
    return nullptr;
  }
  struct Reading {
    std::set<std::string, std::less<>>& set;
    std::set<std::string, std::less<>>::iterator it;
    ~Reading() { set.erase(it); }
  } reading{store.reading, store.reading.emplace(name).first};
  std::vector<Ref<GameObject>> roots = ReadObjectTrees(*file, file->doc.document_element(), kLog);
  GameObject* root = roots.empty() ? nullptr : roots.front().get();
  if (!root) {
    Log::Error(std::string(kLog) + ": " + file->path + ": no <object> in the template");
    *error = "the template '" + std::string(name) + "' holds no object";
    return nullptr;
  }
  for (std::size_t i = 1; i < roots.size(); ++i) {
    Log::Warning(std::string(kLog) + ": " + file->path + ": a template has one root object; the others are dropped");
    Object::DestroyImmediate(roots[i].get());
  }
  root->SetName(std::string(name));
  store.byName[std::string(name)] = Ref<GameObject>(root);
  return root;
}

}  // namespace

GameObject* Templates::Find(std::string_view name, std::string* error) {
  Store& store = TheStore();
  std::string ignored;
  if (!error) error = &ignored;
  if (auto it = store.byName.find(name); it != store.byName.end()) {
    if (GameObject* root = it->second.get()) return root;
    store.byName.erase(it);  // destroyed: read again
  }
  if (store.reading.contains(name)) {
    *error = "the template '" + std::string(name) + "' refers to itself (a cycle); read as empty";
    return nullptr;
  }
  if (!Paths::IsSafeContentPath(name)) {
    *error = "'" + std::string(name) + "' is not a template name";
    return nullptr;
  }
  return ReadFile(name, error);
}

GameObject* Templates::Get(std::string_view name) {
  std::string error;
  GameObject* root = Find(name, &error);
  if (!root) Log::Error(std::string(kLog) + ": " + error);
  return root;
}

GameObject& Templates::Create(std::string name) {
  GameObject& root = GameObject::CreateInScene(std::move(name), GameObject::kNoScene);
  Add(root);
  return root;
}

void Templates::Add(GameObject& root) {
  if (root.transform().parent() || root.scene() != GameObject::kNoScene) {
    Log::Error("Templates: Add: a template is a root object in no scene: " + root.ToString());
    return;
  }
  TheStore().byName[root.name()] = Ref<GameObject>(root);
}

void Templates::ResetForTests() {
  TheStore().byName.clear();
  TheStore().reading.clear();
}

}  // namespace host
