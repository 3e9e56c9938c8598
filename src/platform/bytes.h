// Loads and stores of fixed-width integers in a stated byte order, for file, wire and image formats.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

template <class T>
constexpr T ByteSwap(T value) {
    static_assert(std::is_unsigned_v<T>);
    if constexpr (sizeof(T) == 1) {
        return value;
    } else if constexpr (sizeof(T) == 2) {
        return static_cast<T>((value >> 8) | (value << 8));
    } else if constexpr (sizeof(T) == 4) {
        return __builtin_bswap32(value);
    } else {
        return __builtin_bswap64(value);
    }
}

template <class T>
inline T LoadNative(const std::uint8_t* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <class T>
inline void StoreNative(std::uint8_t* p, T value) {
    std::memcpy(p, &value, sizeof value);
}

template <class T>
inline T LoadBig(const std::uint8_t* p) {
    const T value = LoadNative<T>(p);
    return std::endian::native == std::endian::big ? value : ByteSwap(value);
}

template <class T>
inline void StoreBig(std::uint8_t* p, T value) {
    StoreNative<T>(p, std::endian::native == std::endian::big ? value : ByteSwap(value));
}

template <class T>
inline T LoadLittle(const std::uint8_t* p) {
    const T value = LoadNative<T>(p);
    return std::endian::native == std::endian::little ? value : ByteSwap(value);
}

template <class T>
inline void StoreLittle(std::uint8_t* p, T value) {
    StoreNative<T>(p, std::endian::native == std::endian::little ? value : ByteSwap(value));
}

}  // namespace platform
