/*
 * Keeps a tree of typed values (a point holds sessions, a session items, an item values) and turns
 * it into bracket text and back through a SnapshotCoder. Session, Item and Value look a child up
 * by name and create it when it is missing, so a plain read can grow the tree. Each node writes
 * and reads its own scope and passes the same coder on to its children, so Encode and Decode of a
 * class must treat the fields in the same order. Setting the changed flag climbs to the point,
 * which marks the current prefs dirty; clearing it goes down to the values.
 */
#include "framework/common/snapshot_point.h"

#include <utility>

#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_user_level_prefs.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"

namespace Zelvo::Common {

namespace {

// Lookup and creation both pass names through here, so an empty name finds the entry that an empty
// name created.
std::string NameOrPlaceholder(std::string_view name, std::string_view placeholder) {
  return std::string(name.empty() ? placeholder : name);
}

// Takes the parent path by value and extends that copy. A value's full path reads like
// "$noUserLevel$/ExitPoint/$GlobalSession$/Level/Score" when the point has no owner.
std::string PathStep(std::string parentPath, const std::string& name) {
  parentPath += '/';
  parentPath += name.empty() ? std::string("$noName$") : name;
  return parentPath;
}

// Strips "label:" in front of a component ("width:3" gives "3").
std::string_view StripLabel(std::string_view piece) {
  const std::size_t colon = piece.find(':');
  return colon == std::string_view::npos ? piece : Toolkit::detail::TrimView(piece.substr(colon + 1));
}

}  // namespace

// ---------------------------------------------------------------------------
// SnapshotValue

SnapshotValue::SnapshotValue(SnapshotItem* item, std::string name) : Item(item), Name(std::move(name)) {}

// The three lookups climb the parent pointers and give null at the first missing link, so callers
// must expect null for a node built without a parent.
SnapshotPoint* SnapshotValue::Point() const { return Item ? Item->Point() : nullptr; }
SnapshotSession* SnapshotValue::Session() const { return Item ? Item->Session : nullptr; }
PersistenceUserLevelPrefs* SnapshotValue::Snapshot() const { return Item ? Item->Snapshot() : nullptr; }

std::string SnapshotValue::HierarchyPath() const {
  return PathStep(Item ? Item->HierarchyPath() : std::string(SnapshotItem::NoItemName), Name);
}

// Reaches the item only when this flag goes from clear to set. That is enough as long as a changed
// node has changed parents.
void SnapshotValue::OnSettingChangedSinceSnapshot() {
  if (Item) Item->SetIsChangedSinceSnapshot(true);
}

// Last step of each Set. Type decides which payload field counts, so the other fields may keep old
// contents: after Set(5) and then Set("abc") ValueIB is still 5 but is no longer read. The value
// is marked as changed even if it equals the old one.
void SnapshotValue::Store(Types type) {
  Type = type;
  SetIsChangedSinceSnapshot(true);
}

void SnapshotValue::Set(bool value) {
  ValueIB = value ? 1 : 0;
  Store(Types::Bool);
}
void SnapshotValue::Set(int value) {
  ValueIB = value;
  Store(Types::Int);
}
void SnapshotValue::Set(float value) {
  ValueFVC.x = value;
  Store(Types::Float);
}
// ValueFVC is shared by all float-based types. The unused components are set to zero here, so
// nothing of an earlier, wider value stays in them.
void SnapshotValue::Set(const host::Vector2& value) {
  ValueFVC = host::Vector4(value.x, value.y, 0.0f, 0.0f);
  Store(Types::Vector2);
}
void SnapshotValue::Set(const host::Vector3& value) {
  ValueFVC = host::Vector4(value.x, value.y, value.z, 0.0f);
  Store(Types::Vector3);
}
void SnapshotValue::Set(const host::Vector4& value) {
  ValueFVC = value;
  Store(Types::Vector4);
}
// A colour lies in the vector as r, g, b, a in x, y, z, w; a rect as x, y, width, height. The
// getters and DecodeValue rely on this layout.
void SnapshotValue::Set(const host::Color& value) {
  ValueFVC = host::Vector4(value.r, value.g, value.b, value.a);
  Store(Types::Color);
}
void SnapshotValue::Set(const host::Rect& value) {
  ValueFVC = host::Vector4(value.x, value.y, value.width, value.height);
  Store(Types::Rect);
}
void SnapshotValue::Set(std::string_view value) {
  ValueS = std::string(value);
  Store(Types::String);
}

// The payload stays, but with type None the getters return their default and the written value
// field is empty.
void SnapshotValue::SetNone() { Store(Types::None); }

// Resets the payload but keeps Name and Type. A cleared Int therefore reads as 0 and not as the
// caller's default.
void SnapshotValue::Clear() {
  ValueIB = 0;
  ValueFVC = host::Vector4();
  ValueS.clear();
  SetIsChangedSinceSnapshot(true);
}

// The stored type, not the requested one, picks the conversion; a type without a case gives the
// default. An Int of -42 reads as true. The exact words that ValueText writes are matched before
// the general parser is asked.
bool SnapshotValue::Get(bool defaultValue) const {
  switch (Type) {
    case Types::Bool:
    case Types::Int:
      return ValueIB != 0;
    case Types::String: {
      if (ValueS == "True") return true;
      if (ValueS == "False") return false;
      bool value = defaultValue;
      return Toolkit::TryParseString(ValueS, value) ? value : defaultValue;
    }
    default:
      return defaultValue;
  }
}

// A Bool reads as 1 or 0. A Float is not rounded but gives the default.
int SnapshotValue::Get(int defaultValue) const {
  switch (Type) {
    case Types::Bool:
    case Types::Int:
      return ValueIB;
    case Types::String: {
      int value = defaultValue;
      return Toolkit::TryParseString(ValueS, value) ? value : defaultValue;
    }
    default:
      return defaultValue;
  }
}

float SnapshotValue::Get(float defaultValue) const {
  switch (Type) {
    case Types::Float:
    case Types::Vector2:
    case Types::Vector3:
    case Types::Vector4:
      return ValueFVC.x;
    // A colour read as a single float gives its alpha, which is kept in w.
    case Types::Color:
      return ValueFVC.w;
    case Types::String: {
      float value = defaultValue;
      return Toolkit::TryParseString(ValueS, value) ? value : defaultValue;
    }
    default:
      return defaultValue;
  }
}

host::Vector2 SnapshotValue::Get(const host::Vector2& defaultValue) const {
  switch (Type) {
    case Types::Vector2:
    case Types::Vector3:
    case Types::Vector4:
      return host::Vector2(ValueFVC.x, ValueFVC.y);
    case Types::String: {
      host::Vector2 value = defaultValue;
      return Toolkit::TryParseString(ValueS, value) ? value : defaultValue;
    }
    default:
      return defaultValue;
  }
}

// Narrowing is allowed: a Vector4 loses w and a Color its alpha. A Vector2 is not widened and
// gives the default.
host::Vector3 SnapshotValue::Get(const host::Vector3& defaultValue) const {
  switch (Type) {
    case Types::Vector3:
    case Types::Vector4:
    case Types::Color:
      return host::Vector3(ValueFVC.x, ValueFVC.y, ValueFVC.z);
    case Types::String: {
      host::Vector3 value = defaultValue;
      return Toolkit::TryParseString(ValueS, value) ? value : defaultValue;
    }
    default:
      return defaultValue;
  }
}

// A Rect has the same four-float layout but gives the default here, although a Vector4 can be read
// as a Rect.
host::Vector4 SnapshotValue::Get(const host::Vector4& defaultValue) const {
  switch (Type) {
    case Types::Vector4:
    case Types::Color:
      return ValueFVC;
    case Types::String: {
      host::Vector4 value = defaultValue;
      return Toolkit::TryParseString(ValueS, value) ? value : defaultValue;
    }
    default:
      return defaultValue;
  }
}

host::Color SnapshotValue::Get(const host::Color& defaultValue) const {
  switch (Type) {
    case Types::Vector3:
    case Types::Vector4:
    case Types::Color:
      return host::Color(ValueFVC.x, ValueFVC.y, ValueFVC.z, ValueFVC.w);
    case Types::String: {
      host::Color value = defaultValue;
      return Toolkit::TryParseString(ValueS, value) ? value : defaultValue;
    }
    default:
      return defaultValue;
  }
}

host::Rect SnapshotValue::Get(const host::Rect& defaultValue) const {
  switch (Type) {
    case Types::Vector4:
    case Types::Rect:
      return host::Rect(ValueFVC.x, ValueFVC.y, ValueFVC.z, ValueFVC.w);
    case Types::String: {
      host::Rect value = defaultValue;
      return Toolkit::TryParseString(ValueS, value) ? value : defaultValue;
    }
    default:
      return defaultValue;
  }
}

// Works for every type by way of its text. An empty text counts as no value, so a stored empty
// string also returns the default; read ValueS to tell the two apart.
std::string SnapshotValue::Get(std::string_view defaultValue) const {
  std::string text = ValueText(false);
  return text.empty() ? std::string(defaultValue) : text;
}

// Writes the first count components, so count must be from 1 to 4. Round-trip digits let the text
// parse back to the same floats.
std::string SnapshotValue::VectorText(const host::Vector4& components, int count) {
  std::string text = "(";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    text += host::text::ToRoundTrip(components[i]);
  }
  text += ')';
  return text;
}

