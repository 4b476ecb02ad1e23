/*
 * Answers the screen queries from settable values, checking arguments and record sizes first. Each
 * query is logged, then either refused with 0 and its record untouched, or answered with 1 and
 * only the simulated fields filled in.
 */
#include "runtime/sim/sim_screen_service.h"

#include <cstring>
#include <string_view>

namespace rt::sim {

std::vector<std::string> SimScreenService::take_calls() {
  std::vector<std::string> calls;
  calls.swap(calls_);
  return calls;
}

uintptr_t SimScreenService::SHAppBarMessage(uint32_t message, winapi::APPBARDATA& data) {
  // Logged before the checks, so refused calls show up in take_calls as well.
  calls_.push_back("SHAppBarMessage(" + std::to_string(message) + ")");
  // As the system does, only a record of the right size is answered.
  if (fail_taskbar_ || message != winapi::kAbmGetTaskbarPos || data.cbSize != sizeof data) {
    return 0;
  }
  // The record holds edges where Rect holds a size: the default task bar {0, 1040, 1920, 40}
  // becomes {0, 1040, 1920, 1080}.
  data.rc = {taskbar_.left, taskbar_.top, saturate(taskbar_.right()), saturate(taskbar_.bottom())};
  return 1;
}

int32_t SimScreenService::EnumDisplayDevicesA(const char* device, uint32_t device_index,
                                              winapi::DISPLAY_DEVICEA& display_device,
                                              uint32_t flags) {
  calls_.push_back("EnumDisplayDevicesA(" + std::string(device ? device : "null") + ", " +
                   std::to_string(device_index) + ", " + std::to_string(flags) + ")");
  // Only index 0 exists, so a caller counting upwards gets 0 at index 1 and knows the list has
  // ended.
  if (fail_devices_ || device || device_index != 0 || display_device.cb != sizeof display_device) {
    return 0;
  }
  // The size includes the terminating zero, so the name ends properly whatever the record held
  // before.
  std::memcpy(display_device.DeviceName, kDeviceName, sizeof kDeviceName);
  return 1;
}

int32_t SimScreenService::EnumDisplaySettingsA(const char* device_name, uint32_t mode_number,
                                               winapi::DEVMODEA& mode) {
  calls_.push_back("EnumDisplaySettingsA(" + std::string(device_name ? device_name : "null") +
                   ", " + std::to_string(mode_number) + ")");
  // A null name means the device the program's window is on: this one.
  const bool known = !device_name || std::string_view(device_name) == kDeviceName;
  // The size fields must be set before the call, even for the current mode; a zeroed record
  // without dmSize is refused.
  if (fail_settings_ || !known || mode_number != winapi::kEnumCurrentSettings ||
      mode.dmSize != sizeof mode || mode.dmDriverExtra != 0) {
    return 0;
  }
  mode.dmBitsPerPel = mode_.bits_per_pixel;
  mode.dmPelsWidth = mode_.width;
  mode.dmPelsHeight = mode_.height;
  mode.dmDisplayFrequency = mode_.frequency;
  return 1;
}

}  // namespace rt::sim
