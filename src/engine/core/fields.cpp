/*
 * Keeps the field and operation lists that a `Describe` fills, and loads, copies or searches
 * through them. Loading goes by the content's keys: each is matched to a field, whose load
 * function then writes straight to the stored address. That makes a `Fields` usable only while the
 * described instance stays where it is. The `LoadValue` functions at the end read the basic types,
 * and they leave the value unchanged when the content doesn't fit.
 */
#include "engine/core/fields.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/text.h"

namespace kv {
namespace {

// A number can be sound as a double and still too large for a float: 1e39 is refused, as the limit
// is about 3.4e38.
bool IsFloat(const Data& data) {
  return data.IsNumber() && std::abs(data.AsDouble()) <= std::numeric_limits<float>::max();
}

bool IsNumbers(const Data& data, size_t count) {
  return data.IsList() && data.Size() == count && std::ranges::all_of(data.Items(), IsFloat);
}

// A colour may have three numbers, and the fourth is then 1.
Vec4 AsVec4(const Data& data) { return {data.AsVec3(), data[3].AsFloat(1)}; }

}  // namespace

// Cuts the first name off `names`, so repeated calls walk the list. From "body_, span" the first
// call returns "body" and leaves " span", and the second returns "span" and leaves nothing. The
// result points into the macro's text and is not a copy.
std::string_view Fields::TakeName(std::string_view& names) {
  const size_t comma = std::min(names.find(','), names.size());
  const std::string_view name = Trim(names.substr(0, comma));
  names.remove_prefix(std::min(comma + 1, names.size()));
  // Content names a private member without its underscore.
  return name.ends_with('_') ? name.substr(0, name.size() - 1) : name;
}

void Fields::Append(const Field& field) { fields_.push_back(field); }

void Fields::Append(const Operation& operation) { operations_.push_back(operation); }

void Fields::Load(const Data& data, Loader& loader) const {
  // Stops here for anything but a map, so that one wrong type doesn't also report every required
  // field.
  if (!loader.Expect(data.IsMap(), "a map", data)) return;
  for (const auto& [key, value] : data.Members()) {
    const Loader::Step step(loader, key);
    const auto field = std::ranges::find(fields_, key, &Field::name);
    if (field == fields_.end()) {
      loader.Fail("unknown field");
    } else {
      field->load(field->address, value, loader);
    }
  }
  for (const Field& field : fields_) {
    // Null counts as missing, just like an absent key. The steps of the loop above have ended, so
    // the fault names the path of the record.
    if (field.required && data[field.name].IsNull()) loader.Fail(fmt::format("\"{}\" is missing", field.name));
  }
}

void Fields::CopyFrom(const Fields& source, const CloneMap& clones) const {
  for (size_t index = 0; index < std::min(fields_.size(), source.fields_.size()); ++index) {
    fields_[index].copy(fields_[index].address, source.fields_[index].address, clones);
  }
}

// The pointer leads into the list, so adding another operation or destroying this `Fields` ends
// its validity.
const Operation* Fields::FindOperation(std::string_view name) const {
  const auto operation = std::ranges::find(operations_, name, &Operation::name);
  return operation == operations_.end() ? nullptr : &*operation;
}

namespace detail {

void LoadValue(bool& value, const Data& data, Loader& loader) {
  if (loader.Expect(data.IsBool(), "true or false", data)) value = data.AsBool();
}

void LoadValue(float& value, const Data& data, Loader& loader) {
  if (loader.Expect(IsFloat(data), "a number", data)) value = data.AsFloat();
}

void LoadValue(double& value, const Data& data, Loader& loader) {
  if (loader.Expect(data.IsNumber(), "a number", data)) value = data.AsDouble();
}

void LoadValue(std::string& value, const Data& data, Loader& loader) {
  if (loader.Expect(data.IsText(), "a text", data)) value = data.AsText();
}

void LoadValue(Vec2& value, const Data& data, Loader& loader) {
  if (loader.Expect(IsNumbers(data, 2), "[x, y]", data)) value = data.AsVec2();
}

void LoadValue(Vec3& value, const Data& data, Loader& loader) {
  if (loader.Expect(IsNumbers(data, 3), "[x, y, z]", data)) value = data.AsVec3();
}

void LoadValue(Vec4& value, const Data& data, Loader& loader) {
  if (loader.Expect(IsNumbers(data, 4), "[x, y, z, w]", data)) value = AsVec4(data);
}

void LoadValue(Quat& value, const Data& data, Loader& loader) {
  if (IsNumbers(data, 4)) {
    // Content gives x, y, z, w, while the constructor takes w first.
    value = Normalized(Quat(data[3].AsFloat(), data.AsVec3()));
  } else if (loader.Expect(IsNumbers(data, 3), "three angles", data)) {
    value = Euler(data.AsVec3());
  }
}

void LoadValue(Color& value, const Data& data, Loader& loader) {
  // Text is tried first. Text that is no colour then fails the number checks too, and so is
  // reported.
  if (const auto color = Color::Parse(data.AsText())) {
    value = *color;
  } else if (loader.Expect(IsNumbers(data, 3) || IsNumbers(data, 4), "a colour", data)) {
    const Vec4 channels = AsVec4(data);
    value = {channels.x, channels.y, channels.z, channels.w};
  }
}

void LoadValue(Rect& value, const Data& data, Loader& loader) {
  if (!loader.Expect(IsNumbers(data, 4), "[x, y, width, height]", data)) return;
  const Vec4 numbers = AsVec4(data);
  value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

void LoadValue(Data& value, const Data& data, Loader& /*loader*/) { value = data; }

// Anything that is no number falls back to 0.5, which is not whole and so fails. The upper bound
// is exclusive because the largest 64-bit value rounds up to 2^63 as a double: `number <= high`
// would let 2^63 through and overflow the caller's cast.
bool IsWholeNumber(const Data& data, double low, double high, Loader& loader) {
  const double number = data.AsDouble(0.5);
  return loader.Expect(number == std::floor(number) && number >= low && number < high + 1, "a whole number", data);
}

std::optional<int> LoadEnum(const std::vector<std::string_view>& names, const Data& data, Loader& loader) {
  const auto name = std::ranges::find(names, data.AsText());
  // An empty name keeps its place but can't be chosen: in "a", "", "c" the text "c" gives 2.
  if (name != names.end() && !name->empty()) return name - names.begin();
  loader.Expect(false, fmt::format("one of {}", fmt::join(names, " ")), data);
  return std::nullopt;
}

void CopyReference(RefBase& reference, const RefBase& source, const CloneMap& clones) {
  reference = source;
  const auto clone = clones.find(source.Target());
  // A target outside the cloned subtree has no clone, so the reference goes on pointing to the
  // original.
  if (clone == clones.end()) return;
  // A clone has its original's class, so the referenced base lies at the same offset in it.
  const auto offset = static_cast<char*>(source.Pointer()) - reinterpret_cast<char*>(source.Target());
  // For a target at 1000 referenced through a base at 1016, a clone at 5000 gives 5016.
  reference.Assign(clone->second, reinterpret_cast<char*>(clone->second) + offset);
}

}  // namespace detail
}  // namespace kv
