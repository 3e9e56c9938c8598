/*
 * Turns each packet struct into bytes and back. Writer puts down the type byte and then the fields
 * in order; Reader checks the type and takes the same fields off the front. An encoder and its
 * decoder form a pair: a field added, moved or resized in one has to change in the other. A
 * decoder asks ok() before it uses the values, and IfWhole then refuses leftover bytes. Names pass
 * through CleanName on both sides.
 */
#include "desktop/standins/room/wire.h"

#include "storage/records.h"

namespace desktop::room {
namespace {

// Counted in bytes, not characters, and sent in a one-byte length, so it must not exceed 255.
constexpr std::size_t kMaxNameBytes = storage::kMaxParticipantNameLength;
constexpr std::string_view kSeatIdPrefix = "pilot-";
constexpr std::string_view kFallbackName = "Pilot";

class Writer {
  public:
    explicit Writer(PacketType type) { m_bytes.push_back(static_cast<std::uint8_t>(type)); }
    Writer& byte(std::uint8_t value) {
        m_bytes.push_back(value);
        return *this;
    }
    // Highest byte first, whatever the machine's own order: 0x01020304 goes out as 01 02 03 04.
    Writer& word(std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        return *this;
    }
    Writer& signedWord(std::int32_t value) { return word(static_cast<std::uint32_t>(value)); }
    Writer& words(const services::MessageWords& words) {
        for (const std::int32_t w : words) signedWord(w);
        return *this;
    }
    // Names are cleaned before they are sent, so they fit their length byte.
    Writer& text(std::string_view text) {
        const std::string clean = CleanName(text);
        byte(static_cast<std::uint8_t>(clean.size()));
        m_bytes.insert(m_bytes.end(), clean.begin(), clean.end());
        return *this;
    }
    // Moves the buffer out, so a Writer is finished after this call.
    Bytes take() { return std::move(m_bytes); }

  private:
    Bytes m_bytes;
};

// Reads fields in order; once one is missing every later read fails too.
class Reader {
  public:
    Reader(std::span<const std::uint8_t> packet, PacketType type) : m_rest(packet) {
        const std::optional<std::uint8_t> first = byte();
        // After this m_ok can only go from true to false, so a wrong type byte fails the packet
        // even when every later field can be read.
        m_ok = first && *first == static_cast<std::uint8_t>(type);
    }
    std::optional<std::uint8_t> byte() {
        if (m_rest.empty()) return fail<std::uint8_t>();
        const std::uint8_t value = m_rest.front();
        m_rest = m_rest.subspan(1);
        return value;
    }
    std::optional<std::uint32_t> word() {
        if (m_rest.size() < 4) return fail<std::uint32_t>();
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | m_rest[i];
        m_rest = m_rest.subspan(4);
        return value;
    }
    std::optional<std::int32_t> signedWord() {
        const std::optional<std::uint32_t> value = word();
        if (!value) return std::nullopt;
        // Undoes the cast in Writer::signedWord: FF FF FF FF becomes -1, which is kEveryone in a
        // Data packet.
        return static_cast<std::int32_t>(*value);
    }
    std::optional<services::MessageWords> words() {
        services::MessageWords words{};
        for (std::int32_t& w : words) {
            const std::optional<std::int32_t> value = signedWord();
            if (!value) return std::nullopt;
            w = *value;
        }
        return words;
    }
    std::optional<std::string> text() {
        const std::optional<std::uint8_t> length = byte();
        // A name over the limit fails the packet instead of being cut, and the length is compared
        // with the bytes left before any of them is read.
        if (!length || *length > kMaxNameBytes || m_rest.size() < *length) return fail<std::string>();
        std::string raw(reinterpret_cast<const char*>(m_rest.data()), *length);
        m_rest = m_rest.subspan(*length);
        // Cleaned on arrival too, since the sender may not have done it; a length of 0 is accepted
        // and gives the fallback name.
        return CleanName(raw);
    }
    // Every field was there and nothing is left over.
    bool whole() const { return m_ok && m_rest.empty(); }
    bool ok() const { return m_ok; }

  private:
    template <typename T>
    std::optional<T> fail() {
        m_ok = false;
        return std::nullopt;
    }

