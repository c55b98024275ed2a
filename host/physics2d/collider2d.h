#pragma once

#include <limits>
#include <span>
#include <vector>

#include "host/core/component.h"
#include "host/math/vector2.h"

namespace host {

class Sprite;
class TypeRegistry;

// A 2D shape on the board plane (x, y) of its object's transform. While it is
// enabled on an active object it takes part in the queries of Physics2D; its
// depth is its object's world z (smaller is nearer the camera).
class Collider2D : public Component {
 public:
  // A trigger takes part only in queries that ask for triggers.
  bool isTrigger = false;
  // Added to every point of the shape, in the object's own units.
  Vector2 offset;

  ~Collider2D() override;
  void OnEnable() override;
  void OnDisable() override;

  // The outlines in world space (x, y of the board plane); empty when the
  // shape has none.
  virtual std::vector<std::vector<Vector2>> WorldPaths() const = 0;
  // The shape holds the world point (x, y); edges count as inside.
  virtual bool OverlapPoint(const Vector2& point) const;
  // The shape meets the circle of that world centre and radius.
  virtual bool OverlapCircle(const Vector2& center, float radius) const;
  // The middle of the world-space box round the shape; the object's
  // position when the shape is empty.
  Vector2 Center() const;
  float Depth() const;

  // Every collider in the world, in the order it joined.
  static const std::vector<Collider2D*>& World();
  // Empties the world (tests).
  static void ResetForTests();

 protected:
  Collider2D() = default;
};

// A shape made of closed outlines (paths); a point lies inside when it is
// inside an odd number of them. Added to an object that shows a sprite, it
// starts with the convex hull of the sprite's opaque pixels as its one path.
class PolygonCollider2D : public Collider2D {
 public:
  // Pixels with at least this alpha count as opaque for the outline.
  static constexpr float kOutlineAlpha = 0.5f;

  PolygonCollider2D();

  int pathCount() const { return static_cast<int>(paths_.size()); }
  // Keeps the first paths, adds empty ones; below 0 counts as 0.
  void SetPathCount(int count);
  // An index outside 0..pathCount()-1 gives an empty path.
  const std::vector<Vector2>& GetPath(int index) const;
  // Grows the path list when needed; a negative index is ignored.
  void SetPath(int index, std::vector<Vector2> points);
  // The first path (empty when there is none), in the object's units.
  const std::vector<Vector2>& points() const { return GetPath(0); }
  void SetPoints(std::vector<Vector2> points);
  // Every point of every path, in order.
  int GetTotalPointCount() const;

  // The convex hull of the opaque pixels of the sprite's rectangle, in the
  // sprite's local units, counter-clockwise; empty when no pixel is opaque.
  static std::vector<Vector2> SpriteOutline(const Sprite& sprite, float alphaThreshold = kOutlineAlpha);

  std::vector<std::vector<Vector2>> WorldPaths() const override;

 private:
  friend void RegisterPhysics2DTypes(TypeRegistry&);

  std::vector<std::vector<Vector2>> paths_;
};

// A circle round `offset` in the object's units; its world radius is the
// radius times the larger of the object's world x and y scales.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  Vector2 WorldCenter() const;
  float WorldRadius() const;
  bool OverlapPoint(const Vector2& point) const override;
  bool OverlapCircle(const Vector2& center, float radius) const override;
  // A polygon of 32 sides through the circle, for the polygon queries.
  std::vector<std::vector<Vector2>> WorldPaths() const override;
};

// A rectangle of `size` round `offset`, in the object's units.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1.0f, 1.0f};

  std::vector<std::vector<Vector2>> WorldPaths() const override;
};

// Which colliders a query considers.
struct ContactFilter2D {
  bool useTriggers = false;
  bool useLayerMask = false;
  int layerMask = ~0;
  bool useDepth = false;
  float minDepth = -std::numeric_limits<float>::infinity();
  float maxDepth = std::numeric_limits<float>::infinity();

  // Every collider, triggers included.
  static ContactFilter2D NoFilter() {
    ContactFilter2D filter;
    filter.useTriggers = true;
    return filter;
  }
  bool Accepts(const Collider2D& collider) const;
};

// Queries over the colliders of the world.
class Physics2D {
 public:
  // The layer that point queries leave out unless asked for.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr int kAllLayers = ~0;

  // Whether point queries find triggers (they do unless switched off).
  static inline bool queriesHitTriggers = true;

  // The colliders other than `collider` whose shapes meet its shape and
  // that pass the filter, written into `results` in the order they joined
  // the world; returns how many, at most results.size().
  static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                             std::span<Collider2D*> results);
  // The collider holding the point whose object is on a layer of the mask
  // and whose depth lies within minDepth..maxDepth: the nearest the camera
  // (the smallest depth), on a tie the one that joined the world first;
  // nullptr when none.
  static Collider2D* OverlapPoint(const Vector2& point, int layerMask = kDefaultRaycastLayers,
                                  float minDepth = -std::numeric_limits<float>::infinity(),
                                  float maxDepth = std::numeric_limits<float>::infinity());
  // Every collider meeting the circle whose object is on a layer of the
  // mask, in the order they joined the world.
  static std::vector<Collider2D*> OverlapCircleAll(const Vector2& center, float radius,
                                                   int layerMask = kDefaultRaycastLayers);
  // Whether two sets of outlines share a point (edges touching count).
  static bool PathsOverlap(const std::vector<std::vector<Vector2>>& a, const std::vector<std::vector<Vector2>>& b);
  // Even-odd test over all outlines; a point on an edge is inside.
  static bool PathsContain(const std::vector<std::vector<Vector2>>& paths, const Vector2& point);
};

}  // namespace host
