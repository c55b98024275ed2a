/*
 * Loads an XML file into memory with a table of line starts, and turns object elements into live
 * game objects with their components. Building takes two passes: the first creates each object and
 * component and records ids, the second fills component fields, so a field may refer to something
 * declared later in the file. Problems inside a tree are logged as warnings and the rest is still
 * built, whereas a file that can't be read or parsed, or has the wrong root element, yields null.
 */
#include "host/data/object_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "host/core/log.h"
#include "host/data/templates.h"
#include "host/text/number_parse.h"

namespace host {

namespace {

// Deeper trees are refused: a damaged file must not exhaust the stack.
constexpr int kMaxDepth = 200;

// Holds the state of one read: the id table and the queue of components whose fields are still
// unread. It is also the ReadContext handed to ReadFields, which gives field code access to
// lookups and warnings. The file, the registry and the characters behind the prefix are borrowed,
// so they must outlive the reader.
class TreeReader final : public ReadContext {
 public:
  TreeReader(const XmlFile& file, std::string_view prefix, const TypeRegistry& registry)
      : file_(file), prefix_(prefix), registry_(registry) {}

  const TypeRegistry& registry() const override { return registry_; }

  // Ids cover only what this reader has built. A Ref that tests empty counts as a missing id, so
  // the caller gets null plus a warning in both cases.
  Object* FindLocal(std::string_view id, const pugi::xml_node& at) override {
    auto it = ids_.find(std::string(id));
    if (it == ids_.end() || !it->second) {
      Warn(at, "no object or component has the id '" + std::string(id) + "'");
      return nullptr;
    }
    return it->second.get();
  }

  GameObject* FindTemplate(std::string_view name, const pugi::xml_node& at) override {
    std::string error;
    GameObject* root = Templates::Find(name, &error);
    if (!root) Warn(at, error);
    return root;
  }

  void Warn(const pugi::xml_node& at, std::string_view message) override {
    Log::Warning(std::string(prefix_) + ": " + file_.path + ":" + std::to_string(file_.LineOf(at.offset_debug())) +
                 ": " + std::string(message));
  }

