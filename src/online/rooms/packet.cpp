/*
 * Turns values into packet bytes and back. PacketWriter appends to one buffer, with texts and
 * lists behind a one-byte count, and PacketReader takes the fields off the front. Only the order
 * tells fields apart, so each read must mirror its write. A fault fails the reader for good and
 * empties the rest, so callers may read on and test once at the end.
 */
#include "online/rooms/packet.h"

#include <cmath>

namespace kv {
namespace {

constexpr size_t kMaxTextBytes = 255;
/// In the order of CallArgument's alternatives.
enum class ArgumentType : uint8_t { Bool, Integer, Text };

}  // namespace

void PacketWriter::Write(PacketBytes raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }

void PacketWriter::Write(std::string_view text) {
  // The length travels in one byte, so a longer text is cut to 255 bytes.
  text = text.substr(0, kMaxTextBytes);
  Add(static_cast<uint8_t>(text.size()), PacketBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void PacketWriter::Write(std::span<const float> values) {
  Write(static_cast<uint8_t>(values.size()));
  for (const float value : values) Write(value);
}

void PacketWriter::Write(std::span<const CallArgument> arguments) {
  Write(static_cast<uint8_t>(arguments.size()));
  for (const CallArgument& argument : arguments) {
    Write(static_cast<ArgumentType>(argument.index()));
    std::visit([this](const auto& value) { Add(value); }, argument);
  }
}

void PacketWriter::Write(const NetworkObjectId& object) { Add(object.owner, object.slot); }

void PacketWriter::Write(const NetworkObjectSpawn& spawn) {
  Write(spawn.templateName);
  for (const float value : spawn.position) Write(value);
  for (const float value : spawn.rotation) Write(value);
}

PacketBytes PacketReader::Take(size_t count) {
  // Nothing is taken in part: with 3 bytes left, a request for 4 fails the reader and the number
  // reads as zero.
  if (count > rest_.size()) {
    Fail();
    return {};
  }
  const PacketBytes taken = rest_.first(count);
  rest_ = rest_.subspan(count);
  return taken;
}

std::string_view PacketReader::ReadText() {
  const PacketBytes raw = Take(Read<uint8_t>());
  return {reinterpret_cast<const char*>(raw.data()), raw.size()};
}

StateValues PacketReader::ReadState() {
  StateValues state;
  const size_t count = Read<uint8_t>();
  // Failing here keeps the loop below from running, so a large count can't write past the array.
  if (count > kMaxStateValues) Fail();
  while (state.count < count && !failed_) state.values[state.count++] = ReadFinite();
  return state;
}

std::vector<CallArgument> PacketReader::ReadArguments() {
  std::vector<CallArgument> arguments;
  // Each round uses up at least a byte or fails, so a false count of 255 in a short packet ends
  // early.
  for (int left = Read<uint8_t>(); left > 0 && !failed_; --left) {
    switch (Read<ArgumentType>()) {
      case ArgumentType::Bool: arguments.emplace_back(ReadBool()); break;
      case ArgumentType::Integer: arguments.emplace_back(Read<int32_t>()); break;
      case ArgumentType::Text: arguments.emplace_back(std::string(ReadText())); break;
      default: Fail();
    }
  }
  return arguments;
}

// A braced list is evaluated from left to right, which fixes the owner before the slot.
NetworkObjectId PacketReader::ReadObjectId() { return {Read<PlayerId>(), Read<uint8_t>()}; }

NetworkObjectSpawn PacketReader::ReadSpawn() {
  NetworkObjectSpawn spawn{std::string(ReadText())};
  for (float& value : spawn.position) value = ReadFinite();
  for (float& value : spawn.rotation) value = ReadFinite();
  return spawn;
}

float PacketReader::ReadFinite() {
  const auto value = Read<float>();
  if (std::isfinite(value)) return value;
  Fail();
  return 0;
}

void PacketReader::Fail() {
  failed_ = true;
  rest_ = {};
}

}  // namespace kv
