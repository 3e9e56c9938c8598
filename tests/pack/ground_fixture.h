// A small stage ground for the ground packer's tests: a folder of assets with one stage whose drawing and
// manifest the test writes, removed again after the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch.h"

namespace pack::ground::testing {

namespace fs = std::filesystem;

// Three pieces of a 224 x 384 drawing, bottom up: 192 rows, 128 rows, and 64 rows that repeat. Shapes
// of many colours, so that tiles differ, and a flat band, so that some repeat.
inline constexpr const char* kStripSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="224" height="384">
  <linearGradient id="sea" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#0a2a3a"/><stop offset=".5" stop-color="#2a7a70"/><stop offset="1" stop-color="#8a8060"/>
  </linearGradient>
  <rect width="224" height="384" fill="url(#sea)"/>
  <rect y="0" width="224" height="64" fill="#102838"/>
  <circle cx="60" cy="250" r="40" fill="#3a5a2a" stroke="#101810" stroke-width="3"/>
  <rect x="130" y="100" width="60" height="120" rx="8" fill="#6a4a30" stroke="#1a120c" stroke-width="2"/>
  <path d="M0,380 L224,200" stroke="#5a5850" stroke-width="18"/>
  <circle cx="112" cy="32" r="18" fill="#7a7a70"/>
</svg>
)svg";

inline constexpr const char* kStripManifest = R"(# a test ground
drawing strip.svg
palette sea
piece start length 192 palette sea
piece middle length 128 palette sea
piece end length 64 palette sea loop
)";

class GroundFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testsupport::ScratchFolder("harvond-ground");
        fs::remove_all(root_);
        fs::create_directories(stage());
        write(stage() / "strip.svg", kStripSvg);
        write(manifest(), kStripManifest);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path assets() const { return root_ / "assets"; }
    fs::path stage() const { return assets() / "stages" / "0"; }
    fs::path manifest() const { return stage() / "ground.manifest"; }
    fs::path out() const { return root_ / "out"; }

    static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    fs::path root_;
};

}  // namespace pack::ground::testing
