#pragma once
// The simulated screen service: a settable primary screen, first display
// device's mode and task bar, each query able to fail, and a log of the
// queries as they were made.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/screen_service.h"

namespace rt::sim {

struct DisplayMode {
  uint32_t bits_per_pixel = 32;
  uint32_t width = 1920;
  uint32_t height = 1080;
  uint32_t frequency = 60;
};

class SimScreenService final : public ScreenService {
 public:
  // The one display device's name.
  static constexpr char kDeviceName[] = "\\\\.\\DISPLAY1";

  void set_screen_size(Size size) { screen_ = size; }
  void set_display_mode(DisplayMode mode) { mode_ = mode; }
  void set_taskbar(Rect area) { taskbar_ = area; }
  // A failing function leaves its record as it was and returns 0.
  void fail_taskbar_query() { fail_taskbar_ = true; }
  void fail_display_devices() { fail_devices_ = true; }
  void fail_display_settings() { fail_settings_ = true; }

  // Each call of the three functions, as "EnumDisplaySettingsA(\\.\DISPLAY1, 4294967295)".
  std::vector<std::string> take_calls();

  // ---- ScreenService ----
  int32_t screen_width() override { return screen_.width; }
  int32_t screen_height() override { return screen_.height; }
  uintptr_t SHAppBarMessage(uint32_t message, winapi::APPBARDATA& data) override;
  int32_t EnumDisplayDevicesA(const char* device, uint32_t device_index,
                              winapi::DISPLAY_DEVICEA& display_device, uint32_t flags) override;
  int32_t EnumDisplaySettingsA(const char* device_name, uint32_t mode_number,
                               winapi::DEVMODEA& mode) override;

 private:
  Size screen_{1920, 1080};
  DisplayMode mode_;
  Rect taskbar_{0, 1040, 1920, 40};  // along the bottom, 40 pixels high
  bool fail_taskbar_ = false;
  bool fail_devices_ = false;
  bool fail_settings_ = false;
  std::vector<std::string> calls_;
};

}  // namespace rt::sim
