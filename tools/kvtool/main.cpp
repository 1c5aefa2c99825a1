#include <CLI/CLI.hpp>
#include <cstdlib>

#include "engine/core/log.h"
#include "kvtool/bench/bench.h"
#include "kvtool/command.h"
#include "kvtool/harness/drive.h"

// Counted for the benchmarks. The other forms of new and delete lead to these, except under AddressSanitizer,
// which replaces every form itself and would see memory from its own new given back to free.
#if !defined(__SANITIZE_ADDRESS__)
[[gnu::noinline]] void* operator new(size_t size) {
  ++kv::tool::allocationCount;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t /*size*/) noexcept { std::free(memory); }
#else
// The graphics stack loads drivers, tries them and unloads some again, leaving what they allocated behind with no
// code left to name it; so the tool looks for crashes and misuse here and leaves leaks to the round-trip check.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace kv::tool {
namespace {

void AddCommand(CLI::App& app, const Command& command, Command::Arguments& arguments) {
  using Kind = Command::Option::Kind;
  CLI::App* subcommand = app.add_subcommand(command.name, command.help);
  for (const Command::Option& option : command.options) {
    std::string& value = arguments[option.name] = option.fallback;
    if (option.kind == Kind::Flag) {
      subcommand->add_flag_callback(
          option.name, [&value] { value = "true"; }, option.help);
    } else {
      subcommand->add_option(option.name, value, option.help)->required(option.kind == Kind::Required);
    }
  }
}

void AddDrive(CLI::App& app, HarnessOptions& options) {
  CLI::App* drive = app.add_subcommand("drive", "The game under remote control: one JSON request a line");
  AddGameOptions(*drive, options.game);
  drive->add_option("--seed", options.game.engine.seed, "The seed of the game's randomness");
  drive->add_option("--fps", options.framesPerSecond, "Frames in a second of the virtual clock")
      ->check(CLI::Range(1, 1000));
  drive->add_flag("--realtime", options.realtime, "Pace the clock, for play against a server");
  drive->add_flag("--no-pad{false}", options.pad, "Plug in no pad, as on a touch screen alone");
}

int Main(int argc, char** argv) {
  CLI::App app("The developers' tool of Korvale Flight.", "kvtool");
  bool verbose = false;
  app.add_flag("--verbose", verbose, "Log everything, not only warnings and errors");
  app.require_subcommand(1)->fallthrough()->failure_message(CLI::FailureMessage::help);
  std::map<std::string, Command::Arguments> arguments;
  for (const auto& [name, command] : Commands()) AddCommand(app, command, arguments[name]);
  HarnessOptions driveOptions;
  AddDrive(app, driveOptions);
  CLI11_PARSE(app, argc, argv);

  Log::SetPrintLevel(verbose ? LogLevel::Info : LogLevel::Warning);
  const std::string name = app.get_subcommands().front()->get_name();
  return (name == "drive" ? Drive(driveOptions) : Commands().at(name).run(arguments[name])) ? 0 : 1;
}

}  // namespace
}  // namespace kv::tool

int main(int argc, char** argv) try { return kv::tool::Main(argc, argv); } catch (const std::exception& failure) {
  kv::Log::Write(kv::LogLevel::Error, failure.what());
  return 1;
}
