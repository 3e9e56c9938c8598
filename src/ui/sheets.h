// Sprite sheets with a use count: screens and popups that share a sheet each hold it, and its frames and
// texture leave the engine's caches only when the last holder lets it go.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ref.h"

namespace ui {

// How many holders one sheet has.
class SheetUseCount : public engine::Ref {
  public:
    explicit SheetUseCount(std::int32_t initial) : count(initial) {}
    std::int32_t count;
};

// Creates the sheet table, or forgets every count in it; frames and textures stay where they are (the
// caller clears the engine's caches itself).
void initPList();
// One more holder of the sheet; its frames are in the frame cache afterwards.
void loadPList(const std::string& name);
// One holder fewer; the last one (or a sheet the table does not know) takes the sheet's frames and its
// texture out of the engine's caches.
void unloadPList(const std::string& name);

}  // namespace ui
