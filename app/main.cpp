// The desk counter's entry point: builds the platform and the form, runs the
// start sequence, then the message loop until the window is gone.
#include <windows.h>

#include <exception>

#include "counter/program.h"
#include "runtime/form.h"
#include "runtime/win32/win32_backend.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The program takes no command line and reads no files or settings.
  rt::win32::Win32Backend backend(instance);
  try {
    rt::Form form(backend);
    backend.attach(form);
    counter::Program program(form);
    counter::start(program);
    return backend.run_message_loop();
  } catch (...) {
    backend.fatal(rt::runtime_error_for(std::current_exception()));
  }
}
