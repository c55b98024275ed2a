/*
 * Turns the names of an imported object tree into data, and the tree itself into a flat, ordered
 * list of layers. ImportedRoot starts this at load: RebuildSprites readies the junk child, then
 * CreateImportedSprites walks the tree, passing a running order, a depth and a fixed order down
 * through WalkChildren. For objects that are not sprites yet, the walk asks ImportedCommands for
 * the commands in the name, and the new ImportedSprite keeps a reference to that component.
 */
#include "framework/visuals/imported_sprite.h"

#include <cctype>
#include <cmath>

#include "framework/visuals/pure_camera.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/render/renderer.h"
#include "host/text/number_parse.h"

namespace Zelvo::Visuals {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Where the command part starts: the first "-z" or "-x" after the name's first character.
std::size_t CommandStart(std::string_view name) {
  // Starting at 1 leaves at least one character of plain name: "-z5" has no command part and stays
  // whole, while "Hill-z12" is cut at 4.
  for (std::size_t i = 1; i + 1 < name.size(); ++i)
    if (name[i] == ImportedCommands::Sign &&
        (name[i + 1] == ImportedCommands::TypeSign_Z || name[i + 1] == ImportedCommands::TypeSign_Custom))
      return i;
  return std::string_view::npos;
}

}  // namespace

float ImportedCommand::FloatData() const {
  float value = 0.0f;
  if (!Data || !host::text::TryParseFloat(*Data, value) || !std::isfinite(value)) return 0.0f;
  return value;
}

float ImportedCommand::IntData() const {
  std::int32_t value = 0;
  if (!Data || !host::text::TryParseInt(*Data, value)) return 0.0f;
  return static_cast<float>(value);
}

// Entries already in commands stay unless the name holds the same type, since the map is not
// cleared first.
void ImportedCommands::Parse(std::string_view name, std::string& simpleName,
                             std::map<std::string, ImportedCommand>& commands) {
  const std::size_t start = CommandStart(name);
  simpleName = std::string(name.substr(0, start));
  if (start == std::string_view::npos) return;
  const std::size_t n = name.size();
  std::size_t p = start;
  while (p < n) {
    if (name[p] != Sign || p + 1 >= n) {
      ++p;  // nothing starts here: read on
      continue;
    }
    const char kind = name[p + 1];
    std::size_t typeStart = 0;
    if (kind == TypeSign_Z) {
      // The z belongs to the type, the x does not: "-zfoo" gives the type "zfoo", "-xfoo" gives
      // "foo".
      typeStart = p + 1;
    } else if (kind == TypeSign_Custom) {
      typeStart = p + 2;
    } else {
      ++p;
      continue;
    }
    std::size_t q = typeStart;
    while (q < n && !IsDigit(name[q]) && name[q] != Sign) ++q;
    if (q == typeStart) {
      // In "Tree-x-z7" this puts p on the second sign, so the z command after the empty one is
      // still read.
      p = typeStart;  // an empty type is skipped
      continue;
    }
    const std::string type(name.substr(typeStart, q - typeStart));
    std::size_t dataStart = std::string_view::npos;
    if (q < n && name[q] == Sign) {
      // A z or x after the sign opens the next command, so a text value cannot begin with either:
      // "-xname-zoo" gives name without data, then a command "zoo".
      if (q + 1 < n && (name[q + 1] == TypeSign_Z || name[q + 1] == TypeSign_Custom)) {
        dataStart = std::string_view::npos;
      } else if (q + 1 < n && IsDigit(name[q + 1])) {
        dataStart = q;  // a negative number
      } else if (q + 1 < n) {
        dataStart = q + 1;
      }
    } else if (q < n) {
      dataStart = q;
    }
    if (dataStart == std::string_view::npos) {
      commands.insert_or_assign(type, ImportedCommand(type));
      p = q;
      if (p + 1 >= n) break;
      continue;
    }
    // Searching from one past dataStart keeps the sign of "-3" from ending its own data. In
    // "-xa-b-c" the data is "b", and "-c" is read over.
    std::size_t dataEnd = name.find(Sign, dataStart + 1);
    if (dataEnd == std::string_view::npos) dataEnd = n;
    commands.insert_or_assign(type, ImportedCommand(type, std::string(name.substr(dataStart, dataEnd - dataStart))));
    p = dataEnd;
  }
}

