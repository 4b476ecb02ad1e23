// A helper of tools/wm_check.sh, run under Wine next to counter.exe: it asks
// the system for the numbers the placements use, and moves or restacks the
// counter's window the way the program does, printing what the system
// reports right after each call and once things have settled:
//
//   wm_driver.exe metrics             the screen, task-bar and display numbers
//   wm_driver.exe rect                the window's rectangle and state
//   wm_driver.exe move X Y            one move, as writing left and top at once
//   wm_driver.exe place LEFT TOP [half]
//                                     left, then top, each read back at once;
//                                     with "half", top is read and written
//                                     again half the window's height higher
//   wm_driver.exe topmost 0|1         out of / into the group of windows on top
//
// The counter's window is the one visible top-level window of 200x42 of
// another process. Output is space-separated key=value pairs.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kCounterWidth = 200;
constexpr int kCounterHeight = 42;
constexpr DWORD kSettleMs = 500;

HWND g_found = nullptr;

BOOL CALLBACK match_counter(HWND hwnd, LPARAM) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  RECT r{};
  if (IsWindowVisible(hwnd) && process != GetCurrentProcessId() && GetWindowRect(hwnd, &r) &&
      r.right - r.left == kCounterWidth && r.bottom - r.top == kCounterHeight) {
    g_found = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND find_counter() {
  g_found = nullptr;
  EnumWindows(match_counter, 0);
  return g_found;
}

RECT rect_of(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

std::string point_text(LONG x, LONG y) { return std::to_string(x) + "," + std::to_string(y); }

int z_index(HWND hwnd) {
  int i = 0;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT), ++i)
    if (w == hwnd) return i;
  return -1;
}

std::string state_text(HWND hwnd) {
  const RECT r = rect_of(hwnd);
  const bool topmost = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  return "rect=" + point_text(r.left, r.top) + "," + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top) + " topmost=" + (topmost ? "1" : "0") +
         " z=" + std::to_string(z_index(hwnd)) +
         " foreground=" + (GetForegroundWindow() == hwnd ? "1" : "0");
}

void print_line(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// Each call as the program makes it: a move keeps the size, the stacking and
// the activation as they are.
void move_to(HWND hwnd, LONG x, LONG y) {
  SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int metrics() {
  APPBARDATA bar{};
  bar.cbSize = sizeof bar;
  SHAppBarMessage(ABM_GETTASKBARPOS, &bar);
  DISPLAY_DEVICEA device{};
  device.cb = sizeof device;
  const BOOL has_device = EnumDisplayDevicesA(nullptr, 0, &device, EDD_GET_DEVICE_INTERFACE_NAME);
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  if (has_device) EnumDisplaySettingsA(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  char line[512];
  std::snprintf(line, sizeof line,
                "screen=%dx%d taskbar_rc=%ld,%ld,%ld,%ld taskbar_edge=%u device=\"%s\" "
                "mode=%lux%lu bits=%lu workarea=%ld,%ld,%ld,%ld",
                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), bar.rc.left,
                bar.rc.top, bar.rc.right, bar.rc.bottom, bar.uEdge,
                has_device ? device.DeviceName : "", mode.dmPelsWidth, mode.dmPelsHeight,
                mode.dmBitsPerPel, work.left, work.top, work.right, work.bottom);
  print_line(line);
  return 0;
}

// left, then top, each written with the other coordinate as it reads now and
// read back right after, as the placements do.
int place(HWND hwnd, LONG left, LONG top, bool half) {
  move_to(hwnd, left, rect_of(hwnd).top);
  const LONG left_read = rect_of(hwnd).left;
  move_to(hwnd, rect_of(hwnd).left, top);
  const LONG top_read = rect_of(hwnd).top;
  std::string line = "left=" + std::to_string(left) + " left_read=" + std::to_string(left_read) +
                     " top=" + std::to_string(top) + " top_read=" + std::to_string(top_read);
  bool same = left_read == left && top_read == top;
  if (half) {
    const RECT r = rect_of(hwnd);
    const LONG second = top_read - (r.bottom - r.top) / 2;
    move_to(hwnd, r.left, second);
    const LONG second_read = rect_of(hwnd).top;
    line += " top2=" + std::to_string(second) + " top2_read=" + std::to_string(second_read);
    same = same && second_read == second;
  }
  Sleep(kSettleMs);
  const RECT settled = rect_of(hwnd);
  print_line(line + " reads_back=" + (same ? "1" : "0") +
             " settled=" + point_text(settled.left, settled.top));
  return 0;
}

int move(HWND hwnd, LONG x, LONG y) {
  move_to(hwnd, x, y);
  const RECT now = rect_of(hwnd);
  Sleep(kSettleMs);
  const RECT settled = rect_of(hwnd);
  print_line("written=" + point_text(x, y) + " read=" + point_text(now.left, now.top) +
             " settled=" + point_text(settled.left, settled.top));
  return 0;
}

int topmost(HWND hwnd, bool on_top) {
  const std::string before = state_text(hwnd);
  SetWindowPos(hwnd, on_top ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Sleep(kSettleMs);
  print_line("before: " + before + " after: " + state_text(hwnd));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "metrics") return metrics();
  const HWND counter = find_counter();
  if (!counter) {
    print_line("error=\"no visible window of 200x42\"");
    return 1;
  }
  if (command == "rect") {
    print_line(state_text(counter));
    return 0;
  }
  if (command == "move" && argc == 4) return move(counter, std::atol(argv[2]), std::atol(argv[3]));
  if (command == "place" && (argc == 4 || argc == 5)) {
    const bool half = argc == 5 && std::string(argv[4]) == "half";
    return place(counter, std::atol(argv[2]), std::atol(argv[3]), half);
  }
  if (command == "topmost" && argc == 3) return topmost(counter, std::atoi(argv[2]) != 0);
  print_line("error=\"usage: metrics | rect | move X Y | place LEFT TOP [half] | topmost 0|1\"");
  return 2;
}
