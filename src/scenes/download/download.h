// The cross-promotion download. At each launch that shows the grid of other applications it reads the
// list stored in the writable folder; at most once a day, and then only by chance, a worker thread fetches
// a fresh list and the pictures it names that the folder lacks from the download server. The
// cross-promotion screen reads whatever list is in place when it is built.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace scenes {

// One entry of the list.
struct DLInfo {
    std::string imageFile;  // a plain picture name in the writable folder, at most 15 characters
    std::string link;       // the store link
};

// Reads the stored list and decides whether to refresh it: `gameCode` is this application's package id
// (lines naming it are left out), `type` the store (1 to 6), `category` the list's area (1 the board,
// anything else the gamble area), `countryType` 1 Korea, 2 Japan, 3 any other. Returns 0, or when it
// decides not to download today whether today's date could be noted (1) or not (0).
int More_ConnectDLSvr(std::string_view gameCode, int type, int category, int countryType);
// How many entries the list in place has.
int More_GetDLInfoCount();
// Copies the first entries into `out` (at most its size); returns how many were copied.
int More_GetDLInfo(std::span<DLInfo> out);
// Stops a download under way, waits for its worker to end and forgets the list.
void More_CloseDLSvr();
// Waits until a download under way has ended by itself.
void More_JoinDLSvr();

// Where the worker connects: the build's download server (cmake/settings.cmake) unless set otherwise.
void SetDownloadServer(std::string host, std::uint16_t port);

}  // namespace scenes
