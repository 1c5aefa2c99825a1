/*
 * Picks at compile time how a value of a given type is read from content and how it is copied into
 * a clone. The general `FieldTraits` handles types with their own `Load`, records, enums and
 * numbers. The specialisations handle references, assets and containers, and pass each element
 * back through `FieldTraits`, so nested types need no extra code. A mismatch becomes a fault in
 * the `Loader` and reading goes on, so one pass can collect several. The last part wraps a method
 * or function as an `Operation` that reads its arguments through the same traits.
 */
#pragma once

// How each kind of field is read and copied. Included by fields.h.

#include "engine/core/fields.h"

namespace kv {
namespace detail {

void LoadValue(bool& value, const Data& data, Loader& loader);
void LoadValue(float& value, const Data& data, Loader& loader);
void LoadValue(double& value, const Data& data, Loader& loader);
void LoadValue(std::string& value, const Data& data, Loader& loader);
void LoadValue(Vec2& value, const Data& data, Loader& loader);
void LoadValue(Vec3& value, const Data& data, Loader& loader);
void LoadValue(Vec4& value, const Data& data, Loader& loader);
void LoadValue(Quat& value, const Data& data, Loader& loader);
void LoadValue(Color& value, const Data& data, Loader& loader);
void LoadValue(Rect& value, const Data& data, Loader& loader);
void LoadValue(Data& value, const Data& data, Loader& loader);
bool IsWholeNumber(const Data& data, double low, double high, Loader& loader);
std::optional<int> LoadEnum(const std::vector<std::string_view>& names, const Data& data, Loader& loader);
void CopyReference(RefBase& reference, const RefBase& source, const CloneMap& clones);

template <class T>
concept Record = requires(T& value, Fields& fields) {
  value.Describe(fields);
};

// `list` must already hold `data.Size()` items, since items are written by index and nothing is
// added.
template <class List>
void LoadItems(List& list, const Data& data, Loader& loader) {
  for (size_t index = 0; index < data.Size(); ++index) {
    const Loader::Step step(loader, index);
    // `std::vector<bool>` hands out proxies instead of `bool&`, so the item is read into a local
    // first.
    if constexpr (std::is_same_v<List, std::vector<bool>>) {
      bool item = false;
      LoadField(item, data[index], loader);
      list[index] = item;
    } else {
      LoadField(list[index], data[index], loader);
    }
  }
}

template <class List>
void CopyItems(List& list, const List& source, const CloneMap& clones) {
  // Numbers hold no references to redirect, so the whole list is assigned. This also covers
  // `std::vector<bool>`, whose items can't bind to the `T&` that `Copy` takes.
  if constexpr (std::is_arithmetic_v<typename List::value_type>) {
    list = source;
  } else {
    for (size_t index = 0; index < source.size(); ++index) {
      FieldTraits<typename List::value_type>::Copy(list[index], source[index], clones);
    }
  }
}

}  // namespace detail

template <class T>
struct FieldTraits {
  static void Load(T& value, const Data& data, Loader& loader) {
    // A type's own `Load` wins over its `Describe`, so a type with both is not read field by
    // field.
    if constexpr (requires { value.Load(data, loader); }) {
      value.Load(data, loader);
    } else if constexpr (detail::Record<T>) {
      Fields fields;
      value.Describe(fields);
      fields.Load(data, loader);
      // Runs even when fields had faults, so `OnLoaded` must cope with fields that kept their
      // earlier values.
      if constexpr (requires { value.OnLoaded(loader); }) value.OnLoaded(loader);
    } else if constexpr (std::is_enum_v<T>) {
      // The position in the name list becomes the enum's value: the third name gives 2. The names
      // must therefore follow the values from 0 upwards.
      if (const auto index = detail::LoadEnum(EnumNames<T>(), data, loader)) value = static_cast<T>(*index);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      using Limits = std::numeric_limits<T>;
      if (detail::IsWholeNumber(data, static_cast<double>(Limits::min()), static_cast<double>(Limits::max()), loader)) {
        value = static_cast<T>(data.AsDouble());
      }
    } else {
      detail::LoadValue(value, data, loader);
    }
  }

