// The operator settings: twenty words that lived in a serial EEPROM on the arcade board. Here there is no
// EEPROM behind the port; the words start at 0, the data-image conversion sets the lives, and the test
// mode edits them in memory. The EEPROM functions still clock their bit patterns out through `EEP`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace arcade {

inline constexpr std::size_t kSettingWords = 20;

// Words of EEPROM_Setting by meaning.
namespace setting {
inline constexpr std::size_t kVideoMode = 0;      // 1: the other value of system register 0xEE at VDC_Init
inline constexpr std::size_t kLives = 1;          // lives at a player's start, minus 1
inline constexpr std::size_t kDemoSound = 3;      // nonzero: the demo scripts play their music and effects
inline constexpr std::size_t kSeparateSlots = 5;  // 1: player 2 has its own coin slot and credits
inline constexpr std::size_t kCreditMode = 6;     // a CreditMode
inline constexpr std::size_t kCoinRate1 = 7;      // coin rate of coin 1 (of both slots when separate)
inline constexpr std::size_t kCoinRate2 = 8;
inline constexpr std::size_t kContinueTime = 9;  // nonzero: the short continue countdown
inline constexpr std::size_t kTestWord = 10;     // written by the test mode

inline constexpr std::int16_t kDefaultLives = 2;  // three lives
}  // namespace setting

enum CreditMode : std::int16_t {
    kCreditNormal = 0,
    kCreditTwoForFirstStart = 1,
    kCreditFreePlay = 2,
};

extern std::array<std::int16_t, kSettingWords> EEPROM_Setting;

// The EEPROM's one-byte port.
extern std::uint8_t EEP;

void EEPSet(int bit);  // clocks out one data bit
void EEP_En();         // write enable
void EEP_Ds();         // write disable
void EEP_Read();       // reads every word; with no EEPROM behind the port they all become 0
// Both send their command and return: the arcade board restarted here, and nothing in this system does.
void EEP_Write();
void EEP_WriteAll();

}  // namespace arcade
