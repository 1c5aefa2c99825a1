/*
 * Links scene components to RoomNetwork: a RoomBehaviour registers as a listener on creation, and
 * a NetworkView sends calls through the client and has its id forgotten on destruction.
 */
#include "online/rooms/network_view.h"

#include "online/rooms/room_network.h"

namespace kv {

void RoomBehaviour::OnCreate() { RoomNetwork::AddListener(this); }

NetworkView* NetworkBehaviour::View() const { return Get<NetworkView>(); }

void NetworkView::Send(PlayerId target, std::string_view name, std::span<const CallArgument> arguments) const {
  if (RoomNetwork* network = RoomNetwork::Existing()) network->Client().Call(id_, target, name, arguments);
}

void NetworkView::OnDestroy() {
  if (RoomNetwork* network = RoomNetwork::Existing()) network->Forget(id_);
}

}  // namespace kv
