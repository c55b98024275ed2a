/*
 * Keeps player profiles in the key-value store, one slot per user index, with the XML text and its
 * checksum under separate keys. Saving builds the text, stores it with the checksum and then
 * flushes the store. Reading checks the checksum, then the XML, then the profile itself, and falls
 * back to an empty profile after putting a damaged text aside. The keys without an index argument
 * follow the stored user index, so changing that index changes which profile is read and written.
 */
#include "match3/meta/user_utils.h"

#include <sstream>

#include <pugixml.hpp>

#include "core/utils.h"
#include "host/core/log.h"
#include "host/data/key_value_store.h"
#include "host/text/number_format.h"
#include "match3/meta/current_user.h"

using host::Prefs;

namespace {

// The first slot has no number: indexes -1 and 0 both give the bare base, index 1 gives the base
// with 2 after it.
std::string SlotKey(const char* base, int index) {
  std::string key(base);
  if (index >= 1) key += host::text::ToString(index + 1);
  return key;
}

std::string CheckSumText(const std::string& text) {
  return host::text::ToString(Kestav::GameCore::Utils::CheckSum(text));
}

}  // namespace

// -1 means no index was ever stored; SlotKey treats it as the first slot.
int UserUtils::StoredIndex() { return Prefs::GetInt(lastUserIndexKey, -1); }

std::string UserUtils::GetUserSaveKey(int userIndex) { return SlotKey(userSaveKeyPrefix, userIndex); }
std::string UserUtils::GetUserCheckSumKey(int userIndex) { return SlotKey(userCheckSumKeyPrefix, userIndex); }
std::string UserUtils::GetUserNameKey(int userIndex) { return SlotKey(userNameKeyPrefix, userIndex); }
std::string UserUtils::userSaveKey() { return GetUserSaveKey(StoredIndex()); }
std::string UserUtils::userCheckSumKey() { return GetUserCheckSumKey(StoredIndex()); }
std::string UserUtils::userNameKey() { return GetUserNameKey(StoredIndex()); }
std::string UserUtils::sessionSaveKey() { return SlotKey(sessionSaveKeyPrefix, StoredIndex()); }
std::string UserUtils::sessionCheckSumKey() { return SlotKey(sessionCheckSumKeyPrefix, StoredIndex()); }

bool UserUtils::HasUser(int userIndex) { return Prefs::HasKey(GetUserSaveKey(userIndex)); }

int UserUtils::GetUserIndex() {
  const int index = StoredIndex();
  return index < 0 ? 0 : index;
}

void UserUtils::SetUserIndex(int userIndex) {
  const int value = userIndex < 0 ? 0 : userIndex;
  // Compares with the raw stored value, so setting 0 when nothing is stored (-1) still writes it.
  if (StoredIndex() == value) return;
  Prefs::SetInt(lastUserIndexKey, value);
  Prefs::Save();
}

// Nothing when no name is stored, which callers can tell apart from a stored text.
std::optional<std::string> UserUtils::GetUserName(int userIndex) {
  const std::string key = GetUserNameKey(userIndex);
  if (!Prefs::HasKey(key)) return std::nullopt;
  return Prefs::GetString(key);
}

void UserUtils::SetUserName(int userIndex, const std::string& name) {
  const std::string value = name.empty() ? std::string(userNameDefault) : name;
  const std::string key = GetUserNameKey(userIndex);
  // An unchanged name costs no write to the store.
  if (Prefs::HasKey(key) && Prefs::GetString(key) == value) return;
  Prefs::SetString(key, value);
  Prefs::Save();
}

