#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/float_range.h"
#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {
class GameObject;
class Sprite;
}  // namespace host
namespace host::ui {
class Image;
class Scrollbar;
class ScrollRect;
}  // namespace host::ui

// Places the object like its phone or its desktop reference.
class TransformAlter : public host::Component {
 public:
  host::Ref<host::GameObject> Mobile;
  host::Ref<host::GameObject> Desktop;

  static bool IsDesktop() { return false; }
  static bool IsMobile() { return true; }
  // forcedMobile > 0: the phone reference; < 0: by the build; 0: desktop.
  void SetTransform(int forcedMobile);
  void Awake() override { SetTransform(-1); }
};

// Turns and scales the object by random amounts when it is created.
class RandomTransform : public host::Component {
 public:
  Kestav::GameCore::FloatRange rotationZ;
  Kestav::GameCore::FloatRange scaleX;
  Kestav::GameCore::FloatRange scaleY;
  Kestav::GameCore::FloatRange scale;

  void Awake() override;
};

// Shows one object of a group, drawn anew each time it is switched on.
class RandomObject : public host::Component {
 public:
  // Filled from the direct children at the first switch-on when empty.
  std::vector<host::Ref<host::GameObject>> Objects;
  bool IsDestroyingOthers = false;

  void OnEnable() override;

 private:
  bool filled_ = false;
};

// A slideshow: each picture stays, then cross-fades into another one.
class ImageFlipper : public host::Component {
 public:
  std::vector<std::shared_ptr<host::Sprite>> Images;
  host::Ref<host::ui::Image> FrontImage;
  host::Ref<host::ui::Image> BackImage;
  float ChangeTime = 1.0f;
  float WaitTime = 5.0f;

  int frontIndex() const { return frontIndex_; }
  int backIndex() const { return backIndex_; }

  void SelectBack();
  void ChangeFront();
  void LoadFlipping();
  void UpdateFlipping();

  void Start() override { LoadFlipping(); }
  void Update() override { UpdateFlipping(); }

 private:
  void Show(host::ui::Image* image, int index) const;
  float timer_ = 0.0f;
  int frontIndex_ = -1;
  int backIndex_ = -1;
};

// Hides the scrollbars of a scroll view while everything fits.
class AutoScrollBarHider : public host::Component {
 public:
  struct ScrollbarClass {
    host::Ref<host::ui::Scrollbar> bar;
    bool active = true;
  };

  bool alsoDisableScrolling = false;
  float disableRange = 0.99f;

  const std::optional<ScrollbarClass>& scrollbarVertical() const { return scrollbarVertical_; }
  const std::optional<ScrollbarClass>& scrollbarHorizontal() const { return scrollbarHorizontal_; }

  void Start() override;
  void Update() override;

 private:
  void SetShown(ScrollbarClass& bar, bool shown, bool horizontal);
  host::Ref<host::ui::ScrollRect> scrollRect_;
  std::optional<ScrollbarClass> scrollbarVertical_;
  std::optional<ScrollbarClass> scrollbarHorizontal_;
};
