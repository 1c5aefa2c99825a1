#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace kv {

/// Content that can't be used; the message names the file and the place in it.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A JSON value whose maps keep their order. Reading never throws: what is missing or of another kind gives the
/// fallback. To check a description strictly, load it into a record (see fields.h).
class Data {
 public:
  enum class Kind : uint8_t { Null, Bool, Number, Text, List, Map };
  struct Member;

  Data();
  Data(const Data& other);
  Data(Data&& other) noexcept;
  Data& operator=(Data other) noexcept;
  ~Data();

  Data(std::nullptr_t) : Data() {}
  template <class Number>
  requires std::is_arithmetic_v<Number> Data(Number value)
      : Data(std::is_same_v<Number, bool> ? Kind::Bool : Kind::Number, static_cast<double>(value)) {}
  Data(std::string text);
  Data(std::string_view text);
  Data(const char* text);
  Data(Vec2 value);
  Data(Vec3 value);
  Data(Vec4 value);
  /// [x, y, z, w].
  Data(Quat value);
  Data(Color value);
  template <class T>
  Data(const std::vector<T>& items) : Data(Kind::List, 0) {
    for (const T& item : items) Push(item);
  }
  static Data List(std::initializer_list<Data> items = {});
  static Data Map();
  static Data Map(std::initializer_list<Member> members);

  /// Comments are allowed. Throws a `ContentError` that starts with `file`.
  static Data Parse(std::string_view json, std::string_view file = "");
  /// On one line.
  std::string Dump() const;

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsBool() const { return kind_ == Kind::Bool; }
  bool IsNumber() const { return kind_ == Kind::Number; }
  bool IsText() const { return kind_ == Kind::Text; }
  bool IsList() const { return kind_ == Kind::List; }
  bool IsMap() const { return kind_ == Kind::Map; }

  bool AsBool(bool fallback = false) const { return IsBool() ? number_ != 0 : fallback; }
  double AsDouble(double fallback = 0) const { return IsNumber() ? number_ : fallback; }
  float AsFloat(float fallback = 0) const { return static_cast<float>(AsDouble(fallback)); }
  int AsInt(int fallback = 0) const;
  /// Empty unless this is a text.
  const std::string& AsText() const { return text_; }
  Vec2 AsVec2() const;
  Vec3 AsVec3() const;

  /// Items of a list or members of a map.
  size_t Size() const;
  const std::vector<Data>& Items() const { return items_; }
  std::vector<Data>& Items() { return items_; }
  const std::vector<Member>& Members() const { return members_; }
  std::vector<Member>& Members() { return members_; }
  const Data* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  /// Null when absent.
  const Data& operator[](std::string_view key) const;
  const Data& operator[](size_t index) const;
  const Data& operator[](size_t index) { return static_cast<const Data&>(*this)[index]; }
  /// Makes this a map and adds the member when absent, which moves the other members in memory.
  Data& operator[](std::string_view key);
  /// Makes this a list; returns the new item.
  Data& Push(Data item);
  void Erase(std::string_view key);

  bool operator==(const Data& other) const;

 private:
  Data(Kind kind, double number);

  Kind kind_ = Kind::Null;
  double number_ = 0;
  std::string text_;
  std::vector<Data> items_;
  std::vector<Member> members_;
};

struct Data::Member {
  std::string key;
  Data value;

  bool operator==(const Member&) const = default;
};

}  // namespace kv
