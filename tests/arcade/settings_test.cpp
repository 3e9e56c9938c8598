#include <gtest/gtest.h>

#include "arcade/settings.h"

namespace arcade {
namespace {

TEST(Settings, ReadingFindsNoEepromAndClearsEveryWord) {
    for (std::size_t i = 0; i < kSettingWords; ++i) EEPROM_Setting[i] = static_cast<std::int16_t>(i + 1);
    EEP_Read();
    for (std::size_t i = 0; i < kSettingWords; ++i) EXPECT_EQ(EEPROM_Setting[i], 0) << i;
    EXPECT_EQ(EEP, 0x42);
}

TEST(Settings, PortValues) {
    EEPSet(1);
    EXPECT_EQ(EEP, 0xA2);
    EEPSet(0);
    EXPECT_EQ(EEP, 0x82);

    struct Case {
        const char* name;
        void (*run)();
        std::uint8_t port;  // left in EEP
    };
    const Case cases[] = {
        {"EEP_En", EEP_En, 0x02},
        {"EEP_Ds", EEP_Ds, 0x02},
        {"EEP_Write", EEP_Write, 0xC2},
        {"EEP_WriteAll", EEP_WriteAll, 0xA2},  // its last bit is a 1
    };
    EEPROM_Setting[setting::kVideoMode] = 1;
    for (const Case& c : cases) {
        EEP = 0;
        c.run();  // the writes return: no board restart to wait for
        EXPECT_EQ(EEP, c.port) << c.name;
    }
    EXPECT_EQ(EEPROM_Setting[setting::kVideoMode], 1);  // writing keeps the settings
    EEPROM_Setting.fill(0);
}

}  // namespace
}  // namespace arcade
