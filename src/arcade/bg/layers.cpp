// The layer records and the tile-map buffers they claim: taking and freeing layers, their map lists, their
// settings and the layer registers.
#include <algorithm>

#include "arcade/assert.h"
#include "arcade/bg.h"
#include "arcade/bg/records.h"
#include "arcade/vdc.h"

namespace arcade {
namespace {

using bg::LayerAt;

constexpr int kFirstSharedBuffer = 1;  // buffer 0 lies on the default line bank
constexpr int kLastBuffer = kBgBuffers - 1;

// BgInit: the back map (tile 2 of palette 0) shown through the default line bank, and the effect bank.
constexpr std::uint32_t kBackMapEntry = 2;
// Bit 7 starts layer 1 with its line mode on, reading line bank 12.
constexpr std::uint8_t kStartLineRegister1 = 12 | kLineModeRegisterFlag;
constexpr std::uint32_t kBackControl = bg::ControlWord(3, 0, 18);
constexpr std::uint32_t kEffectScroll = 0x0000FF6A;
constexpr std::uint32_t kEffectControl = bg::ControlWord(2, 0, bg::kEffectMapBank);

// BgManInit: each layer's own line bank, maps of 32 rows everywhere.
constexpr std::array<std::uint8_t, 4> kLayerLineBanks{10, 12, 14, 16};
constexpr std::uint8_t kAllMapsTall = video::kLayerTallMap << 4 | video::kLayerTallMap;
constexpr std::uint8_t kFadeControlLayers = 0x40;

// Indexed by line mode minus one, as mode 0 means no line function.
constexpr std::array<BgLineFunc, 4> kLineFuncs{BgLineModeFunc1, BgLineModeFunc2, BgLineModeFunc3,
                                               BgLineModeFunc4};

std::uint8_t& LineRegister(int layer) {
    return Vdc().reg(video::reg::kLineBank + static_cast<std::size_t>(layer));
}

// A layer's nibble of registers 0xFE/0xFF: layers 0 and 2 in the high nibble.
std::uint8_t& ModeRegister(int layer) {
    return Vdc().reg(video::reg::kLayerMode01 + static_cast<std::size_t>(layer) / 2);
}
int ModeShift(int layer) { return layer % 2 == 0 ? 4 : 0; }

// Two layers share a register, so the bit is moved into the layer's own nibble and the neighbour's
// bits are kept: layer 2 uses the high nibble of 0xFF.
void SetModeBit(int layer, std::uint8_t bit, bool on) {
    std::uint8_t& reg = ModeRegister(layer);
    const auto mask = static_cast<std::uint8_t>(bit << ModeShift(layer));
    reg = static_cast<std::uint8_t>(on ? reg | mask : reg & ~mask);
}

// Goes by owner alone, so it frees a line buffer along with the map buffers; both are claimed
// under the layer's number.
void ReleaseBuffers(int layer) {
    for (BgvRecord& buffer : BgvMan) {
        if (buffer.owner == layer) buffer.owner = kNoBuffer;
    }
}

// Changes the record only. Callers raise BgRegChangeFlag afterwards so that BgRegSet carries the
// default bank to the register.
void EndLineMode(int number, BgLayer& layer) {
    layer.lineMode = 0;
    layer.lineBank = kBgDefaultLineBank;
    layer.lineTable = kBgDefaultLineTable;
    if (layer.lineBuffer != kNoBuffer) {
        BgvRecord& buffer = BgvMan[static_cast<std::size_t>(layer.lineBuffer)];
        // BgDelete has already released the buffer when it gets here; the owner test keeps a
        // record that belongs to another layer from being freed.
        if (buffer.owner == number) buffer.owner = kNoBuffer;
    }
    layer.lineBuffer = kNoBuffer;
}

// Claims the layer's tile-map buffers, one per screen, side by side.
bool ClaimMapBuffers(int number, BgLayer& layer, int screens) {
    // A single screen takes whichever buffer is free first. Several screens need an unbroken run,
    // because only the address of the first is stored.
    int first = kFirstSharedBuffer;
    if (screens > 1) first = BgvFreeCheck(screens);
    if (AssertLog(screens < 1 || first < 0, "BG.c", "BGV OVER")) return false;
    for (int i = 0; i < screens; ++i) {
        // Each call starts at the same index and finds the next free record, since the earlier
        // ones are now owned. With buffers 1 and 4 taken, three screens get 5, 6 and 7, and
        // mapBuffer becomes 0xA000 in bank 20.
        const int buffer = BgvNew(number, first);
        if (AssertLog(buffer < 0, "BG.c", "BGV OVER")) {
            ReleaseBuffers(number);
            return false;
        }
        if (i == 0) {
            layer.mapBuffer = BgvMan[static_cast<std::size_t>(buffer)].address;
            layer.mapBank = BgvMan[static_cast<std::size_t>(buffer)].bank;
        }
    }
    return true;
}

// The list ends at the first entry whose record pointer is 0, or after kBgMaxPieces entries.
void ReadPieces(BgLayer& layer, ImageAddress list) {
    const DataImage& image = Image();
    std::uint16_t count = 0;
    for (; count < kBgMaxPieces; ++count) {
        const ImageAddress entry = list + bg::kListEntryBytes * count;
        const ImageAddress record = image.pointerAt(entry);
        if (record == 0) break;
        // Must come before the record's header is read below, which relies on native byte order; a
        // record already converted is left as it is.
        BgCheck(record);
        layer.loop[count] = image.be16(entry + bg::kListLoopOffset);
        const std::uint16_t width = image.be16(entry + bg::kListWidthOffset);
        // A width of 0 in the list stands for the full width of the map record.
        layer.width[count] = width != 0 ? width : bg::ReadRecord(record).width;
        layer.repeat[count] = 1;
    }
    // The entry after the last slot is looked at only when all slots are filled. A longer list is
    // reported and its first 50 pieces are used.
    AssertLog(count == kBgMaxPieces && image.pointerAt(list + bg::kListEntryBytes * count) != 0, "BG.c",
              "MAP ENTRY OVER");
    layer.pieceCount = count;
}

// The line registers and the pixel depth of every layer, as their records and the first map piece of each
// layer in use say.
void ApplyLayerRegisters() {
    for (int l = 0; l < kBgLayers; ++l) {
        const BgLayer& layer = BgMan[static_cast<std::size_t>(l)];
        LineRegister(l) = static_cast<std::uint8_t>(layer.lineBank);
        // Without a piece there is no attribute word to take the pixel depth from, so the depth
        // bit stays as it was.
        if (layer.inUse == 0 || layer.mapList == 0 || layer.pieceCount == 0) continue;
        const bool fourBit = (bg::Piece(layer, 0).attribute & kMap4Bit) != 0;
        SetModeBit(l, video::kLayer8Bit, !fourBit);
    }
}

}  // namespace

std::array<BgLayer, kBgLayers> BgMan{};
std::array<BgvRecord, kBgBuffers> BgvMan{};
std::uint16_t BgDispChangeFlag = 0;
std::uint16_t BgRegChangeFlag = 0;

// Writes registers and video RAM directly, not through the queue. BgManInit sets the same line
// bank and mode registers, so whichever of the two runs later decides them.
void BgInit() {
    video::Memory& vdc = Vdc();
    vdc.reg(video::reg::kLineBank) = kBgDefaultLineBank;
    vdc.reg(video::reg::kLineBank + 1) = kStartLineRegister1;
    vdc.reg(video::reg::kLayerMode01) = 0;
    vdc.reg(video::reg::kLayerMode23) = 0;
    bg::FillVdc(bg::kBackMap, bg::kBackMapEnd, kBackMapEntry);
    // The first half of a line bank holds scroll words, the second half control words; the two are
    // filled separately.
    bg::FillVdc(kBgDefaultLineTable, kBgDefaultLineTable + bg::kLineHalfBytes, 0);
    bg::FillVdc(kBgDefaultLineTable + bg::kLineHalfBytes, kBgDefaultLineTable + 2 * bg::kLineHalfBytes,
                kBackControl);
    bg::FillVdc(bg::kEffectLineTable, bg::kEffectLineTable + bg::kLineHalfBytes, kEffectScroll);
    bg::FillVdc(bg::kEffectLineTable + bg::kLineHalfBytes, bg::kEffectLineTable + 2 * bg::kLineHalfBytes,
                kEffectControl);
}

// Resets only some fields of each layer; BgNew replaces the whole record when the layer is taken.
void BgManInit() {
    BgDispChangeFlag = 0;
    BgRegChangeFlag = 0;
    for (BgLayer& layer : BgMan) {
        layer.bufferWidth = kBgBufferColumns;
        layer.inUse = 0;
        layer.display = 0;
        layer.paletteChange = 0;
        layer.setAll = 0;
        layer.finishedPixels = 0;
        layer.lineBuffer = kNoBuffer;  // the buffers are all freed below
    }
    video::Memory& vdc = Vdc();
    // These banks stand until ApplyLayerRegisters or BgRegSet writes the banks held in the
    // records, which covers layers 0-2 only.
    for (std::size_t l = 0; l < kLayerLineBanks.size(); ++l)
        vdc.reg(video::reg::kLineBank + l) = kLayerLineBanks[l];
    // Plain assignment also clears the display and pixel depth bits; BgDispSetV and
    // ApplyLayerRegisters set them again later.
    vdc.reg(video::reg::kLayerMode01) = kAllMapsTall;
    vdc.reg(video::reg::kLayerMode23) = kAllMapsTall;
    vdc.reg(video::reg::kFadeControl) |= kFadeControlLayers;
    for (std::size_t i = 0; i < BgvMan.size(); ++i) {
        // Buffer 3, for example, gets address 0x8000 and bank 16, the same place expressed in two
        // ways.
        BgvMan[i] = BgvRecord{.owner = kNoBuffer,
                              .address = kBgBufferBase + kBgBufferBytes * static_cast<std::uint32_t>(i),
                              .bank = static_cast<std::uint16_t>(kBgDefaultLineBank + kBgBufferBanks * i)};
    }
}

int BgNew(ImageAddress list, std::uint16_t priority, std::uint16_t cfd, std::uint16_t shade, int /*ignored*/,
          std::int16_t vertical, std::int16_t horizontal) {
    const auto free = std::find_if(BgMan.begin(), BgMan.end(), [](const BgLayer& l) { return l.inUse == 0; });
    if (free == BgMan.end()) return -1;
    const int number = static_cast<int>(free - BgMan.begin());
    BgLayer& layer = *free;
    // Overwriting the record loses no claimed buffer, because BgDelete and BgManInit free the
    // buffers when they clear inUse. The fresh record has display 0, so the layer stays hidden
    // until BgDisp.
    layer = BgLayer{};
    layer.inUse = 1;
    layer.priority = priority;
    layer.cfd = cfd;
    layer.shade = shade;
    layer.vertical = vertical;
    layer.horizontal = horizontal;
    layer.update = 1;
    layer.lookahead = kBgLookahead;
    layer.perCallLimit = kBgNoCallLimit;
    layer.lineFunc = BgLineModeFunc1;
    BgRegChangeFlag = 1;
    // The layer number is returned even if the claim in BgMapListSet fails; the layer is then in
    // use but has no map.
    if (list != 0) BgMapListSet(number, list, 1);
    return number;
}

void BgMapListSet(int number, ImageAddress list, int screens) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr) return;
    // Gives the old buffers back first so that the new claim can reuse them. It also hides the
    // layer and ends a line mode that holds a buffer, so the caller has to show the layer again.
    BgDelete(number);
    layer->inUse = 1;
    // A layer whose claim fails is left without a map, so that nothing streams into released buffers.
    layer->mapList = 0;
    layer->pieceCount = 0;
    layer->viewPiece = 0;
    layer->viewColumn = 0;
    // Streaming restarts at the first column of the first piece for every screen. Priority, shade,
    // lookahead and the pixel position of the view are kept.
    layer->streamPiece.fill(0);
    layer->streamColumn.fill(0);
    layer->finishedColumns.fill(0);
    layer->loop.fill(0);
    layer->repeat.fill(0);
    layer->width.fill(0);
    layer->finishedPixels = 0;

    if (!ClaimMapBuffers(number, *layer, screens)) return;
    layer->screenCount = static_cast<std::uint16_t>(screens);
    // The chosen screen survives a new list if it still exists: going from three screens to one
    // turns screen 2 into 0, while screen 0 stays.
    if (layer->currentScreen >= layer->screenCount) layer->currentScreen = 0;
    layer->mapList = list;
    if (list != 0) ReadPieces(*layer, list);
    ApplyLayerRegisters();
}

