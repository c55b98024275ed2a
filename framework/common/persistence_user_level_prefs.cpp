/*
 * Saves and loads one level record under a key prefix and hands out its snapshot points, which are
 * made only when needed. Slot maps a type to one of three owning pointers, Point fills an empty
 * slot, and the encoding calls turn a point into text and back. Saving and loading build their
 * keys from SnapshotPoint::TypeName, so both depend on the same names.
 */
#include "framework/common/persistence_user_level_prefs.h"

#include <utility>

#include "framework/common/persistence_globals.h"
#include "host/core/log.h"
#include "host/text/number_format.h"

namespace Zelvo::Common {

namespace {

// A type left out here would be neither saved nor loaded.
constexpr SnapshotPoint::Types kPointTypes[] = {SnapshotPoint::Types::CheckPoint, SnapshotPoint::Types::ExitPoint,
                                                SnapshotPoint::Types::CustomPoint};

}  // namespace

const std::unique_ptr<SnapshotPoint>& PersistenceUserLevelPrefs::Slot(SnapshotPoint::Types type) const {
  switch (type) {
    case SnapshotPoint::Types::CheckPoint:
      return mCheckPoint;
    case SnapshotPoint::Types::ExitPoint:
      return mExitPoint;
    default:
      return mCustomPoint;
  }
}

// The cast only takes back the const that as_const added, which keeps the choice of slot in one
// switch.
std::unique_ptr<SnapshotPoint>& PersistenceUserLevelPrefs::Slot(SnapshotPoint::Types type) {
  return const_cast<std::unique_ptr<SnapshotPoint>&>(std::as_const(*this).Slot(type));
}

SnapshotPoint& PersistenceUserLevelPrefs::Point(SnapshotPoint::Types type) {
  auto& slot = Slot(type);
  if (!slot) {
    // Follows the default case of Slot: a point put in the custom slot is made as CustomPoint,
    // whatever value was asked for.
    const auto pointType = (type == SnapshotPoint::Types::CheckPoint || type == SnapshotPoint::Types::ExitPoint)
                               ? type
                               : SnapshotPoint::Types::CustomPoint;
    slot = std::make_unique<SnapshotPoint>(this, pointType);
  }
  return *slot;
}

void PersistenceUserLevelPrefs::ClearChangedOnPoint(SnapshotPoint::Types type) {
  if (const auto& slot = Slot(type); slot && slot->IsChangedSinceSnapshot()) slot->SetIsChangedSinceSnapshot(false);
}

std::optional<std::string> PersistenceUserLevelPrefs::GetEncodedPoint(SnapshotPoint::Types type) {
  const auto& slot = Slot(type);
  if (!slot) return std::nullopt;
  std::string text = slot->GetEncoded();
  if (PersistenceGlobals::IsConsoleOn()) {
    host::Log::Info("Encoded snapshot on point (" + SnapshotPoint::TypeName(slot->Type) + "):" + text);
  }
  return text;
}

void PersistenceUserLevelPrefs::SetEncodedPoint(SnapshotPoint::Types type, std::string_view encodedText) {
  // Without this check, loading a record that has no such point would create one, and HasPoint
  // would turn true.
  if (encodedText.empty() && !HasPoint(type)) return;
  SnapshotPoint& point = Point(type);
  if (PersistenceGlobals::IsConsoleOn()) {
    host::Log::Info("Decode into snapshot on point (" + SnapshotPoint::TypeName(point.Type) + "):" +
                    std::string(encodedText));
  }
  point.SetEncoded(encodedText);
}

SnapshotSession* PersistenceUserLevelPrefs::GetGlobalSessionOfSnapshot(SnapshotPoint::Types type,
                                                                     bool isForcedToMake) {
  // Only a forced call may create the point; an unforced one looks at what exists and returns
  // nullptr otherwise.
  if (isForcedToMake) return &Point(type).Session(SnapshotPoint::GlobalSessionName);
  const auto& slot = Slot(type);
  if (!slot || !slot->HasSession(SnapshotPoint::GlobalSessionName)) return nullptr;
  return &slot->Session(SnapshotPoint::GlobalSessionName);
}

void PersistenceUserLevelPrefs::OnLevelIsClearing() {
  // RecordList sets Index before clearing a fresh record, so place 4 becomes "Level.4"; a spare
  // record gets its name first and keeps it.
  if (Name.empty()) Name = "Level." + host::text::ToString(Index);
}

void PersistenceUserLevelPrefs::OnPrefsIsSaving(const std::string& prefix) {
  SaveString(prefix + "Name", Name);
  SaveInt(prefix + "Index", Index);
  for (const auto type : kPointTypes) {
    SaveString(prefix + SnapshotPoint::TypeName(type), GetEncodedPoint(type).value_or(std::string()));
    ClearChangedOnPoint(type);
  }
}

void PersistenceUserLevelPrefs::OnPrefsIsLoading(const std::string& prefix) {
  Name = LoadString(prefix + "Name", Name);
  Index = LoadInt(prefix + "Index", Index);
  for (const auto type : kPointTypes) {
    // The present text is the fallback, so a key absent from the store leaves a point's content in
    // place instead of emptying it.
    const std::string current = GetEncodedPoint(type).value_or(std::string());
    SetEncodedPoint(type, LoadString(prefix + SnapshotPoint::TypeName(type), current));
  }
}

}  // namespace Zelvo::Common
