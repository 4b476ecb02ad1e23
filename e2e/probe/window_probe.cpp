// A test tool of the end-to-end tests: run under Wine next to counter.exe,
// it asks the system (not the X server) about the counter's window and
// prints one line of facts on stdout, as space-separated key=value pairs:
//
//   window_probe.exe ["<title of another window>"]
//   topmost=1 toolwindow=1 appwindow=0 caption=0 border=0 thickframe=0
//   sysmenu=0 edges=0 title="" size=200x42 client=200x42 z=0 foreground=1
//   screen=1920x1080 taskbar_found=1 taskbar_top=1079 display="\\.\DISPLAY1"
//   display_height=1080
//   other="Untitled - Notepad" other_topmost=0 other_z=3 other_foreground=0
//   above_other=1
//
// z is the place in the system's Z-order of top-level windows, 0 the top.
// screen is the primary screen's size from the system metrics, taskbar_top
// the task bar's top edge from SHAppBarMessage (taskbar_found its result),
// display_height the current height of the first display device.
//
//   window_probe.exe --close
//   closed=1
//
// posts WM_CLOSE to the counter's window, as the system does when it closes
// a window from outside (a task list, the end of a session).
// The counter's window is the one visible top-level window of 200x42 of
// another process.
//
//   window_probe.exe --message-box
//   caption="..." text="..." frame=300x120+810+480 ok_at=960,570
//
// tells of the one visible message box of another process: its caption, its
// text (exactly, line breaks included), its frame in screen pixels and the
// centre of its OK button.
//
// When a window is not found, or more than one window matches, the line is
// error="..." with the visible windows listed, and the exit code is 1. The
// output is UTF-8, written byte for byte.
#include <windows.h>
// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kCounterWidth = 200;
constexpr int kCounterHeight = 42;

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string result(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), n,
                      nullptr, nullptr);
  return result;
}

// A value in double quotes, with " and \ escaped by a backslash.
std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') result += '\\';
    result += c;
  }
  return result + "\"";
}

std::wstring window_text(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string size_text(const RECT& r) {
  return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

std::wstring class_name(HWND hwnd) {
  wchar_t name[64] = L"";
  GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
  return name;
}

bool of_another_process(HWND hwnd) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  return process != GetCurrentProcessId();
}

// The top-level windows in the system's Z-order, the top one first.
std::vector<HWND> z_order() {
  std::vector<HWND> order;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) order.push_back(w);
  return order;
}

bool is_counter(HWND hwnd) {
  RECT r{};
  return IsWindowVisible(hwnd) && of_another_process(hwnd) && GetWindowRect(hwnd, &r) &&
         r.right - r.left == kCounterWidth && r.bottom - r.top == kCounterHeight;
}

// A message box is a dialog: a window of the system's dialog class.
bool is_message_box(HWND hwnd) {
  return IsWindowVisible(hwnd) && of_another_process(hwnd) && class_name(hwnd) == L"#32770";
}

std::string visible_windows(const std::vector<HWND>& order) {
  std::string list;
  for (HWND w : order) {
    RECT r{};
    if (!IsWindowVisible(w) || !GetWindowRect(w, &r)) continue;
    if (!list.empty()) list += ' ';
    list += quoted(utf8(window_text(w)) + " " + size_text(r));
  }
  return list;
}

int fail(const std::string& message, const std::vector<HWND>& order) {
  const std::string line = "error=" + quoted(message) + " windows=" + visible_windows(order) + "\n";
  std::fputs(line.c_str(), stdout);
  return 1;
}

std::string flag(LONG bits, LONG mask) { return (bits & mask) ? "1" : "0"; }

std::string window_facts(HWND hwnd) {
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  const LONG ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
  RECT frame{}, client{};
  GetWindowRect(hwnd, &frame);
  GetClientRect(hwnd, &client);
  return "topmost=" + flag(ex_style, WS_EX_TOPMOST) +
         " toolwindow=" + flag(ex_style, WS_EX_TOOLWINDOW) +
         " appwindow=" + flag(ex_style, WS_EX_APPWINDOW) +
         " caption=" + ((style & WS_CAPTION) == WS_CAPTION ? "1" : "0") +
         " border=" + flag(style, WS_BORDER) + " thickframe=" + flag(style, WS_THICKFRAME) +
         " sysmenu=" + flag(style, WS_SYSMENU) + " edges=" +
         flag(ex_style,
              WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE) +
         " title=" + quoted(utf8(window_text(hwnd))) + " size=" + size_text(frame) +
         " client=" + size_text(client);
}