    std::span<const std::uint8_t> m_rest;
    bool m_ok = false;
};

// The value is built before this check runs, so callers must have seen ok() first: dereferencing
// an empty optional is undefined.
template <typename T>
std::optional<T> IfWhole(const Reader& reader, T value) {
    if (!reader.whole()) return std::nullopt;
    return value;
}

// The length of the valid UTF-8 character that starts `text`, 0 when none does.
std::size_t CharacterLength(std::string_view text) {
    // `text` must not be empty, as its first byte is read at once; the loop in CleanName ensures
    // that.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts with code 0x2, then 0x82, then 0x20AC.
    for (std::size_t i = 1; i < length; ++i) {
        if ((byteAt(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byteAt(i) & 0x3F);
    }
    // Indexed by length, it refuses characters written longer than needed: C0 80 decodes to 0,
    // below the 0x80 that two bytes must reach. One-byte characters have returned already.
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kSmallest[length] || code > 0x10FFFF || surrogate) return 0;
    return length;
}

// Expects one whole character as measured by CharacterLength. C2 9F is the last two-byte control;
// C2 A0 passes.
bool IsControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    // U+0080 to U+009F
    return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

std::string SeatId(SeatNumber seat) { return std::string(kSeatIdPrefix) + std::to_string(seat); }

std::string CleanName(std::string_view name) {
    std::string clean;
    while (!name.empty()) {
        const std::size_t length = CharacterLength(name);
        if (length == 0) {
            // Only one byte is dropped, so the valid text after it survives: 41 FF 42 becomes
            // "AB".
            name.remove_prefix(1);
            continue;
        }
        const std::string_view character = name.substr(0, length);
        name.remove_prefix(length);
        if (IsControl(character)) continue;
        // Stops at the first character that does not fit, so none is split and no shorter one
        // further on slips in.
        if (clean.size() + length > kMaxNameBytes) break;
        clean += character;
    }
    if (clean.empty()) return std::string(kFallbackName);
    return clean;
}

Bytes Encode(const Hello& hello) {
    return Writer(PacketType::kHello).byte(hello.version).text(hello.name).take();
}

Bytes Encode(const Data& data) {
    return Writer(PacketType::kData).signedWord(data.to).words(data.words).take();
}

Bytes Encode(const Welcome& welcome) {
    Writer writer(PacketType::kWelcome);
    // The count covers the others only, not the receiver; DecodeWelcome refuses a count of
    // kMaxParticipants or more, so at most three may be listed.
    writer.word(welcome.seat).signedWord(welcome.seed).byte(static_cast<std::uint8_t>(welcome.others.size()));
    for (const Participant& other : welcome.others) writer.word(other.seat).text(other.name);
    return writer.take();
}

Bytes EncodeJoined(const Participant& participant) {
    return Writer(PacketType::kJoined).word(participant.seat).text(participant.name).take();
}

Bytes EncodeLeft(SeatNumber seat) { return Writer(PacketType::kLeft).word(seat).take(); }

Bytes Encode(const Start& start) {
    return Writer(PacketType::kStart).signedWord(start.seed1).signedWord(start.seed2).take();
}

Bytes Encode(const Relay& relay) {
    return Writer(PacketType::kRelay).word(relay.from).words(relay.words).take();
}

// The type byte is the entire message, so TypeOf is enough to recognise it.
Bytes EncodeRefused() { return Writer(PacketType::kRefused).take(); }

std::optional<PacketType> TypeOf(std::span<const std::uint8_t> packet) {
    if (packet.empty()) return std::nullopt;
    // Not checked against the enumerators: a first byte of 99 gives a PacketType without a name,
    // which callers have to expect.
    return static_cast<PacketType>(packet.front());
}

std::optional<Hello> DecodeHello(std::span<const std::uint8_t> packet) {
    Reader reader(packet, PacketType::kHello);
    const auto version = reader.byte();
    const auto name = reader.text();
    if (!reader.ok()) return std::nullopt;
    // Any version is passed through; comparing it with kWireVersion is left to the caller.
    return IfWhole(reader, Hello{*version, *name});
}

std::optional<Data> DecodeData(std::span<const std::uint8_t> packet) {
    Reader reader(packet, PacketType::kData);
    const auto to = reader.signedWord();
    const auto words = reader.words();
    if (!reader.ok()) return std::nullopt;
    return IfWhole(reader, Data{*to, *words});
}

std::optional<Welcome> DecodeWelcome(std::span<const std::uint8_t> packet) {
    Reader reader(packet, PacketType::kWelcome);
    Welcome welcome;
    const auto seat = reader.word();
    const auto seed = reader.signedWord();
    const auto count = reader.byte();
    // ok() is tested first because `count` may be empty. Bounding the count here also bounds the
    // loop: 3 is accepted, 4 is not.
    if (!reader.ok() || *count >= kMaxParticipants) return std::nullopt;
    welcome.seat = *seat;
    welcome.seed = *seed;
    for (std::uint8_t i = 0; i < *count; ++i) {
        const auto other = reader.word();
        const auto name = reader.text();
        // Checked for each entry, before its values are used and before the next one is read.
        if (!reader.ok()) return std::nullopt;
        welcome.others.push_back({*other, *name});
    }
    return IfWhole(reader, std::move(welcome));
}

std::optional<Participant> DecodeJoined(std::span<const std::uint8_t> packet) {
    Reader reader(packet, PacketType::kJoined);
    const auto seat = reader.word();
    const auto name = reader.text();
    if (!reader.ok()) return std::nullopt;
    return IfWhole(reader, Participant{*seat, *name});
}

std::optional<SeatNumber> DecodeLeft(std::span<const std::uint8_t> packet) {
    Reader reader(packet, PacketType::kLeft);
    const auto seat = reader.word();
    if (!reader.ok()) return std::nullopt;
    // Exactly five bytes pass, the type and one word; a sixth makes IfWhole return nothing.
    return IfWhole(reader, *seat);
}

std::optional<Start> DecodeStart(std::span<const std::uint8_t> packet) {
    Reader reader(packet, PacketType::kStart);
    const auto seed1 = reader.signedWord();
    const auto seed2 = reader.signedWord();
    if (!reader.ok()) return std::nullopt;
    return IfWhole(reader, Start{*seed1, *seed2});
}

std::optional<Relay> DecodeRelay(std::span<const std::uint8_t> packet) {
    Reader reader(packet, PacketType::kRelay);
    // Unsigned, as a relay names a real seat, while the addressee in Data is signed to allow -1.
    const auto from = reader.word();
    const auto words = reader.words();
    if (!reader.ok()) return std::nullopt;
    return IfWhole(reader, Relay{*from, *words});
}

}  // namespace desktop::room