std::string SnapshotValue::ColorText(const host::Color& value) {
  return "RGBA" + VectorText(host::Vector4(value.r, value.g, value.b, value.a), 4);
}

std::string SnapshotValue::RectText(const host::Rect& value) {
  return "(x:" + host::text::ToRoundTrip(value.x) + ", y:" + host::text::ToRoundTrip(value.y) +
         ", width:" + host::text::ToRoundTrip(value.width) + ", height:" + host::text::ToRoundTrip(value.height) + ")";
}

// Accepts plain, bracketed, RGBA-prefixed and labelled lists, and needs exactly count numbers.
// "(x:1.00, y:2.00, width:3.00, height:4.50)" with count 4 loses its brackets, is cut at the
// commas, has each label stripped and gives 1, 2, 3, 4.5. The output is written only on success,
// so a failed parse leaves the caller's array as it was.
bool SnapshotValue::TryParseComponents(std::string_view text, int count, std::array<float, 4>& components) {
  std::string_view body = Toolkit::detail::TrimView(text);
  if (body.substr(0, 4) == "RGBA") body = Toolkit::detail::TrimView(body.substr(4));
  if (!body.empty() && body.front() == '(') {
    // A lone "(" fails here because it is its own last character. The body therefore has at least
    // two characters below, and size() - 2 cannot wrap around.
    if (body.back() != ')') return false;
    body = body.substr(1, body.size() - 2);
  }
  std::array<float, 4> parsed{};
  int found = 0;
  std::size_t start = 0;
  // The bound includes size(), so an empty last piece still gets its pass: "1,2," with count 2 is
  // refused at its third piece. After the last piece start is size() + 1, which ends the loop.
  while (start <= body.size()) {
    std::size_t comma = body.find(',', start);
    if (comma == std::string_view::npos) comma = body.size();
    // Must stand before the parse, which writes to parsed[found]; with count 4 a fifth piece would
    // index past the array.
    if (found == count) return false;
    const std::string_view piece = StripLabel(Toolkit::detail::TrimView(body.substr(start, comma - start)));
    if (!host::text::TryParseFloat(piece, parsed[static_cast<std::size_t>(found)])) return false;
    ++found;
    start = comma + 1;
  }
  if (found != count) return false;
  components = parsed;
  return true;
}

