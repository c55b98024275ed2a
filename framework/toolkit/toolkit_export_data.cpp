/*
 * Turns a bracketed export text into a tree of branches in one forward pass. The chunk reader
 * collects plain characters up to a command character and leaves that in ExportTextLastCommand;
 * the branch functions choose their next step from it, so a chunk has to be read before a branch
 * can be. Position, last command and tree all live in the reader passed along. A branch is owned
 * by its parent's Children or by TopBranches, while the name maps, RootBranch and CurrentBranch
 * merely point into that tree.
 */
#include "framework/toolkit/toolkit_export_data.h"

#include <stdexcept>

#include "host/core/log.h"

namespace Zelvo::Common::Toolkit {

namespace {

bool IsExportWhitespace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }

std::string TrimExportName(const std::string& text) {
  constexpr std::string_view kSpaces = " \t\r\n\f\v";
  const size_t begin = text.find_first_not_of(kSpaces);
  if (begin == std::string::npos) return {};
  const size_t end = text.find_last_not_of(kSpaces);
  return text.substr(begin, end - begin + 1);
}

// Climbs from the branch to its top, putting each name in front: for "[x [y" it builds "y", then
// "x/y".
std::string BranchPath(const ExportDataBranch* branch) {
  std::string path;
  for (const ExportDataBranch* b = branch; b != nullptr; b = b->Parent) {
    path = path.empty() ? b->Name : b->Name + "/" + path;
  }
  return path;
}

// Opens a branch under the current one and reads its name and text.
void OpenBranch(ExportDataReader& reader) {
  auto owned = std::make_unique<ExportDataBranch>();
  // Taken before owned is moved away; the branch itself stays at the same address, so the pointer
  // remains usable.
  ExportDataBranch* branch = owned.get();
  ExportDataBranch* parent = reader.CurrentBranch;
  if (parent != nullptr) {
    branch->Parent = parent;
    parent->Children.push_back(std::move(owned));
  } else {
    reader.TopBranches.push_back(std::move(owned));
  }
  reader.CurrentBranch = branch;
  if (reader.RootBranch == nullptr) reader.RootBranch = branch;

  std::string chunk;
  LoadExportData_NextChunk(reader, chunk);
  branch->Name = TrimExportName(chunk);
  if (!branch->Name.empty()) {
    // Of siblings with the same name the map keeps the latest, while Children holds them all.
    if (parent != nullptr) parent->ChildrenByName[branch->Name] = branch;
    if (branch->Name.front() == ExportData_BranchNamePrefix) reader.BranchesByName[branch->Name] = branch;
  }
  // Each "=" reads another chunk that replaces Text, and a branch without "=" leaves Text unset.
  while (reader.ExportTextLastCommand == ExportData_BranchEqual) {
    LoadExportData_NextChunk(reader, chunk);
    branch->Text = chunk;
  }
}

}  // namespace

void LoadExportData_NextChunk(ExportDataReader& reader, std::string& text) {
  text.clear();
  reader.stringChar = ExportData_CharEmpty;
  reader.spaceChar = ExportData_CharEmpty;
  bool isComment = false;
  const std::string& source = reader.ExportText;
  while (true) {
    // The end of the text also ends an open quote or comment.
    if (reader.ExportTextIndex < 0 || static_cast<size_t>(reader.ExportTextIndex) >= source.size()) {
      reader.ExportTextLastCommand = ExportData_CharEmpty;
      return;
    }
    const char ch = source[static_cast<size_t>(reader.ExportTextIndex)];
    ++reader.ExportTextIndex;
    // Counted before the quote and comment checks, so line breaks inside either still advance the
    // line of an error message.
    if (ch == '\n') ++reader.ExportLineIndex;

    // The line break ending a comment goes on to the whitespace rule below, so "a;c", a line break
    // and "b" read as "a b".
    if (isComment) {
      if (ch != '\r' && ch != '\n') continue;
      isComment = false;
    }
    // Inside quotes brackets, "=", ";" and the other quote are plain text, and spaces are kept one
    // by one.
    if (reader.stringChar != ExportData_CharEmpty) {
      if (ch == reader.stringChar) {
        reader.stringChar = ExportData_CharEmpty;
      } else {
        text.push_back(ch);
        reader.spaceChar = ExportData_CharEmpty;
      }
      continue;
    }
    if (ch == '\'' || ch == '"') {
      reader.stringChar = ch;
    } else if (ch == ';') {
      // The comment marker is not part of the data.
      isComment = true;
    } else if (IsExportWhitespace(ch)) {
      // Each run of unquoted whitespace reads as one space, so words keep their separation.
      if (reader.spaceChar == ExportData_CharEmpty) {
        text.push_back(' ');
        reader.spaceChar = ' ';
      }
    } else if (ch == ExportData_BranchOpen || ch == ExportData_BranchClose || ch == ExportData_BranchEqual) {
      reader.ExportTextLastCommand = ch;
      return;
    } else {
      text.push_back(ch);
      reader.spaceChar = ExportData_CharEmpty;
    }
  }
}

void LoadExportData_NextChunk(ExportDataReader& reader) {
  std::string discarded;
  LoadExportData_NextChunk(reader, discarded);
}

void LoadExportData_NextBranch(ExportDataReader& reader) {
  if (reader.ExportTextLastCommand != ExportData_BranchOpen) return;
  // Children are read in this loop rather than by recursion, so that a deeply
  // nested text cannot exhaust the stack.
  OpenBranch(reader);
  // The call ends when this branch closes, not when one of its children does.
  ExportDataBranch* const first = reader.CurrentBranch;
  while (true) {
    const char command = reader.ExportTextLastCommand;
    if (command == ExportData_BranchOpen) {
      OpenBranch(reader);
    } else if (command == ExportData_BranchClose) {
      ExportDataBranch* closed = reader.CurrentBranch;
      // Closing a top-level branch leaves no current branch, so the next "[" starts another
      // top-level one.
      reader.CurrentBranch = closed->Parent;
      if (closed == first) return;
      LoadExportData_NextChunk(reader);
    } else if (command == ExportData_CharEmpty) {
      throw std::runtime_error("Branch is not closed but end of file is found at line:" +
                               std::to_string(reader.ExportLineIndex) +
                               " path:" + BranchPath(reader.CurrentBranch));
    } else {
      // An "=" arrives here after a closed child, as in "[a [b] = stray]"; the text behind it is
      // dropped.
      LoadExportData_NextChunk(reader);
    }
  }
}

std::unique_ptr<ExportDataReader> LoadExportData(std::string_view exportText) {
  if (exportText.empty()) return nullptr;
  auto reader = std::make_unique<ExportDataReader>();
  reader->ExportText = std::string(exportText);
  try {
    while (true) {
      LoadExportData_NextChunk(*reader);
      // At the top level "]" and "=" end the reading just as the end of the text does; branches
      // after them are not read.
      if (reader->ExportTextLastCommand != ExportData_BranchOpen) break;
      LoadExportData_NextBranch(*reader);
    }
  } catch (const std::runtime_error& error) {
    host::Log::Error(std::string("Toolkit: LoadExportData: ") + error.what());
    return nullptr;
  }
  ExportDataBranch* root = reader->RootBranch;
  if (root == nullptr) return reader;
  while (root->Parent != nullptr) root = root->Parent;
  reader->RootBranch = root;
  // Written last, so the root takes this key even if a branch is itself named "@@@".
  reader->BranchesByName[std::string(ExportData_Branch_Root)] = root;
  return reader;
}

}  // namespace Zelvo::Common::Toolkit
