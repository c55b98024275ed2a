/*
 * Holds template roots by name and reads a template's file when it is first requested. Find
 * answers from the store, turns down a name whose file is being read at that moment, and otherwise
 * has the file parsed and built. RootKinds parses the same file just to list component types and
 * leaves the document behind for a later read. The store holds Refs, so a destroyed root is
 * noticed and its file is read again.
 */
#include "host/data/templates.h"

#include <map>
#include <memory>
#include <set>
#include <typeindex>
#include <utility>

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
  std::map<std::string, std::shared_ptr<const Templates::Kinds>, std::less<>> rootKinds;
  // KindPasses's answers, by the type asked for and the component type.
  std::map<std::pair<std::type_index, std::type_index>, bool> passes;
};

Store& TheStore() {
  static auto* store = new Store();
  return *store;
}

constexpr std::string_view kLog = "Templates: Get";

// Does not check the name: both paths that lead here have passed it through IsSafeContentPath.
std::filesystem::path FileOf(std::string_view name) {
  std::string path = Paths::ContentDir().string();
  path += "/Templates/";
  path += name;
  path += ".template.xml";
  return path;
}

// Each nullptr result comes with a reason in *error, which must not be null.
GameObject* ReadFile(std::string_view name, std::string* error) {
  Store& store = TheStore();
  std::filesystem::path path = FileOf(name);
  std::shared_ptr<const XmlFile> file;
  bool parsed = false;  // for its root's types: the file is read once
  // The entry may hold null for a file that already failed to parse. The flag, not the pointer,
  // then prevents a second parse and a second report.
  if (auto it = store.parsed.find(name); it != store.parsed.end()) {
    file = std::move(it->second);
    parsed = true;
    store.parsed.erase(it);
  }
  // With an error code, a path that cannot be examined counts as no file instead of throwing.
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
  // Takes the name out of the set on every way out, exceptions included. The iterator stays valid
  // while nested reads add and remove other names, as std::set guarantees.
  struct Reading {
    std::set<std::string, std::less<>>& set;
    std::set<std::string, std::less<>>::iterator it;
    ~Reading() { set.erase(it); }
  } reading{store.reading, store.reading.emplace(name).first};
  // References to other templates come back into Find during this call, which is why the name must
  // be in the reading set by now.
  std::vector<Ref<GameObject>> roots = ReadObjectTrees(*file, file->doc.document_element(), kLog);
  GameObject* root = roots.empty() ? nullptr : roots.front().get();
  if (!root) {
    Log::Error(std::string(kLog) + ": " + file->path + ": no <object> in the template");
    *error = "the template '" + std::string(name) + "' holds no object";
    return nullptr;
  }
  // Starts at 1 to keep the first root: a file with three objects gives two warnings and loses the
  // last two.
  for (std::size_t i = 1; i < roots.size(); ++i) {
    Log::Warning(std::string(kLog) + ": " + file->path + ": a template has one root object; the others are dropped");
    Object::DestroyImmediate(roots[i].get());
  }
  // The name requested wins over the one written on the object, so root and store key agree.
  root->SetName(std::string(name));
  store.byName[std::string(name)] = Ref<GameObject>(root);
  return root;
}

}  // namespace

bool Templates::KindPasses(std::type_index asked, const TypeInfo& kind,
                           const std::function<bool(const Component&)>& test) {
  Store& store = TheStore();
  // The answer is stored per pair, so `test` must depend on nothing but `asked`. The entry starts
  // as false and stays so when no sample can be created.
  auto [it, added] = store.passes.try_emplace({asked, kind.type}, false);
  if (!added) return it->second;
  GameObject& holder = GameObject::CreateInScene("Template kind sample", GameObject::kNoScene);
  // Switched off before the component is added, so that none of its hooks run.
  holder.SetActive(false);
  if (Component* sample = kind.create(holder)) it->second = test(*sample);
  Object::DestroyImmediate(holder);
  return it->second;
}

std::shared_ptr<const Templates::Kinds> Templates::RootKinds(std::string_view name) {
  Store& store = TheStore();
  if (auto it = store.rootKinds.find(name); it != store.rootKinds.end()) return it->second;
  std::shared_ptr<const XmlFile> file;
  if (Paths::IsSafeContentPath(name)) {
    std::filesystem::path path = FileOf(name);
    std::error_code ec;
    // A damaged file is reported here once; the read that follows only says
    // it could not be read.
    if (std::filesystem::is_regular_file(path, ec)) file = LoadXmlFile(path, "template", kLog);
  }
  std::shared_ptr<Kinds> kinds;
  if (file) {
    kinds = std::make_shared<Kinds>();
    // Looks at the first object only, the one a read keeps as root, and at its direct components;
    // those of child objects do not count.
    for (pugi::xml_node component : file->doc.document_element().child("object").children("component")) {
      const TypeInfo* info = TypeRegistry::Main().Find(component.attribute("type").value());
      if (info && info->isComponent && info->create) kinds->push_back(info);  // the read skips the others too
    }
  }
  // Kept for the read that may follow, unless the template is read already.
  if (auto it = store.byName.find(name); it == store.byName.end() || !it->second)
    store.parsed.emplace(std::string(name), std::move(file));
  // Null is stored too, so a file that cannot be read is parsed and reported once, not at each
  // question.
  store.rootKinds.emplace(std::string(name), kinds);
  return kinds;
}

GameObject* Templates::Find(std::string_view name, std::string* error) {
  Store& store = TheStore();
  std::string ignored;
  // Lets the code below write a reason without checking for null each time.
  if (!error) error = &ignored;
  if (auto it = store.byName.find(name); it != store.byName.end()) {
    if (GameObject* root = it->second.get()) return root;
    store.byName.erase(it);  // destroyed: read again
  }
  // A template enters byName only after its read has finished, so a request from within that read
  // gets past the lookup above and is caught here.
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
  // An earlier root of this name is forgotten by the store but not destroyed.
  TheStore().byName[root.name()] = Ref<GameObject>(root);
}

void Templates::ResetForTests() {
  TheStore().byName.clear();
  TheStore().reading.clear();
  TheStore().parsed.clear();
  TheStore().rootKinds.clear();
  TheStore().passes.clear();
}

}  // namespace host
