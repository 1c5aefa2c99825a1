#pragma once

namespace kv {

/// Keeps the allocator from holding on to what a scene freed. Every thread that allocates may get an arena of its
/// own, and each arena keeps its free pages; with the drawing's many threads, each flight's loading would leave its
/// peak behind in one arena or another.
class MemoryUpkeep {
 public:
  /// Before any thread starts: a few arenas serve them all, and large blocks (pictures, meshes, sounds) come
  /// straight from the system and go straight back to it.
  static void Configure();
  /// Hands the free pages of every arena back to the system, on a worker, since it takes some milliseconds.
  static void ReturnFreeMemoryInBackground();
};

}  // namespace kv
