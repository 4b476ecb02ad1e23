#pragma once
// What the form's window does with each message it handles, one function
// per message. Each returns the message's result.
#include <windows.h>

#include "runtime/win32/win32_backend.h"

namespace rt::win32::on {

LRESULT paint(Win32Backend& backend, HWND hwnd);
void activation(Win32Backend& backend, HWND hwnd);
LRESULT timer(Win32Backend& backend, WPARAM timer_id);
LRESULT left_button_down(Win32Backend& backend, HWND hwnd, LPARAM position);
// Any other button message: passed on to the form at its client position.
LRESULT button(Win32Backend& backend, LPARAM position, void (Form::*pass_on)(Point));
LRESULT mouse_wheel(Win32Backend& backend, HWND hwnd, WPARAM wparam, LPARAM screen_position);
// True when the key was Esc, which the form decides about.
bool key_down(Win32Backend& backend, WPARAM virtual_key);
// A keyboard WM_INPUT; the system's own handling still follows.
void key_input(Win32Backend& backend, LPARAM input);
LRESULT hotkey(Win32Backend& backend, WPARAM id);
LRESULT close(HWND hwnd);
LRESULT destroy(Win32Backend& backend);

}  // namespace rt::win32::on
