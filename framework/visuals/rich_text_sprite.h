#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/visuals/any_sprite.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {
class RichTextBase;
class RichTextMesh;
class TypeRegistry;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace host

namespace Zelvo::Visuals {

// A sprite over a rich text of either variant (in the world or on a canvas):
// texts given to it go through the tag language with its prefix of tags,
// the unformatted text is kept so a language change can format it again, and
// its tint times its transparency becomes the text's colour.
class RichTextSprite : public AnySprite {
 public:
  static inline std::string DefaultTextFormattingTags = "[cap][1space]";
  static constexpr std::string_view kNoTextError = "There is no rich text (normal or GUI) attached!";
  static constexpr std::string_view kUnknownTextError = "Unkown rich text implementation is attached!";

  std::string TextFormattingTags = DefaultTextFormattingTags;
  // Given at load; empty keeps the component's own text.
  std::string TextDefault;

  // The text component, found on first use; throws when there is none.
  host::RichTextBase& TextComponent();
  void AwakeText();

  // The shown (formatted) text.
  std::string Text();
  void SetText(const std::string& value);
  const std::string& UnformatedText() const { return mUnformatedText; }

  float FontSize();
  void SetFontSize(float size);
  float FontSizeMax();
  void SetFontSizeMax(float size);
  float FontSizeMin();
  void SetFontSizeMin(float size);
  bool IsAutoFontSizing();
  // The font asset's name.
  std::string Font();
  std::shared_ptr<host::Material> FontMaterial();
  void SetFontMaterial(std::shared_ptr<host::Material> material);
  float OutlineWidth();
  void SetOutlineWidth(float width);
  host::Color OutlineColor();
  void SetOutlineColor(const host::Color& color);

  host::Rect LayoutRect();
  host::Vector3 TextPosition();
  host::Rect GetTextRect();
  host::Vector2 TextSize();

  void LoadText();
  // Formats the kept text again (a new language), rebuilding the mesh now;
  // an inactive object is switched on for it and off again.
  void RefreshText();
  // Whether the font can show c: tab and line feed always, DEL never.
  bool IsValidChar(char32_t c);

  // Every rich-text sprite in memory, active or not, refreshes its text.
  // Gives how many there were.
  static int RefreshAllTexts();

 protected:
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;
  void OnAnySpriteIsChangedTransparency() override;

 private:
  friend void RegisterRichTextSpriteTypes(host::TypeRegistry&);

  std::string mUnformatedText;
  host::Ref<host::RichTextMesh> mTextNormal;
  host::Ref<host::ui::RichText> mTextGui;
  // Set only for a rich text of neither variant, which is refused.
  bool mIsUnknownText = false;
};

// A sprite over a canvas image: its tint times its transparency becomes the
// image's colour.
class UImageSprite : public AnySprite {
 public:
  static constexpr std::string_view kNoImageError = "There is no UI image attached!";

  host::ui::Image* Image();
  host::Rect LayoutRect();
  // So named in both kinds: finds the image (throws without one) and takes its colour as the tint.
  void AwakeText();

 protected:
  void OnComponentIsAwaking() override;
  void OnAnySpriteIsChangedTransparency() override;

 private:
  host::Ref<host::ui::Image> mImage;
};

void RegisterRichTextSpriteTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
