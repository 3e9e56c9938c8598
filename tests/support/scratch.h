// The scratch folder of the running test: under the system's temporary folder, named after the process and
// the test, so that test programs running side by side never share one. A parameterised test's names hold
// a "/", which would make a folder inside a folder and leave the outer one behind when the test removes its
// own; it becomes "_".
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

inline std::filesystem::path ScratchFolder(std::string_view prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
                       test->test_suite_name() + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() / name;
}

}  // namespace testsupport
