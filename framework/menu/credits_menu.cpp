/*
 * Fills the credits page from the items among the menu's children. Loading collects and refreshes
 * them; later updates refresh again only when TakePersistenceUpdate reports a change. A refresh
 * hides disabled or nameless items, fills in the others and then rescales the layout.
 */
#include "framework/menu/credits_menu.h"

#include "framework/menu/layout_group_scaler.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/core/game_object.h"
#include "host/data/application.h"
#include "host/render/sprite.h"
#include "host/ui/image.h"

namespace Zelvo::Menu::Proto {

void CreditsMenu::OnControlIsLoading() {
  ServiceMenu::OnControlIsLoading();
  LoadItems();
}

void CreditsMenu::OnControlIsUpdating() {
  ServiceMenu::OnControlIsUpdating();
  UpdateItems();
}

void CreditsMenu::LoadItems() {
  // Cleared first, so that loading again doesn't list the items twice.
  tcItems.clear();
  for (CreditsItem* item : LoadChildren<CreditsItem>()) tcItems.emplace_back(item);
  RefreshItems();
}

void CreditsMenu::UpdateItems() {
  if (TakePersistenceUpdate(persistenceDataUpdateCounter)) RefreshItems();
}

void CreditsMenu::RefreshItems() {
  for (const host::Ref<CreditsItem>& ref : tcItems)
    if (CreditsItem* item = ref.get()) item->OnCreditsItemIsRefrehsed(item->IsEnabled && !item->Name.empty());
  // Comes last, once it is settled which items are active.
  if (LayoutGroupScaler* scaler = ItemLayoutGroupScaler.get()) scaler->RefreshScaling();
}

// With duplicate names the first in list order wins, and hidden items are found too.
CreditsItem* CreditsMenu::GetItemByProduct(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const host::Ref<CreditsItem>& ref : tcItems)
    if (CreditsItem* item = ref.get(); item != nullptr && item->Name == name) return item;
  return nullptr;
}

// Null when the item has no menu or sits in another kind of menu.
CreditsMenu* CreditsItem::Credits() { return dynamic_cast<CreditsMenu*>(Menu()); }

void CreditsItem::OpenLink() {
  if (!Link.empty()) host::Application::OpenURL(Link);
}

void CreditsItem::OnCreditsItemIsRefrehsed(bool isEnabled) {
  if (!isEnabled) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  if (Visuals::RichTextSprite* text = NameTextSprite.get(); text != nullptr && !Name.empty()) text->SetText(Name);
  // An empty title leaves the text from the scene as it is.
  if (Visuals::RichTextSprite* text = TitleTextSprite.get(); text != nullptr && !Title.empty()) text->SetText(Title);
  // The icon shows the picture of the image given for it.
  host::ui::Image* source = IconImage.get();
  Visuals::AnySprite* icon = Icon.get();
  host::ui::Image* shown = icon != nullptr ? icon->gameObject().GetComponentInChildren<host::ui::Image>(true) : nullptr;
  if (source != nullptr && shown != nullptr && source->sprite) {
    const host::Sprite& picture = *source->sprite;
    const host::Rect rect = picture.textureRect();
    // The pivot is divided by the size to turn pixels into a fraction: 16 on a width of 64 gives
    // 0.25. An empty side takes the middle, which avoids a division by zero.
    const host::Vector2 pivot{rect.width > 0.0f ? picture.pivot().x / rect.width : 0.5f,
                              rect.height > 0.0f ? picture.pivot().y / rect.height : 0.5f};
    shown->sprite = host::Sprite::Create(picture.texture(), rect, pivot, picture.pixelsPerUnit());
    // The source image only supplies the picture; left active, it would show beside the icon.
    source->gameObject().SetActive(false);
  }
  ShowSprite(LinkButtonSprite, !Link.empty());
}

}  // namespace Zelvo::Menu::Proto
