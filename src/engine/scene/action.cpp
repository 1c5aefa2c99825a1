/*
 * Turns the calls that content lists into operations bound to objects or components, and runs them
 * when an action is raised. `Load` resolves the targets once, `CopyFrom` points them at the clones
 * and binds them again, and `Invoke` skips targets that have been destroyed since.
 */
#include "engine/scene/action.h"

#include "engine/core/text.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_loader.h"

namespace kv {
namespace {

/// One call as content writes it.
struct Binding {
  std::string target = ".";
  std::string call;
  Data with;

  void Describe(Fields& fields) {
    KV_REQUIRED(call);
    KV_FIELDS(target, with);
  }
};

// Returns a copy, because the operation found belongs to the local `fields`.
std::optional<Operation> FindOperation(Component& component, std::string_view name) {
  Fields fields;
  component.Describe(fields);
  fields.AddOperation<&Component::SetEnabled>("SetEnabled", &component);
  const Operation* operation = fields.FindOperation(name);
  return operation ? std::optional(*operation) : std::nullopt;
}

}  // namespace

struct BoundCalls::Call {
  /// Finds the operation on `component`, or on `object` and then on each of its components.
  bool Bind(std::string_view name) {
    std::optional<Operation> found;
    if (component) {
      found = FindOperation(*component, name);
    } else if (name == "SetActive") {
      found = detail::Bind<&Object::SetActive>("SetActive", object.Get(), &Object::SetActive);
    } else if (name != "SetEnabled") {
      // "SetEnabled" is kept out of this search: every component has it, so the first one would
      // win. On success `component` stays on the one that has the operation.
      for (size_t index = 0; !found && index < object->Components().size(); ++index) {
        component = object->Components()[index].get();
        found = FindOperation(*component, name);
      }
    }
    operation = found.value_or(Operation{});
    onComponent = component != nullptr;
    return found.has_value();
  }
  bool TargetLives() const { return onComponent ? component != nullptr : object != nullptr; }

  Ref<Object> caller;
  Ref<Object> object;
  Ref<Component> component;
  // Remembers the kind of target after its ref has become null. Without it, a call on a destroyed
  // component would pass as a call on its object, which may still live.
  bool onComponent = false;
  Operation operation;
  Data argument;
};

void BoundCalls::Load(const Data& data, Loader& loader) {
  std::vector<Binding> bindings;
  if (!data.IsNull()) LoadField(bindings, data.IsList() ? data : Data::List({data}), loader);
  std::vector<Call> calls;
  for (const Binding& binding : bindings) {
    Call call;
    call.caller = loader.CurrentObject();
    Contains(binding.target, ":") ? LoadField(call.component, binding.target, loader)
                                  : LoadField(call.object, binding.target, loader);
    if (!call.object && !call.component) continue;
    if (!call.Bind(binding.call)) {
      loader.Fail(fmt::format("\"{}\" has no operation \"{}\"", binding.target, binding.call));
      continue;
    }
    // A reference left out becomes ".", the calling object. As it is then not null, `Invoke` won't
    // put the action's value in its place.
    call.argument = binding.with.IsNull() && call.operation.takesReference ? "." : binding.with;
    if (!call.argument.IsNull()) call.operation.invoke(call.operation.self, call.argument, loader, false);
    calls.push_back(std::move(call));
  }
  // No calls are stored as null, which is what `IsEmpty` tests.
  calls_ = calls.empty() ? nullptr : std::make_shared<std::vector<Call>>(std::move(calls));
}

void BoundCalls::CopyFrom(const BoundCalls& source, const CloneMap& clones) {
  // The list itself is copied, not the pointer, since the refs below are redirected and the source
  // must keep its own.
  calls_ = source.calls_ ? std::make_shared<std::vector<Call>>(*source.calls_) : nullptr;
  if (!calls_) return;
  // Dead targets go first: `Bind` would search the object again and could settle on another
  // component, or have no object to search.
  std::erase_if(*calls_, [](const Call& call) { return !call.TargetLives(); });
  for (Call& call : *calls_) {
    detail::CopyReference(call.caller, Ref(call.caller), clones);
    detail::CopyReference(call.object, Ref(call.object), clones);
    detail::CopyReference(call.component, Ref(call.component), clones);
    // The copied operation still belongs to the source's target, so it is looked up again on the
    // redirected one.
    call.Bind(call.operation.name);
  }
}

void BoundCalls::Invoke(const Data& value) const {
  // A call may destroy or rebind the action itself.
  const auto calls = calls_;
  if (!calls) return;
  for (const Call& call : *calls) {
    // An earlier call in the list may have destroyed this target.
    if (!call.TargetLives()) continue;
    SceneLoader loader(call.operation.name, nullptr, nullptr, call.caller);
    try {
      call.operation.invoke(call.operation.self, call.argument.IsNull() ? value : call.argument, loader, true);
    } catch (const std::exception& failure) {
      loader.Fail(failure.what());
    }
    loader.LogFaults();
  }
}

}  // namespace kv
