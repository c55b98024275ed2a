#pragma once

#include <cstdint>
#include <string>

#include "framework/menu/menu_item.h"

namespace Zelvo::Menu {

// What a menu asks of the message boxes it hosts. The boxes' fading action
// model derives from here; the base shows and hides nothing by itself.
class MessageBox : public MenuItem {
 public:
  enum class Results : std::int32_t {
    CantBeActivated = 0, Inactivated = 1, Ok = 2, Cancel = 3, Yes = 4, No = 5, Close = 6, Next = 7,
    Prev = 8, Play = 9, Save = 10, Load = 11, Delete = 12, Insert = 13, Exit = 14,
  };

  std::string Name;

  virtual void OnMessageBoxIsActivatingByMenu(const std::string& descriptionText, const std::string& titleText) {
    (void)descriptionText;
    (void)titleText;
  }
  virtual void OnMessageBoxIsInactivatingByMenu() {}
};

// What a menu asks of its progress bar; the bar's action model derives from here.
class ProgressBar : public MenuItem {
 public:
  enum class Results : std::int32_t { Ready = 0, Cancel = 1 };

  virtual bool IsActive() const { return false; }
  virtual void OnProgressBarIsActivatingByMenu(const std::string& titleText) { (void)titleText; }
  virtual void OnProgressBarIsInactivatingByMenu(bool isReady) { (void)isReady; }
};

}  // namespace Zelvo::Menu
