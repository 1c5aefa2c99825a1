#pragma once

struct sockaddr;

namespace kv {

/// False for loopback, private, link-local, multicast and other addresses that don't lead to the open Internet.
bool IsPublicAddress(const sockaddr& address);

}  // namespace kv
