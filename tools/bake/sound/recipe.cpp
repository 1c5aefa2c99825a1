/*
 * Reads a file of sounds into recipes and merges the layers of the parts they use into them.
 */
#include "bake/sound/recipe.h"

namespace kv::bake {
namespace {

struct RecipeFile {
  std::map<std::string, std::vector<SoundLayer>> parts;
  std::vector<SoundRecipe> sounds;

  void Describe(Fields& fields) {
    KV_REQUIRED(sounds);
    KV_FIELDS(parts);
  }

  void OnLoaded(Loader& loader) {
    for (SoundRecipe& sound : sounds) {
      // Gathered apart, so that parts keep the order of `use` ahead of the sound's own layers:
      // using a and b with an own c gives a, b, c.
      std::vector<SoundLayer> layers;
      for (const std::string& name : sound.use) {
        if (!parts.contains(name)) return loader.Fail(sound.name + " uses the unknown part \"" + name + "\"");
        layers.insert(layers.end(), parts[name].begin(), parts[name].end());
      }
      sound.layers.insert(sound.layers.begin(), layers.begin(), layers.end());
      // Checked after the merge, so a sound made only of parts passes.
      if (sound.layers.empty() || sound.seconds <= 0) loader.Fail(sound.name + " needs a length and a layer");
    }
  }
};

}  // namespace

std::vector<SoundRecipe> ReadRecipes(const Data& data, const std::string& file) {
  return LoadRecord<RecipeFile>(data, file).sounds;
}

}  // namespace kv::bake
