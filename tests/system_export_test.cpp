// System functions found by library and export name on their first use.
#include "runtime/system_export.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/screen_service.h"
#include "runtime/sim/sim_backend.h"

namespace {

void some_function() {}

// An export and the complete error text expected when it cannot be found.
struct MissingExportCase {
  rt::ExportName name;
  const char* message;
};

const MissingExportCase kScreenExports[] = {
    {rt::kAppBarMessageExport,
     "运行时出错!\r\n\r\n无法找到指定DLL库文件“shell32.dll”中的输出命令“SHAppBarMessage”"},
    {rt::kEnumDisplayDevicesExport,
     "运行时出错!\r\n\r\n无法找到指定DLL库文件“user32.dll”中的输出命令“EnumDisplayDevicesA”"},
    {rt::kEnumDisplaySettingsExport,
     "运行时出错!\r\n\r\n无法找到指定DLL库文件“user32.dll”中的输出命令“EnumDisplaySettingsA”"},
};

}  // namespace

// The finder returns an empty address, which must end in the simulated platform's Fatal exception
// carrying the error code and the full text.
TEST(SystemExport, MissingExportIsTheRuntimeErrorNamingTheLibraryAndTheExport) {
  for (const MissingExportCase& c : kScreenExports) {
    rt::sim::SimBackend sim;
    rt::SystemExport function(c.name);
    std::vector<std::string> asked;
    const auto find_nothing = [&](const char* library, const char* export_name) {
      asked.push_back(std::string(library) + " " + export_name);
      return rt::ExportAddress{};
    };
    try {
      function.address(find_nothing, sim);
      // Reached only when address() returns instead of throwing; without it a missing error would
      // pass unnoticed.
      ADD_FAILURE() << "no runtime error for " << c.name.name;
    } catch (const rt::sim::Fatal& f) {
      EXPECT_EQ(f.error, rt::RuntimeError::missing_export);
      EXPECT_EQ(f.message, c.message);
    }
    // Exactly one entry: the library and export were asked for once, with no second try under
    // another name.
    EXPECT_EQ(asked, (std::vector<std::string>{std::string(c.name.library) + " " + c.name.name}));
  }
  // What the real platform ends the program with after the error box.
  EXPECT_EQ(rt::kErrorExitCode, -1);
}

// Two calls must give the same address while the finder is asked once, so the list holds a single
// pair. Asking again on the second call would add another pair and fail the comparison.
TEST(SystemExport, FoundOnFirstUseAndKept) {
  rt::sim::SimBackend sim;
  rt::SystemExport function(rt::kEnumDisplayDevicesExport);
  std::vector<std::pair<std::string, std::string>> asked;
  const auto find = [&](const char* library, const char* export_name) {
    asked.emplace_back(library, export_name);
    // Only the address is compared; the function is not called here.
    return &some_function;
  };
  EXPECT_EQ(function.address(find, sim), &some_function);
  EXPECT_EQ(function.address(find, sim), &some_function);
  EXPECT_EQ(
      asked,
      (std::vector<std::pair<std::string, std::string>>{{"user32.dll", "EnumDisplayDevicesA"}}));
}

// The first name fills the library's mark and the second the export's, so swapping the two in the
// failure would name "F" as the library. An error whose reason has no marks can be given as the
// bare code.
TEST(RuntimeErrorText, NamesGoInPlaceOfTheMarksInOrder) {
  const rt::RuntimeFailure failure(rt::RuntimeError::missing_export, {"a.dll", "F"});
  EXPECT_EQ(rt::runtime_error_message(failure),
            "运行时出错!\r\n\r\n无法找到指定DLL库文件“a.dll”中的输出命令“F”");
  // An error without names shows its reason as it stands.
  EXPECT_EQ(rt::runtime_error_message(rt::RuntimeError::bad_unit),
            "运行时出错!\r\n\r\n所引用的窗口单元不存在");
}
