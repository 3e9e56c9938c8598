// The frame list: the names each sheet must provide, as the screens ask for them. A line is
// "SHEET: NAME NAME ...", where NAME{A..B} stands for the run of names numbered A to B (with A's digits).
// '#' starts a comment; a sheet may take several lines.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pack::sheet {

struct ListedFrame {
    std::string name;
    int line = 0;
};

struct FrameList {
    std::filesystem::path file;
    std::map<std::string, std::vector<ListedFrame>> sheets;  // by sheet name
};

// Throws SourceError at the line of a mistake (a malformed run, a name listed twice, in one sheet or two).
FrameList ReadFrameList(const std::filesystem::path& file);

// The names a NAME{A..B} pattern stands for; the pattern itself when it has no run. Empty when malformed.
std::vector<std::string> ExpandRun(const std::string& pattern);

}  // namespace pack::sheet
