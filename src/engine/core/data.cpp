/*
 * Stores, changes and prints JSON values. A value keeps its kind beside separate fields for a
 * number or bool, a text, list items and map members, so looking up a key in a list finds no
 * members instead of failing. Lookups that only read answer a miss with a shared null, which lets
 * them be chained. Adding by key or with `Push` first turns a value of another kind into a map or
 * list, and what it held is lost.
 */
#include "engine/core/data.h"

#include <fmt/core.h>

#include <algorithm>

namespace kv {
namespace {

// Static, so that a reference to it stays good after the lookup returns.
const Data& Nothing() {
  static const Data nothing;
  return nothing;
}

void DumpText(std::string_view text, std::string& out) {
  out += '"';
  for (const char letter : text) {
    if (letter == '"' || letter == '\\') {
      out += {'\\', letter};
    } else if (static_cast<unsigned char>(letter) < ' ') {
      out += letter == '\n' ? "\\n" : fmt::format("\\u{:04x}", static_cast<int>(letter));
    } else {
      out += letter;
    }
  }
  out += '"';
}

std::string DumpNumber(double number) {
  // JSON has no way to write infinity or NaN, so they don't survive being dumped and parsed again.
  if (!std::isfinite(number)) return "null";
  // What came from a float needs only a float's digits.
  const bool fromFloat = std::abs(number) < 1e7 && static_cast<float>(number) == number;
  // The float 0.1 held in a double would come out as 0.10000000149011612; turned back into a float
  // it is written as 0.1.
  return fromFloat ? fmt::format("{}", static_cast<float>(number)) : fmt::format("{}", number);
}

// Calls itself for each level of nesting, so the depth of the value is limited by the stack.
void DumpInto(const Data& data, std::string& out) {
  switch (data.GetKind()) {
    case Data::Kind::Null: out += "null"; return;
    case Data::Kind::Bool: out += data.AsBool() ? "true" : "false"; return;
    case Data::Kind::Number: out += DumpNumber(data.AsDouble()); return;
    case Data::Kind::Text: DumpText(data.AsText(), out); return;
    case Data::Kind::List:
    case Data::Kind::Map: break;
  }
  out += data.IsList() ? '[' : '{';
  for (size_t index = 0; index < data.Size(); ++index) {
    if (index > 0) out += ',';
    if (data.IsMap()) {
      DumpText(data.Members()[index].key, out);
      out += ':';
    }
    DumpInto(data.IsMap() ? data.Members()[index].value : data[index], out);
  }
  out += data.IsList() ? ']' : '}';
}

}  // namespace

Data::Data() = default;
Data::Data(const Data& other) = default;
Data::Data(Data&& other) noexcept = default;
Data::~Data() = default;

// `other` is a copy of its own, made before anything changes here, so a value can be assigned a
// part of itself. After the swaps it holds the old contents and frees them on return.
Data& Data::operator=(Data other) noexcept {
  kind_ = other.kind_;
  number_ = other.number_;
  text_.swap(other.text_);
  items_.swap(other.items_);
  members_.swap(other.members_);
  return *this;
}

Data::Data(Kind kind, double number) : kind_(kind), number_(number) {}
Data::Data(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
Data::Data(std::string_view text) : Data(std::string(text)) {}
Data::Data(const char* text) : Data(std::string(text)) {}
Data::Data(Vec2 value) : Data(List({value.x, value.y})) {}
Data::Data(Vec3 value) : Data(List({value.x, value.y, value.z})) {}
Data::Data(Vec4 value) : Data(List({value.x, value.y, value.z, value.w})) {}
Data::Data(Quat value) : Data(List({value.x, value.y, value.z, value.w})) {}
Data::Data(Color value) : Data(value.ToVec4()) {}

Data Data::List(std::initializer_list<Data> items) {
  Data list(Kind::List, 0);
  list.items_ = items;
  return list;
}

Data Data::Map() { return {Kind::Map, 0}; }

Data Data::Map(std::initializer_list<Member> members) {
  Data map = Map();
  map.members_ = members;
  return map;
}

std::string Data::Dump() const {
  std::string out;
  DumpInto(*this, out);
  return out;
}

int Data::AsInt(int fallback) const {
  // Fractions are cut towards zero, so 2.9 gives 2. The range is tested first because casting a
  // double that doesn't fit is undefined. NaN fails the test too, and so does -2147483648, as its
  // absolute value is not below the bound.
  return IsNumber() && std::abs(number_) < 0x1p31 ? static_cast<int>(number_) : fallback;
}

Vec2 Data::AsVec2() const { return AsVec3(); }

// Missing items and those that are no numbers become 0: [1, 2] gives (1, 2, 0).
Vec3 Data::AsVec3() const { return {(*this)[0].AsFloat(), (*this)[1].AsFloat(), (*this)[2].AsFloat()}; }

size_t Data::Size() const { return IsMap() ? members_.size() : items_.size(); }

// Goes through the members in order, so the cost grows with the size of the map.
const Data* Data::Find(std::string_view key) const {
  const auto member = std::ranges::find(members_, key, &Member::key);
  return member == members_.end() ? nullptr : &member->value;
}

const Data& Data::operator[](std::string_view key) const {
  const Data* value = Find(key);
  return value ? *value : Nothing();
}

const Data& Data::operator[](size_t index) const { return index < items_.size() ? items_[index] : Nothing(); }

Data& Data::operator[](std::string_view key) {
  if (!IsMap()) *this = Map();
  const auto member = std::ranges::find(members_, key, &Member::key);
  // A new member is null until it is assigned, so even just looking at an absent key this way adds
  // it.
  return member != members_.end() ? member->value : members_.emplace_back(Member{std::string(key), {}}).value;
}

Data& Data::Push(Data item) {
  if (!IsList()) *this = List();
  // The returned reference holds only until the list grows again.
  return items_.emplace_back(std::move(item));
}

void Data::Erase(std::string_view key) {
  std::erase_if(members_, [key](const Member& member) { return member.key == key; });
}

// Written out: some compilers fail on a defaulted comparison of a type that holds lists of itself.
bool Data::operator==(const Data& other) const {
  // The order of members counts: two maps with the same members in another order are not equal.
  return kind_ == other.kind_ && number_ == other.number_ && text_ == other.text_ && items_ == other.items_ &&
         members_ == other.members_;
}

}  // namespace kv
