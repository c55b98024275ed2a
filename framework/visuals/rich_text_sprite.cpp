/*
 * Puts a sprite interface over a rich text, in the world or on a canvas, and a smaller one over a
 * canvas image. Awaking finds the component; a text's string and colour are taken over at loading,
 * an image's colour already at awaking. A change of transparency then writes tint times
 * transparency back to the component. SetText is the one place that formats: a default text and a
 * refresh both go through it, starting from the raw string.
 */
#include "framework/visuals/rich_text_sprite.h"

#include <algorithm>
#include <stdexcept>

#include "framework/toolkit/toolkit_tags.h"
#include "host/core/game_object.h"
#include "host/data/type_registry.h"
#include "host/render/rich_text.h"
#include "host/render/rich_text_mesh.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/rich_text.h"

namespace Zelvo::Visuals {

// ---- RichTextSprite ----

void RichTextSprite::AwakeText() {
  // Asks for the common base and then sorts the result by its concrete type, so one lookup serves
  // both variants. It either fills one of the two references or throws, and TextComponent relies
  // on that when it dereferences.
  host::RichTextBase* found = gameObject().GetComponent<host::RichTextBase>();
  if (found == nullptr) throw std::runtime_error(std::string(kNoTextError));
  if (auto* normal = dynamic_cast<host::RichTextMesh*>(found)) {
    mTextNormal = host::Ref<host::RichTextMesh>(normal);
  } else if (auto* gui = dynamic_cast<host::ui::RichText*>(found)) {
    mTextGui = host::Ref<host::ui::RichText>(gui);
  } else {
    throw std::runtime_error(std::string(kUnknownTextError));
  }
}

host::RichTextBase& RichTextSprite::TextComponent() {
  if (!mTextNormal && !mTextGui) AwakeText();
  if (host::RichTextMesh* normal = mTextNormal.get()) return *normal;
  return *mTextGui.get();
}

std::string RichTextSprite::Text() { return TextComponent().GetText(); }

void RichTextSprite::SetText(const std::string& value) {
  // Kept before formatting, so a refresh starts from the caller's string instead of formatting a
  // result twice.
  mUnformatedText = value;
  host::RichTextBase& text = TextComponent();
  // Text goes in untouched only when there is no prefix and the value holds no tags itself. With
  // the default prefix, "hello    world" is formatted as "[cap][1space]hello    world" and shows
  // as "Hello world".
  if (TextFormattingTags.empty() && !Common::Toolkit::IsFormattingWithTags(value)) {
    text.SetText(value);
    return;
  }
  text.SetText(Common::Toolkit::FormatWithTags(TextFormattingTags + value));
}

float RichTextSprite::FontSize() { return TextComponent().Options().fontSize; }
float RichTextSprite::FontSizeMax() { return TextComponent().Options().fontSizeMax; }
float RichTextSprite::FontSizeMin() { return TextComponent().Options().fontSizeMin; }
bool RichTextSprite::IsAutoFontSizing() { return TextComponent().Options().autoSize; }
std::string RichTextSprite::Font() { return TextComponent().Options().font; }

namespace {

// Options are written back as a whole set, so the setters read the current ones, change a single
// field and store the result; the other fields keep their values.
template <class Change>
void ChangeOptions(host::RichTextBase& text, Change change) {
  host::RichTextOptions options = text.Options();
  change(options);
  text.SetOptions(options);
}

}  // namespace

void RichTextSprite::SetFontSize(float size) {
  ChangeOptions(TextComponent(), [&](host::RichTextOptions& o) { o.fontSize = size; });
}
void RichTextSprite::SetFontSizeMax(float size) {
  ChangeOptions(TextComponent(), [&](host::RichTextOptions& o) { o.fontSizeMax = size; });
}
void RichTextSprite::SetFontSizeMin(float size) {
  ChangeOptions(TextComponent(), [&](host::RichTextOptions& o) { o.fontSizeMin = size; });
}

std::shared_ptr<host::Material> RichTextSprite::FontMaterial() { return TextComponent().fontSharedMaterial(); }
void RichTextSprite::SetFontMaterial(std::shared_ptr<host::Material> material) {
  TextComponent().SetFontSharedMaterial(std::move(material));
}
float RichTextSprite::OutlineWidth() { return TextComponent().outlineWidth(); }
void RichTextSprite::SetOutlineWidth(float width) { TextComponent().SetOutlineWidth(width); }
host::Color RichTextSprite::OutlineColor() { return host::Color(TextComponent().outlineColor()); }
void RichTextSprite::SetOutlineColor(const host::Color& color) { TextComponent().SetOutlineColor(host::Color32(color)); }

host::Rect RichTextSprite::LayoutRect() { return TextComponent().LayoutRect(); }

host::Vector3 RichTextSprite::TextPosition() { return TextComponent().textBounds().center; }

// Joins the boxes of the laid out lines, each spanning from its first character's bottom left to
// its last one's top right. Lines from (-1, 0) to (1, 0.3) and from (-2, -0.4) to (2, -0.1) give a
// rect at (-2, -0.4), 4 wide and 0.7 high. With no usable line the result is all zeros.
host::Rect RichTextSprite::GetTextRect() {
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  bool taken = false;
  const host::RichTextInfo& info = TextComponent().textInfo();
  for (const host::RichTextLineInfo& line : info.lineInfo) {
    if (line.characterCount <= 0) continue;
    const int first = line.firstCharacterIndex, last = line.firstCharacterIndex + line.characterCount - 1;
    // A line whose range falls outside the character table is skipped before it can index past the
    // end.
    if (first < 0 || last >= info.characterCount()) continue;
    const host::Vector3 bl = info.characterInfo[static_cast<std::size_t>(first)].bottomLeft;
    const host::Vector3 tr = info.characterInfo[static_cast<std::size_t>(last)].topRight;
    if (!(bl.x < tr.x && bl.y < tr.y)) continue;
    // The first line taken seeds the box. Growing it from the zeros instead would pull the origin
    // into a text that lies wholly to one side.
    if (!taken) {
      minX = bl.x, minY = bl.y, maxX = tr.x, maxY = tr.y;
      taken = true;
      continue;
    }
    minX = std::min(minX, bl.x), minY = std::min(minY, bl.y);
    maxX = std::max(maxX, tr.x), maxY = std::max(maxY, tr.y);
  }
  return host::Rect(minX, minY, maxX - minX, maxY - minY);
}

host::Vector2 RichTextSprite::TextSize() {
  const host::Rect r = GetTextRect();
  return {r.width, r.height};
}

void RichTextSprite::LoadText() {
  host::RichTextBase& text = TextComponent();
  if (TextDefault.empty()) {
    // The component's own text is recorded but not rewritten, so it shows as typed, without the
    // prefix, until a refresh.
    mUnformatedText = text.GetText();
  } else {
    SetText(TextDefault);
  }
  StoreColor(text.GetColor());
}

void RichTextSprite::RefreshText() {
  if (mUnformatedText.empty()) return;
  const bool wasActive = gameObject().activeSelf();
  gameObject().SetActive(true);
  // SetText assigns the member to itself here, which leaves a std::string unchanged.
  SetText(mUnformatedText);
  TextComponent().ForceMeshUpdate();
  if (!wasActive) gameObject().SetActive(false);
}

bool RichTextSprite::IsValidChar(char32_t c) {
  if (c == U'\t' || c == U'\n') return true;
  if (c == 127) return false;
  return TextComponent().HasCharacter(c);
}

int RichTextSprite::RefreshAllTexts() {
  int count = 0;
  for (RichTextSprite* sprite : host::Object::FindObjectsOfTypeAll<RichTextSprite>()) {
    // A sprite whose object has no rich text is that template's fault, not the language's.
    if (!sprite->gameObject().GetComponent<host::RichTextBase>()) continue;
    sprite->RefreshText();
    // A sprite with an empty kept text is counted too, although its refresh returns at once.
    ++count;
  }
  return count;
}

void RichTextSprite::OnComponentIsAwaking() {
  AnySprite::OnComponentIsAwaking();
  AwakeText();
}

void RichTextSprite::OnComponentIsLoading() {
  // Goes before the base load, so the tint is already the text's own colour when that runs.
  LoadText();
  AnySprite::OnComponentIsLoading();
}

void RichTextSprite::OnAnySpriteIsChangedTransparency() {
  AnySprite::OnAnySpriteIsChangedTransparency();
  host::Color shown = Color();
  // Scales a copy: Color() stays the plain tint, so repeated changes do not pile up. A tint alpha
  // of 0.8 at transparency 0.5 shows as 0.4.
  shown.a *= Transparency();
  TextComponent().SetColor(shown);
}

// ---- UImageSprite ----

host::ui::Image* UImageSprite::Image() {
  // Looked up again while none is held, so an image added later is still found.
  if (!mImage) mImage = host::Ref<host::ui::Image>(gameObject().GetComponent<host::ui::Image>());
  return mImage.get();
}

host::Rect UImageSprite::LayoutRect() {
  host::ui::Image* image = Image();
  return image != nullptr && image->rectTransform() != nullptr ? image->rectTransform()->rect() : host::Rect();
}

void UImageSprite::AwakeText() {
  host::ui::Image* image = Image();
  if (image == nullptr) throw std::runtime_error(std::string(kNoImageError));
  StoreColor(image->color);
}

void UImageSprite::OnComponentIsAwaking() {
  AnySprite::OnComponentIsAwaking();
  AwakeText();
}

void UImageSprite::OnAnySpriteIsChangedTransparency() {
  AnySprite::OnAnySpriteIsChangedTransparency();
  host::ui::Image* image = Image();
  if (image == nullptr) return;
  host::Color shown = Color();
  shown.a *= Transparency();
  image->color = shown;
}

// ---- types ----

void RegisterRichTextSpriteTypes(host::TypeRegistry& registry) {
  host::Reflect<RichTextSprite>(registry, "RichTextSprite", "AnySprite")
      .Field("TextFormattingTags", &RichTextSprite::TextFormattingTags)
      .Field("TextDefault", &RichTextSprite::TextDefault);
  host::Reflect<UImageSprite>(registry, "UImageSprite", "AnySprite");
}

}  // namespace Zelvo::Visuals
