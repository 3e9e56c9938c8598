// The character records of the ships.
#include "arcade/layout.h"
#include "game/jiki.h"

namespace game {

JikiDt JikiDt::OfCharacter(int character) {
    const arcade::ImageAddress table =
        arcade::_NativePtr(arcade::layout::SequenceTable(arcade::layout::seq::kJikiDt));
    // Characters count from 1 and table entries are 4 bytes, so character 1 reads the pointer at
    // offset 0 and character 3 the one at offset 8.
    const auto entry = static_cast<arcade::ImageAddress>(character - 1);
    return JikiDt(arcade::_NativePtr(arcade::Image().pointerAt(table + 4 * entry)));
}

}  // namespace game
