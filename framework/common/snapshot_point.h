/*
 * Holds saved level state as a tree: a point owns sessions, a session owns items and an item owns
 * typed values. Every level keeps its children in a SnapshotEntries list and gives each child a
 * plain pointer back to its parent, which the path and change hooks need for climbing. Asking for
 * a child by name creates it when it is missing, while the Has methods only look. A change mark
 * set on a value climbs to the point, and clearing it on the point runs down to the values. Each
 * level encodes and decodes itself through the SnapshotCoder base.
 */
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/snapshot_coder.h"
#include "framework/toolkit/toolkit_values.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/math/vector4.h"

namespace Zelvo::Common {

class PersistenceUserLevelPrefs;
class SnapshotPoint;
class SnapshotSession;
class SnapshotItem;

// Children of a snapshot node by name, in the order of first insertion.
template <class T>
class SnapshotEntries {
 public:
  // Scans in insertion order and compares names, so the cost grows with the number of children.
  // The list keeps ownership; the returned pointer dies when the entry is replaced or cleared.
  T* Find(std::string_view name) const {
    for (const auto& entry : entries_) {
      if (entry->Name == name) return entry.get();
    }
    return nullptr;
  }
  // Does not look for an existing name: after a second Add of the same name, Find still returns
  // the first. The returned reference survives later additions, because the vector moves the
  // owning pointers and not the objects.
  T& Add(std::unique_ptr<T> entry) {
    entries_.push_back(std::move(entry));
    return *entries_.back();
  }
  // A later entry of the same name takes the earlier one's place.
  void Put(std::unique_ptr<T> entry) {
    for (auto& existing : entries_) {
      if (existing->Name == entry->Name) {
        // Destroys the old object but keeps its position in the order. References to the old entry
        // dangle from here on.
        existing = std::move(entry);
        return;
      }
    }
    entries_.push_back(std::move(entry));
  }
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::unique_ptr<T>> entries_;
};

// One named, typed value of a snapshot item.
class SnapshotValue final : public SnapshotCoder {
 public:
  enum class Types { None = 0, Bool = 1, Int = 2, Float = 3, Vector2 = 12, Vector3 = 13, Vector4 = 14, Color = 20, Rect = 21, String = 30 };

  SnapshotValue(SnapshotItem* item, std::string name);

  // Not owned, and may be null for a value that stands alone; HierarchyPath then puts a
  // placeholder in the parent's place.
  SnapshotItem* Item = nullptr;
  std::string Name;
  // Tells which of the slots below counts. SetNone changes this and leaves the numbers in place,
  // whereas Clear also resets them.
  Types Type = Types::None;
  int ValueIB = 0;
  host::Vector4 ValueFVC;
  std::string ValueS;

  SnapshotPoint* Point() const;
  SnapshotSession* Session() const;
  PersistenceUserLevelPrefs* Snapshot() const;
  std::string HierarchyPath() const;

  void Set(bool value);
  void Set(int value);
  void Set(float value);
  void Set(const host::Vector2& value);
  void Set(const host::Vector3& value);
  void Set(const host::Vector4& value);
  void Set(const host::Color& value);
  void Set(const host::Rect& value);
  void Set(std::string_view value);
  void Set(const std::string& value) { Set(std::string_view(value)); }
  // Needed for string literals: without this overload a const char* would convert to bool before
  // std::string_view, and Set("12") would store a flag. Null is taken as an empty text.
  void Set(const char* value) { Set(std::string_view(value ? value : "")); }
  void SetNone();
  void Clear();

  // The type of the default picks the overload and so the type wanted back. When the stored value
  // has no conversion to it, the default comes back: an int 5 read with -1.0f gives -1.0f.
  bool Get(bool defaultValue) const;
  int Get(int defaultValue) const;
  float Get(float defaultValue) const;
  host::Vector2 Get(const host::Vector2& defaultValue) const;
  host::Vector3 Get(const host::Vector3& defaultValue) const;
  host::Vector4 Get(const host::Vector4& defaultValue) const;
  host::Color Get(const host::Color& defaultValue) const;
  host::Rect Get(const host::Rect& defaultValue) const;
  std::string Get(std::string_view defaultValue) const;
  std::string Get(const std::string& defaultValue) const { return Get(std::string_view(defaultValue)); }
  // Keeps a literal default from choosing the bool overload, as with Set.
  std::string Get(const char* defaultValue) const { return Get(std::string_view(defaultValue ? defaultValue : "")); }

