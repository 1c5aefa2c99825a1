/*
 * Gathers facts about the machine from SDL, OpenGL ES, uname and Linux system files, and turns
 * them into text. Sources that give nothing lead to placeholders or zeros instead of errors, so
 * the list has the same entries on every device. The installation's identifier comes from the
 * preferences, and the two hardware flags from whoever reports them.
 */
#include "engine/platform/device_info.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/platform/preferences.h"
#include "engine/platform/window.h"

namespace kv {
namespace {

constexpr std::string_view kInstallationKey = "INSTALLATION_ID";
constexpr const char* kUnknown = "n/a";

// Both stay false until reported, so a list made before that calls the device a "Desktop" without
// audio.
bool hasAccelerometer = false;
bool hasAudio = false;

std::string Flag(bool value) { return value ? "True" : "False"; }

/// What follows `label`, and any separators, on the first line of a system file that starts with it.
std::string SystemValue(const char* file, std::string_view label = {}) {
  // A file that can't be opened gives no lines, and so ends in kUnknown.
  std::ifstream stream(file);
  for (std::string line; std::getline(stream, line);) {
    // The search starts behind the label, so "cpu MHz : 2400.000" gives "2400.000", and the quotes
    // around PRETTY_NAME's value are dropped. On a line shorter than the label, or with nothing
    // after it, the result is npos and the loop goes on.
    const std::size_t start = line.find_first_not_of(" \t:=\"", label.size());
    if (line.starts_with(label) && start != std::string::npos) {
      return line.substr(start, line.find_last_not_of(" \"") + 1 - start);
    }
  }
  return kUnknown;
}

std::string GraphicsDeviceNumber(const std::string& name) {
  // Base 16 accepts the "0x" in front: "0x0102" gives "258". For a missing file the text is "n/a",
  // which has no leading hexadecimal digit and gives "0".
  return std::to_string(std::strtol(SystemValue(("/sys/class/drm/card0/device/" + name).c_str()).c_str(), nullptr, 16));
}

utsname SystemNames() {
  // Zeroed first, so that the names are empty strings should uname fail.
  utsname names{};
  uname(&names);
  return names;
}

// Every OpenGL query here asks this first, because the functions need a context.
bool HasContext() { return Window::Current() && Window::Current()->HasContext(); }

// Looked up by name, so that a program that never draws needs no graphics library.
std::string GraphicsText(GLenum name) {
  if (!HasContext()) return kUnknown;
  const GLubyte* text = reinterpret_cast<PFNGLGETSTRINGPROC>(SDL_GL_GetProcAddress("glGetString"))(name);
  // glGetString returns null on an error, and a std::string can't be made from that.
  return text ? reinterpret_cast<const char*>(text) : kUnknown;
}

int GraphicsNumber(GLenum name) {
  // Stays 0 without a context, which makes the version 0 and turns off every feature derived from
  // it.
  GLint value = 0;
  if (HasContext()) reinterpret_cast<PFNGLGETINTEGERVPROC>(SDL_GL_GetProcAddress("glGetIntegerv"))(name, &value);
  return value;
}

bool HasExtension(const char* name) { return HasContext() && SDL_GL_ExtensionSupported(name); }

const char* BatteryStatus(SDL_PowerState state) {
  switch (state) {
    case SDL_POWERSTATE_ON_BATTERY: return "Discharging";
    case SDL_POWERSTATE_CHARGING: return "Charging";
    case SDL_POWERSTATE_CHARGED: return "Full";
    // Also covers a machine that has no battery.
    default: return "Unknown";
  }
}

}  // namespace

std::vector<DeviceProperty> DeviceInfo::Properties() {
  using std::to_string;
  // SDL leaves -1 when it can't tell the charge, and the list then shows a full battery. A charge
  // of 55 becomes 0.55.
  int batteryPercent = -1;
  const SDL_PowerState power = SDL_GetPowerInfo(nullptr, &batteryPercent);
  // Two digits make versions comparable as one number: OpenGL ES 3.1 gives 31, which passes the
  // test for compute shaders but not the one for cube map arrays at 32.
  const int version = GraphicsNumber(GL_MAJOR_VERSION) * 10 + GraphicsNumber(GL_MINOR_VERSION);
  const std::string sinceVersion30 = Flag(version >= 30);
  return {
      {"batteryLevel", fmt::format("{}", batteryPercent < 0 ? 1.0 : batteryPercent / 100.0)},
      {"batteryStatus", BatteryStatus(power)},
      {"copyTextureSupport", version >= 32 ? "Basic" : "None"},
      {"deviceModel", Model()},
      {"deviceName", SystemNames().nodename},
      {"deviceType", hasAccelerometer ? "Handheld" : "Desktop"},
      {"deviceUniqueIdentifier", InstallationId()},
      {"graphicsDeviceID", GraphicsDeviceNumber("device")},
      {"graphicsDeviceName", GraphicsText(GL_RENDERER)},
      {"graphicsDeviceType", HasContext() ? "OpenGLES3" : "None"},
      {"graphicsDeviceVendor", GraphicsText(GL_VENDOR)},
      {"graphicsDeviceVendorID", GraphicsDeviceNumber("vendor")},
      {"graphicsDeviceVersion", GraphicsText(GL_VERSION)},
      {"graphicsMemorySize", "0"},  // OpenGL ES has no way to ask
      {"graphicsMultiThreaded", Flag(false)},
      {"graphicsShaderLevel", to_string(version)},
      {"graphicsUVStartsAtTop", Flag(true)},
      {"maxCubemapSize", to_string(GraphicsNumber(GL_MAX_CUBE_MAP_TEXTURE_SIZE))},
      {"maxTextureSize", to_string(GraphicsNumber(GL_MAX_TEXTURE_SIZE))},
      {"npotSupport", version >= 30 ? "Full" : "None"},
      {"operatingSystem", OperatingSystem()},
      {"operatingSystemFamily", SDL_GetPlatform()},
      {"processorCount", to_string(SDL_GetCPUCount())},
      {"processorFrequency", to_string(std::atoi(SystemValue("/proc/cpuinfo", "cpu MHz").c_str()))},
      {"processorType", SystemValue("/proc/cpuinfo", "model name")},
      {"supportedRenderTargetCount", to_string(GraphicsNumber(GL_MAX_DRAW_BUFFERS))},
      {"supports2DArrayTextures", sinceVersion30},
      {"supports32bitsIndexBuffer", sinceVersion30},
      {"supports3DTextures", sinceVersion30},
      {"supportsAccelerometer", Flag(hasAccelerometer)},
      {"supportsAsyncCompute", Flag(false)},
      {"supportsAsyncGPUReadback", sinceVersion30},
      {"supportsAudio", Flag(hasAudio)},
      {"supportsComputeShaders", Flag(version >= 31)},
      {"supportsCubemapArrayTextures", Flag(version >= 32)},
      {"supportsShadows", sinceVersion30},
      {"supportsSparseTextures", Flag(HasExtension("GL_EXT_sparse_texture"))},
      {"supportsTextureWrapMirrorOnce", HasExtension("GL_EXT_texture_mirror_clamp_to_edge") ? "1" : "0"},
      {"supportsVibration", Flag(false)},
      {"systemMemorySize", to_string(MemoryMegabytes())},
      {"unsupportedIdentifier", kUnknown},
      {"usesReversedZBuffer", Flag(false)},
  };
}

std::string DeviceInfo::InstallationId() {
  // Needs the preferences to be open. If they live in memory only, each run draws a new
  // identifier.
  std::string id = Preferences::GetString(kInstallationKey);
  if (id.empty()) {
    // Not the game's seeded generator: two installations must never draw the same.
    std::random_device random;
    // Each draw fills eight digits, with zeros in front where needed: 255 becomes 000000ff.
    // Without the padding the length would vary.
    id = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
    Preferences::SetString(kInstallationKey, id);
  }
  return id;
}

std::string DeviceInfo::Model() {
  const std::string product = SystemValue("/sys/class/dmi/id/product_name");
  // Boards without DMI data have no such file; the machine's architecture, such as "aarch64",
  // stands in.
  return product == kUnknown ? SystemNames().machine : product;
}

std::string DeviceInfo::OperatingSystem() {
  const utsname names = SystemNames();
  return fmt::format("{} {} ({})", names.sysname, names.release, SystemValue("/etc/os-release", "PRETTY_NAME"));
}

int DeviceInfo::MemoryMegabytes() { return SDL_GetSystemRAM(); }

void DeviceInfo::ReportAccelerometer(bool present) { hasAccelerometer = present; }
void DeviceInfo::ReportAudio(bool present) { hasAudio = present; }

}  // namespace kv
