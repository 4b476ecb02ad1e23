// A test tool of the end-to-end tests: an empty window made the way the
// counter makes its own (a 200x42 borderless tool window, centred, on top,
// shown and activated, painted from a 32-bit top-down bitmap) that ends with
// exit code 0 on Esc. On F8 it asks the system about the screen, the task bar
// and the display mode as the counter's placements do. What Wine does for it
// (the files and registry keys it touches) is the baseline the counter is
// compared with.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 42;

void paint(HWND hwnd) {
  static const std::vector<DWORD> white(kWidth * kHeight, 0xFFFFFF);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, white.data(), &info,
                    DIB_RGB_COLORS);
  EndPaint(hwnd, &ps);
}

void query_screen() {
  GetSystemMetrics(SM_CXSCREEN);
  GetSystemMetrics(SM_CYSCREEN);
  APPBARDATA bar{};
  bar.cbSize = sizeof(bar);
  SHAppBarMessage(ABM_GETTASKBARPOS, &bar);
  SHAppBarMessage(ABM_GETSTATE, &bar);
  DISPLAY_DEVICEA device{};
  device.cb = sizeof(device);
  if (EnumDisplayDevicesA(nullptr, 0, &device, 1)) {
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    EnumDisplaySettingsA(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode);
  }
}

LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_KEYDOWN:
      if (wparam == VK_ESCAPE) {
        DestroyWindow(hwnd);
        return 0;
      }
      if (wparam == VK_F8) query_screen();
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = window_procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"EmptyWindow";
  if (!RegisterClassExW(&wc)) return 1;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  const HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, left, top,
                                    kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return 1;
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(hwnd, SW_SHOW);
  if (GetForegroundWindow() != hwnd) SetForegroundWindow(hwnd);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
