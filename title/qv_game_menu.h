#pragma once

#include "framework/session/session_menu.h"
#include "host/core/ref.h"

namespace Zelvo::Visuals {
class AnySprite;
class RichTextSprite;
}  // namespace Zelvo::Visuals

namespace Qv {

// The title's game menu over its play scene, with the level number it shows.
class QvGameMenu : public Zelvo::Session::SessionMenu {
 public:
  host::Ref<Zelvo::Visuals::RichTextSprite> RestartText;
  host::Ref<Zelvo::Visuals::RichTextSprite> MovesText;
  host::Ref<Zelvo::Visuals::RichTextSprite> ScoreText;
  host::Ref<Zelvo::Visuals::AnySprite> NoMoreMoves;
  int LevelIndex = 0;

  void IncreaseLevel();
  // Never below 1.
  void DecreaseLevel();
  void RestartLevel() {}
  void RefreshMenu() {}

 protected:
  void OnControlIsEnabled() override { Zelvo::Session::SessionMenu::OnControlIsEnabled(); }

 private:
  void ShowLevel();
};

}  // namespace Qv
