#pragma once

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/ui/rect_transform.h"

// The rectangle of the play screen in which the board must appear. It
// publishes the rectangle's position and size, from which the board camera
// computes its zoom and position.
class FieldArea : public host::Component {
 public:
  static inline host::Ref<FieldArea> _main;
  static inline host::Vector2 position;
  static inline host::Vector2 size;
  static inline host::Vector2 screen_size;

  host::Ref<host::ui::RectTransform> rect;
  bool isLoaded = false;

  // The current area: the last enabled one while it lives, else the first
  // found among the scene's objects.
  static FieldArea* main();

  void Awake() override;
  void OnEnable() override;

  virtual void OnLoading();
  // Publishes position, size and screen_size from the layout.
  virtual void UpdateParameters();

  // Forgets the current area and zeroes the published values.
  static void ResetForTests();
};
