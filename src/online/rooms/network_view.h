#pragma once

#include "engine/scene/component.h"
#include "online/rooms/room_listener.h"
#include "online/rooms/state_playout.h"

namespace kv {

class NetworkView;

/// A component that hears the room service's reports for as long as it exists.
class RoomBehaviour : public Component, public RoomListener {
 public:
  void OnCreate() final;
};

/// A component of a networked object: it writes the state stream on the owner's client, reads it on the others, and
/// receives the remote calls. What it is given comes from a stranger and has only been checked for its form.
class NetworkBehaviour : public Component {
 public:
  NetworkView* View() const;

  /// Leaving `state` empty sends nothing.
  virtual void WriteState(StateValues& state) = 0;
  /// In every frame, with the stream blended to that moment; so every value must be one that blends.
  virtual void ReadState(std::span<const float> state) = 0;
  virtual void ReceiveCall(std::string_view name, std::span<const CallArgument> arguments) = 0;
};

/// Ties an object to its copies on the other clients of the room.
class NetworkView : public Component {
 public:
  Ref<NetworkBehaviour> observed;

  NetworkObjectId Id() const { return id_; }
  bool IsMine() const { return mine_; }

  /// Runs the call on the target's copy of this object, or on all copies for `kAllPlayers`. For the owner only.
  template <class... Arguments>
  void CallRemote(PlayerId target, std::string_view name, const Arguments&... arguments) const {
    Send(target, name, std::array<CallArgument, sizeof...(Arguments)>{ToArgument(arguments)...});
  }

  void Describe(Fields& fields) override { KV_REQUIRED(observed); }
  void OnDestroy() override;

 private:
  friend class RoomNetwork;

  template <class T>
  static CallArgument ToArgument(const T& value) {
    if constexpr (std::is_enum_v<T>) {
      return static_cast<int32_t>(value);
    } else {
      return value;
    }
  }
  void Send(PlayerId target, std::string_view name, std::span<const CallArgument> arguments) const;

  NetworkObjectId id_;
  bool mine_ = false;
  StatePlayout playout_;
};

namespace detail {

template <class T>
std::optional<T> FromArgument(const CallArgument& argument) {
  if constexpr (std::is_enum_v<T>) {
    const auto* number = std::get_if<int32_t>(&argument);
    const bool named =
        number && *number >= 0 && *number < std::ssize(EnumNames<T>()) && !EnumNames<T>()[*number].empty();
    return named ? std::optional(static_cast<T>(*number)) : std::nullopt;
  } else {
    const auto* value = std::get_if<T>(&argument);
    return value ? std::optional(*value) : std::nullopt;
  }
}

}  // namespace detail

/// Calls `method` if the arguments are exactly its parameters, in number and type, and every enumeration value is one
/// that has a name.
template <class Self, class... Parameters>
void CallIfSound(Self* self, void (Self::*method)(Parameters...), std::span<const CallArgument> arguments) {
  if (arguments.size() != sizeof...(Parameters)) return;
  [&]<size_t... Index>(std::index_sequence<Index...>) {
    const std::tuple values{detail::FromArgument<std::decay_t<Parameters>>(arguments[Index])...};
    if ((std::get<Index>(values).has_value() && ...)) (self->*method)(*std::get<Index>(values)...);
  }
  (std::index_sequence_for<Parameters...>());
}

}  // namespace kv
