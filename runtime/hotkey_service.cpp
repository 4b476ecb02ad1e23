#include "runtime/hotkey_service.h"

namespace rt {

int32_t HotkeyService::register_hotkey(NativeHandle owner, NativeHandle target, uint32_t modifiers,
                                       uint32_t virtual_key) {
  // The number is taken before the system is asked, so a refused key uses
  // it up too and the ids of the keys after it do not shift.
  ++calls_;
  const int32_t id = kFirstHotkeyId - 1 + calls_;
  if (!backend_.register_hotkey(owner, id, modifiers, virtual_key)) return 0;
  registrations_.push_back({id, target});
  return id;
}

std::optional<NativeHandle> HotkeyService::target_of(int32_t id) const {
  for (const Registration& r : registrations_) {
    if (r.id == id) return r.target;
  }
  return std::nullopt;
}

}  // namespace rt