// Clearing inUse is enough to make BgManager skip the layer; the map list and settings stay in the
// record until it is reused.
void BgDelete(int number) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr) return;
    layer->inUse = 0;
    // Also raises BgDispChangeFlag, so the next BgManager queues the write that clears the layer's
    // display bit.
    BgDisp(number, 0);
    ReleaseBuffers(number);
    // The line buffer went with the others; a layer must not go on writing into it.
    if (layer->lineBuffer != kNoBuffer) {
        EndLineMode(number, *layer);
        BgRegChangeFlag = 1;
    }
}

// Takes effect through BgManager, which queues the register write for all layers together, however
// many changed.
void BgDisp(int number, std::uint16_t on) {
    if (BgLayer* layer = LayerAt(number)) {
        layer->display = on;
        BgDispChangeFlag = 1;
    }
}

// Like the other plain setters below, this only stores into the record and raises no change flag;
// a number without a layer is ignored.
void BgPrioSet(int number, std::uint16_t priority) {
    if (BgLayer* layer = LayerAt(number)) layer->priority = priority;
}

void BgCfdSet(int number, std::uint16_t cfd) {
    if (BgLayer* layer = LayerAt(number)) layer->cfd = cfd;
}

void BgShadeSet(int number, std::uint16_t shade) {
    if (BgLayer* layer = LayerAt(number)) layer->shade = shade;
}

