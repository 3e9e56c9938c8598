// Scripts for the interpreter tests, written as operation names and operands and laid out as big-endian
// words by the operand forms of the operation table; labels stand for addresses. Also the fixture that
// boots the activity pool and the display objects around a script image and runs frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/bg.h"
#include "arcade/image.h"
#include "game/boot.h"
#include "game/seq/code.h"
#include "game/seq/forms.h"
#include "game/seq/task.h"

namespace game::seqtest {

using arcade::ImageAddress;

inline constexpr ImageAddress kBase = arcade::kImageFirst;

// An operand: a number, or a label (for an address operand) or a text (for a text operand).
using Arg = std::variant<std::int64_t, std::string>;

class Script {
  public:
    // Operation `name` with its operands, in the order of its forms.
    Script& op(std::string_view name, std::initializer_list<Arg> args = {}) {
        const OperationForm* form = Find(name);
        if (form == nullptr) {
            ADD_FAILURE() << "no operation " << name;
            return *this;
        }
        word(form->number);
        const std::vector<Arg> list(args);
        if (list.size() != form->operands.count) {
            ADD_FAILURE() << name << " takes " << int{form->operands.count} << " operands";
            return *this;
        }
        int control = 0;
        for (std::size_t k = 0; k < list.size(); ++k) {
            const Operand kind = form->operands.form[k];
            switch (kind) {
                case Operand::Long:
                    number32(list[k]);
                    break;
                case Operand::Address:
                    address(list[k]);
                    break;
                case Operand::SelectorA:
                    ControlModeA(static_cast<std::uint16_t>(control)) == 0 ? number32(list[k])
                                                                           : number16(list[k]);
                    break;
                case Operand::SelectorB:
                    ControlModeB(static_cast<std::uint16_t>(control)) == 0 ? number32(list[k])
                                                                           : number16(list[k]);
                    break;
                case Operand::Text:
                    text(std::get<std::string>(list[k]));
                    break;
                default:
                    if (k == 0) control = static_cast<int>(std::get<std::int64_t>(list[k]));
                    number16(list[k]);
                    break;
            }
        }
        return *this;
    }
    Script& word(std::int64_t w) {
        const auto v = static_cast<std::uint16_t>(w);
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
        bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        return *this;
    }
    // The address of a label, as a record in the image holds it.
    Script& ref(const std::string& name) {
        address(name);
        return *this;
    }
    Script& wait(int frames) { return word(-frames); }
    Script& end() { return word(kWordEnd); }
    Script& label(const std::string& name) {
        labels_[name] = here();
        return *this;
    }
    ImageAddress here() const { return kBase + static_cast<ImageAddress>(bytes_.size()); }
    ImageAddress at(const std::string& name) const { return labels_.at(name); }

    // The image: the script with every label filled in, padded with `padding` zero bytes.
    std::vector<std::uint8_t> image(std::size_t padding = 64) const {
        std::vector<std::uint8_t> out = bytes_;
        for (const auto& [offset, name] : fixups_) {
            const auto it = labels_.find(name);
            if (it == labels_.end()) {
                ADD_FAILURE() << "no label " << name;
                continue;
            }
            for (int i = 0; i < 4; ++i)
                out[offset + static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(it->second >> (24 - 8 * i));
        }
        out.resize(out.size() + padding, 0);
        return out;
    }

  private:
    static const OperationForm* Find(std::string_view name) {
        for (const OperationForm& f : kOperationForms)
            if (f.name == name) return &f;
        return nullptr;
    }
    void number16(const Arg& a) { word(std::get<std::int64_t>(a)); }
    void number32(const Arg& a) {
        const auto v = static_cast<std::uint32_t>(std::get<std::int64_t>(a));
        word(v >> 16);
        word(v & 0xFFFF);
    }
    void address(const Arg& a) {
        if (const auto* name = std::get_if<std::string>(&a)) {
            fixups_.emplace_back(bytes_.size(), *name);
            word(0);
            word(0);
            return;
        }
        number32(a);
    }
    void text(const std::string& s) {
        for (std::size_t i = 0; i < s.size(); i += 2) {
            const auto hi = static_cast<std::uint8_t>(s[i]);
            const auto lo = i + 1 < s.size() ? static_cast<std::uint8_t>(s[i + 1]) : std::uint8_t{0};
            word(hi << 8 | lo);
        }
        word(0);
    }

    std::vector<std::uint8_t> bytes_;
    std::map<std::string, ImageAddress> labels_;
    std::vector<std::pair<std::size_t, std::string>> fixups_;
};

// A compare word: comparison, mode of A, mode of B.
constexpr std::int64_t Cmp(int comparison, int modeA, int modeB) {
    return comparison << 8 | modeA << 4 | modeB;
}
// A calculate word: operation, destination kind, source mode.
constexpr std::int64_t Calc(int operation, int destination, int sourceMode) {
    return operation << 8 | destination << 4 | sourceMode;
}
constexpr std::int64_t Reg(int n) { return 0x8000 | n; }  // a word-or-register operand naming LocalWork[n]

class SeqWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        pool_ = std::make_unique<arcade::ActvPool>();
        arcade::ActvBlank = pool_.get();
        arcade::ActvInit();
        arcade::AnmObjInit();
        arcade::BgManInit();
        arcade::NowActv = nullptr;
        SeqInit();
        GlobalWork.fill(0);
        SyncSeq.fill({});
        SearchListCnt = 0;
        SearchPrevListCnt = 0;
        NowLockPoint = 0;
        SystemTimer = 0;
        arcade::SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back(std::string(where) + ": " + std::string(what));
        });
    }
    void TearDown() override {
        arcade::SetAssertObserver({});
        arcade::NowActv = nullptr;
        arcade::ActvBlank = nullptr;
        arcade::Image().detach();
    }

    void Load(const Script& script) {
        image_ = script.image();
        arcade::Image().attach(image_);
    }
    // A root plain task running the script from `label`.
    arcade::Actv* Start(const Script& script, const std::string& label = "main", int type = kAwakeRoot) {
        Load(script);
        arcade::Actv* actv = SequenceAwake(type, script.at(label));
        EXPECT_NE(actv, nullptr);
        return actv;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            arcade::ActvManager();
            ++SystemTimer;
        }
    }
    // Runs the script's current thread once, as the task's step would, with the task as NowActv.
    ActionResult Run(arcade::Actv* actv) {
        arcade::Actv* caller = arcade::NowActv;
        arcade::NowActv = actv;
        const ActionResult r = Action();
        arcade::NowActv = caller;
        return r;
    }
    bool Reported(std::string_view text) const {
        for (const std::string& r : reports_)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> reports_;
    std::vector<std::uint8_t> image_;

  private:
    std::unique_ptr<arcade::ActvPool> pool_;
};

inline SeqTask& Task(arcade::Actv* a) { return TaskOf(*a); }
inline SeqCtrl& Main(arcade::Actv* a) { return ThreadOf(*a, kMainThreadSlot); }

}  // namespace game::seqtest
