// The sprite-frame cache: frames by name, loaded from sheet files. A sheet is a picture and a property
// list in Apple's XML form that describes its frames:
//
//   <plist version="1.0"><dict>
//     <key>frames</key><dict>
//       <key>NAME</key><dict>
//         <key>frame</key><string>{{x,y},{w,h}}</string>   area in the picture as stored: top-left corner,
//                                                            pixels, rows downward; a rotated frame
//                                                            stores the trimmed picture turned, so w and h
//                                                            are the trimmed height and width
//         <key>rotated</key><false/>                        <true/>: turned 90 degrees clockwise
//         <key>offset</key><string>{x,y}</string>          lower-left corner of the trimmed picture in
//                                                            its untrimmed canvas, y upward
//         <key>sourceSize</key><string>{w,h}</string>      the untrimmed canvas
//         <key>trimmedSize</key><string>{w,h}</string>     the trimmed picture as drawn
//       </dict> ...
//     </dict>
//     <key>metadata</key><dict>
//       <key>textureFileName</key><string>NAME.png</string>  relative to the property list's folder
//     </dict>
//   </dict></plist>
//
// Numbers may have fractions. A frame whose entries are missing or disagree is logged and skipped. Frames
// hold their texture, so they (and sprites showing them) outlive a cleared texture cache and a lost GL
// context.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/sprite_frame.h"

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();

    // Adds the frames of the sheet's property list (a packaged file); a file loaded before is skipped.
    // A frame name already in the cache is replaced. False when the list or its picture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    void addSpriteFrame(RefPtr<SpriteFrame> frame, std::string_view name);
    // Removes the frames the property list names (whichever sheet they came from).
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeSpriteFrameByName(std::string_view name);
    void removeSpriteFrames();

    // The frame, or null; a missing name is logged once and counted as missing.
    RefPtr<SpriteFrame> spriteFrameByName(std::string_view name) const;
    // As spriteFrameByName, without reporting a missing name.
    RefPtr<SpriteFrame> findSpriteFrame(std::string_view name) const;
    std::size_t size() const { return m_frames.size(); }

  private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> m_frames;
    std::set<std::string, std::less<>> m_loadedFiles;
};

// The path of the sheet picture a property list names ("textureFileName" of its "metadata", resolved
// against the list's folder); nothing when the list cannot be read or names none.
std::optional<std::string> SheetTexturePath(const std::string& plistPath);

}  // namespace engine
