/*
 * Reads the command line into the bake options, runs the plan and turns the outcome into an exit
 * code: 0 when Run succeeds, 1 when it fails or an exception arrives here.
 */
#include <CLI/CLI.hpp>

#include "bake/baker.h"
#include "bake/content.h"
#include "engine/core/log.h"

int main(int argc, char** argv) try {
  kv::bake::BakeOptions options;
  // Set before parsing, so it stands when --jobs is absent.
  options.processes = 0;
  CLI::App app("Turns content/ into the game's data folder.", "kvbake");
  app.add_option("--data", kv::bake::BakeFolders().data, "The folder to bake into");
  app.add_option("--only", options.only, "Only the jobs whose names start with this");
  app.add_option("--jobs", options.processes, "How many jobs run at once");
  app.add_option("--cache", options.cache, "A folder that shares results between checkouts")->envname("KV_BAKE_CACHE");
  app.add_flag("--force", options.force, "Also redo what is up to date");
  app.failure_message(CLI::FailureMessage::help);
  // Returns from main on a bad option or --help, before anything is baked.
  CLI11_PARSE(app, argc, argv);
  kv::Log::SetPrintLevel(kv::LogLevel::Warning);
  return kv::bake::Baker(options).Run(kv::bake::MakePlan()) ? 0 : 1;
} catch (const std::exception& failure) {
  kv::Log::Write(kv::LogLevel::Error, failure.what());
  return 1;
}
