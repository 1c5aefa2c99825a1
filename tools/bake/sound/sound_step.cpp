/*
 * Plans one job for each JSON file of sounds; the job synthesises the file's recipes and writes
 * each as a FLAC resource.
 */
#include "bake/content.h"
#include "bake/plan.h"
#include "bake/sound/synthesiser.h"

namespace kv::bake {
namespace {

void BakeSounds(const std::string& file, Output& output) {
  for (const SoundRecipe& recipe : ReadRecipes(ReadContent(file), file)) {
    output.WriteResource("sounds/" + recipe.name + ".flac", Synthesise(recipe).Encode(SoundFormat::Flac));
  }
}

void PlanSounds(Plan& plan) {
  for (const std::string& file : ListContent("sounds", ".json")) {
    // The job keeps its own copy of the file name, since the list does not outlive the loop.
    plan.push_back({.name = std::string(WithoutExtension(file)),
                    .inputs = {"content/" + file, "tools/bake/sound"},
                    .run = [file](Output& output) { BakeSounds(file, output); },
                    .seconds = 3});
  }
}

KV_BAKE_STEP(PlanSounds);

}  // namespace
}  // namespace kv::bake
