#include "host/data/templates.h"

#include <map>
#include <memory>
#include <set>

#include "host/core/log.h"
#include "host/data/object_file.h"
#include "host/data/paths.h"
#include "host/data/type_registry.h"

namespace host {

namespace {

struct Store {
  std::map<std::string, Ref<GameObject>, std::less<>> byName;
  std::set<std::string, std::less<>> reading;  // files being read: a reference back is a cycle
  // Files parsed to learn their root's component types, kept for the read
  // that may follow; nullptr for a file that cannot be read.
  std::map<std::string, std::shared_ptr<const XmlFile>, std::less<>> parsed;
  // A sample of each component type the root names (see SampleOf), the
  // unknown ones left out as the read leaves them out.
  std::map<std::string, std::vector<Ref<Component>>, std::less<>> rootTypes;
  // One bare component of each type asked about, on an object in no scene
  // (so none of its hooks ever run), to test what a type is.
  Ref<GameObject> sampleHolder;
  std::map<std::type_index, Ref<Component>> samples;
};

Store& TheStore() {
  static auto* store = new Store();
  return *store;
}

constexpr std::string_view kLog = "Templates: Get";

GameObject* ReadFile(std::string_view name, std::string* error) {
  Store& store = TheStore();
  std::filesystem::path path = Paths::ContentDir() / "Templates" / (std::string(name) + ".template.xml");
  std::shared_ptr<const XmlFile> file;
  bool parsed = false;  // for its root's types: the file is read once
  if (auto it = store.parsed.find(name); it != store.parsed.end()) {
    file = std::move(it->second);
    parsed = true;
    store.parsed.erase(it);
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = "no template named '" + std::string(name) + "'";
    return nullptr;
  }
  if (!parsed) file = LoadXmlFile(path, "template", kLog);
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

Component* SampleOf(std::string_view typeName) {
  Store& store = TheStore();
  const TypeInfo* info = TypeRegistry::Main().Find(typeName);
  if (!info || !info->isComponent || !info->create) return nullptr;  // the read skips it too
  if (Component* sample = store.samples[info->type].get()) return sample;
  if (!store.sampleHolder) {
    GameObject& holder = GameObject::CreateInScene("Template kind samples", GameObject::kNoScene);
    holder.SetActive(false);
    store.sampleHolder = Ref<GameObject>(holder);
  }
  Component* sample = info->create(*store.sampleHolder);
  store.samples[info->type] = Ref<Component>(sample);
  return sample;
}

// Samples of the component types the root <object> of the template file
// names, in order; nullptr when the file cannot be read.
const std::vector<Ref<Component>>* RootTypesOf(std::string_view name) {
  Store& store = TheStore();
  if (auto it = store.rootTypes.find(name); it != store.rootTypes.end()) return &it->second;
  if (store.parsed.contains(name) || !Paths::IsSafeContentPath(name)) return nullptr;
  std::filesystem::path path = Paths::ContentDir() / "Templates" / (std::string(name) + ".template.xml");
  std::error_code ec;
  std::shared_ptr<const XmlFile> file;
  // A damaged file is reported here once; the read that follows only says
  // it could not be read.
  if (std::filesystem::is_regular_file(path, ec)) file = LoadXmlFile(path, "template", kLog);
  if (!file) {
    store.parsed.emplace(std::string(name), nullptr);
    return nullptr;
  }
  std::vector<Ref<Component>> types;
  for (pugi::xml_node component : file->doc.document_element().child("object").children("component"))
    if (Component* sample = SampleOf(component.attribute("type").value())) types.emplace_back(sample);
  store.parsed.emplace(std::string(name), std::move(file));
  return &store.rootTypes.emplace(std::string(name), std::move(types)).first->second;
}

}  // namespace

bool Templates::RootMayCarry(std::string_view name, const std::function<bool(const Component&)>& accepts) {
  Store& store = TheStore();
  if (auto it = store.byName.find(name); it != store.byName.end())
    if (GameObject* root = it->second.get()) {
      for (const Component* c : root->GetComponents<Component>())
        if (accepts(*c)) return true;
      return false;
    }
  const std::vector<Ref<Component>>* types = RootTypesOf(name);
  if (!types) return true;
  for (const Ref<Component>& sample : *types) {
    // A sample destroyed under the list (a test's reset) says nothing: read.
    if (!sample) return true;
    if (accepts(*sample)) return true;
  }
  return false;
}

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
  TheStore().parsed.clear();
  TheStore().rootTypes.clear();
  TheStore().samples.clear();
}

}  // namespace host