  // Reads the text as the type already stored, so Type has to be set beforehand. With an int of 4
  // in place, "9" gives 9 and "x" leaves 4.
  void DecodeValue(std::string_view valueString);
  std::string EncodeValue() const;

  static constexpr std::string_view NoValueName = "$noValue$";

  // The text forms of the vector, colour and rectangle values, written with
  // round-trip precision: "(x, y)", "(x, y, z)", "(x, y, z, w)",
  // "RGBA(r, g, b, a)", "(x:x, y:y, width:w, height:h)". The readers also
  // take the shorter forms of older texts and plain comma lists.
  static std::string VectorText(const host::Vector4& components, int count);
  static std::string ColorText(const host::Color& value);
  static std::string RectText(const host::Rect& value);
  // The array has room for four floats, so count must not exceed 4.
  static bool TryParseComponents(std::string_view text, int count, std::array<float, 4>& components);

  void Encode(SnapshotCoder& coder) override;
  void Decode(SnapshotCoder& coder) override;

 protected:
  void OnSettingChangedSinceSnapshot() override;

 private:
  // The value as text for Get and for the snapshot text (which keeps every
  // float bit); empty for None and an empty text.
  std::string ValueText(bool isRoundTrip) const;
  void Store(Types type);
};

class SnapshotItem final : public SnapshotCoder {
 public:
  SnapshotItem(SnapshotSession* session, std::string name);

  SnapshotSession* Session = nullptr;
  std::string Name;
  SnapshotEntries<SnapshotValue> ValuesByName;

  SnapshotPoint* Point() const;
  PersistenceUserLevelPrefs* Snapshot() const;
  std::string HierarchyPath() const;

  // Asks without creating, unlike Value, which adds the entry on first use.
  bool HasValue(std::string_view name) const;
  SnapshotValue& Value(std::string_view name);
  void Clear();

  static constexpr std::string_view NoItemName = "$noItem$";

  void Encode(SnapshotCoder& coder) override;
  void Decode(SnapshotCoder& coder) override;

 protected:
  void OnSettingChangedSinceSnapshot() override;
  // Values have no such override, being the leaves of the tree with no children to pass the
  // clearing on to.
  void OnClearingChangedSinceSnapshot() override;
};

class SnapshotSession final : public SnapshotCoder {
 public:
  SnapshotSession(SnapshotPoint* point, std::string name);

  SnapshotPoint* Point = nullptr;
  std::string Name;
  SnapshotEntries<SnapshotItem> ItemsByName;

  PersistenceUserLevelPrefs* Snapshot() const;
  std::string HierarchyPath() const;

  bool HasItem(std::string_view name) const;
  SnapshotItem& Item(std::string_view name);
  void Clear();

  static constexpr std::string_view NoSessionName = "$NoSession$";

  void Encode(SnapshotCoder& coder) override;
  void Decode(SnapshotCoder& coder) override;

 protected:
  void OnSettingChangedSinceSnapshot() override;
  void OnClearingChangedSinceSnapshot() override;
};

// The state of a level for one user at one kind of moment: sessions by name.
class SnapshotPoint final : public SnapshotCoder {
 public:
  enum class Types { CheckPoint = 0, ExitPoint = 1, CustomPoint = 2 };
  // Found by argument-dependent lookup, since the enum is nested in this class. The argument
  // serves only to pick the overload and its value is ignored. A new enum member needs a row here
  // and a larger array size.
  friend constexpr std::array<Toolkit::EnumMember<Types>, 3> EnumMembers(Types) {
    return {{{"CheckPoint", Types::CheckPoint}, {"ExitPoint", Types::ExitPoint}, {"CustomPoint", Types::CustomPoint}}};
  }
  static std::string TypeName(Types type);

  SnapshotPoint(PersistenceUserLevelPrefs* owner, Types type);

  // Not owned; null for a point built without saved data behind it.
  PersistenceUserLevelPrefs* UserLevelPrefs = nullptr;
  Types Type = Types::CheckPoint;
  SnapshotEntries<SnapshotSession> SessionsByName;

  std::string HierarchyPath() const;

  bool HasSession(std::string_view name) const;
  SnapshotSession& Session(std::string_view name);
  void Clear();

  static constexpr std::string_view NoSessionName = "$NoSession$";
  static constexpr std::string_view GlobalSessionName = "$GlobalSession$";

  void Encode(SnapshotCoder& coder) override;
  void Decode(SnapshotCoder& coder) override;

 protected:
  void OnSettingChangedSinceSnapshot() override;
  void OnClearingChangedSinceSnapshot() override;
};

}  // namespace Zelvo::Common
