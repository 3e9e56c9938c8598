/*
 * Parses sheet property lists with pugixml and turns their entries into SpriteFrame objects held
 * by name. ReadSheet serves three callers: adding a list, removing a list's frames and
 * SheetTexturePath. The cache does not record which list a frame came from, so removal parses the
 * list again. Adding fetches the picture through TextureCache, and the frames of one sheet share
 * that texture. m_loadedFiles decides whether an add parses at all: a path found there makes it
 * return at once.
 */
#include "engine/sprite_frame_cache.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <vector>

#include "engine/texture_cache.h"
#include "platform/files.h"
#include "platform/log.h"

namespace engine {
namespace {

struct FrameEntry {
    std::string name;
    Rect rect;  // as drawn: top-left corner in the picture and the trimmed size
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

struct Sheet {
    std::optional<std::string> texturePath;
    std::vector<FrameEntry> frames;
};

// The value that follows <key>name</key> in a property-list dictionary.
pugi::xml_node DictValue(pugi::xml_node dict, std::string_view name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // Only key elements are compared, so a value with the same text is not taken for a key. A
        // missing key gives a null node, on which pugixml lookups yield null nodes and empty text,
        // so calls can be chained.
        if (name == key.child_value()) return key.next_sibling();
    }
    return {};
}

// The numbers of a text such as "{{1,2},{3,4}}", exactly `count` of them.
std::optional<std::vector<float>> Numbers(pugi::xml_node value, std::size_t count) {
    std::vector<float> numbers;
    const char* p = value.child_value();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float number = std::strtof(p, &end);
        // strtof leaves end at p when no number starts there; without this test the loop would
        // never advance.
        if (end == p) return std::nullopt;
        numbers.push_back(number);
        p = end;
    }
    // The text {{1,2},{3,4}} gives 1, 2, 3, 4 and passes for a count of 4. An absent entry reads
    // as empty text, gives no numbers and fails here.
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

// Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// "menu.plist" gives an empty string.
std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<FrameEntry> ReadFrame(std::string name, pugi::xml_node dict) {
    const auto area = Numbers(DictValue(dict, "frame"), 4);
    const auto offset = Numbers(DictValue(dict, "offset"), 2);
    const auto source = Numbers(DictValue(dict, "sourceSize"), 2);
    const auto trimmed = Numbers(DictValue(dict, "trimmedSize"), 2);
    if (!area || !offset || !source || !trimmed) return std::nullopt;
    FrameEntry entry;
    entry.name = std::move(name);
    // The flag is the name of the element, not its text; a missing entry has an empty name and
    // counts as not rotated.
    entry.rotated = std::string_view(DictValue(dict, "rotated").name()) == "true";
    const float storedWidth = (*area)[2];
    const float storedHeight = (*area)[3];
    const float width = (*trimmed)[0];
    const float height = (*trimmed)[1];
    // A rotated frame stored as 50 by 30 agrees with a trimmed size of 30 by 50; unrotated, the
    // same numbers would be refused. The rectangle below combines the stored corner with the size
    // as drawn, 30 by 50.
    const bool agrees = entry.rotated ? storedWidth == height && storedHeight == width
                                      : storedWidth == width && storedHeight == height;
    if (!agrees || width < 0 || height < 0) return std::nullopt;
    entry.rect = {{(*area)[0], (*area)[1]}, {width, height}};
    entry.offset = {(*offset)[0], (*offset)[1]};
    entry.sourceSize = {(*source)[0], (*source)[1]};
    return entry;
}

std::optional<Sheet> ReadSheet(const std::string& plistPath) {
    const auto file = platform::ReadPackagedFile(plistPath);
    if (!file) {
        platform::LogMissing(platform::MissingKind::kFile, plistPath);
        return std::nullopt;
    }
    pugi::xml_document document;
    if (!document.load_buffer(file->data(), file->size())) {
        platform::LogOnce(platform::LogLevel::kError, "sheet " + plistPath + " is not a property list");
        return std::nullopt;
    }
    const pugi::xml_node root = document.child("plist").child("dict");
    Sheet sheet;
    const pugi::xml_node textureName = DictValue(DictValue(root, "metadata"), "textureFileName");
    if (textureName && *textureName.child_value()) {
        sheet.texturePath = Folder(plistPath) + textureName.child_value();
    }
    const pugi::xml_node frames = DictValue(root, "frames");
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        auto entry = ReadFrame(key.child_value(), key.next_sibling("dict"));
        if (!entry) {
            platform::LogOnce(platform::LogLevel::kError,
                              "sheet " + plistPath + ": frame " + key.child_value() + " is malformed");
            continue;
        }
        sheet.frames.push_back(std::move(*entry));
    }
    return sheet;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static auto* cache = new SpriteFrameCache;  // never destroyed, like every other engine singleton
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    if (m_loadedFiles.contains(plistPath)) return true;
    const auto sheet = ReadSheet(plistPath);
    if (!sheet) return false;
    if (!sheet->texturePath) {
        platform::LogOnce(platform::LogLevel::kError, "sheet " + plistPath + " names no picture");
        return false;
    }
    // Fetched before m_frames is touched: if the picture fails, neither the frames nor the path is
    // recorded, and a later call tries again.
    RefPtr<Texture> texture = TextureCache::instance().addImage(*sheet->texturePath);
    if (!texture) return false;
    for (const FrameEntry& entry : sheet->frames) {
        m_frames[entry.name] =
            SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.sourceSize);
    }
    m_loadedFiles.insert(plistPath);
    return true;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, std::string_view name) {
    if (frame) m_frames[std::string(name)] = std::move(frame);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    // Forgotten first, so even when the list cannot be read now, the next add parses it instead of
    // returning early.
    if (const auto found = m_loadedFiles.find(plistPath); found != m_loadedFiles.end())
        m_loadedFiles.erase(found);
    const auto sheet = ReadSheet(plistPath);
    if (!sheet) return;
    for (const FrameEntry& entry : sheet->frames) removeSpriteFrameByName(entry.name);
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    if (const auto found = m_frames.find(name); found != m_frames.end()) m_frames.erase(found);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both are cleared together: with the paths left in place, adding a list again would return
    // true and bring no frames.
    m_frames.clear();
    m_loadedFiles.clear();
}

RefPtr<SpriteFrame> SpriteFrameCache::findSpriteFrame(std::string_view name) const {
    const auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second;
}

RefPtr<SpriteFrame> SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    RefPtr<SpriteFrame> frame = findSpriteFrame(name);
    if (!frame) platform::LogMissing(platform::MissingKind::kFrame, name);
    return frame;
}

// Parses the whole list but changes neither the frame cache nor the texture cache.
std::optional<std::string> SheetTexturePath(const std::string& plistPath) {
    const auto sheet = ReadSheet(plistPath);
    return sheet ? sheet->texturePath : std::nullopt;
}

}  // namespace engine
