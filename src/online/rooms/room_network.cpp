/*
 * Ties the room client to the scene, with `views_` mapping ids to views for our own objects and
 * other players' alike. A frame sends our states, polls the client, then plays the received
 * states. During the poll the client calls back into the overrides here, which spawn or destroy
 * objects, pass calls on, buffer states, or hand session reports to the registered behaviours.
 * Playing comes last so that what has just arrived counts in the same frame. An entry's view can
 * be empty, so lookups test both the entry and the view.
 */
#include "online/rooms/room_network.h"

#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace kv {
namespace {

Ref<RoomNetwork> instance;
std::vector<Ref<RoomBehaviour>> listeners;

/// One receiver's failure must not cost the others their message, nor break off the client's reading.
template <class Call>
void Guarded(Call call) {
  try {
    call();
  } catch (const std::exception& failure) {
    LogError("[RoomNetwork] {}", failure.what());
  }
}

}  // namespace

RoomNetwork& RoomNetwork::Instance() {
  if (!instance) {
    instance = Object::Create("RoomNetwork")->Add<RoomNetwork>();
    // The connection lives in this component, so it has to outlast the scene that was current at
    // first use.
    instance->Owner()->KeepAcrossScenes();
  }
  return *instance;
}

RoomNetwork* RoomNetwork::Existing() { return instance; }

void RoomNetwork::AddListener(RoomBehaviour* listener) {
  // Empty entries are pruned only here, so `Report` still has to test each one.
  std::erase_if(listeners, [](const Ref<RoomBehaviour>& known) { return !known; });
  listeners.emplace_back(listener);
}

Object* RoomNetwork::CreateNetworkedObject(const std::string& templateName, Vec3 position, Quat rotation) {
  const NetworkObjectSpawn spawn{
      templateName, {position.x, position.y, position.z}, {rotation.x, rotation.y, rotation.z, rotation.w}};
  // The client assigns the id, and when it gives none, nothing is instantiated locally either.
  const std::optional<NetworkObjectId> id = client_.CreateObject(spawn);
  return id ? Spawn(*id, spawn, true) : nullptr;
}

Object* RoomNetwork::Spawn(NetworkObjectId id, const NetworkObjectSpawn& spawn, bool mine) {
  Object* object = Instantiate(spawn.templateName);
  NetworkView* view = object ? object->Get<NetworkView>() : nullptr;
  if (!view) {
    LogError("[RoomNetwork] \"{}\" is no networked template", spawn.templateName);
    Destroy(object);
    return nullptr;
  }
  const auto& [x, y, z, w] = spawn.rotation;
  // The spawn stores w last but `Quat` takes it first: {0, 0, 0, 1} becomes Quat(1, 0, 0, 0).
  // Normalizing matters because another client's rotation need not have unit length.
  object->SetPose({spawn.position[0], spawn.position[1], spawn.position[2]}, Normalized(Quat(w, x, y, z)));
  view->id_ = id;
  view->mine_ = mine;
  views_[id] = view;
  return object;
}

void RoomNetwork::Forget(NetworkObjectId id) {
  // `OnObjectDestroyed` takes the entry out beforehand, so forgetting an object that the server
  // removed sends no request.
  if (views_.erase(id) > 0) client_.DestroyObject(id);
}

void RoomNetwork::DestroyObjectsOf(PlayerId owner) {
  // Our own objects go only as we destroy them or leave the room, whatever anybody says.
  if (IsInRoom() && owner == client_.Room().localPlayer) return;
  for (uint8_t slot = 0; slot < kMaxObjectsPerPlayer; ++slot) OnObjectDestroyed({owner, slot});
}

void RoomNetwork::LoadScene(std::string_view name) {
  // A load that did not start must return before the hold, since only the loaded event below leads
  // to its release.
  if (!Scene::LoadInBackground(name)) return;
  client_.HoldMessages(true);
  Scene::Loaded().Subscribe(this, [this](const std::string& /*name*/) {
    Scene::Loaded().Unsubscribe(this);
    StartRoutine(ReleaseMessages());
  });
}

// The new scene's components start in the frame after it has loaded.
Routine RoomNetwork::ReleaseMessages() {
  co_await NextFrame();
  client_.HoldMessages(false);
}

void RoomNetwork::OnUpdate() {
  SendStates();
  client_.Poll();
  PlayStates();
}

