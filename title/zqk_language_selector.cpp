#include "title/zqk_language_selector.h"

#include <algorithm>

#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "host/ui/widgets.h"
#include "match3/session/item_counter.h"

namespace Qv {

void ZQKLanguageSelector::Awake() {
  if (host::ui::Button* button = next.get()) button->onClick.Add(*this, [this] { Select(1); });
  if (host::ui::Button* button = previous.get()) button->onClick.Add(*this, [this] { Select(-1); });
}

std::optional<std::string> ZQKLanguageSelector::ChooseCode(const std::string& current,
                                                           const std::vector<std::string>& codes, int direction) {
  if (codes.size() < 2) return std::nullopt;
  const auto it = std::find(codes.begin(), codes.end(), current);
  if (it == codes.end()) {
    if (direction > 0) return std::nullopt;
    return codes.back();
  }
  const std::size_t i = static_cast<std::size_t>(it - codes.begin()), n = codes.size();
  return direction > 0 ? codes[(i + 1) % n] : codes[(i + n - 1) % n];
}

void ZQKLanguageSelector::Select(int direction) {
  using Zelvo::Common::PersistenceGlobals;
  if (PersistenceGlobals* services = PersistenceGlobals::Instance()) {
    const std::optional<std::string> code =
        ChooseCode(services->LanguageCode(), services->GetAvailableLanguageCodes(), direction);
    Zelvo::Common::PersistencePrefs* prefs = PersistenceGlobals::CurrentPrefs();
    Zelvo::Common::PersistenceUserPrefs* user = PersistenceGlobals::CurrentUserPrefs();
    if (code && prefs != nullptr && user != nullptr) {
      user->LanguageCode = *code;
      prefs->SetDirty();
      // Made current again, which applies its language: the record is the
      // current one already, which the saved data's switch of users skips.
      user->OnRefreshingAsCurrentUser();
    }
  }
  ItemCounter::RefreshAll();
}

}  // namespace Qv
