/*
 * Steps the level number and writes it to the restart text, leaving the display alone when that
 * text is unset.
 */
#include "title/qv_game_menu.h"

#include <string>

#include "framework/visuals/rich_text_sprite.h"

namespace Qv {

void QvGameMenu::IncreaseLevel() {
  LevelIndex += 1;
  ShowLevel();
}

void QvGameMenu::DecreaseLevel() {
  if (LevelIndex > 1) LevelIndex -= 1;
  ShowLevel();
}

void QvGameMenu::ShowLevel() {
  if (Zelvo::Visuals::RichTextSprite* text = RestartText.get()) text->SetText("Level:" + std::to_string(LevelIndex));
}

}  // namespace Qv
