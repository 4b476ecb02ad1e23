#include "runtime/runtime_error.h"

namespace rt {

std::string_view runtime_error_reason(RuntimeError error) {
  switch (error) {
    case RuntimeError::load_start_window:
      return "载入启动窗口失败";
    case RuntimeError::bad_unit:
      return "所引用的窗口单元不存在";
    case RuntimeError::bad_property:
      return "窗口单元不具有所引用的属性";
    case RuntimeError::out_of_memory:
      return "内存不足";
  }
  return "";
}

std::string runtime_error_message(RuntimeError error) {
  std::string text(kErrorLead);
  text += "\r\n\r\n";
  text += runtime_error_reason(error);
  return text;
}

}  // namespace rt
