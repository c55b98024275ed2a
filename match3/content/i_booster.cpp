/*
 * Gives boosters their shared lookups and texts: the item's name is put into a key format, and the
 * localized flag decides between the language text and the plain fields.
 */
#include "match3/content/i_booster.h"

#include "core/utils.h"
#include "host/core/component.h"
#include "host/core/transform.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "title/zqk_service.h"

void PlaceUnder(host::Component& component, host::Transform* parent) {
  host::Transform& t = component.transform();
  // Passing false keeps the local values instead of the world placement, and the three resets
  // below then clear them. With no parent they still apply, relative to the present one.
  if (parent != nullptr) t.SetParent(parent, false);
  t.SetLocalPosition(host::Vector3());
  t.SetLocalRotation(host::Quaternion::Identity());
  t.SetLocalScale(host::Vector3(1.0f, 1.0f, 1.0f));
}

void IBooster::Initialize() {
  animator = host::Ref<ContentAnimator>(gameObject().GetComponent<ContentAnimator>());
  sound = host::Ref<ContentSound>(gameObject().GetComponent<ContentSound>());
}

std::string IBooster::ItemKey(const char* format) const {
  return Kestav::GameCore::Utils::FormatText(format, ::ToString(itemID));
}

// The first-message key is listed even when localized is false, because FirstMessageText looks it
// up without checking the flag; so the result has one key or three.
std::vector<std::string> IBooster::RequriedLocalizationKeys() const {
  std::vector<std::string> keys{FirstMessageLocalizedKey()};
  if (localized) {
    keys.push_back(ItemKey(kTitleKey));
    keys.push_back(ItemKey(kDescriptionKey));
  }
  return keys;
}

std::string IBooster::FirstMessageText() const { return Qv::ZQKService::GetFormatedLanguage(FirstMessageLocalizedKey()); }

std::string IBooster::TitleText() const {
  return localized ? Qv::ZQKService::GetFormatedLanguage(ItemKey(kTitleKey)) : title;
}

std::string IBooster::DescriptionText() const {
  return localized ? Qv::ZQKService::GetFormatedLanguage(ItemKey(kDescriptionKey)) : description;
}
