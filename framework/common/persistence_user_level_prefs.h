#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/common/persistence_prefs_core.h"
#include "framework/common/snapshot_point.h"

namespace Zelvo::Common {

// One user's record of one level: a name, an index and up to three snapshot
// points (checkpoint, exit, custom), each stored as its snapshot text.
class PersistenceUserLevelPrefs : public PersistencePrefsCore {
 public:
  PersistenceUserLevelPrefs() = default;
  PersistenceUserLevelPrefs(const PersistenceUserLevelPrefs&) = delete;
  PersistenceUserLevelPrefs& operator=(const PersistenceUserLevelPrefs&) = delete;

  std::string Name;
  int Index = -1;

  void OnPrefsIsSaving(const std::string& prefix) override;
  void OnPrefsIsLoading(const std::string& prefix) override;
  // Names an unnamed record "Level." + Index.
  virtual void OnLevelIsClearing();

  // The point of the type, created on first use.
  SnapshotPoint& Point(SnapshotPoint::Types type);
  SnapshotPoint& CheckPoint() { return Point(SnapshotPoint::Types::CheckPoint); }
  SnapshotPoint& ExitPoint() { return Point(SnapshotPoint::Types::ExitPoint); }
  SnapshotPoint& CustomPoint() { return Point(SnapshotPoint::Types::CustomPoint); }
  bool HasPoint(SnapshotPoint::Types type) const { return Slot(type) != nullptr; }
  bool HasCheckPoint() const { return HasPoint(SnapshotPoint::Types::CheckPoint); }
  bool HasExitPoint() const { return HasPoint(SnapshotPoint::Types::ExitPoint); }
  bool HasCustomPoint() const { return HasPoint(SnapshotPoint::Types::CustomPoint); }

  void ClearChangedOnPoint(SnapshotPoint::Types type);
  // None when the point does not exist.
  std::optional<std::string> GetEncodedPoint(SnapshotPoint::Types type);
  // Nothing for an empty text without a point; an empty text empties an
  // existing point.
  void SetEncodedPoint(SnapshotPoint::Types type, std::string_view encodedText);
  SnapshotSession* GetGlobalSessionOfSnapshot(SnapshotPoint::Types type, bool isForcedToMake);

 private:
  const std::unique_ptr<SnapshotPoint>& Slot(SnapshotPoint::Types type) const;
  std::unique_ptr<SnapshotPoint>& Slot(SnapshotPoint::Types type);

  std::unique_ptr<SnapshotPoint> mCheckPoint;
  std::unique_ptr<SnapshotPoint> mExitPoint;
  std::unique_ptr<SnapshotPoint> mCustomPoint;
};

}  // namespace Zelvo::Common