// The flag matters only for a single Float: saved text needs all digits, text for callers uses the
// ordinary format. Vectors, colours and rects use round-trip digits in both cases.
std::string SnapshotValue::ValueText(bool isRoundTrip) const {
  switch (Type) {
    case Types::Bool:
      return ValueIB != 0 ? "True" : "False";
    case Types::Int:
      return host::text::ToString(ValueIB);
    case Types::Float:
      return isRoundTrip ? host::text::ToRoundTrip(ValueFVC.x) : host::text::ToString(ValueFVC.x);
    case Types::Vector2:
      return VectorText(ValueFVC, 2);
    case Types::Vector3:
      return VectorText(ValueFVC, 3);
    case Types::Vector4:
      return VectorText(ValueFVC, 4);
    case Types::Color:
      return ColorText(host::Color(ValueFVC.x, ValueFVC.y, ValueFVC.z, ValueFVC.w));
    case Types::Rect:
      return RectText(host::Rect(ValueFVC.x, ValueFVC.y, ValueFVC.z, ValueFVC.w));
    case Types::String:
      return ValueS;
    case Types::None:
      break;
  }
  // Reached for None and for a type number read from text that matches no case, such as 99.
  return {};
}

std::string SnapshotValue::EncodeValue() const { return ValueText(true); }