// Reads the name a single time: renaming the object afterwards changes neither SimpleName nor the
// commands.
void ImportedCommands::ProcessCommands() {
  if (mIsProcessed) return;
  mIsProcessed = true;
  Parse(gameObject().name(), SimpleName, mCommands);
}

ImportedCommands* ImportedCommands::ProcessCommands(host::GameObject* sceneObject) {
  if (sceneObject == nullptr) return nullptr;
  if (ImportedCommands* existing = sceneObject->GetComponent<ImportedCommands>()) {
    existing->ProcessCommands();
    return existing;
  }
  const std::string& name = sceneObject->name();
  // A looser test than CommandStart's: "-z5" passes here and gets a component with no commands and
  // the full name as SimpleName.
  if (name.find("-z") == std::string::npos && name.find("-x") == std::string::npos) return nullptr;
  ImportedCommands& commands = sceneObject->AddComponent<ImportedCommands>();
  commands.ProcessCommands();
  return &commands;
}

void ImportedCommands::AddCommand(const std::string& type) { mCommands.insert_or_assign(type, ImportedCommand(type)); }

void ImportedCommands::AddCommand(const std::string& type, const std::string& data) {
  mCommands.insert_or_assign(type, ImportedCommand(type, data));
}

const ImportedCommand* ImportedCommands::GetCommand(std::string_view type) const {
  const auto it = mCommands.find(std::string(type));
  return it != mCommands.end() ? &it->second : nullptr;
}

std::vector<ImportedCommand> ImportedCommands::Commands() const {
  std::vector<ImportedCommand> all;
  for (const auto& [type, command] : mCommands) all.push_back(command);
  return all;
}

// ---- ImportedSprite ----

std::string ImportedSprite::SimpleName() const {
  if (const ImportedCommands* commands = mCommands.get()) return commands->SimpleName;
  return gameObject().name();
}

void ImportedSprite::LoadCommands() {
  ImportedCommands* commands = gameObject().GetComponent<ImportedCommands>();
  if (commands == nullptr) commands = ImportedCommands::ProcessCommands(&gameObject());
  if (commands != nullptr) commands->ProcessCommands();
  mCommands = host::Ref<ImportedCommands>(commands);
}

void ImportedSprite::OnComponentIsLoading() {
  PureSprite::OnComponentIsLoading();
  LoadCommands();
}

// ---- ImportedRoot ----

void ImportedRoot::RebuildSprites() {
  // Builds no sprite itself: it lets the next CreateImportedSprites walk again and looks the junk
  // child up by name, so repeated loads share one.
  areSpritesCreated = false;
  host::GameObject* junk = nullptr;
  for (int i = 0; i < transform().childCount(); ++i) {
    host::GameObject& child = transform().GetChild(i).gameObject();
    if (child.name() == junkLayerName) {
      junk = &child;
      break;
    }
  }
  if (junk == nullptr) {
    junk = &host::GameObject::Create(junkLayerName);
    junk->transform().SetParent(&transform(), false);
    junk->SetActive(false);
  }
  junkLayer = host::Ref<host::GameObject>(junk);
}

