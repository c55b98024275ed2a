#include "host/render/text_mesh.h"

#include "host/core/transform.h"
#include "host/math/matrix4x4.h"

namespace host {

namespace {

// A box this large around the anchor never breaks or cuts a label.
constexpr float kBox = 1 << 16;

}  // namespace

bool TextMesh::BuildGeometry(RenderGeometry& out) const {
  if (text.empty() || fontSize <= 0) return false;
  TextSettings settings;
  settings.font = font;
  settings.fontSize = fontSize;
  settings.alignment = anchor;
  if (!laidOut_ || laidOutText_ != text || laidOutSettings_.font != settings.font ||
      laidOutSettings_.fontSize != settings.fontSize || laidOutSettings_.alignment != settings.alignment) {
    // The box is placed so that its point of the anchor is the origin.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const Rect box(-kBox * 0.5f * static_cast<float>(column), -kBox * 0.5f * static_cast<float>(2 - row), kBox, kBox);
    layout_ = TextLayout::Build(text, box, settings);
    laidOutText_ = text;
    laidOutSettings_ = settings;
    laidOut_ = true;
  }
  if (layout_.glyphs.empty()) return false;
  ApplyMaterial(out);
  const Matrix4x4 toWorld =
      transform().localToWorldMatrix() * Matrix4x4::Scale(Vector3(characterSize, characterSize, characterSize));
  layout_.AppendGeometry(out, toWorld, color);
  return !out.vertices.empty();
}

}  // namespace host
