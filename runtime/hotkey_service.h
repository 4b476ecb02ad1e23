#pragma once
// System-wide hot keys, each press delivered to a chosen unit as its
// feedback event with (id, 0).
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/backend.h"

namespace rt {

inline constexpr int32_t kFirstHotkeyId = 0x80E8 + 1;

class HotkeyService {
 public:
  explicit HotkeyService(Backend& backend) : backend_(backend) {}

  // Registers the key for the owner window and returns its id: 0x80E8 + n for
  // the n-th call since start. A refused key uses up its number as well and
  // gives 0. Modifiers: Ctrl 1, Shift 2, Alt 4.
  int32_t register_hotkey(NativeHandle owner, NativeHandle target, uint32_t modifiers,
                          uint32_t virtual_key);

  // The unit that a press of the key with this id goes to.
  std::optional<NativeHandle> target_of(int32_t id) const;

 private:
  struct Registration {
    int32_t id;
    NativeHandle target;
  };
  Backend& backend_;
  int32_t calls_ = 0;
  std::vector<Registration> registrations_;
};

}  // namespace rt
