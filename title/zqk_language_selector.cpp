#include "title/zqk_language_selector.h"

#include <algorithm>

#include "framework/common/persistence_globals.h"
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
    if (code) PersistenceGlobals::SetUserLanguage(*code);
  }
  ItemCounter::RefreshAll();
}

}  // namespace Qv
