#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/toolkit/export_data_branch.h"
#include "framework/toolkit/export_data_reader.h"

namespace Zelvo::Common::Toolkit {

// Grammar of the text an outside image-export tool writes for a layered picture.
inline constexpr char ExportData_BranchOpen = '[';
inline constexpr char ExportData_BranchEqual = '=';
inline constexpr char ExportData_BranchClose = ']';
inline constexpr char ExportData_BranchNamePrefix = '@';
inline constexpr char ExportData_CharEmpty = '\0';
inline constexpr std::string_view ExportData_Branch_Root = "@@@";

// Branch names the export tool writes.
inline constexpr std::string_view ExportData_Branch_Class = "class";
inline constexpr std::string_view ExportData_Branch_Class_Default = "common.export.shadow.ExportImageShadow";
inline constexpr std::string_view ExportData_Branch_Name = "name";
inline constexpr std::string_view ExportData_Branch_Path = "layerName";
inline constexpr std::string_view ExportData_Branch_ImageHasAlpha = "isAlpha";
inline constexpr std::string_view ExportData_Branch_ImageBlend = "blendMode";
inline constexpr std::string_view ExportData_Branch_ImageBlend_Normal = "no";
inline constexpr std::string_view ExportData_Branch_ImageBlend_Multiply = "mu";
inline constexpr std::string_view ExportData_Branch_ImageFileName = "fileName";
inline constexpr std::string_view ExportData_Branch_ImageFullName = "fullName";
inline constexpr std::string_view ExportData_Branch_ImageWidth = "width";
inline constexpr std::string_view ExportData_Branch_ImageHeight = "height";
inline constexpr std::string_view ExportData_Branch_ImagePosX = "posX";
inline constexpr std::string_view ExportData_Branch_ImagePosY = "posY";
inline constexpr std::string_view ExportData_Branch_ImagePosZ = "posZ";
inline constexpr std::string_view ExportData_Branch_ImageDividerMask = "dividerMask";
inline constexpr std::string_view ExportData_Branch_SubBranches = "images";
inline constexpr std::string_view ExportData_Branch_ImageFileExt_PNG = ".png";
inline constexpr std::string_view ExportData_Branch_ImageFileExt_JPG = ".jpg";

// Reads an export text into a tree. The result is none for an empty text and
// for a text with a branch left open (logged); otherwise its BranchesByName
// holds the root under "@@@" and every branch whose name starts with "@".
std::unique_ptr<ExportDataReader> LoadExportData(std::string_view exportText);

// Reads up to the next command character outside quotes, which becomes the
// reader's last command (the empty character at the end of the text).
void LoadExportData_NextChunk(ExportDataReader& reader, std::string& text);
void LoadExportData_NextChunk(ExportDataReader& reader);

// Reads one branch with its children when the last command opened one.
// Throws std::runtime_error when the text ends inside the branch.
void LoadExportData_NextBranch(ExportDataReader& reader);

}  // namespace Zelvo::Common::Toolkit