// Type must be set before the call, as it selects the parser and the target field. An empty field
// changes nothing, so the cleared payload stays.
void SnapshotValue::DecodeValue(std::string_view valueString) {
  if (valueString.empty()) return;
  std::array<float, 4> c{};
  switch (Type) {
    case Types::Bool: {
      bool value = false;
      if (Toolkit::TryParseString(valueString, value)) ValueIB = value ? 1 : 0;
      break;
    }
    case Types::Int:
      Toolkit::TryParseString(valueString, ValueIB);
      break;
    case Types::Float:
      Toolkit::TryParseString(valueString, ValueFVC.x);
      break;
    case Types::Vector2:
      // Parsing goes through the local array, so a malformed list leaves ValueFVC at the zeros set
      // by Clear.
      if (TryParseComponents(valueString, 2, c)) ValueFVC = host::Vector4(c[0], c[1], 0.0f, 0.0f);
      break;
    case Types::Vector3:
      if (TryParseComponents(valueString, 3, c)) ValueFVC = host::Vector4(c[0], c[1], c[2], 0.0f);
      break;
    case Types::Vector4:
    case Types::Color:
    case Types::Rect:
      if (TryParseComponents(valueString, 4, c)) ValueFVC = host::Vector4(c[0], c[1], c[2], c[3]);
      break;
    case Types::String:
      ValueS = std::string(valueString);
      break;
    case Types::None:
      break;
  }
}

// The type is written as its number and stands before the value, because the reader needs it to
// interpret the text that follows.
void SnapshotValue::Encode(SnapshotCoder& coder) {
  coder.EncodeOpen();
  coder.EncodeNext(Name);
  coder.EncodeNext(static_cast<int>(Type));
  coder.EncodeNext(EncodeValue());
  coder.EncodeClose();
}

// Order matters: Clear empties the payload, then name, type and value are taken as Encode wrote
// them. A missing name becomes empty, which tells the item to drop this value.
void SnapshotValue::Decode(SnapshotCoder& coder) {
  Clear();
  coder.DecodeOpen();
  Name = coder.DecodeNext(std::string_view());
  Type = static_cast<Types>(coder.DecodeNext(0));
  if (Type != Types::None) DecodeValue(coder.DecodeNext(std::string_view()));
  coder.DecodeClose();
}

// ---------------------------------------------------------------------------
// SnapshotItem

SnapshotItem::SnapshotItem(SnapshotSession* session, std::string name) : Session(session), Name(std::move(name)) {}

SnapshotPoint* SnapshotItem::Point() const { return Session ? Session->Point : nullptr; }
PersistenceUserLevelPrefs* SnapshotItem::Snapshot() const { return Session ? Session->Snapshot() : nullptr; }

std::string SnapshotItem::HierarchyPath() const {
  return PathStep(Session ? Session->HierarchyPath() : std::string(SnapshotSession::NoSessionName), Name);
}

bool SnapshotItem::HasValue(std::string_view name) const {
  return ValuesByName.Find(NameOrPlaceholder(name, SnapshotValue::NoValueName)) != nullptr;
}

