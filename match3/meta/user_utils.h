#pragma once

#include <memory>
#include <optional>
#include <string>

class CurrentUser;

// Profiles in the persistent store, one per numbered slot: the profile's XML
// text with its checksum copy, the slot's display name and the slot's saved
// unfinished level. Slot 0 uses the base keys alone; slot N >= 1 appends N + 1.
class UserUtils {
 public:
  static constexpr const char* userSaveKeyPrefix = "currentUser";
  static constexpr const char* userCheckSumKeyPrefix = "currentUser@";
  static constexpr const char* userNameKeyPrefix = "currentUserName";
  static constexpr const char* userNameDefault = "$default$";
  static constexpr const char* lastUserIndexKey = "lastUserIndex";
  static constexpr const char* sessionSaveKeyPrefix = "lastSession";
  static constexpr const char* sessionCheckSumKeyPrefix = "lastSession@";
  // Appended to a key, with "-N", to keep a text that failed its check.
  static constexpr const char* damagedKeySuffix = "#damaged";
  // Appended to the saved-level key, with "-N", to keep an unfinished level
  // that another level replaced.
  static constexpr const char* asideKeySuffix = "#aside";

  static std::string userSaveKey();
  static std::string GetUserSaveKey(int userIndex);
  static std::string userCheckSumKey();
  static std::string GetUserCheckSumKey(int userIndex);
  static std::string userNameKey();
  static std::string GetUserNameKey(int userIndex);
  static std::string sessionSaveKey();
  static std::string sessionCheckSumKey();

  static bool HasUser(int userIndex);
  // The stored current slot; 0 when absent or negative.
  static int GetUserIndex();
  // Negative indices make slot 0 current; flushes only on a change.
  static void SetUserIndex(int userIndex);
  // None when the slot has no name.
  static std::optional<std::string> GetUserName(int userIndex);
  // An empty name stores "$default$"; flushes only on a change.
  static void SetUserName(int userIndex, const std::string& name);

  // The profile's XML text: the "user" element indented, no declaration.
  static std::string ProfileText(const CurrentUser& user);
  static void WriteProfileOnDevice(const CurrentUser& user);
  // Sets the profile's keys without flushing, so a caller can write it in
  // the same store save as something that must agree with it (the saved
  // level's score and the coins it paid).
  static void StoreProfile(const CurrentUser& user);
  // The current slot's profile, or a new empty one when there is none or it
  // cannot be used. An unusable text is logged and kept under its key plus
  // "#damaged" before anything can overwrite it.
  static std::unique_ptr<CurrentUser> ReadProfileFromDevice();
  // Deletes the current slot's profile, checksum, name, saved level and its
  // checksum. Not flushed.
  static void RemoveProfileFromDevice();

  // Keeps the text under the key plus the suffix and "-N", the first N from
  // 1 that is free, and flushes: no earlier copy is ever overwritten. A text
  // already kept so (or under the key plus the suffix alone, as older games
  // kept it) is not kept twice. The key it is kept under, and in `isNew`
  // whether this call put it there.
  static std::string KeepAside(const std::string& key, const std::string& text, const char* suffix,
                               bool* isNew = nullptr);

 private:
  static int StoredIndex();
  // With the profile row gone while other rows of its player are there, says
  // which and writes the new profile in its place.
  static void SayWhatAProfileLeftBehind(const CurrentUser& user);
};
