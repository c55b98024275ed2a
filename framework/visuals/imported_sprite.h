#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {
class GameObject;
class Material;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

class ImportedSprite;

// One command written into an imported object's name.
class ImportedCommand {
 public:
  ImportedCommand() = default;
  explicit ImportedCommand(std::string type) : Type(std::move(type)) {}
  ImportedCommand(std::string type, std::string data) : Type(std::move(type)), Data(std::move(data)) {}

  std::string Type;
  std::optional<std::string> Data;

  // The data as a number; 0 without data or when it is none.
  float FloatData() const;
  // The data as a whole number (given as a float); 0 without data or when it is none.
  float IntData() const;
};

// The commands of an object's name, parsed once, kept by type, and the name
// without them. A name "Hill-z12-xfoo" is the plain name "Hill" with the
// depth command z (data 12) and the custom command foo (no data).
class ImportedCommands : public host::Component {
 public:
  static constexpr char Sign = '-';
  static constexpr char TypeSign_Z = 'z';
  static constexpr char TypeSign_Custom = 'x';
  static constexpr std::string_view Type_Z = "z";
  static constexpr std::string_view Type_FixZ = "f";

  host::Ref<ImportedSprite> Sprite;
  std::string SimpleName;

  void Awake() override { ProcessCommands(); }
  void ProcessCommands();
  // The object's commands: found, or parsed when its name holds any; none otherwise.
  static ImportedCommands* ProcessCommands(host::GameObject* sceneObject);
  // Parses a name into its plain name and commands (the format above).
  static void Parse(std::string_view name, std::string& simpleName, std::map<std::string, ImportedCommand>& commands);

  void AddCommand(const std::string& type);
  void AddCommand(const std::string& type, const std::string& data);
  const ImportedCommand* GetCommand(std::string_view type) const;
  bool IsCommand(std::string_view type) const { return GetCommand(type) != nullptr; }
  int Count() const { return static_cast<int>(mCommands.size()); }
  std::vector<ImportedCommand> Commands() const;

 private:
  bool mIsProcessed = false;
  std::map<std::string, ImportedCommand> mCommands;
};

// The sprite of one imported layer, with its commands.
class ImportedSprite : public PureSprite {
 public:
  ImportedCommands* Commands() const { return mCommands.get(); }
  std::string SimpleName() const;
  void LoadCommands();

 protected:
  void OnComponentIsLoading() override;

 private:
  host::Ref<ImportedCommands> mCommands;
};

// The root of an imported layered picture. At load it flattens the tree:
// every active layer becomes a direct child of the root (where it was in the
// world) and an ImportedSprite; the emptied groups go into a hidden "_junk"
// child.
//
// Depth and order: the layers are drawn in the order of the tree, each
// layer's sorting order its place in that order times BillboardingOrderStep
// (rounded), except that the layers of a group with the "f" command share
// the order of its first layer. A "z" command on a layer, or else on the
// nearest group above it that has one, sets the layer's world z to its
// number (Offset's z added).
class ImportedRoot : public Common::LoadableComponent {
 public:
  static inline const std::string junkLayerName = "_junk";

  host::Ref<host::GameObject> CameraObject;
  bool IsBillboarding = false;
  bool IsBillboardingAs2D = false;
  float BillboardingOrderStep = 1.0f;
  host::Vector3 Offset;
  std::shared_ptr<host::Material> DefaultMaterial;
  bool areSpritesCreated = false;
  host::Ref<host::GameObject> junkLayer;

  void RebuildSprites();
  void CreateImportedSprites();

 protected:
  void OnComponentIsLoading() override;

 private:
  struct Walk {
    int order = 0;
  };
  void WalkChildren(host::GameObject& parent, Walk& walk, std::optional<float> depth, std::optional<int> fixedOrder);
};

void RegisterImportedSpriteTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