  // Builds one element and, by recursion, its subtree. A bad attribute value costs a warning and
  // leaves that property as it was; the object is still created.
  GameObject* BuildObject(const pugi::xml_node& el, Transform* parent, int depth) {
    // Roots start at depth 0, so depth 200 is still built, while an element at 201 is dropped with
    // everything below it.
    if (depth > kMaxDepth) {
      Warn(el, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels are skipped");
      return nullptr;
    }
    pugi::xml_attribute nameAttr = el.attribute("name");
    GameObject& go = GameObject::CreateInScene(nameAttr ? nameAttr.value() : "New Game Object", GameObject::kNoScene);
    if (parent) go.transform().SetParent(parent, false);
    if (pugi::xml_attribute tag = el.attribute("tag")) go.SetTag(tag.value());
    if (pugi::xml_attribute layer = el.attribute("layer")) {
      std::int32_t value = 0;
      // Both the parse and the range must hold: "31" is set, while "32" parses but only warns.
      if (text::TryParseInt(layer.value(), value) && value >= 0 && value <= 31)
        go.SetLayer(value);
      else
        Warn(el, "the layer '" + std::string(layer.value()) + "' is not 0..31");
    }
    if (pugi::xml_attribute marked = el.attribute("static")) {
      bool value = false;
      if (reflect::ParseBool(marked.value(), value))
        go.SetIsStatic(value);
      else
        Warn(el, "static is true or false, not '" + std::string(marked.value()) + "'");
    }
    if (pugi::xml_attribute active = el.attribute("active")) {
      bool value = true;
      if (reflect::ParseBool(active.value(), value))
        go.SetActive(value);
      else
        Warn(el, "active is true or false, not '" + std::string(active.value()) + "'");
    }
    // Registered before the children are read, so if a descendant repeats this id, the outer
    // object keeps it.
    Remember(el, go);
    if (pugi::xml_attribute survive = el.attribute("survive")) {
      bool value = false;
      if (!reflect::ParseBool(survive.value(), value))
        Warn(el, "survive is true or false, not '" + std::string(survive.value()) + "'");
      else if (value && parent)
        Warn(el, "only root objects survive scene loads");
      else if (value)
        Object::DontDestroyOnLoad(go);
    }
    for (pugi::xml_node child : el.children()) {
      if (child.type() != pugi::node_element) continue;
      std::string_view kind = child.name();
      if (kind == "transform")
        ReadTransform(child, go.transform());
      else if (kind == "component")
        BuildComponent(child, go);
      else if (kind == "object")
        BuildObject(child, &go.transform(), depth + 1);
      else
        Warn(child, "unknown element <" + std::string(kind) + "> in an object");
    }
    return &go;
  }

  // Second pass. Run it once, after the last BuildObject: the queue isn't cleared, so another call
  // would read the same fields again. Components whose Ref has become empty are skipped.
  void ReadAllFields() {
    for (const Pending& p : pending_)
      if (Component* c = p.component.get()) ReadFields(*p.type, *c, p.element, *this);
  }

 private:
  // The element is a light handle into the parsed document, not a copy, so the XmlFile must stay
  // alive until the fields are read.
  struct Pending {
    Ref<Component> component;
    const TypeInfo* type;
    pugi::xml_node element;
  };

  void Remember(const pugi::xml_node& el, Object& object) {
    pugi::xml_attribute id = el.attribute("id");
    if (!id) return;
    // emplace leaves an existing entry untouched and reports false, which is how the first holder
    // of an id wins. Objects and components share this one table, so an id must be unique across
    // both.
    if (!ids_.emplace(id.value(), Ref<Object>(object)).second)
      Warn(el, "the id '" + std::string(id.value()) + "' is used twice; the first one holds");
  }

  void ReadTransform(const pugi::xml_node& el, Transform& t) {
    if (pugi::xml_attribute a = el.attribute("position")) {
      Vector3 v;
      if (reflect::ParseVector3(a.value(), v))
        t.SetLocalPosition(v);
      else
        Warn(el, "position is x,y,z, not '" + std::string(a.value()) + "'");
    }
    if (pugi::xml_attribute a = el.attribute("rotation")) {
      Quaternion q;
      if (reflect::ParseQuaternion(a.value(), q))
        t.SetLocalRotation(q);
      else
        Warn(el, "rotation is x,y,z,w or three Euler angles, not '" + std::string(a.value()) + "'");
    }
    if (pugi::xml_attribute a = el.attribute("scale")) {
      Vector3 v;
      if (reflect::ParseVector3(a.value(), v))
        t.SetLocalScale(v);
      else
        Warn(el, "scale is x,y,z, not '" + std::string(a.value()) + "'");
    }
  }

  // Creates the component and applies its enabled flag, but only queues its fields, since the
  // objects they name may not exist yet. An unknown or abstract type is skipped with a warning and
  // the object keeps its other components.
  void BuildComponent(const pugi::xml_node& el, GameObject& go) {
    std::string_view typeName = el.attribute("type").value();
    const TypeInfo* type = registry_.Find(typeName);
    if (!type || !type->isComponent) {
      Warn(el, "unknown component type '" + std::string(typeName) + "'");
      return;
    }
    if (!type->create) {
      Warn(el, "the component type " + type->name + " cannot be created (abstract)");
      return;
    }
    Component* c = type->create(go);
    if (pugi::xml_attribute enabled = el.attribute("enabled")) {
      bool value = true;
      if (reflect::ParseBool(enabled.value(), value))
        c->SetEnabled(value);
      else
        Warn(el, "enabled is true or false, not '" + std::string(enabled.value()) + "'");
    }
    Remember(el, *c);
    pending_.push_back({Ref<Component>(c), type, el});
  }

  const XmlFile& file_;
  std::string_view prefix_;
  const TypeRegistry& registry_;
  std::map<std::string, Ref<Object>> ids_;
  std::vector<Pending> pending_;
};

}  // namespace

int XmlFile::LineOf(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<std::size_t>(offset));
  return static_cast<int>(it - lineStarts.begin());
}

std::unique_ptr<XmlFile> LoadXmlFile(const std::filesystem::path& path, std::string_view rootName,
                                     std::string_view logPrefix) {
  auto file = std::make_unique<XmlFile>();
  file->path = path.string();
  // Plain stdio: a stream object costs more to set up than the read of a
  // small file, and a start reads hundreds of them.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
  // Stays -1 if the open or the seek fails, so the check below covers these cases too.
  long size = -1;
  if (in && std::fseek(in.get(), 0, SEEK_END) == 0) size = std::ftell(in.get());
  if (size < 0 || std::fseek(in.get(), 0, SEEK_SET) != 0) {
    Log::Error(std::string(logPrefix) + ": " + file->path + ": no such file");
    return nullptr;
  }
  // One read and a parse in place: the document keeps the buffer, so
  // nothing is copied twice.
  auto* text = static_cast<char*>(pugi::get_memory_allocation_function()(static_cast<std::size_t>(size) + 1));
  if (!text) {
    Log::Error(std::string(logPrefix) + ": " + file->path + ": out of memory");
    return nullptr;
  }
  const std::size_t length = std::fread(text, 1, static_cast<std::size_t>(size), in.get());
  file->lineStarts.push_back(0);
  // Must run before the parse, which rewrites the buffer in place. Each step moves just past the
  // newline found: in "a\nb" the newline is at 1, so 2 is stored.
  for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, '\n', text + length - at))) != nullptr;)
    file->lineStarts.push_back(static_cast<std::size_t>(++at - text));

  pugi::xml_parse_result result = file->doc.load_buffer_inplace_own(text, length);
  if (!result) {
    Log::Error(std::string(logPrefix) + ": " + file->path + ":" + std::to_string(file->LineOf(result.offset)) + ": " +
               result.description());
    return nullptr;
  }
  pugi::xml_node root = file->doc.document_element();
  if (std::string_view(root.name()) != rootName) {
    Log::Error(std::string(logPrefix) + ": " + file->path + ":" + std::to_string(file->LineOf(root.offset_debug())) +
               ": the root element is <" + root.name() + ">, not <" + std::string(rootName) + ">");
    return nullptr;
  }
  return file;
}

// Returns the roots in document order. Elements other than objects are skipped with a warning.
std::vector<Ref<GameObject>> ReadObjectTrees(const XmlFile& file, const pugi::xml_node& parent,
                                             std::string_view logPrefix, const TypeRegistry& registry) {
  TreeReader reader(file, logPrefix, registry);
  std::vector<Ref<GameObject>> roots;
  for (pugi::xml_node child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) != "object") {
      reader.Warn(child, "unknown element <" + std::string(child.name()) + ">");
      continue;
    }
    roots.emplace_back(reader.BuildObject(child, nullptr, 0));
  }
  // Every object and id exists now, so references resolve in any direction.
  reader.ReadAllFields();
  return roots;
}

}  // namespace host