// Returns the existing value or adds one under the placeholder-mapped name. Use HasValue to look
// without adding.
SnapshotValue& SnapshotItem::Value(std::string_view name) {
  const std::string key = NameOrPlaceholder(name, SnapshotValue::NoValueName);
  if (SnapshotValue* found = ValuesByName.Find(key)) return *found;
  // A new value starts out flagged as changed, so its first Set finds the flag already set and
  // reports nothing upwards. The item has to mark itself here, or the addition would go unnoticed.
  SetIsChangedSinceSnapshot(true);
  return ValuesByName.Add(std::make_unique<SnapshotValue>(this, key));
}

// The values are owned by the item, so references obtained from Value() must not be used after
// this.
void SnapshotItem::Clear() {
  ValuesByName.Clear();
  SetIsChangedSinceSnapshot(true);
}

void SnapshotItem::OnSettingChangedSinceSnapshot() {
  if (Session) Session->SetIsChangedSinceSnapshot(true);
}

// Clearing the item clears its values too. It runs only if the item's own flag was set, which is
// why a changed value must have marked its item before.
void SnapshotItem::OnClearingChangedSinceSnapshot() {
  for (const auto& value : ValuesByName) value->SetIsChangedSinceSnapshot(false);
}

void SnapshotItem::Encode(SnapshotCoder& coder) {
  coder.EncodeOpen();
  coder.EncodeNext(Name);
  // The count comes before the children because the reader takes it first and uses it for its
  // loop.
  coder.EncodeNext(static_cast<int>(ValuesByName.size()));
  for (const auto& value : ValuesByName) value->Encode(coder);
  coder.EncodeClose();
}

// Replaces the contents. Clear also sets the flag, so that the clearing at the end of SetEncoded
// runs down into the newly read values.
void SnapshotItem::Decode(SnapshotCoder& coder) {
  Clear();
  coder.DecodeOpen();
  Name = coder.DecodeNext(std::string_view());
  // An unreadable or missing count becomes -1, and the loop below is skipped just as for 0.
  const int count = coder.DecodeNext(-1);
  for (int i = 0; i < count; ++i) {
    auto value = std::make_unique<SnapshotValue>(this, std::string());
    value->Decode(coder);
    // Accessors turn an empty name into the placeholder, so a value stored under an empty name
    // could not be found again. It is destroyed here instead.
    if (!value->Name.empty()) ValuesByName.Put(std::move(value));
  }
  coder.DecodeClose();
}

// ---------------------------------------------------------------------------
// SnapshotSession

SnapshotSession::SnapshotSession(SnapshotPoint* point, std::string name) : Point(point), Name(std::move(name)) {}

PersistenceUserLevelPrefs* SnapshotSession::Snapshot() const { return Point ? Point->UserLevelPrefs : nullptr; }

std::string SnapshotSession::HierarchyPath() const {
  return PathStep(Point ? Point->HierarchyPath() : std::string("$noPoint$"), Name);
}

bool SnapshotSession::HasItem(std::string_view name) const {
  return ItemsByName.Find(NameOrPlaceholder(name, SnapshotItem::NoItemName)) != nullptr;
}

// Same find-or-add as SnapshotItem::Value: a new item is born changed and would not report itself,
// so the session does.
SnapshotItem& SnapshotSession::Item(std::string_view name) {
  const std::string key = NameOrPlaceholder(name, SnapshotItem::NoItemName);
  if (SnapshotItem* found = ItemsByName.Find(key)) return *found;
  SetIsChangedSinceSnapshot(true);
  return ItemsByName.Add(std::make_unique<SnapshotItem>(this, key));
}

void SnapshotSession::Clear() {
  ItemsByName.Clear();
  SetIsChangedSinceSnapshot(true);
}

void SnapshotSession::OnSettingChangedSinceSnapshot() {
  if (Point) Point->SetIsChangedSinceSnapshot(true);
}

// Second step of the way down from the point; each item passes the clearing on to its values.
void SnapshotSession::OnClearingChangedSinceSnapshot() {
  for (const auto& item : ItemsByName) item->SetIsChangedSinceSnapshot(false);
}