// Only the value 1 streams. With any other value a visible layer still gets its view written, but
// no new columns.
void BgUpdate(int number, std::uint16_t update) {
    if (BgLayer* layer = LayerAt(number)) layer->update = update;
}

void BgHScreenSizeSet(int number, std::uint16_t lookahead) {
    if (BgLayer* layer = LayerAt(number)) layer->lookahead = lookahead;
}

void BgTranceSizeSet(int number, std::int16_t perCallLimit) {
    if (BgLayer* layer = LayerAt(number)) layer->perCallLimit = perCallLimit;
}

void BgChangePltSet(int number, std::uint16_t palette) {
    if (BgLayer* layer = LayerAt(number)) layer->paletteChange = palette;
}

void BgScreenNoSet(int number, std::uint16_t screen) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr) return;
    // A screen the layer holds no buffer for would show, and stream into, another layer's buffers.
    if (AssertLog(screen >= layer->screenCount, "bg.c  BgScreenNoSet()", "ScreenNo is Illegal")) return;
    layer->currentScreen = screen;
}

void BgScrollParamSet(int number, int index, std::int16_t value) {
    BgLayer* layer = LayerAt(number);
    // A bad index is dropped without a report, unlike a bad piece number in BgLoopFlgSet.
    if (layer == nullptr || index < 0 || index >= kBgLineParams) return;
    layer->lineParam[static_cast<std::size_t>(index)] = value;
}

