// The store's file (store.sqlite in the data folder, which a user can
// replace or damage): opened, every key read in every type, one value
// changed and saved, closed. A damaged file is moved aside by the store, so
// the folder is emptied for every input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/data/key_value_store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = grelm::fuzz::ScratchDir() / "store";
  grelm::fuzz::ClearFolder(folder);
  const std::filesystem::path file = folder / host::Prefs::kFileName;
  grelm::fuzz::WriteFile(file, grelm::fuzz::AsText(data, size));
  bool saved = false;
  {
    host::KeyValueStore store(file);
    for (const std::string& key : store.Keys()) {
      (void)store.GetInt(key);
      (void)store.GetFloat(key);
      (void)store.GetString(key);
    }
    store.SetString("fuzz", "value");
    store.DeleteKey("lastSession");
    saved = store.IsPersistent() && store.Save();
  }
  // What was saved opens again with the value in it.
  host::KeyValueStore reopened(file);
  if (saved && reopened.GetString("fuzz") != "value")
    grelm::fuzz::PropertyFailed("a saved value is lost on reopening", "value", reopened.GetString("fuzz"));
  return 0;
}
