/*
 * Loading a scene is a request that is carried out later. `Load` puts a template and its name into
 * the world's scene state at once, while `LoadInBackground` first prefetches the assets in a job
 * and then takes the same path through `SwitchTo`. `World::SwitchSceneIfAsked` consumes the
 * request: it destroys the roots that aren't kept, builds the template and turns the children of
 * its root into the new roots.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/jobs.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace kv {
namespace {

World::SceneState& State() { return World::Current().scene; }

std::string ResourceOf(std::string_view scene) { return fmt::format("scenes/{}", scene); }

// A negative index turns into a huge `size_t` and so fails the range check too. The number then
// serves as the name: -1 becomes "-1", which `CheckExists` can show in its error.
std::string NameOf(int buildIndex) {
  const auto index = static_cast<size_t>(buildIndex);
  return index < Scene::Names().size() ? Scene::Names()[index] : std::to_string(buildIndex);
}

bool CheckExists(std::string_view name) {
  const bool exists = Resources::Store().Contains(ResourceOf(name));
  if (!exists) LogError("There is no scene \"{}\"", name);
  return exists;
}

/// Switches to a scene whose assets may be decoded already.
void SwitchTo(std::string_view name) {
  Asset<Template> scene = CheckExists(name) ? Resources::Load<Template>(ResourceOf(name)) : nullptr;
  if (!scene) return;
  // A failed load has returned by now, so an earlier request stays in force. Resetting
  // `background` cancels a load still under way, whose completion compares itself with that field.
  State().next = std::move(scene);
  State().nextName = name;
  State().background.reset();
}

}  // namespace

Event<const std::string&>& Scene::Loaded() { return State().loaded; }

void Scene::Load(std::string_view name) {
  if (!CheckExists(name)) return;
  // Decoding the scene's pictures side by side beats decoding them one by one as its objects are built.
  Resources::Store().Prefetch(ResourceOf(name), nullptr, AssetStore::Reach::Built);
  SwitchTo(name);
}

void Scene::Load(int buildIndex) { Load(NameOf(buildIndex)); }

std::shared_ptr<SceneLoad> Scene::LoadInBackground(std::string_view name) {
  if (!CheckExists(name)) return nullptr;
  auto load = std::make_shared<SceneLoad>();
  State().background = load;
  Jobs::Run([load, resource = ResourceOf(name)] { Resources::Store().Prefetch(resource, &load->progress); },
            [load, name = std::string(name)] {
              // A newer request has replaced or cleared `background`, so this load ends without a
              // switch and its `done` stays false.
              if (State().background != load) return;
              load->progress = 1;
              load->done = true;
              SwitchTo(name);
            });
  return load;
}

std::shared_ptr<SceneLoad> Scene::LoadInBackground(int buildIndex) { return LoadInBackground(NameOf(buildIndex)); }

const std::string& Scene::Name() { return State().name; }

const std::vector<std::string>& Scene::Names() { return ProjectSettings::Current().scenes; }

const std::vector<Object*>& Scene::Roots() { return World::Current().roots; }

uint64_t Scene::StructureVersion() { return World::Current().structureVersion; }

// Depth first, each object before its children. The lambda receives itself as `self` in order to
// recurse. With `Search::Active` an inactive object hides everything below it.
Object* Scene::FindObject(std::string_view name, Search search) {
  const auto find = [&](const auto& self, const std::vector<Object*>& objects) -> Object* {
    for (Object* object : objects) {
      if (search == Search::Active && !object->IsActive()) continue;
      if (Object* found = object->Name() == name ? object : self(self, object->Children())) return found;
    }
    return nullptr;
  };
  return find(find, Roots());
}

bool World::SwitchSceneIfAsked() {
  if (!scene.next) return false;
  // Request and name are taken out before any callback can run, so a `Load` made during the switch
  // counts as a new request and can't change this one.
  const Asset<Template> source = std::exchange(scene.next, nullptr);
  const std::string name = scene.nextName;

  std::vector<Object*> leaving;
  std::ranges::remove_copy_if(roots, std::back_inserter(leaving), &Object::kept_);
  DestroyNow(leaving);
  FinishDestruction();
  scene.name = name;

  // The objects become roots, and all of them active, before the first callback can look for one.
  Object* holder = InstantiateInactive(*source);
  std::vector<Component*> components;
  // The holder gives up its children before it is destroyed, or they would go with it. Their poses
  // were relative to it, hence the invalidation.
  for (Object* object : std::exchange(holder->children_, {})) {
    object->parent_ = nullptr;
    object->InvalidatePose();
    roots.push_back(object);
    SpreadActive(*object, components);
  }
  DestroyNow({holder});
  UpdateActivation(components);
  scene.loaded.Raise(name);
  return true;
}

}  // namespace kv