std::string screen_facts() {
  APPBARDATA taskbar{};
  taskbar.cbSize = sizeof taskbar;
  const UINT_PTR taskbar_found = SHAppBarMessage(ABM_GETTASKBARPOS, &taskbar);
  DISPLAY_DEVICEA device{};
  device.cb = sizeof device;
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  if (EnumDisplayDevicesA(nullptr, 0, &device, EDD_GET_DEVICE_INTERFACE_NAME)) {
    EnumDisplaySettingsA(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode);
  }
  return "screen=" + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
         std::to_string(GetSystemMetrics(SM_CYSCREEN)) +
         " taskbar_found=" + std::to_string(taskbar_found) +
         " taskbar_top=" + std::to_string(taskbar.rc.top) +
         " display=" + quoted(device.DeviceName) +
         " display_height=" + std::to_string(mode.dmPelsHeight);
}

int z_index(const std::vector<HWND>& order, HWND hwnd) {
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == hwnd) return static_cast<int>(i);
  return -1;
}

// The first argument: "--close", "--message-box" or the title of another
// window.
std::optional<std::wstring> first_argument() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::optional<std::wstring> first;
  if (argv && argc > 1) first = argv[1];
  LocalFree(argv);
  return first;
}

BOOL CALLBACK add_static_text(HWND child, LPARAM texts) {
  if (class_name(child) != L"Static") return TRUE;
  std::wstring text = window_text(child);
  if (!text.empty()) reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(text);
  return TRUE;
}

// The texts of the dialog's static controls that have one (the icon has none).
std::vector<std::wstring> static_texts(HWND dialog) {
  std::vector<std::wstring> texts;
  EnumChildWindows(dialog, add_static_text, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

int report_message_box(const std::vector<HWND>& order) {
  std::vector<HWND> boxes;
  for (HWND w : order)
    if (is_message_box(w)) boxes.push_back(w);
  if (boxes.size() != 1) return fail(std::to_string(boxes.size()) + " message boxes", order);
  const HWND box = boxes.front();
  const std::vector<std::wstring> texts = static_texts(box);
  if (texts.size() != 1) return fail(std::to_string(texts.size()) + " texts in the box", order);
  const HWND ok = GetDlgItem(box, IDOK);
  if (!ok) return fail("no OK button in the box", order);
  RECT frame{}, button{};
  GetWindowRect(box, &frame);
  GetWindowRect(ok, &button);
  const std::string line = "caption=" + quoted(utf8(window_text(box))) +
                           " text=" + quoted(utf8(texts.front())) + " frame=" + size_text(frame) +
                           "+" + std::to_string(frame.left) + "+" + std::to_string(frame.top) +
                           " ok_at=" + std::to_string((button.left + button.right) / 2) + "," +
                           std::to_string((button.top + button.bottom) / 2) + "\n";
  std::fputs(line.c_str(), stdout);
  return 0;
}

}  // namespace

int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  const std::vector<HWND> order = z_order();
  const std::optional<std::wstring> argument = first_argument();
  if (argument == L"--message-box") return report_message_box(order);
  std::vector<HWND> counters;
  for (HWND w : order)
    if (is_counter(w)) counters.push_back(w);
  if (counters.size() != 1) {
    return fail(std::to_string(counters.size()) + " visible windows of 200x42", order);
  }
  const HWND counter = counters.front();
  if (argument == L"--close") {
    if (!PostMessageW(counter, WM_CLOSE, 0, 0)) return fail("WM_CLOSE could not be posted", order);
    std::fputs("closed=1\n", stdout);
    return 0;
  }
  const HWND foreground = GetForegroundWindow();
  std::string line = window_facts(counter) + " z=" + std::to_string(z_index(order, counter)) +
                     " foreground=" + (foreground == counter ? "1" : "0") + " " + screen_facts();

  if (argument) {
    const std::wstring& title = *argument;  // of the other window
    const HWND other = FindWindowW(nullptr, title.c_str());
    if (!other) return fail("no window titled " + quoted(utf8(title)), order);
    line += " other=" + quoted(utf8(title)) +
            " other_topmost=" + flag(GetWindowLongW(other, GWL_EXSTYLE), WS_EX_TOPMOST) +
            " other_z=" + std::to_string(z_index(order, other)) +
            " other_foreground=" + (foreground == other ? "1" : "0") +
            " above_other=" + (z_index(order, counter) < z_index(order, other) ? "1" : "0");
  }
  line += "\n";
  std::fputs(line.c_str(), stdout);
  return 0;
}
