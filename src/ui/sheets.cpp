/*
 * Counts the holders of each sprite sheet by bare name and keeps the engine's caches in step. The
 * ihd or isd folder is picked from CVDNGrp::fMenuRate again at each load and unload, so the rate
 * has to stay the same between the two for both to reach one path. The table is built on first
 * use.
 */
#include "ui/sheets.h"

#include <map>

#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "ui/metrics.h"

namespace ui {
namespace {

using SheetTable = std::map<std::string, engine::RefPtr<SheetUseCount>, std::less<>>;

// Created by the launch sequence and never destroyed.
SheetTable* g_sheets = nullptr;

SheetTable& Sheets() {
    if (!g_sheets) g_sheets = new SheetTable;
    return *g_sheets;
}

// The full-scale sheets serve the 640-wide menu design only; every other scale takes the reduced ones.
std::string SheetPath(const std::string& name) {
    const char* folder = CVDNGrp::fMenuRate == 1.0f ? "ihd" : "isd";
    return std::string(folder) + "/" + name + ".plist";
}

void FreeSheet(const std::string& plistPath) {
    if (const auto texture = engine::SheetTexturePath(plistPath))
        engine::TextureCache::instance().removeTextureForKey(*texture);
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(plistPath);
}

}  // namespace

void initPList() { Sheets().clear(); }

void loadPList(const std::string& name) {
    SheetTable& sheets = Sheets();
    if (const auto found = sheets.find(name); found != sheets.end()) {
        ++found->second->count;
    } else {
        sheets.emplace(name, engine::MakeRef<SheetUseCount>(1));
    }
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(SheetPath(name));
}

void unloadPList(const std::string& name) {
    SheetTable& sheets = Sheets();
    if (const auto found = sheets.find(name); found != sheets.end()) {
        // With two holders, the first unload takes the count from 2 to 1 and stops here; the
        // second reaches 0, drops the entry and frees the sheet.
        if (--found->second->count > 0) return;
        sheets.erase(found);
    }
    FreeSheet(SheetPath(name));
}

}  // namespace ui
