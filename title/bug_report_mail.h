#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Qv {

// Where tester logs are mailed: a file of the build's data directory, never
// part of the code.
//
//   <bugReportMail host="smtp.example.org" port="587" account="qa@example.org"
//                  password="..." recipient="support@example.org" caFile=""/>
//
// The file holds a password, so it is read only when nobody but its owner
// may read or change it.
struct BugReportMailSettings {
  static constexpr const char* kFileName = "bug-report-mail.xml";
  static constexpr int kDefaultPort = 587;

  std::string host;
  int port = kDefaultPort;
  std::string account;  // also the sender
  std::string password;
  std::string recipient;
  std::filesystem::path caFile;  // empty: the system's certificates

  // The settings of the data directory's file; nullopt with the reason in
  // `reason` (the file's path, never its contents) when it is missing,
  // open to others or damaged.
  static std::optional<BugReportMailSettings> Read(std::string& reason);
  static std::optional<BugReportMailSettings> Read(const std::filesystem::path& file, std::string& reason);
};

}  // namespace Qv
