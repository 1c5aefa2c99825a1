#pragma once

namespace kv {

/// `Mission::Category`, on its own so that the session and the menus need not know the whole runner.
enum class MissionCategory { Private, Commercial, Exhibition, War, Helicopter };

}  // namespace kv
