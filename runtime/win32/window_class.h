#pragma once
#include <windows.h>

namespace rt::win32 {

// The class of the form's top-level window, registered on first use. Its
// window procedure expects the Win32Backend as the creation parameter.
const wchar_t* form_window_class(HINSTANCE instance);

}  // namespace rt::win32
