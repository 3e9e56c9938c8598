#include "arcade/settings.h"

#include <initializer_list>

namespace arcade {
namespace {

// Port values around a serial transfer.
constexpr std::uint8_t kSelect = 0x82;  // chip selected, clock idle; also the base of a data bit
constexpr std::uint8_t kDataBit = 5;    // position of the data bit in the port
constexpr std::uint8_t kDeselect = 0x02;
constexpr std::uint8_t kReadDone = 0x42;
constexpr std::uint8_t kWriteDone = 0xC2;
constexpr std::uint8_t kWriteAllStart = 0x80;

constexpr int kReadAddressBits = 4;     // the word number's low bits, sent from bit 3 down
constexpr std::size_t kHighWords = 15;  // above this the extra address bit is set

void Send(std::initializer_list<int> bits) {
    for (const int bit : bits) EEPSet(bit);
}

}  // namespace

std::array<std::int16_t, kSettingWords> EEPROM_Setting{};
std::uint8_t EEP = 0;

void EEPSet(int bit) { EEP = static_cast<std::uint8_t>(kSelect | ((bit & 1) << kDataBit)); }

void EEP_En() {
    EEP = kSelect;
    Send({0, 0, 1, 1, 0, 0, 0, 0, 0, 0});
    EEP = kDeselect;
}

void EEP_Ds() {
    EEP = kSelect;
    Send({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EEP = kDeselect;
}

void EEP_Read() {
    for (std::size_t i = 0; i < kSettingWords; ++i) {
        EEP = kSelect;
        Send({1, 0, 0, 0, 0, 0, i > kHighWords ? 1 : 0});
        for (int b = kReadAddressBits - 1; b >= 0; --b) EEPSet(static_cast<int>((i >> b) & 1));
        EEPROM_Setting[i] = 0;
        EEP = kReadDone;
    }
}

void EEP_Write() {
    EEP_En();
    EEP = kSelect;
    Send({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto low = static_cast<std::uint16_t>(EEPROM_Setting[setting::kVideoMode]);
    for (int b = 7; b >= 0; --b) EEPSet((low >> b) & 1);
    EEP = kWriteDone;
}

void EEP_WriteAll() {
    EEP_En();
    EEP = kWriteAllStart;
    Send({0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1});
}

}  // namespace arcade
