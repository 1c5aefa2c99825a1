#pragma once

#include <atomic>

#include "engine/core/event.h"
#include "engine/scene/object.h"

namespace kv {

/// A scene that is being loaded in the background.
struct SceneLoad {
  /// 0..1.
  std::atomic<float> progress = 0;
  /// Everything is read; the scene takes over at the end of this frame.
  bool done = false;
};

/// The one loaded scene. A switch happens at the end of a frame and destroys whatever is not kept across scenes.
class Scene {
 public:
  /// Raised with its name after a scene's objects were created and enabled, before any of them starts.
  static Event<const std::string&>& Loaded();

  /// An unknown scene logs an error and changes nothing. The last request of a frame wins.
  static void Load(std::string_view name);
  static void Load(int buildIndex);
  /// Null, with an error logged, for an unknown scene. A later request cancels it.
  static std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name);
  static std::shared_ptr<SceneLoad> LoadInBackground(int buildIndex);

  static const std::string& Name();
  /// Every scene, by build index.
  static const std::vector<std::string>& Names();
  static const std::vector<Object*>& Roots();
  /// Changes whenever an object or component is added, removed, switched or moved within the tree.
  static uint64_t StructureVersion();

  /// The first object of this name, or null.
  static Object* FindObject(std::string_view name, Search search = Search::Active);
  template <class T>
  static T* Find(Search search = Search::Active) {
    for (const Object* root : Roots()) {
      if (search == Search::Active && !root->IsActive()) continue;
      if (T* found = root->GetInChildren<T>(search)) return found;
    }
    return nullptr;
  }
  template <class T>
  static std::vector<T*> FindAll(Search search = Search::Active) {
    std::vector<T*> all;
    for (const Object* root : Roots()) {
      if (search == Search::Active && !root->IsActive()) continue;
      for (T* found : root->GetAllInChildren<T>(search)) all.push_back(found);
    }
    return all;
  }
};

}  // namespace kv
