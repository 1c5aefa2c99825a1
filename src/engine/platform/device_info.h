#pragma once

#include <string>
#include <vector>

namespace kv {

/// One fact about the device, as text: numbers as decimals, flags as "True" or "False".
struct DeviceProperty {
  std::string name;
  std::string value;
};

/// What the game runs on.
class DeviceInfo {
 public:
  /// Every property, from "batteryLevel" to "usesReversedZBuffer". Graphics ones are blank while there is no context.
  static std::vector<DeviceProperty> Properties();

  /// 32 hexadecimal digits, drawn at random once per profile. It says nothing about the hardware.
  static std::string InstallationId();

  static std::string Model();
  static std::string OperatingSystem();
  static int MemoryMegabytes();

  /// The input and audio systems report what they found.
  static void ReportAccelerometer(bool present);
  static void ReportAudio(bool present);
};

}  // namespace kv
