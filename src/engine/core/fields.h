#pragma once

// One list per type loads it from content, clones it, resolves its references and validates it:
//
//   void Describe(Fields& fields) override {   // not virtual in a plain record
//     Base::Describe(fields);                  // when the base has fields
//     KV_REQUIRED(body);                       // content must give these
//     KV_FIELDS(span, curve, lights);
//     KV_OPERATIONS(onPress, SetSpeed);        // what scene data may call
//   }
//
// A field may be a bool, number, string, enum class (by name), Vec2/3/4, Quat (Euler angles or [x, y, z, w]), Color,
// Rect, Data, Ref<T>, Asset<T>, a record with its own Describe, a type with `void Load(const Data&, Loader&)`, or a
// vector, array, optional or string-keyed map of these. A record may add `void OnLoaded(Loader&)` to check itself.

#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/core/loader.h"

#define KV_FIELDS(...) fields.AddAll(false, #__VA_ARGS__, __VA_ARGS__)
#define KV_REQUIRED(...) fields.AddAll(true, #__VA_ARGS__, __VA_ARGS__)
#define KV_OPERATIONS(...) KV_DETAIL_RESCAN(KV_DETAIL_OPERATIONS(__VA_ARGS__)) static_assert(true)

#define KV_DETAIL_OPERATIONS(name, ...)                                           \
  fields.AddOperation<&std::remove_pointer_t<decltype(this)>::name>(#name, this); \
  __VA_OPT__(KV_DETAIL_AGAIN KV_DETAIL_PARENTHESES(__VA_ARGS__))
#define KV_DETAIL_AGAIN() KV_DETAIL_OPERATIONS
#define KV_DETAIL_PARENTHESES ()
#define KV_DETAIL_RESCAN(...) KV_DETAIL_RESCAN8(KV_DETAIL_RESCAN8(KV_DETAIL_RESCAN8(KV_DETAIL_RESCAN8(__VA_ARGS__))))
#define KV_DETAIL_RESCAN8(...) KV_DETAIL_RESCAN2(KV_DETAIL_RESCAN2(KV_DETAIL_RESCAN2(KV_DETAIL_RESCAN2(__VA_ARGS__))))
#define KV_DETAIL_RESCAN2(...) KV_DETAIL_RESCAN1(KV_DETAIL_RESCAN1(__VA_ARGS__))
#define KV_DETAIL_RESCAN1(...) __VA_ARGS__

namespace kv {

/// The copy of each object and component of a subtree that is being cloned.
using CloneMap = std::unordered_map<const Tracked*, Tracked*>;

/// A method that content can call by name.
struct Operation {
  std::string_view name;
  void* self = nullptr;
  /// Reads the argument (a list, for several) and, when `run` is set and it was sound, makes the call.
  void (*invoke)(void* self, const Data& argument, Loader& loader, bool run) = nullptr;
  int parameterCount = 0;
  /// The only parameter is an object or a component.
  bool takesReference = false;
};

template <class T>
struct FieldTraits;

/// The fields and operations of one instance, as its `Describe` listed them.
class Fields {
 public:
  template <class T>
  void Add(std::string_view name, T& field, bool required = false) {
    Append({name, &field, &LoadAs<T>, &CopyAs<T>, required});
  }
  /// `names` is the comma-separated list that the macros make.
  template <class... T>
  void AddAll(bool required, std::string_view names, T&... members) {
    (Add(TakeName(names), members, required), ...);
  }
  template <auto Method, class Self>
  void AddOperation(std::string_view name, Self* self);

  /// An unknown key, a wrong type and a missing required field are faults.
  void Load(const Data& data, Loader& loader) const;
  /// `source` describes another instance of the same type.
  void CopyFrom(const Fields& source, const CloneMap& clones) const;
  const Operation* FindOperation(std::string_view name) const;

 private:
  struct Field {
    std::string_view name;
    void* address;
    void (*load)(void* field, const Data& data, Loader& loader);
    void (*copy)(void* field, const void* source, const CloneMap& clones);
    bool required;
  };

  template <class T>
  static void LoadAs(void* field, const Data& data, Loader& loader) {
    FieldTraits<T>::Load(*static_cast<T*>(field), data, loader);
  }
  template <class T>
  static void CopyAs(void* field, const void* source, const CloneMap& clones) {
    FieldTraits<T>::Copy(*static_cast<T*>(field), *static_cast<const T*>(source), clones);
  }
  static std::string_view TakeName(std::string_view& names);
  void Append(const Field& field);
  void Append(const Operation& operation);

  std::vector<Field> fields_;
  std::vector<Operation> operations_;
};

template <class T>
void LoadField(T& field, const Data& data, Loader& loader) {
  FieldTraits<T>::Load(field, data, loader);
}

/// Reads a whole record strictly. Throws a `ContentError` that lists every fault.
template <class T>
T LoadRecord(const Data& data, std::string_view file) {
  T record{};
  Loader loader(file);
  LoadField(record, data, loader);
  loader.ThrowFaults();
  return record;
}

}  // namespace kv

#include "engine/core/field_traits.h"