// Has to follow BgMapListSet, which clears all loop flags and reads them anew from the list.
void BgLoopFlgSet(int number, int piece, std::uint16_t loop) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr) return;
    if (AssertLog(piece < 0 || piece >= kBgMaxPieces, "bg.c  BgLoopFlgSet()", "MapNo is Illegal")) return;
    layer->loop[static_cast<std::size_t>(piece)] = loop;
}

void BgLineModeSet(int number, int mode) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr) return;
    if (mode >= 1 && mode <= static_cast<int>(kLineFuncs.size())) {
        layer->lineMode = 1;
        layer->lineFunc = kLineFuncs[static_cast<std::size_t>(mode - 1)];
        // Changing from one line mode to another keeps the buffer already claimed and swaps only
        // the function.
        if (layer->lineBuffer == kNoBuffer) {
            const int buffer = BgvNew(number, kFirstSharedBuffer);
            if (!AssertLog(buffer < 0, "BG.c", "BGV OVER")) {
                const BgvRecord& record = BgvMan[static_cast<std::size_t>(buffer)];
                layer->lineBuffer = static_cast<std::int16_t>(buffer);
                // Bank and address must come from the same record, as the register shows the one
                // and lineTable points at the other: buffer 4 gives bank 18 and 0x9000.
                layer->lineBank = record.bank;
                layer->lineTable = record.address;
            }
        }
    } else {
        // Mode 0 ends the line mode quietly; any other number outside 1-4 ends it as well, but is
        // reported.
        AssertLog(mode != 0, "BG.c", "Illegal BgLineModeFuncNo");
        EndLineMode(number, *layer);
    }
    BgRegChangeFlag = 1;
}