  static void Copy(T& value, const T& source, const CloneMap& clones) {
    if constexpr (requires { value.CopyFrom(source, clones); }) {
      value.CopyFrom(source, clones);
    } else if constexpr (detail::Record<T>) {
      // Plain assignment carries what the record derived from its fields; the list then redirects its references.
      if constexpr (std::is_copy_assignable_v<T>) value = source;
      // Both instances list their fields and `CopyFrom` pairs them by position, so `Describe` must
      // list the same fields in the same order whatever state the instance is in.
      Fields own;
      Fields others;
      value.Describe(own);
      // `Describe` isn't const, but the copy functions take the source's addresses as `const
      // void*`.
      const_cast<T&>(source).Describe(others);
      own.CopyFrom(others, clones);
    } else {
      value = source;
    }
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Load(Ref<T>& value, const Data& data, Loader& loader) {
    loader.LoadReference(value, TypeName<T>(), data);
  }
  static void Copy(Ref<T>& value, const Ref<T>& source, const CloneMap& clones) {
    detail::CopyReference(value, source, clones);
  }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  using Asset = std::shared_ptr<T>;
  static void Load(Asset& value, const Data& data, Loader& loader) {
    // The cast from `void` is unchecked, so the loader must return an object of the type it was
    // asked for. Dropping const lets `Asset<const T>` and `Asset<T>` ask for the same type name.
    value = std::static_pointer_cast<T>(loader.LoadAsset(TypeName<std::remove_const_t<T>>(), data));
  }
  static void Copy(Asset& value, const Asset& source, const CloneMap& /*clones*/) { value = source; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Load(std::vector<T>& list, const Data& data, Loader& loader) {
    if (!loader.Expect(data.IsList(), "a list", data)) return;
    // A new list instead of a resized one, so an item that fails to read holds a default and not
    // what stood there before. If `data` is no list, the old list stays.
    list = std::vector<T>(data.Size());
    detail::LoadItems(list, data, loader);
  }
  static void Copy(std::vector<T>& list, const std::vector<T>& source, const CloneMap& clones) {
    // This empties the old items before the copy, so `list` and `source` must be different
    // objects.
    list = std::vector<T>(source.size());
    detail::CopyItems(list, source, clones);
  }
};

template <class T, size_t Size>
struct FieldTraits<std::array<T, Size>> {
  static void Load(std::array<T, Size>& list, const Data& data, Loader& loader) {
    // The length must match exactly: [1, 2] for an array of 3 is a fault and leaves the array as
    // it was.
    if (!loader.Expect(data.IsList() && data.Size() == Size, "a list of " + std::to_string(Size), data)) return;
    detail::LoadItems(list, data, loader);
  }
  static void Copy(std::array<T, Size>& list, const std::array<T, Size>& source, const CloneMap& clones) {
    detail::CopyItems(list, source, clones);
  }
};

template <class T>
struct FieldTraits<std::optional<T>> {
  static void Load(std::optional<T>& value, const Data& data, Loader& loader) {
    value.reset();
    // Null means empty. Any other content fills the optional first, so a value that fails to read
    // leaves a default in it and not an empty optional.
    if (!data.IsNull()) LoadField(value.emplace(T{}), data, loader);
  }
  static void Copy(std::optional<T>& value, const std::optional<T>& source, const CloneMap& clones) {
    value.reset();
    if (source) FieldTraits<T>::Copy(value.emplace(T{}), *source, clones);
  }
};

template <class T, class Compare>
struct FieldTraits<std::map<std::string, T, Compare>> {
  using Map = std::map<std::string, T, Compare>;
  static void Load(Map& map, const Data& data, Loader& loader) {
    if (!loader.Expect(data.IsMap(), "a map", data)) return;
    // Content is merged in: keys it doesn't name keep their entries. `Copy`, in contrast, clears
    // the map first.
    for (const auto& [key, value] : data.Members()) {
      const Loader::Step step(loader, key);
      LoadField(map[key], value, loader);
    }
  }
  static void Copy(Map& map, const Map& source, const CloneMap& clones) {
    map.clear();
    for (const auto& [key, value] : source) FieldTraits<T>::Copy(map[key], value, clones);
  }
};

namespace detail {

/// What holds an argument while it is read: a pointer is found as a reference, a text view as a text.
template <class T>
using Argument = std::conditional_t<std::is_pointer_v<T>, Ref<std::remove_const_t<std::remove_pointer_t<T>>>,
                                    std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>>;

// The lambda captures nothing, so it converts to the plain function pointer in `Operation`. The
// method and its class are template arguments, and the instance comes in as `target`.
template <auto Method, class Self, class... Parameters>
Operation MakeOperation(std::string_view name, Self* self) {
  const auto invoke = [](void* target, const Data& data, Loader& loader, bool run) {
    // Faults from earlier reading must not block this call, so only a change in the count matters.
    // With 2 faults before and 2 after, the call goes ahead.
    const size_t faults = loader.Faults().size();
    const auto call = [&](auto&... arguments) {
      // A single parameter takes `data` itself, several take `data[0]`, `data[1]` and so on. The
      // comma fold reads them from left to right, which keeps `index` in step.
      [[maybe_unused]] size_t index = 0;
      (LoadField(arguments, sizeof...(Parameters) == 1 ? data : data[index++], loader), ...);
      if (!run || loader.Faults().size() != faults) return;
      if constexpr (std::is_member_function_pointer_v<decltype(Method)>) {
        // `target` must be the `Self*` that was stored as `self`, because a cast from `void*`
        // can't adjust for a base class.
        static_cast<void>((static_cast<Self*>(target)->*Method)(arguments...));
      } else {
        static_cast<void>(Method(arguments...));
      }
    };
    // The tuple owns the arguments until the call returns. A method that takes a
    // `std::string_view` must copy the text if it wants to keep it.
    std::tuple<Argument<std::remove_cvref_t<Parameters>>...> arguments{};
    std::apply(call, arguments);
  };
  const bool reference = sizeof...(Parameters) == 1 && (std::is_pointer_v<Parameters> && ...);
  return {name, self, invoke, sizeof...(Parameters), reference};
}

// The unnamed pointer is there to deduce the parameter types. `Owner` is separate from `Self`
// because an inherited method belongs to the base class. The overloads below do the same for const
// methods and for plain or static functions.
template <auto Method, class Self, class Result, class Owner, class... Parameters>
Operation Bind(std::string_view name, Self* self, Result (Owner::* /*method*/)(Parameters...)) {
  return MakeOperation<Method, Self, Parameters...>(name, self);
}
template <auto Method, class Self, class Result, class Owner, class... Parameters>
Operation Bind(std::string_view name, Self* self, Result (Owner::* /*method*/)(Parameters...) const) {
  return MakeOperation<Method, Self, Parameters...>(name, self);
}
template <auto Method, class Self, class Result, class... Parameters>
Operation Bind(std::string_view name, Self* self, Result (* /*function*/)(Parameters...)) {
  return MakeOperation<Method, Self, Parameters...>(name, self);
}

}  // namespace detail

template <auto Method, class Self>
void Fields::AddOperation(std::string_view name, Self* self) {
  // `Method` is given twice: as a template argument for the call itself, and as a value from which
  // `Bind` deduces the signature.
  Append(detail::Bind<Method>(name, self, Method));
}

}  // namespace kv
