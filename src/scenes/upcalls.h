// What the screens need from the cross-promotion download, which the application provides: the list of
// other applications it has left, each a picture in the writable folder and a store link.
#pragma once

#include <span>
#include <string>

namespace scenes {

// One entry of the downloaded list.
struct DLInfo {
    std::string imageFile;  // a file name in the writable folder
    std::string link;       // the store link
};

// How many entries the download has left.
int More_GetDLInfoCount();
// Copies the first entries into `out` (at most its size); returns how many were copied.
int More_GetDLInfo(std::span<DLInfo> out);

}  // namespace scenes
