#pragma once
// What the program may ask of the system about the screen: the primary
// screen's size, and the shell's and the display driver's query functions as
// Windows offers them, on Windows' own records in their 32-bit layout (the
// real side passes them to the system as they are). A real and a simulated
// side implement it.
#include <cstdint>

#include "runtime/system_export.h"

namespace rt {

namespace winapi {

struct RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct POINTL {
  int32_t x;
  int32_t y;
};

// shell32's record of an application bar, the task bar among them.
struct APPBARDATA {
  uint32_t cbSize;
  uint32_t hWnd;  // a window handle, 32 bits wide
  uint32_t uCallbackMessage;
  uint32_t uEdge;
  RECT rc;
  int32_t lParam;
};

// user32's record of a display device.
struct DISPLAY_DEVICEA {
  uint32_t cb;
  char DeviceName[32];
  char DeviceString[128];
  uint32_t StateFlags;
  char DeviceID[128];
  char DeviceKey[128];
};

// user32's record of a display mode, its unions given by their display
// members.
struct DEVMODEA {
  char dmDeviceName[32];
  uint16_t dmSpecVersion;
  uint16_t dmDriverVersion;
  uint16_t dmSize;
  uint16_t dmDriverExtra;
  uint32_t dmFields;
  POINTL dmPosition;
  uint32_t dmDisplayOrientation;
  uint32_t dmDisplayFixedOutput;
  int16_t dmColor;
  int16_t dmDuplex;
  int16_t dmYResolution;
  int16_t dmTTOption;
  int16_t dmCollate;
  char dmFormName[32];
  uint16_t dmLogPixels;
  uint32_t dmBitsPerPel;
  uint32_t dmPelsWidth;
  uint32_t dmPelsHeight;
  uint32_t dmDisplayFlags;
  uint32_t dmDisplayFrequency;
  uint32_t dmICMMethod;
  uint32_t dmICMIntent;
  uint32_t dmMediaType;
  uint32_t dmDitherType;
  uint32_t dmReserved1;
  uint32_t dmReserved2;
  uint32_t dmPanningWidth;
  uint32_t dmPanningHeight;
};

// No padding anywhere, so a record made with {} is zero in every byte.
static_assert(sizeof(APPBARDATA) == 36);
static_assert(sizeof(DISPLAY_DEVICEA) == 424);
static_assert(sizeof(DEVMODEA) == 156);

// SHAppBarMessage: the task bar's rectangle into rc.
inline constexpr uint32_t kAbmGetTaskbarPos = 5;
// EnumDisplayDevicesA: the device interface name in DeviceID.
inline constexpr uint32_t kEddGetDeviceInterfaceName = 1;
// EnumDisplaySettingsA: the mode the device is in now.
inline constexpr uint32_t kEnumCurrentSettings = 0xFFFFFFFF;

}  // namespace winapi

// The system functions behind the real side.
inline constexpr ExportName kAppBarMessageExport{"shell32.dll", "SHAppBarMessage"};
inline constexpr ExportName kEnumDisplayDevicesExport{"user32.dll", "EnumDisplayDevicesA"};
inline constexpr ExportName kEnumDisplaySettingsExport{"user32.dll", "EnumDisplaySettingsA"};

class ScreenService {
 public:
  // The primary screen's size in pixels (the system metrics SM_CXSCREEN and
  // SM_CYSCREEN).
  virtual int32_t screen_width() = 0;
  virtual int32_t screen_height() = 0;

  // The three functions take their record with its size field set, and
  // leave it as it was where they fail.
  virtual uintptr_t SHAppBarMessage(uint32_t message, winapi::APPBARDATA& data) = 0;
  // `device` null: the display devices of the system, by index.
  virtual int32_t EnumDisplayDevicesA(const char* device, uint32_t device_index,
                                      winapi::DISPLAY_DEVICEA& display_device, uint32_t flags) = 0;
  virtual int32_t EnumDisplaySettingsA(const char* device_name, uint32_t mode_number,
                                       winapi::DEVMODEA& mode) = 0;

 protected:
  ~ScreenService() = default;
};

}  // namespace rt
