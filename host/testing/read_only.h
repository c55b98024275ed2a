#pragma once

#include <filesystem>

namespace host::testing {

// Takes the write permission away from the folder and everything below it,
// and lets every user pass through the folders above it up to `root` (a
// test's temporary folder), so a process without rights of its own can read
// what it holds and write nothing.
void MakeReadOnly(const std::filesystem::path& folder, const std::filesystem::path& root);
// Gives the write permission back to the owner, so the folder can be
// changed and removed again.
void MakeWritable(const std::filesystem::path& folder);

// For a child process only (there is no way back): when the tests run as
// root, whom permissions do not stop, the process takes the user "nobody";
// otherwise it keeps its user, for whom MakeReadOnly already holds. False
// when the user cannot be changed.
bool BecomeUserWhomPermissionsStop();

}  // namespace host::testing