// The checksum is taken over exactly this text, so any change to the format options or the
// trimming changes both stored values.
std::string UserUtils::ProfileText(const CurrentUser& user) {
  pugi::xml_document doc;
  user.Serialize(doc);
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  std::string text = out.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Text and checksum must change together, or the next read takes the profile for damaged. Nothing
// is flushed here; WriteProfileOnDevice does that.
void UserUtils::StoreProfile(const CurrentUser& user) {
  const std::string text = ProfileText(user);
  Prefs::SetString(userSaveKey(), text);
  Prefs::SetString(userCheckSumKey(), CheckSumText(text));
}

void UserUtils::WriteProfileOnDevice(const CurrentUser& user) {
  StoreProfile(user);
  Prefs::Save();
}

// Always returns a profile: the stored one, or an empty one when there is none or it cannot be
// read.
std::unique_ptr<CurrentUser> UserUtils::ReadProfileFromDevice() {
  const std::string key = userSaveKey();
  if (!Prefs::HasKey(key)) {
    auto user = std::make_unique<CurrentUser>();
    SayWhatAProfileLeftBehind(*user);
    return user;
  }
  const std::string text = Prefs::GetString(key);
  const std::string stored = Prefs::GetString(userCheckSumKey());

  std::string problem;
  std::unique_ptr<CurrentUser> user;
  // The checksum comes first, so text that fails it is never parsed.
  if (stored != CheckSumText(text)) {
    problem = "fails its checksum";
  } else {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed || !doc.document_element()) {
      problem = std::string("is not XML (") + parsed.description() + ")";
    } else {
      std::string reason;
      user = CurrentUser::Deserialize(doc.document_element(), &reason);
      if (!user) problem = "cannot be read: " + reason;
    }
  }
  if (user) return user;

  // The empty profile replaces this one at the next save, so the text is put
  // aside first and kept on the device, beside every copy kept before.
  bool isNew = false;
  // The same damaged text is found again on each start until a save replaces it; isNew is false
  // then, so the error is logged once.
  const std::string backup = KeepAside(key, text, damagedKeySuffix, &isNew);
  if (isNew)
    host::Log::Error("UserUtils: ReadProfileFromDevice: the profile under \"" + key + "\" " + problem +
                     "; kept under \"" + backup + "\", starting an empty profile");
  return std::make_unique<CurrentUser>();
}

void UserUtils::SayWhatAProfileLeftBehind(const CurrentUser& user) {
  std::string rows;
  // A checksum alone carries nothing of the player's; a saved level does.
  for (const std::string& key : {sessionSaveKey(), sessionCheckSumKey()})
    if (Prefs::HasKey(key)) rows += (rows.empty() ? "\"" : ", \"") + key + "\"";
  if (rows.empty()) return;
  host::Log::Warning("UserUtils: ReadProfileFromDevice: there is no profile under \"" + userSaveKey() +
                     "\", but rows of its player are there (" + rows + "); a new profile starts beside them");
  // Written at once, so that the next start finds a profile and says this only once.
  WriteProfileOnDevice(user);
}

// Returns the key that holds the text and never overwrites another copy. If the base and the copy
// ending in -1 hold other texts, the text goes under -2. A copy with the same text is reused, so
// repeated calls do not pile up copies.
std::string UserUtils::KeepAside(const std::string& key, const std::string& text, const char* suffix, bool* isNew) {
  if (isNew) *isNew = false;
  const std::string base = key + suffix;
  if (Prefs::HasKey(base) && Prefs::GetString(base) == text) return base;
  for (int n = 1;; ++n) {
    const std::string copy = base + "-" + host::text::ToString(n);
    if (!Prefs::HasKey(copy)) {
      Prefs::SetString(copy, text);
      Prefs::Save();
      if (isNew) *isNew = true;
      return copy;
    }
    if (Prefs::GetString(copy) == text) return copy;
  }
}

// Removes the rows of the current slot. The stored index and the copies put aside by KeepAside
// stay.
void UserUtils::RemoveProfileFromDevice() {
  Prefs::DeleteKey(userSaveKey());
  Prefs::DeleteKey(userCheckSumKey());
  Prefs::DeleteKey(userNameKey());
  Prefs::DeleteKey(sessionSaveKey());
  Prefs::DeleteKey(sessionCheckSumKey());
}
