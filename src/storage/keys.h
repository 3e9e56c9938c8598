// The four cipher keys. Each is assembled at start-up from four 32-bit pieces that different start-up
// steps store, so that no single step holds a whole key; the pieces come from the build settings.
#pragma once

#include "storage/seed.h"

namespace storage {

// Each network setter also stores the multiplayer key's piece of the same number.
void netwKey1();
void netwKey2();
void netwKey3();
void netwKey4();
void saveKey1();
void saveKey2();
void saveKey3();
void saveKey4();
void zipKey1();
void zipKey2();
void zipKey3();
void zipKey4();

enum class CipherKey { network, multi, save, data };

// The schedule of a key from its stored pieces; complete once all four of its setters have run.
seed_key_struct KeyScheduleOf(CipherKey key);

}  // namespace storage