void ImportedRoot::WalkChildren(host::GameObject& parent, Walk& walk, std::optional<float> depth,
                                std::optional<int> fixedOrder) {
  // A snapshot, because the loop moves children: indexing the live list while they leave it or go
  // to its end would skip some.
  std::vector<host::Ref<host::GameObject>> children;
  for (int i = 0; i < parent.transform().childCount(); ++i)
    children.emplace_back(&parent.transform().GetChild(i).gameObject());
  for (const host::Ref<host::GameObject>& ref : children) {
    host::GameObject* child = ref.get();
    if (child == nullptr || child->name() == junkLayerName) continue;
    // An object that is a sprite already is loaded and given the material, but the walk leaves its
    // parent, order and depth alone and uses up no place for it.
    if (ImportedSprite* sprite = child->GetComponent<ImportedSprite>()) {
      sprite->LoadComponent();
      if (DefaultMaterial) sprite->SetMaterial(DefaultMaterial);
      continue;
    }
    ImportedCommands* commands = ImportedCommands::ProcessCommands(child);
    if (!child->activeInHierarchy()) continue;
    std::optional<float> ownDepth = depth;
    // A z without a readable number still counts: it sets depth 0 and hides the group's depth.
    if (commands != nullptr)
      if (const ImportedCommand* z = commands->GetCommand(ImportedCommands::Type_Z)) ownDepth = z->FloatData();
    host::Renderer* renderer = child->GetComponent<host::Renderer>();
    if (renderer == nullptr) {
      // An outer group's fixed order wins over an inner "f". Places still count up inside the
      // group: with a step of 1, an "f" group of three layers entered at 2 gives 2 to all three,
      // and the next layer gets 5.
      std::optional<int> groupOrder = fixedOrder;
      if (!groupOrder && commands != nullptr && commands->IsCommand(ImportedCommands::Type_FixZ))
        groupOrder = static_cast<int>(std::lround(static_cast<float>(walk.order) * BillboardingOrderStep));
      // Children go first: once the group sits under the inactive junk, its layers would no longer
      // be active in the hierarchy and the walk would pass them over.
      WalkChildren(*child, walk, ownDepth, groupOrder);
      if (host::GameObject* junk = junkLayer.get()) child->transform().SetParent(&junk->transform(), true);
      continue;
    }
    child->transform().SetParent(&transform(), true);
    child->transform().SetAsLastSibling();  // the tree's drawing order, the root's own layers included
    ImportedSprite* sprite = child->GetComponent<ImportedSprite>();
    if (sprite == nullptr) sprite = &child->AddComponent<ImportedSprite>();
    sprite->LoadComponent();
    if (DefaultMaterial) sprite->SetMaterial(DefaultMaterial);
    // Rounding can give neighbours the same order: with a step of 0.4, places 0 to 3 become 0, 0,
    // 1 and 1.
    renderer->SetSortingOrder(fixedOrder ? *fixedOrder
                                         : static_cast<int>(std::lround(static_cast<float>(walk.order) * BillboardingOrderStep)));
    ++walk.order;
    // Offset.z is added to a commanded depth alone: z4 with an offset of 0.5 gives 4.5, while a
    // layer without a depth keeps its own z.
    if (ownDepth) {
      host::Vector3 at = child->transform().position();
      at.z = *ownDepth + Offset.z;
      child->transform().SetPosition(at);
    }
    if (FindMainPureCamera() != nullptr) sprite->RefreshOnLateUpdate();
  }
}

void ImportedRoot::CreateImportedSprites() {
  if (areSpritesCreated) return;
  areSpritesCreated = true;
  if (PureCamera* camera = FindMainPureCamera()) camera->LoadComponent();
  Walk walk;
  WalkChildren(gameObject(), walk, std::nullopt, std::nullopt);
}

void ImportedRoot::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  // Must come before the walk: it clears the flag that would stop it and sets the junkLayer that
  // the emptied groups go to.
  RebuildSprites();
  CreateImportedSprites();
}

void RegisterImportedSpriteTypes(host::TypeRegistry& registry) {
  host::Reflect<ImportedCommands>(registry, "ImportedCommands", "Component")
      .Field("Sprite", &ImportedCommands::Sprite)
      .Field("SimpleName", &ImportedCommands::SimpleName);
  host::Reflect<ImportedSprite>(registry, "ImportedSprite", "PureSprite");
  host::Reflect<ImportedRoot>(registry, "ImportedRoot", "LoadableComponent")
      .Field("CameraObject", &ImportedRoot::CameraObject)
      .Field("IsBillboarding", &ImportedRoot::IsBillboarding)
      .Field("IsBillboardingAs2D", &ImportedRoot::IsBillboardingAs2D)
      .Field("BillboardingOrderStep", &ImportedRoot::BillboardingOrderStep)
      .Field("Offset", &ImportedRoot::Offset)
      .Field("DefaultMaterial", &ImportedRoot::DefaultMaterial);
}

}  // namespace Zelvo::Visuals