void RoomNetwork::PlayStates() const {
  const uint32_t now = RoomClient::StreamClock();
  for (const auto& [id, view] : views_) {
    const StateValues state = view ? view->playout_.At(now) : StateValues();
    if (state.count > 0) view->observed->ReadState(state.Span());
  }
}

// With the 100 ms interval, a send due at 1000 and made at 1016 puts the next at max(1100, 1066) =
// 1100. After a stall until 1500 it is max(1100, 1550) = 1550, so one state goes out, not a burst.
void RoomNetwork::SendStates() {
  const auto now = std::chrono::steady_clock::now();
  if (!IsInRoom() || now < nextSend_) return;
  // It keeps its beat when a frame is late, but doesn't make up for a stall.
  nextSend_ = std::max(nextSend_ + kStateSendInterval, now + kStateSendInterval / 2);
  for (uint8_t slot = 0; slot < kMaxObjectsPerPlayer; ++slot) {
    const NetworkObjectId id{client_.Room().localPlayer, slot};
    StateValues state;
    // An empty slot has no observed behaviour, so its count stays 0 and nothing is sent.
    if (NetworkBehaviour* observed = Observed(id)) observed->WriteState(state);
    if (state.count > 0) client_.SendState(id, state.Span());
  }
}

NetworkBehaviour* RoomNetwork::Observed(NetworkObjectId id) const {
  const auto found = views_.find(id);
  return found != views_.end() && found->second ? found->second->observed.Get() : nullptr;
}

void RoomNetwork::OnObjectCreated(NetworkObjectId object, const NetworkObjectSpawn& spawn) {
  Spawn(object, spawn, false);
}

void RoomNetwork::OnObjectDestroyed(NetworkObjectId object) {
  // Extracting before destroying keeps the map consistent if the destruction calls back into this
  // class; an unknown id yields an empty node.
  const auto entry = views_.extract(object);
  if (entry && entry.mapped()) DestroyNow(entry.mapped()->Owner());
}

void RoomNetwork::OnCall(NetworkObjectId object, std::string_view name, std::span<const CallArgument> arguments) {
  if (NetworkBehaviour* observed = Observed(object)) Guarded([&] { observed->ReceiveCall(name, arguments); });
}

void RoomNetwork::OnState(NetworkObjectId object, uint32_t sentAt, std::span<const float> values) {
  const auto found = views_.find(object);
  // The playout gets both the sender's stamp and our own clock's arrival time, as `PlayStates`
  // asks for states by our clock.
  if (found != views_.end() && found->second) found->second->playout_.Add(sentAt, RoomClient::StreamClock(), values);
}

// The two packs are deduced separately, so reports that take a reference and those that take a
// value both fit.
template <class... Parameters, class... Arguments>
void RoomNetwork::Report(void (RoomListener::*report)(Parameters...), const Arguments&... arguments) {
  // Iterating over a copy lets a receiver call `AddListener`; the newcomer first hears the next
  // report.
  for (RoomBehaviour* listener : std::vector(listeners)) {
    if (listener) Guarded([&] { (listener->*report)(arguments...); });
  }
}

void RoomNetwork::OnServerReached() { Report(&RoomListener::OnServerReached); }
void RoomNetwork::OnServerUnreachable(std::string_view cause) { Report(&RoomListener::OnServerUnreachable, cause); }
void RoomNetwork::OnServerLost(std::string_view cause) { Report(&RoomListener::OnServerLost, cause); }
void RoomNetwork::OnLobbyEntered() { Report(&RoomListener::OnLobbyEntered); }
void RoomNetwork::OnRoomEntered(bool created) { Report(&RoomListener::OnRoomEntered, created); }
void RoomNetwork::OnJoinRefused(RoomRefusal refusal) { Report(&RoomListener::OnJoinRefused, refusal); }
void RoomNetwork::OnCreateRefused(RoomRefusal refusal) { Report(&RoomListener::OnCreateRefused, refusal); }
void RoomNetwork::OnRoomLeft() { Report(&RoomListener::OnRoomLeft); }
void RoomNetwork::OnPlayerArrived(const RoomPlayer& player) { Report(&RoomListener::OnPlayerArrived, player); }
void RoomNetwork::OnPlayerDeparted(const RoomPlayer& player) { Report(&RoomListener::OnPlayerDeparted, player); }
void RoomNetwork::OnMasterChanged(PlayerId master) { Report(&RoomListener::OnMasterChanged, master); }

}  // namespace kv
