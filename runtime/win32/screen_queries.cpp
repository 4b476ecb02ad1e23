/*
 * Answers screen queries by calling the system directly for the size and through looked-up exports
 * for the rest. Each looked-up call takes its address from a SystemExport member, which is given
 * find_system_export and the backend, then casts it to a function type that takes this program's
 * own record. The static_asserts ahead of the methods make those casts workable: they tie record
 * layouts, constants and signatures to the Windows headers, so a mismatch stops the build instead
 * of corrupting memory at run time.
 */
#include "runtime/win32/screen_queries.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstddef>
#include <type_traits>

namespace rt::win32 {

namespace {

// Our records are the system's, byte for byte, so they go to the system as
// they are.
template <class Ours, class Theirs>
constexpr bool same_size = sizeof(Ours) == sizeof(Theirs);

// Equal sizes alone would miss two swapped fields of the same width, so offsets are compared field
// by field. The failure text names the field, as in "::APPBARDATA::cbSize".
#define SAME_FIELD(ours, theirs, field) \
  static_assert(offsetof(ours, field) == offsetof(theirs, field), #theirs "::" #field)

static_assert(same_size<winapi::APPBARDATA, ::APPBARDATA>);
SAME_FIELD(winapi::APPBARDATA, ::APPBARDATA, cbSize);
SAME_FIELD(winapi::APPBARDATA, ::APPBARDATA, hWnd);
SAME_FIELD(winapi::APPBARDATA, ::APPBARDATA, uCallbackMessage);
SAME_FIELD(winapi::APPBARDATA, ::APPBARDATA, uEdge);
SAME_FIELD(winapi::APPBARDATA, ::APPBARDATA, rc);
SAME_FIELD(winapi::APPBARDATA, ::APPBARDATA, lParam);
static_assert(same_size<winapi::RECT, ::RECT>);
SAME_FIELD(winapi::RECT, ::RECT, top);

static_assert(same_size<winapi::DISPLAY_DEVICEA, ::DISPLAY_DEVICEA>);
SAME_FIELD(winapi::DISPLAY_DEVICEA, ::DISPLAY_DEVICEA, cb);
SAME_FIELD(winapi::DISPLAY_DEVICEA, ::DISPLAY_DEVICEA, DeviceName);
SAME_FIELD(winapi::DISPLAY_DEVICEA, ::DISPLAY_DEVICEA, DeviceString);
SAME_FIELD(winapi::DISPLAY_DEVICEA, ::DISPLAY_DEVICEA, StateFlags);
SAME_FIELD(winapi::DISPLAY_DEVICEA, ::DISPLAY_DEVICEA, DeviceID);
SAME_FIELD(winapi::DISPLAY_DEVICEA, ::DISPLAY_DEVICEA, DeviceKey);

// Several of these fields sit in unions of the system's record, dmPosition and dmDisplayFlags
// among them, so their offsets also prove that our record places the display variant correctly.
static_assert(same_size<winapi::DEVMODEA, ::DEVMODEA>);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmDeviceName);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmSpecVersion);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmDriverVersion);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmSize);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmDriverExtra);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmFields);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmPosition);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmDisplayOrientation);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmDisplayFixedOutput);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmColor);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmDuplex);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmYResolution);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmTTOption);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmCollate);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmFormName);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmLogPixels);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmBitsPerPel);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmPelsWidth);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmPelsHeight);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmDisplayFlags);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmDisplayFrequency);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmICMMethod);
SAME_FIELD(winapi::DEVMODEA, ::DEVMODEA, dmPanningHeight);

#undef SAME_FIELD

// Callers' values go to the system untranslated, so these constants must equal the system's.
static_assert(winapi::kAbmGetTaskbarPos == ABM_GETTASKBARPOS);
static_assert(winapi::kEddGetDeviceInterfaceName == EDD_GET_DEVICE_INTERFACE_NAME);
static_assert(winapi::kEnumCurrentSettings == ENUM_CURRENT_SETTINGS);

// The functions' own types, our records in place of the system's.
using AppBarMessage = UINT_PTR(WINAPI*)(DWORD, winapi::APPBARDATA*);
using EnumDisplayDevices = BOOL(WINAPI*)(LPCSTR, DWORD, winapi::DISPLAY_DEVICEA*, DWORD);
using EnumDisplaySettings = BOOL(WINAPI*)(LPCSTR, DWORD, winapi::DEVMODEA*);
// A reinterpret_cast accepts any function type, so the real signatures are pinned here; the
// aliases above may differ from them only in the record pointer.
static_assert(std::is_same_v<decltype(&::SHAppBarMessage), UINT_PTR(WINAPI*)(DWORD, PAPPBARDATA)>);
static_assert(std::is_same_v<decltype(&::EnumDisplayDevicesA),
                             BOOL(WINAPI*)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD)>);
static_assert(
    std::is_same_v<decltype(&::EnumDisplaySettingsA), BOOL(WINAPI*)(LPCSTR, DWORD, DEVMODEA*)>);

}  // namespace

// Gives nullptr when the library cannot be loaded or lacks the export. A library loaded here is
// not freed, which keeps the returned address valid.
ExportAddress find_system_export(const char* library, const char* export_name) {
  HMODULE module = GetModuleHandleA(library);
  if (!module) module = LoadLibraryA(library);
  if (!module) return nullptr;
  return reinterpret_cast<ExportAddress>(GetProcAddress(module, export_name));
}

// Pixels of the primary monitor, not of the whole virtual desktop.
int32_t ScreenQueries::screen_width() { return GetSystemMetrics(SM_CXSCREEN); }

int32_t ScreenQueries::screen_height() { return GetSystemMetrics(SM_CYSCREEN); }

uintptr_t ScreenQueries::SHAppBarMessage(uint32_t message, winapi::APPBARDATA& data) {
  // The pointer is called without a null check, so address() must not return null here.
  const auto call =
      reinterpret_cast<AppBarMessage>(app_bar_message_.address(find_system_export, backend_));
  return call(message, &data);
}

int32_t ScreenQueries::EnumDisplayDevicesA(const char* device, uint32_t device_index,
                                           winapi::DISPLAY_DEVICEA& display_device,
                                           uint32_t flags) {
  // The record passes through unchanged: the caller sets cb beforehand. The BOOL comes back as an
  // integer, zero meaning failure.
  const auto call = reinterpret_cast<EnumDisplayDevices>(
      enum_display_devices_.address(find_system_export, backend_));
  return call(device, device_index, &display_device, flags);
}

int32_t ScreenQueries::EnumDisplaySettingsA(const char* device_name, uint32_t mode_number,
                                            winapi::DEVMODEA& mode) {
  // The caller sets dmSize beforehand; mode_number may be an index or kEnumCurrentSettings.
  const auto call = reinterpret_cast<EnumDisplaySettings>(
      enum_display_settings_.address(find_system_export, backend_));
  return call(device_name, mode_number, &mode);
}

}  // namespace rt::win32
