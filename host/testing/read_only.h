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

// For a child process only (there is no way back): makes `folder`, already
// passed through MakeReadOnly, unwritable for this process too. A user other
// than root is stopped by the permissions already. Root, whom permissions do
// not stop, gets a private view of the file system in which the folder is
// mounted read-only, so it keeps reading everything else (a build tree in a
// folder only root may enter); where the system refuses that, the process
// takes the user "nobody". False when neither works.
bool LoseWriteAccessTo(const std::filesystem::path& folder);

}  // namespace host::testing