// Replaces the function without switching the line mode on; a later BgLineModeSet with mode 1-4
// overwrites it.
void BgLineModeFuncSet(int number, BgLineFunc fn) {
    if (BgLayer* layer = LayerAt(number)) layer->lineFunc = fn;
}

void BgPluginFuncSet(int number, int once, int everyFrame) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr) return;
    // The number is resolved to a pointer here, when it is set; 0 skips the lookup and removes the
    // plug-in.
    layer->pluginOnce = once != 0 ? GetFunctionProcess(once) : nullptr;
    layer->pluginEvery = everyFrame != 0 ? GetFunctionProcess(everyFrame) : nullptr;
}

void BgRegSet() {
    constexpr std::uint8_t kBankBits = 0x7F;
    for (int l = 0; l < kBgLayers; ++l) {
        const BgLayer& layer = BgMan[static_cast<std::size_t>(l)];
        // Bank and mode flag share one byte: bank 18 with the line mode on gives 0x92, without it
        // 0x12.
        LineRegister(l) = static_cast<std::uint8_t>((layer.lineBank & kBankBits) |
                                                    (layer.lineMode != 0 ? kLineModeRegisterFlag : 0));
    }
}

// Takes the first free record at or after `from` and marks it as owned at once. Callers here start
// at 1 or higher, which keeps buffer 0 out of use.
int BgvNew(int layer, int from) {
    for (int i = std::max(from, 0); i <= kLastBuffer; ++i) {
        BgvRecord& buffer = BgvMan[static_cast<std::size_t>(i)];
        if (buffer.owner == kNoBuffer) {
            buffer.owner = static_cast<std::int16_t>(layer);
            return i;
        }
    }
    return -1;
}

// Only looks and claims nothing, so the caller must claim the run with BgvNew before anything else
// takes a buffer from it. Buffers 1-10 are searched, so a count above 10 always gives -1.
int BgvFreeCheck(int count) {
    for (int start = kFirstSharedBuffer; start + count - 1 <= kLastBuffer; ++start) {
        bool free = true;
        for (int i = start; i < start + count && free; ++i)
            free = BgvMan[static_cast<std::size_t>(i)].owner == kNoBuffer;
        // The lowest run wins: with 1 and 4 taken and a count of 3, starts 1 to 4 all meet a taken
        // buffer and 5 is returned.
        if (free) return start;
    }
    return -1;
}

}  // namespace arcade
