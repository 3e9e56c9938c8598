// The music and sound-effect tables: the file name of each music and effect number, and each effect's
// volume. Music plays from "snd/<name>.mp3", an effect from "wav/<name>.ogg".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace arcade {

// Two constant tables turn a sound number into a file name: the number is the index, so there is
// no search and no row stores its own number. An effect row also carries a volume, while a music
// entry is a bare name. Both tables are fixed at compile time and point at string literals, so
// nothing here is loaded, owned or freed. Because position is the key, inserting or removing an
// entry in the middle renumbers all that follow it; a new sound goes at the end, together with a
// larger count.
inline constexpr std::size_t kMusicCount = 17;
// Sizes kEffectTable and also EffectFrameTable in sound.h, so each effect number from 0 to 165 has
// a frame entry. If the count exceeds the rows listed, the extra rows compile as default
// EffectSound values with an empty name and volume 100; more rows than the count do not compile.
// The music table differs: its extra entries would be null pointers, not empty names, so
// kMusicCount has to match its list exactly.
inline constexpr std::size_t kEffectCount = 166;
// Applies to the rows that give only a name, so changing it shifts their balance against the rows
// with a volume of their own. Those written out run from 40 (effect 80) to 127 (effect 108).
inline constexpr std::uint8_t kDefaultEffectVolume = 100;

// An empty name: the number plays nothing (music 15 stops the music instead).
inline constexpr std::array<const char*, kMusicCount> kMusicTable{
    "00_sel",   "01_bgm6",  "02_bgm4",  "03_bgm7", "04_bgm1", "05_bgm3", "06_bgm2", "07_bgm5", "08_bgm8",
    "09_boss1", "10_boss2", "11_boss3", "12_clr",  "13_end",  "14_rank", "",        "16_menu",
};

// The table fills this by position, as in {"bomb2b", 70}, so the name must stay first and the
// volume second. A new field belongs after them with a default, or the existing rows change
// meaning.
struct EffectSound {
    // The default is empty text, not null, so the name can be read as a C string even in a row
    // that plays nothing, such as 106 or 131.
    const char* name = "";  // empty: requests do nothing
    // Belongs to the number, not the file: bomb2b has 70 as effect 57 but 100 as effects 72 to 74.
    std::uint8_t volume = kDefaultEffectVolume;
};

