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
    case RuntimeError::missing_export:
      return "无法找到指定DLL库文件“%s”中的输出命令“%s”";
  }
  return "";
}

std::string runtime_error_message(const RuntimeFailure& failure) {
  std::string text(kErrorLead);
  text += "\r\n\r\n";
  // Each "%s" takes the next name; a mark without a name stays as it is.
  std::string_view reason = runtime_error_reason(failure.error);
  size_t next_name = 0;
  for (size_t mark = reason.find("%s");
       mark != std::string_view::npos && next_name < failure.names.size();
       mark = reason.find("%s")) {
    text += reason.substr(0, mark);
    text += failure.names[next_name++];
    reason.remove_prefix(mark + 2);
  }
  text += reason;
  return text;
}

}  // namespace rt
