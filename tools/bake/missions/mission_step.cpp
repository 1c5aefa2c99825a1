// Bakes the missions with their voices, the words of the spoken numbers, and the gates' rings.

#include <fmt/format.h>

#include "bake/content.h"
#include "bake/geometry/mesh_shapes.h"
#include "bake/geometry/mesh_tools.h"
#include "bake/missions/mission_template.h"
#include "bake/plan.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

namespace kv::bake {
namespace {

constexpr float kPauseBetweenSentences = 0.35f;  ///< s
// Each entry of the vocabulary's `words` becomes a list with one clip per voice, in this order:
// the instructor's first, then the tower's.
constexpr std::array kVoices = {Voice::Instructor, Voice::Tower};

// `MissionTemplate` calls `record` while it works through the steps, so each clip is written
// before the template that names it. `recordings` lasts for this one mission, and its clips go
// into a folder named after the mission's file.
void BakeMission(const std::string& file, Output& output) {
  const MissionFile mission = LoadMissionFile(ReadContent(file), file);
  std::map<std::string, Recording> recordings;
  const auto record = [&](const std::vector<std::string>& sentences, Voice voice) {
    // The name comes from the voice and the sentences in their order, so the same words in the
    // same voice lead to the same clip.
    uint64_t hash = StableHash(EnumName(voice));
    for (const std::string& sentence : sentences) hash = StableHash(sentence, hash);
    const std::string name = fmt::format("voices/{}/{:016x}", WithoutExtension(FileName(file)), hash);
    Recording& recording = recordings[name];
    // An empty clip marks an entry that was only just made. Words that come up again in the
    // mission reuse their recording and are not spoken twice.
    if (!recording.clip.empty()) return recording;

    AudioClip whole;
    for (const std::string& sentence : sentences) {
      const bool last = &sentence == &sentences.back();
      const AudioClip part = Speak(sentence, voice, last ? Utterance::Message : Utterance::Word);
      whole.sampleRate = part.sampleRate;
      // Taken before the sentence is appended, so this is its own start: after a first sentence of
      // 1.5 s the second starts at 1.5 + 0.35 = 1.85 s. The last sentence has no pause after it.
      recording.starts.push_back(whole.Length());
      whole.samples.insert(whole.samples.end(), part.samples.begin(), part.samples.end());
      const auto pause = static_cast<size_t>(kPauseBetweenSentences * static_cast<float>(part.sampleRate));
      if (!last) whole.samples.resize(whole.samples.size() + pause);
    }
    output.WriteResource(name + ".ogg", whole.Encode(SoundFormat::Ogg));
    recording.clip = name;
    return recording;
  };
  output.WriteTemplate("Missions/" + mission.Name(), MissionTemplate(mission, record));
}

void BakeSpokenNumbers(Output& output) {
  const auto record = [&output](const std::string& key, const Data& words, Voice voice) {
    std::string name = fmt::format("voices/{}/{}", ToLower(EnumName(voice)), key);
    output.WriteResource(name + ".ogg", Speak(words.AsText(), voice, Utterance::Word).Encode(SoundFormat::Ogg));
    return name;
  };
  const Data vocabulary = ReadContent("fragments/missions/spoken_numbers.json");
  Data fields = Data::Map({{"myAudio", "."}});
  for (const Voice voice : kVoices) {
    for (const auto& [field, words] : vocabulary["words"].Members()) {
      fields[field].Push(record(field, words, voice));
    }
    // Numbers go into a separate list for each voice, in the vocabulary's order, and a number's
    // own text names its clip.
    for (const Data& number : vocabulary["numbers"].Items()) {
      fields[voice == Voice::Instructor ? "numbersInstrutor" : "numbersTower"].Push(
          record(number.AsText(), number, voice));
    }
  }
  output.WriteTemplate("KVSayManager",
                       Data::Map({{"name", "KVSayManager"},
                                  {"components", Data::Map({{"AudioSource", Data::Map()}, {"KVSay", fields}})}}));
}

/// A ring of radius 1 about the z axis, in light and dark stretches, with four arrowheads that point inwards.
void BakeGate(Output& output) {
  // Even, so that light and dark still alternate where the ring closes.
  constexpr int kStretches = 16;
  constexpr int kSidesEach = 3;
  constexpr float kThickness = 0.045f;
  const auto around = [](float turns) { return Vec3(std::sin(2 * kPi * turns), std::cos(2 * kPi * turns), 0); };
  MeshData gate;
  for (int stretch = 0; stretch < kStretches; ++stretch) {
    std::vector<Vec3> path;
    // Each stretch is centred on its share of the ring and 1.06 times as long, so neighbours
    // overlap and leave no gap: stretch 0 runs from -0.53/16 to 0.53/16 of a turn.
    for (int side = 0; side <= kSidesEach; ++side) {
      path.push_back(
          around((static_cast<float>(stretch) - 0.53f + 1.06f * static_cast<float>(side) / kSidesEach) / kStretches));
    }
    const float shade = stretch % 2 == 0 ? 1 : 0.72f;
    Append(gate, Tinted(Tube(path, Vec2(kThickness), 6), {shade, shade, shade, 1}));
    // Stretches 0, 4, 8 and 12 get an arrowhead: the top, the bottom and both sides.
    if (stretch % 4 != 0) continue;
    const Vec3 outwards = around(static_cast<float>(stretch) / kStretches);
    Append(gate, Tinted(Cylinder(outwards * 0.97f, outwards * 0.82f, 0.08f, 0, 6), Vec4(1)));
  }
  output.WriteResource("missions/gate.glb", gate.Encode());
}

void PlanMissions(Plan& plan) {
  const std::string code = "tools/bake/missions";
  for (const std::string& file : ListContent("missions", ".json")) {
    // Each mission is a job of its own, so a change to one file doesn't bake the others again. It
    // has to wait for stage 1, because `Places` reads the city's index from the baked data.
    plan.push_back({.name = std::string(WithoutExtension(file)),
                    .inputs = {"content/" + file, "content/fragments/missions", "content/fragments/effects",
                               "content/fragments/sounds", "content/constants.json", code, "tools/bake/sound",
                               "data/resources/cities"},
                    .run = [file](Output& output) { BakeMission(file, output); },
                    .stage = 1,
                    .seconds = 3});
  }
  plan.push_back({"missions/spoken_numbers",
                  {"content/fragments/missions/spoken_numbers.json", code, "tools/bake/sound"},
                  BakeSpokenNumbers});
  plan.push_back({"missions/gate", {code, "tools/bake/geometry"}, BakeGate});
}

KV_BAKE_STEP(PlanMissions);

}  // namespace
}  // namespace kv::bake
