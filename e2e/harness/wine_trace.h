#pragma once
// What a Wine program did, read from Wine's debug output of its run (see
// WineDebugLog): the traced calls of some channels and the names they were
// given, in a form that two runs can be compared in.
#include <filesystem>
#include <set>
#include <string>

namespace e2e {

// The channels that trace what a program touches of files and of the
// registry, each line marked with its process.
inline constexpr const char* kFileAndRegistryTrace = "+pid,+file,+reg";

// The traced calls of the log's first process (the program the log was made
// for, not the Wine services it started) that name something, one entry per
// distinct call: its channel and function and the quoted names it was given,
// and for a file opened what it was opened for, as
//   reg:NtOpenKeyEx L"\\Registry\\Machine\\Software\\Wine"
//   file:NtCreateFile L"\\??\\C:\\windows\\system32\\user32.dll" access=80100000 disp=1
// Handles, addresses and other flags are left out, and the GUIDs that Wine
// makes anew in each session (the display adapter's key) read {GUID}.
std::set<std::string> traced_names(const std::filesystem::path& log);

}  // namespace e2e