// The number after each row is only a label; the position decides. Several numbers may share a
// file, as 138, 141 and 142 share zbang. They remain separate effects, because EffectFrameTable
// notes the last request by number, so merging such rows would change more than the table.
inline constexpr std::array<EffectSound, kEffectCount> kEffectTable{{
    {"ucredit"},          // 0
    {"uawa22"},           // 1
    {"uinitfinish22"},    // 2
    {"uinitial22"},       // 3
    {"umoles22"},         // 4
    {"uprazma22"},        // 5
    {"urazer122"},        // 6
    {"urazer222"},        // 7
    {"urazer2b22"},       // 8
    {"usiren222"},        // 9
    {"utakia22"},         // 10
    {"utakib22"},         // 11
    {"utame_ok2"},        // 12
    {"utamelevel22"},     // 13
    {"utype22"},          // 14
    {"tbakhat01"},        // 15
    {"tbakhat02"},        // 16
    {"tbakhat03"},        // 17
    {"tbakhat04"},        // 18
    {"tbakhat05"},        // 19
    {"tbakhat06"},        // 20
    {"uinitial22"},       // 21
    {"ygtre2"},           // 22
    {"ygtra2"},           // 23
    {"ygtrdis3"},         // 24
    {"ygtrf3"},           // 25
    {"ygtra3"},           // 26
    {"ygtrc4"},           // 27
    {"ygtrf4"},           // 28
    {"yleadgf4"},         // 29
    {"yleadgc5"},         // 30
    {"yleadgg5"},         // 31
    {"yleadgd6"},         // 32
    {"yleadga6"},         // 33
    {"ysynthc"},          // 34
    {"xbd"},              // 35
    {"xsd"},              // 36
    {"xtom"},             // 37
    {"xcc"},              // 38
    {"xoh"},              // 39
    {"xch"},              // 40
    {"shoot1_ch", 79},    // 41
    {"shoot2_ch", 77},    // 42
    {"bakhat01"},         // 43
    {"bakhat02"},         // 44
    {"bakhat03"},         // 45
    {"bakhat04", 120},    // 46
    {"bakhat05", 122},    // 47
    {"bakhat06", 124},    // 48
    {"bakhat07"},         // 49
    {"bakhat08"},         // 50
    {"bakhat09"},         // 51
    {"bakhat10"},         // 52
    {"bakhat11"},         // 53
    {"bakhat12"},         // 54
    {"bomb1a"},           // 55
    {"bomb2a"},           // 56
    {"bomb2b", 70},       // 57
    {"bomb3"},            // 58
    {"bomb4"},            // 59
    {"bomb5a"},           // 60
    {"bomb5b"},           // 61
    {"bomb6a"},           // 62
    {"bomb6b"},           // 63
    {"bomb6c"},           // 64
    {"bomb1b"},           // 65
    {"bomb1c"},           // 66
    {"shoot_ok_ch", 96},  // 67
    {"shoot_ng_ch", 77},  // 68
    {"vmiso_on"},         // 69
    {"p_down"},           // 70
    {"p_up"},             // 71
    {"bomb2b"},           // 72
    {"bomb2b"},           // 73
    {"bomb2b"},           // 74
    {"bomb4"},            // 75
    {"bomb4"},            // 76
    {"bomb4"},            // 77
    {"sub_1"},            // 78
    {"sub_2"},            // 79
    {"sub_3", 40},        // 80
    {"sub_4"},            // 81
    {"sub_5"},            // 82
    {"sub_6"},            // 83
    {"motion09"},         // 84
    {"motion09"},         // 85
    {"motion05"},         // 86
    {"motion07"},         // 87
    {"motion01"},         // 88
    {"motion02"},         // 89
    {"motion03"},         // 90
    {"motion04"},         // 91
    {"motion05"},         // 92
    {"motion06"},         // 93
    {"motion07"},         // 94
    {"motion08"},         // 95
    {"motion09"},         // 96
    {"motion10"},         // 97
    {"motion11"},         // 98
    {"vengine2"},         // 99
    {"vengine"},          // 100
    {"wsilen"},           // 101
    {"wextend"},          // 102
    {"wgold"},            // 103
    {"wgold2"},           // 104
    {"motion04"},         // 105
    {""},                 // 106
    {"wbomb"},            // 107
    {"tame_ok", 127},     // 108
    {"opt_g"},            // 109
    {"opt_b"},            // 110
    {"wdead", 120},       // 111
    {"wcredit"},          // 112
    {"wdatch"},           // 113
    {"opt_2"},            // 114
    {"opt_f"},            // 115
    {"ycatapi"},          // 116
    {"ywater"},           // 117
    {"yair"},             // 118
    {"yglass"},           // 119
    {"yheavy"},           // 120
    {"ytrain"},           // 121
    {"ytrain"},           // 122
    {"ytrain"},           // 123
    {"ybossray"},         // 124
    {"sub_6"},            // 125
    {"zboss1"},           // 126
    {"zboss2"},           // 127
    {"zboss3"},           // 128
    {"zboss4"},           // 129
    {"zboss5"},           // 130
    {""},                 // 131
    {"zwaters"},          // 132
    {"zdenki"},           // 133
    {"zhyun"},            // 134
    {"zbakhat1"},         // 135
    {"zbakhat2"},         // 136
    {"zbomb3b"},          // 137
    {"zbang"},            // 138
    {"zbang2"},           // 139
    {"zbakhat3", 120},    // 140
    {"zbang"},            // 141
    {"zbang"},            // 142
    {"zbang2"},           // 143
    {"zbang2"},           // 144
    {"uinitial22"},       // 145
    {"urazer122"},        // 146
    {"urazer222"},        // 147
    {"urazer2b22"},       // 148
    {"urazer222"},        // 149
    {"urazer2b22"},       // 150
    {"bomb1a"},           // 151
    {"tbakhat01"},        // 152
    {"utame_ok2"},        // 153
    {"utame_ok2"},        // 154
    {"utamelevel22"},     // 155
    {"utamelevel22"},     // 156
    {"wsilen"},           // 157
    {"bomb2a"},           // 158
    {"bomb2a"},           // 159
    {"bomb2a"},           // 160
    {"bomb2a"},           // 161
    {"bomb1a"},           // 162
    {"bomb1a"},           // 163
    {"bomb1a"},           // 164
    {"vmiso_on"},         // 165
}};

}  // namespace arcade
