// A small machine for the layer and colour tests: zeroed video memory, an activity pool, an empty data
// image to build records in, and the reports of the consistency check.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/assert.h"
#include "arcade/bg.h"
#include "arcade/color.h"
#include "arcade/image.h"
#include "arcade/vdc.h"
#include "video/memory.h"

namespace arcade::testing {

struct Report {
    std::string location;
    std::string message;
    bool operator==(const Report&) const = default;
    friend void PrintTo(const Report& r, std::ostream* os) {
        *os << '"' << r.location << "\", \"" << r.message << '"';
    }
};

class MachineTest : public ::testing::Test {
  protected:
    // Reaches past the map records ByteOrder converts and the sequence header.
    static constexpr std::size_t kImageBytes = 0x70000;

    void SetUp() override {
        memory_ = std::make_unique<video::Memory>();
        AttachVideoMemory(memory_.get());
        pool_ = std::make_unique<ActvPool>();
        ActvBlank = pool_.get();
        ActvInit();
        NowPause = 0;
        image_.assign(kImageBytes, 0);
        Image().attach(image_);
        SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back({std::string(where), std::string(what)});
        });
        VblankFuncClear();
        NowFade = {};
        CycleInit();
        MixClear(kPalettes);
        MixRestart();
        BgManInit();
    }

    void TearDown() override {
        SetAssertObserver({});
        VblankFuncClear();
        Image().detach();
        AttachVideoMemory(nullptr);
        ActvBlank = nullptr;
    }

    video::Memory& vdc() { return *memory_; }

    // Writers of the data image, in its big-endian form.
    void put16(ImageAddress address, std::uint16_t value) {
        const std::size_t o = address - kImageFirst;
        image_[o] = static_cast<std::uint8_t>(value >> 8);
        image_[o + 1] = static_cast<std::uint8_t>(value);
    }
    void put32(ImageAddress address, std::uint32_t value) {
        put16(address, static_cast<std::uint16_t>(value >> 16));
        put16(address + 2, static_cast<std::uint16_t>(value));
    }
    void put8(ImageAddress address, std::uint8_t value) { image_[address - kImageFirst] = value; }
    // A colour as its four bytes: red, green, blue, fourth.
    void putColour(ImageAddress address, std::uint32_t colour) {
        for (int i = 0; i < 4; ++i)
            put8(address + static_cast<ImageAddress>(i), static_cast<std::uint8_t>(colour >> (8 * i)));
    }

    bool reported(std::string_view message) const {
        return std::any_of(reports_.begin(), reports_.end(),
                           [&](const Report& r) { return r.message == message; });
    }

    // One frame of the parts the layers and colours take part in, in the frame step's order.
    void frame() {
        ActvManager();
        BgManager();
        VblankManager();
        CycleManager();
        MixManager();
    }

    std::unique_ptr<video::Memory> memory_;
    std::unique_ptr<ActvPool> pool_;
    std::vector<std::uint8_t> image_;
    std::vector<Report> reports_;
};

}  // namespace arcade::testing

namespace arcade {
namespace {

// Parameterised cases name their tests, and print as their names.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& c) {
    return c.param.name;
}

template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace
}  // namespace arcade
