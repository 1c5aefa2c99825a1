#pragma once

#include <bit>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "online/rooms/room_protocol.h"

namespace kv {

static_assert(std::endian::native == std::endian::little, "Numbers go on the wire as they lie in memory.");

using PacketBytes = std::span<const uint8_t>;
/// One positional argument of a remote call.
using CallArgument = std::variant<bool, int32_t, std::string>;

template <class T>
concept WireNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// Builds a packet. `Begin` reuses the memory of the one before.
class PacketWriter {
 public:
  template <class... Values>
  PacketWriter& Begin(const Values&... values) {
    bytes_.clear();
    return Add(values...);
  }
  template <class... Values>
  PacketWriter& Add(const Values&... values) {
    (Write(values), ...);
    return *this;
  }
  PacketBytes Bytes() const { return bytes_; }

 private:
  template <WireNumber T>
  void Write(T value) {
    Write(PacketBytes(reinterpret_cast<const uint8_t*>(&value), sizeof value));
  }
  void Write(PacketBytes raw);
  void Write(std::string_view text);
  void Write(std::span<const float> values);
  void Write(std::span<const CallArgument> arguments);
  void Write(const NetworkObjectId& object);
  void Write(const NetworkObjectSpawn& spawn);

  std::vector<uint8_t> bytes_;
};

/// The numbers of one state-stream packet.
struct StateValues {
  std::array<float, kMaxStateValues> values{};
  size_t count = 0;

  std::span<const float> Span() const { return {values.data(), count}; }
};

/// Takes a packet apart. A read past the end, or of a number that is not finite, gives zero and fails the reader.
class PacketReader {
 public:
  explicit PacketReader(PacketBytes bytes) : rest_(bytes) {}

  template <WireNumber T>
  T Read() {
    T value{};
    const PacketBytes raw = Take(sizeof value);
    if (!raw.empty()) std::memcpy(&value, raw.data(), sizeof value);
    return value;
  }
  bool ReadBool() { return Read<uint8_t>() != 0; }
  std::string_view ReadText();
  StateValues ReadState();
  std::vector<CallArgument> ReadArguments();
  NetworkObjectId ReadObjectId();
  NetworkObjectSpawn ReadSpawn();
  PacketBytes Take(size_t count);

  PacketBytes Rest() const { return rest_; }
  bool Failed() const { return failed_; }
  /// Every byte was read, and read soundly.
  bool Complete() const { return !failed_ && rest_.empty(); }

 private:
  float ReadFinite();
  void Fail();

  PacketBytes rest_;
  bool failed_ = false;
};

}  // namespace kv
