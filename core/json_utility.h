#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/ordered_map.h"

namespace Kestav::GameCore {

// JSON text to a tree of plain values and back. The reader is lenient (missing
// and extra commas, text after the first value ignored, malformed structure
// read as nothing); it never throws: cut-off text, bad escapes and nesting
// deeper than kMaxDepth end with one logged error line and no value.
// The writer produces compact text without white space.
class JSONUtility {
 public:
  class Value;
  using Array = std::vector<Value>;
  using Object = OrderedMap<std::string, Value>;

  // Owns one array or object of the tree; copying a Value copies the whole
  // subtree, so values never share their contents.
  template <typename T>
  class Box {
   public:
    explicit Box(T v) : p_(std::make_unique<T>(std::move(v))) {}
    Box(const Box& o) : p_(std::make_unique<T>(*o.p_)) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& o) {
      if (this != &o) p_ = std::make_unique<T>(*o.p_);
      return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    T& operator*() const { return *p_; }

   private:
    std::unique_ptr<T> p_;
  };

  // One node of the tree. Read numbers are int64 (no decimal point) or double;
  // the writer also takes the other number kinds.
  class Value {
   public:
    using Storage = std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string,
                                 Box<Array>, Box<Object>>;

    Value() = default;  // nothing (null)
    Value(std::nullptr_t) {}
    Value(bool v) : storage_(v) {}
    Value(int v) : storage_(static_cast<int64_t>(v)) {}
    Value(unsigned v) : storage_(static_cast<uint64_t>(v)) {}
    Value(long v) : storage_(static_cast<int64_t>(v)) {}
    Value(long long v) : storage_(static_cast<int64_t>(v)) {}
    Value(unsigned long v) : storage_(static_cast<uint64_t>(v)) {}
    Value(unsigned long long v) : storage_(static_cast<uint64_t>(v)) {}
    Value(float v) : storage_(v) {}
    Value(double v) : storage_(v) {}
    Value(const char* v) : storage_(std::string(v)) {}
    Value(std::string_view v) : storage_(std::string(v)) {}
    Value(std::string v) : storage_(std::move(v)) {}
    Value(Array v) : storage_(Box<Array>(std::move(v))) {}
    Value(Object v) : storage_(Box<Object>(std::move(v))) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(storage_); }
    bool IsBool() const { return std::holds_alternative<bool>(storage_); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(storage_); }
    bool IsDouble() const { return std::holds_alternative<double>(storage_); }
    bool IsString() const { return std::holds_alternative<std::string>(storage_); }
    bool IsArray() const { return std::holds_alternative<Box<Array>>(storage_); }
    bool IsObject() const { return std::holds_alternative<Box<Object>>(storage_); }

    // Each accessor throws std::bad_variant_access for another kind.
    bool AsBool() const { return std::get<bool>(storage_); }
    int64_t AsInteger() const { return std::get<int64_t>(storage_); }
    double AsDouble() const { return std::get<double>(storage_); }
    const std::string& AsString() const { return std::get<std::string>(storage_); }
    const Array& AsArray() const { return *std::get<Box<Array>>(storage_); }
    Array& AsArray() { return *std::get<Box<Array>>(storage_); }
    const Object& AsObject() const { return *std::get<Box<Object>>(storage_); }
    Object& AsObject() { return *std::get<Box<Object>>(storage_); }

    const Storage& storage() const { return storage_; }

    // Deep comparison.
    friend bool operator==(const Value& a, const Value& b);

   private:
    Storage storage_;
  };

  static constexpr int kMaxDepth = 256;

  // The first JSON value of the text, or nothing.
  static Value Deserialize(std::string_view json);
  static std::string Serialize(const Value& obj);
};

}  // namespace Kestav::GameCore
