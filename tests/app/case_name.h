// Parameterised cases of the application's tests name their tests, and print as their names.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace app {
namespace {

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& c) {
    return c.param.name;
}

template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace
}  // namespace app
