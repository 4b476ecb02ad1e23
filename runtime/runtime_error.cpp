#include "runtime/runtime_error.h"

#include <new>
#include <stdexcept>

namespace rt {

namespace {

struct Reason {
  RuntimeError error;
  std::string_view text;  // shown after the lead
};

// In the order of RuntimeError, so that an error is its own index.
constexpr Reason kReasons[] = {
    {RuntimeError::load_start_window, "载入启动窗口失败"},
    {RuntimeError::bad_unit, "所引用的窗口单元不存在"},
    {RuntimeError::bad_property, "窗口单元不具有所引用的属性"},
    {RuntimeError::out_of_memory, "内存不足"},
    {RuntimeError::index_out_of_range, "数组下标超出范围"},
    {RuntimeError::timer_refused, "系统未能提供计时器"},
    {RuntimeError::unexpected, "意外的内部错误"},
};
static_assert([] {
  for (size_t i = 0; i < std::size(kReasons); ++i)
    if (static_cast<size_t>(kReasons[i].error) != i) return false;
  return std::size(kReasons) == static_cast<size_t>(RuntimeError::unexpected) + 1;
}());

}  // namespace

std::string runtime_error_message(RuntimeError error) {
  const auto index = static_cast<size_t>(error);
  std::string text(kErrorLead);
  text += "\r\n\r\n";
  text += kReasons[index < std::size(kReasons) ? index : std::size(kReasons) - 1].text;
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
