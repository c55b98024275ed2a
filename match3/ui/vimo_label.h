#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {
class RichTextMesh;
class TextMesh;
namespace ui {
class RichText;
class Text;
}  // namespace ui
}  // namespace host

// A live text label: a template, fixed or a phrase, whose placeholders in
// braces show named game quantities (level, score, moves, lives, timers,
// product facts) or inventory counts. It refreshes when shown, when item
// counters refresh and, if asked to, every `delay` seconds of real time.
class VimoLabel : public host::Component {
 public:
  class Mask {
   public:
    Mask() = default;
    explicit Mask(std::string _key) : key(std::move(_key)) {}

    std::string key;
    std::string value;
    bool item = false;
  };
  using Word = std::function<std::string()>;

  static inline std::map<std::string, Word> words;
  static inline bool initialized = false;
  // The item word's form: letters, a colon, letters, anchored at the start.
  static constexpr const char* itemWordFormat = "^(?<key>[A-Za-z]+):(?<value>[A-Za-z]+)";

  host::Ref<host::ui::Text> label;
  host::Ref<host::ui::RichText> richTextLabelUI;
  host::Ref<host::RichTextMesh> richTextLabel;
  host::Ref<host::TextMesh> textMesh;
  bool localized = false;
  std::string key;
  std::string text;
  bool update = false;
  float delay = 0.2f;
  float lastTime = 0.0f;
  std::vector<Mask> masks;

  static void Initialize();
  void GetTargets();
  // Writes every target; the twin also rebuilds the rich texts' meshes at once.
  virtual void Set(const std::string& value);
  void UpdateLabel();
  virtual std::string GetText() const;
  std::string GetItemWord(const std::string& itemKey) const;
  // The two groups of an item word, matched by hand; none when it has not the form.
  static std::optional<std::pair<std::string, std::string>> MatchItemWord(std::string_view itemKey);

  void Awake() override;
  void OnEnable() override { UpdateLabel(); }
  void Update() override;

 protected:
  // The table of this label's class, filled on first use.
  virtual const std::map<std::string, Word>& Words() const;
  // The word table shared by both label classes; `playerLevelWithoutDesign`
  // makes "CurrentLevel" the player's level when no design is selected.
  static std::map<std::string, Word> CommonWords(bool playerLevelWithoutDesign);
};

// The label's twin: phrases from the title's formatted language texts, the
// player's level for "CurrentLevel" without a selected design, and the
// extra word "CurrentObjectNumber".
class VimoLabelExt : public VimoLabel {
 public:
  static inline std::map<std::string, Word> words;
  static inline bool initialized = false;

  static void Initialize();
  std::string GetText() const override;
  void Set(const std::string& value) override;

 protected:
  const std::map<std::string, Word>& Words() const override;
};
