#include "runtime/runtime_error.h"

#include <new>
#include <stdexcept>

namespace rt {

namespace {

struct Reason {
  RuntimeError error;
  std::string_view text;  // shown after the lead, a "%s" mark for each name
};

// In the order of RuntimeError, so that an error is its own index.
constexpr Reason kReasons[] = {
    {RuntimeError::load_start_window, "载入启动窗口失败"},
    {RuntimeError::bad_unit, "所引用的窗口单元不存在"},
    {RuntimeError::bad_property, "窗口单元不具有所引用的属性"},
    {RuntimeError::out_of_memory, "内存不足"},
    {RuntimeError::index_out_of_range, "数组下标超出范围"},
    {RuntimeError::timer_refused, "系统未能提供计时器"},
    {RuntimeError::missing_export, "无法找到指定DLL库文件“%s”中的输出命令“%s”"},
    {RuntimeError::unexpected, "意外的内部错误"},
};
static_assert([] {
  for (size_t i = 0; i < std::size(kReasons); ++i)
    if (static_cast<size_t>(kReasons[i].error) != i) return false;
  return std::size(kReasons) == static_cast<size_t>(RuntimeError::unexpected) + 1;
}());

}  // namespace

std::string runtime_error_message(const RuntimeFailure& failure) {
  const auto index = static_cast<size_t>(failure.error);
  std::string text(kErrorLead);
  text += "\r\n\r\n";
  // Each "%s" takes the next name; a mark without a name stays as it is.
  std::string_view reason = kReasons[index < std::size(kReasons) ? index : std::size(kReasons) - 1].text;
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

RuntimeError runtime_error_for(const std::exception_ptr& exception) noexcept {
  if (!exception) return RuntimeError::unexpected;
  try {
    std::rethrow_exception(exception);
  } catch (const std::bad_alloc&) {
    return RuntimeError::out_of_memory;
  } catch (const std::out_of_range&) {
    return RuntimeError::index_out_of_range;
  } catch (const std::length_error&) {
    return RuntimeError::index_out_of_range;
  } catch (...) {
    return RuntimeError::unexpected;
  }
}

}  // namespace rt
