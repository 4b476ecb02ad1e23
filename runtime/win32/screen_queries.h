#pragma once
// The screen service on Windows: the screen's size from the system
// metrics; the shell's and the display driver's functions found by library
// and export name on their first use.
#include "runtime/screen_service.h"
#include "runtime/system_export.h"

namespace rt::win32 {

// Finds an export of a library, loading the library if the process has not.
ExportAddress find_system_export(const char* library, const char* export_name);

class ScreenQueries final : public ScreenService {
 public:
  // `backend` reports an export that cannot be found.
  explicit ScreenQueries(Backend& backend) : backend_(backend) {}

  int32_t screen_width() override;
  int32_t screen_height() override;
  uintptr_t SHAppBarMessage(uint32_t message, winapi::APPBARDATA& data) override;
  int32_t EnumDisplayDevicesA(const char* device, uint32_t device_index,
                              winapi::DISPLAY_DEVICEA& display_device, uint32_t flags) override;
  int32_t EnumDisplaySettingsA(const char* device_name, uint32_t mode_number,
                               winapi::DEVMODEA& mode) override;

 private:
  Backend& backend_;
  SystemExport app_bar_message_{kAppBarMessageExport};
  SystemExport enum_display_devices_{kEnumDisplayDevicesExport};
  SystemExport enum_display_settings_{kEnumDisplaySettingsExport};
};

}  // namespace rt::win32
