// The profile's XML text (saved in the store under "currentUser"), read as
// the game reads it once its checksum matches, then written and read again.

#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "fuzz/fuzz_support.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size) || !doc.document_element()) return 0;
  std::string error;
  std::unique_ptr<CurrentUser> user = CurrentUser::Deserialize(doc.document_element(), &error);
  if (!user) return 0;
  const std::string written = UserUtils::ProfileText(*user);
  pugi::xml_document again;
  if (!again.load_string(written.c_str()) || !CurrentUser::Deserialize(again.document_element(), &error))
    grelm::fuzz::PropertyFailed("a written profile does not read back", written, error);
  (void)CurrentUser::DeserializeJSON(user->SerializeJSON());
  return 0;
}
