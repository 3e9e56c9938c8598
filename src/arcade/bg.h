// The scrolling backgrounds: up to three tile-map layers. A layer is given a list of map pieces of the data
// image that follow each other along the scroll direction (the frame image's horizontal axis); as its view
// advances it streams the pieces' rows, one 16-pixel column each, into a 32-column ring of tile-map buffers
// in VDC RAM ahead of the view, and each frame it writes the scroll and control words the screen update
// reads. Apart from the few writes said to be immediate, everything goes through the deferred video-write
// queue (color.h).
#pragma once

#include <array>
#include <cstdint>

#include "arcade/actv.h"
#include "arcade/image.h"
#include "arcade/upcalls.h"
#include "video/memory.h"

namespace arcade {

inline constexpr int kBgLayers = 3;
inline constexpr int kBgBuffers = 11;  // tile-map buffer records; also the most screens a layer can hold
inline constexpr int kBgMaxPieces = 50;
inline constexpr int kBgLineParams = 4;
inline constexpr std::int16_t kNoBuffer = -1;

inline constexpr std::uint16_t kBgBufferColumns = 32;  // the ring of columns along the scroll direction
inline constexpr std::uint16_t kBgBufferRows = 32;     // entries across it
inline constexpr std::uint16_t kBgLookahead = 20;      // columns streamed ahead of the view
inline constexpr std::int16_t kBgNoCallLimit = -1;

// The line bank every layer starts with and falls back to when its line mode ends.
inline constexpr std::uint16_t kBgDefaultLineBank = 10;
inline constexpr std::uint32_t kBgDefaultLineTable = video::BankOffset(kBgDefaultLineBank);

// Tile-map buffer i lies at 0x5000 + 0x1000 * i (banks 10, 12, ..., 30).
inline constexpr std::uint32_t kBgBufferBase = 0x5000;
inline constexpr std::uint32_t kBgBufferBytes = 0x1000;
inline constexpr std::uint16_t kBgBufferBanks = 2;

// Bits of a map record's attribute word.
inline constexpr std::uint32_t kMapEntries32 = 1u << 20;  // entries are 32 bits wide, else 16
inline constexpr std::uint32_t kMap4Bit = 1u << 21;       // 4 bits per pixel, else 8

// Words of a line bank that the screen update reads for layer l: 252 + l (scroll) and 508 + l (control).
inline constexpr std::uint32_t kLayerScrollWord = 252;
inline constexpr std::uint32_t kLayerControlWord = 508;
// Lines a line function writes: scroll words 0-223 and control words 256-479.
inline constexpr int kLineCount = video::kScreenHeight;
inline constexpr std::uint32_t kLineControlWords = video::kLineScrollWords;

// Bit 7 of a line register (0xF8 + layer): the layer's line mode is on.
inline constexpr std::uint8_t kLineModeRegisterFlag = 0x80;

struct BgLayer;
using BgLineFunc = void (*)(BgLayer& layer);

// One tile-map layer (an entry of BgMan). Flags hold 1 for on.
struct BgLayer {
    std::uint16_t inUse = 0;
    std::uint16_t display = 0;
    std::uint16_t update = 0;  // 1: stream map columns every frame
    std::uint16_t pieceCount = 0;
    std::uint16_t screenCount = 0;  // tile-map buffers held, one per screen across the scroll direction
    std::uint16_t currentScreen = 0;
    ImageAddress mapList = 0;  // 0: none
    std::uint16_t viewPiece = 0;
    std::int32_t viewColumn = 0;                    // in 16-pixel columns, inside the view piece
    std::int16_t horizontal = 0;                    // view position along the scroll direction in pixels
    std::int16_t vertical = 0;                      // view position across it
    std::uint32_t lineTable = kBgDefaultLineTable;  // VDC RAM offset of the line bank
    std::uint32_t mapBuffer = 0;                    // VDC RAM offset of the first tile-map buffer
    std::uint16_t lineBank = kBgDefaultLineBank;
    std::uint16_t mapBank = 0;
    std::int16_t lineBuffer = kNoBuffer;  // the buffer record claimed for a line mode
    // Per screen: the point (piece, column) being streamed into its buffer, and the columns of the pieces
    // already streamed, which place the next column in the ring.
    std::array<std::uint16_t, kBgBuffers> streamPiece{};
    std::array<std::int32_t, kBgBuffers> streamColumn{};
    std::array<std::uint32_t, kBgBuffers> finishedColumns{};
    std::uint32_t finishedPixels = 0;  // pixels of the pieces the view has passed
    std::uint16_t bufferWidth = kBgBufferColumns;
    std::uint16_t lookahead = 0;
    std::int16_t perCallLimit = 0;  // kBgNoCallLimit, or columns per frame while the layer is hidden
    std::uint16_t priority = 0;     // 0-7
    std::uint16_t cfd = 0;          // per-pen translucency
    std::uint16_t shade = 0;        // translucency t, 0-63
    std::uint16_t setAll = 0;       // rewrite the view's columns at once instead of streaming
    // Per piece.
    std::array<std::uint16_t, kBgMaxPieces> loop{};    // nonzero: the piece repeats for ever
    std::array<std::uint16_t, kBgMaxPieces> repeat{};  // repeats done, from 1
    std::array<std::uint16_t, kBgMaxPieces> width{};   // entries used across the scroll direction
    std::int16_t viewRest = 0;
    std::uint16_t paletteChange = 0;  // nonzero: the palette of every streamed entry
    std::uint16_t lineMode = 0;       // 1: the line function writes the line table
    std::array<std::int16_t, kBgLineParams> lineParam{};
    BgLineFunc lineFunc = nullptr;
    ScriptFunction pluginOnce = nullptr;
    ScriptFunction pluginEvery = nullptr;
};

// A tile-map buffer record of BgvMan.
struct BgvRecord {
    std::int16_t owner = kNoBuffer;  // the owning layer, or -1 when free
    std::uint32_t address = 0;       // VDC RAM offset
    std::uint16_t bank = 0;
};

extern std::array<BgLayer, kBgLayers> BgMan;
extern std::array<BgvRecord, kBgBuffers> BgvMan;
extern std::uint16_t BgDispChangeFlag;
extern std::uint16_t BgRegChangeFlag;

// Starting contents of the layer registers and of the shared back map.
void BgInit();
// All layers free and hidden, all buffers free.
void BgManInit();

// Claims the first free layer, or answers -1 when all three are used. `ignored` is not used.
int BgNew(ImageAddress list, std::uint16_t priority, std::uint16_t cfd, std::uint16_t shade, int ignored,
          std::int16_t vertical, std::int16_t horizontal);
void BgMapListSet(int layer, ImageAddress list, int screens);
void BgDelete(int layer);
void BgDisp(int layer, std::uint16_t on);
void BgPrioSet(int layer, std::uint16_t priority);
void BgCfdSet(int layer, std::uint16_t cfd);
void BgShadeSet(int layer, std::uint16_t shade);
void BgUpdate(int layer, std::uint16_t update);
void BgHScreenSizeSet(int layer, std::uint16_t lookahead);
void BgTranceSizeSet(int layer, std::int16_t perCallLimit);
void BgChangePltSet(int layer, std::uint16_t palette);
void BgScreenNoSet(int layer, std::uint16_t screen);
void BgScrollParamSet(int layer, int index, std::int16_t value);
void BgLoopFlgSet(int layer, int piece, std::uint16_t loop);
// Moves the view; true when it passed the end of a piece (its pixels have then been added to
// finishedPixels, by which the caller rebases its own position).
bool BgPointSet(int layer, std::int16_t vertical, std::int16_t horizontal);
// Advances (piece, column) by n + 1 columns as the view sees them; true when a piece was left.
bool BgGetPoint(int layer, std::uint16_t& piece, std::int32_t& column, int n);
// Advances the current screen's streamed point by one column.
void BgGetTrancedPoint(int layer, std::uint16_t& piece, std::int32_t& column);
void BgLineModeSet(int layer, int mode);
void BgLineModeFuncSet(int layer, BgLineFunc fn);
// Plug-ins by script function number, 0 for none.
void BgPluginFuncSet(int layer, int once, int everyFrame);
void BgRegSet();
int BgvNew(int layer, int from);
int BgvFreeCheck(int count);
void BgCheck(ImageAddress record);
void BgSetAll(int layer);
void BgManager();

// The line functions a line mode selects.
void BgLineModeFunc1(BgLayer& layer);  // vertical stretch around the middle line
void BgLineModeFunc2(BgLayer& layer);  // horizontal wave
void BgLineModeFunc3(BgLayer& layer);  // vertical wave
void BgLineModeFunc4(BgLayer& layer);  // lines shown in a sparse pattern

// Queueing functions and the deferred writes they queue.
void BgSet(int layer);
void BgViewSet(int layer);
void BgPlugInFunc(int layer);
void BgDispSet();
void BgOn(int screen);
void BgOff(int screen);
void BgColorFlip(std::uint32_t flip);
void BgPltSet(std::uint32_t palette);
void BgChangeChar(int layer, ImageAddress cell, std::int16_t x, std::int16_t y);

void BgSetV(std::uint32_t layer);
void BgViewSetV(std::uint32_t layer);
void BgPlugInFuncV(std::uint32_t layer);
void BgDispSetV();
void BgOnV(std::uint32_t screen);
void BgOffV(std::uint32_t screen);
void BgColorFlipV(std::uint32_t flip);
void BgPltSetV(std::uint32_t palette);
void BgChangeCharV(std::uint32_t layer, ImageAddress cell, std::int16_t x, std::int16_t y);

// Effects nothing starts: a red flash on layer 1's line bank, and a mist of two stamped cells.
extern const ActvEntry RedFade;
void RedConst();
void RedActv();
void RedDest();
void MistConst();

}  // namespace arcade