void SnapshotSession::Encode(SnapshotCoder& coder) {
  coder.EncodeOpen();
  coder.EncodeNext(Name);
  coder.EncodeNext(static_cast<int>(ItemsByName.size()));
  for (const auto& item : ItemsByName) item->Encode(coder);
  coder.EncodeClose();
}

// Reads in the order Encode writes: name, count, then the items, each taking its own brackets from
// the shared coder. Items get their parent pointer before they are read, so reports and paths
// already work during decoding.
void SnapshotSession::Decode(SnapshotCoder& coder) {
  Clear();
  coder.DecodeOpen();
  Name = coder.DecodeNext(std::string_view());
  const int count = coder.DecodeNext(-1);
  for (int i = 0; i < count; ++i) {
    auto item = std::make_unique<SnapshotItem>(this, std::string());
    item->Decode(coder);
    if (!item->Name.empty()) ItemsByName.Put(std::move(item));
  }
  coder.DecodeClose();
}

// ---------------------------------------------------------------------------
// SnapshotPoint

std::string SnapshotPoint::TypeName(Types type) { return Toolkit::ToString(type, true); }

SnapshotPoint::SnapshotPoint(PersistenceUserLevelPrefs* owner, Types type) : UserLevelPrefs(owner), Type(type) {}

// Top of the path, where the climb ends: the owner's name, or a placeholder for a point without
// owner, then the type name.
std::string SnapshotPoint::HierarchyPath() const {
  std::string path = UserLevelPrefs ? UserLevelPrefs->Name : std::string("$noUserLevel$");
  path += '/';
  path += TypeName(Type);
  return path;
}

bool SnapshotPoint::HasSession(std::string_view name) const {
  return SessionsByName.Find(NameOrPlaceholder(name, NoSessionName)) != nullptr;
}

// Adding a session changes the point even if no value is ever set in it, as the session is written
// to the text with a count of 0.
SnapshotSession& SnapshotPoint::Session(std::string_view name) {
  const std::string key = NameOrPlaceholder(name, NoSessionName);
  if (SnapshotSession* found = SessionsByName.Find(key)) return *found;
  SetIsChangedSinceSnapshot(true);
  return SessionsByName.Add(std::make_unique<SnapshotSession>(this, key));
}

void SnapshotPoint::Clear() {
  SessionsByName.Clear();
  SetIsChangedSinceSnapshot(true);
}

// End of the upward chain. It marks the current prefs, not the owner, and does nothing when there
// are none. Further edits do not come here until the flag has been cleared again.
void SnapshotPoint::OnSettingChangedSinceSnapshot() {
  if (PersistencePrefs* prefs = PersistenceGlobals::CurrentPrefs()) prefs->SetDirty();
}

void SnapshotPoint::OnClearingChangedSinceSnapshot() {
  for (const auto& session : SessionsByName) session->SetIsChangedSinceSnapshot(false);
}

void SnapshotPoint::Encode(SnapshotCoder& coder) {
  coder.EncodeOpen();
  // The point's type is written by name, as in "[ExitPoint|1", whereas a value's type is written
  // as a number.
  coder.EncodeNext(Type);
  coder.EncodeNext(static_cast<int>(SessionsByName.size()));
  for (const auto& session : SessionsByName) session->Encode(coder);
  coder.EncodeClose();
}

void SnapshotPoint::Decode(SnapshotCoder& coder) {
  Clear();
  coder.DecodeOpen();
  // The result is dropped, but the call is needed to move past the type field so that the next
  // read finds the count.
  coder.DecodeNext(Type);  // the point keeps its own type whatever the text says
  const int count = coder.DecodeNext(-1);
  for (int i = 0; i < count; ++i) {
    auto session = std::make_unique<SnapshotSession>(this, std::string());
    session->Decode(coder);
    // A session whose opening or name could not be read arrives with an empty name and is dropped,
    // so for "[ExitPoint|2[a|0]]" only "a" is kept.
    if (!session->Name.empty()) SessionsByName.Put(std::move(session));
  }
  coder.DecodeClose();
}

}  // namespace Zelvo::Common
