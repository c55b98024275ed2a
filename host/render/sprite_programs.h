#pragma once

#include "host/render/pixel_shader.h"

namespace host {

// Pixel programs for sprite shaders. Each reads the draw's properties once
// and shades with t the main texel at the pixel and k the vertex colour times
// the tint (k already carries "_Color"); colours are straight alpha.
struct SpritePrograms {
  // Colour dodge of the texel by the tint: t / (1 - k) per channel, at most 1;
  // alpha t.a x k.a.
  static PixelProgram Dodge();
  // t x k, with "_ColorOverlay" laid over it by its alpha inside "_ClipRect"
  // (x min, y min, x max, y max in the geometry's space, ends included).
  static PixelProgram ClipOverlay();
  // The texel's grey (0.299, 0.587, 0.114) times "_ColorOverlay" times k.
  static PixelProgram Desaturate();
  // The texel mixed towards "_BlendTex" by "_BlendAlpha" (clamped to 0..1),
  // times k.
  static PixelProgram Blend();
  // The texel at the coordinates scaled and offset by "_MainClip_ST", times
  // k, its alpha times the alpha of "_MaskTex" at the coordinates scaled and
  // offset by "_MaskTex_ST" (no mask: 1). A scale and offset not given is
  // (1, 1, 0, 0).
  static PixelProgram Mask();
  // The picture sheared inside its quad: the texel at (u + h (v - 0.5),
  // v + w (u - 0.5)) with h "_HorizontalSkew" and w "_VerticalSkew", clear
  // outside 0..1; times k. A skew of magnitude 9999 or more is taken as 0.
  static PixelProgram Skew();
  // A colour matrix on t x k: red := RC.r r + RC.g g + RC.b b + offset(RC.a),
  // green and blue likewise with "_GC" and "_BC", each clamped to 0..1, then
  // times "_SC"; alpha t.a x k.a x SC.a. The rows' alpha holds a signed
  // offset wrapped into 0..1: below 0.5 it is the offset, from 0.5 on the
  // offset is the value less 1.
  static PixelProgram ColorMatrix();
};

}  // namespace host
