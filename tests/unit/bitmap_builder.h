// Bitmap files built field by field, good ones by default, so that a test can spoil one field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin::test {

struct BitmapShape {
    std::uint32_t headerSize = 40; // 12: a core header
    std::int32_t width = 8;
    std::int32_t height = 4; // negative: top-down
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t coloursUsed = 0;
    long tableEntries = -1;       // colour entries written; -1: as many as the header asks
    long maskBytes = -1;          // masks written after an info header; -1: 12 for bit fields
    long gapBytes = 0;            // zero bytes between the table and the pixels
    long pixelBytes = -1;         // -1: every row of the picture (imageSize when compressed)
    std::int64_t bitsOffset = -1; // -1: right after the table
    std::int64_t fileSize = -1;   // the header's size field; -1: the real length
    long keep = -1;               // bytes kept of the file; -1: all
};

inline long BitmapStride(const BitmapShape& s) {
    return (static_cast<long>(s.width) * s.bitCount + 31) / 32 * 4;
}

inline std::vector<std::uint8_t> BuildBitmap(const BitmapShape& s) {
    std::vector<std::uint8_t> b;
    auto put = [&b](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const bool core = s.headerSize == 12;
    long entries = s.tableEntries;
    if (entries < 0)
        entries = s.coloursUsed ? s.coloursUsed : s.bitCount <= 8 ? 1L << s.bitCount : 0;
    long masks = s.maskBytes;
    if (masks < 0) masks = s.compression == 3 && s.headerSize == 40 ? 12 : 0;
    const long table = (core ? 3 : 4) * entries + masks;
    long pixels = s.pixelBytes;
    if (pixels < 0)
        pixels = s.compression == 1 || s.compression == 2
                     ? static_cast<long>(s.imageSize)
                     : BitmapStride(s) * (s.height < 0 ? -s.height : s.height);
    const std::uint64_t start = 14 + s.headerSize + table + s.gapBytes;
    const std::uint64_t offset =
        s.bitsOffset >= 0 ? static_cast<std::uint64_t>(s.bitsOffset) : start;
    const std::uint64_t length = start + pixels;

    b.push_back('B');
    b.push_back('M');
    put(s.fileSize >= 0 ? static_cast<std::uint64_t>(s.fileSize) : length, 4);
    put(0, 4);
    put(offset, 4);
    put(s.headerSize, 4);
    if (core) {
        put(static_cast<std::uint16_t>(s.width), 2);
        put(static_cast<std::uint16_t>(s.height), 2);
        put(s.planes, 2);
        put(s.bitCount, 2);
    } else {
        put(static_cast<std::uint32_t>(s.width), 4);
        put(static_cast<std::uint32_t>(s.height), 4);
        put(s.planes, 2);
        put(s.bitCount, 2);
        put(s.compression, 4);
        put(s.imageSize, 4);
        put(2835, 4);
        put(2835, 4);
        put(s.coloursUsed, 4);
        put(0, 4);
        // The larger headers: masks first, the rest left empty.
        for (std::uint32_t at = 40; at < s.headerSize; at += 4)
            put(at < 52 ? 0x00FF0000u >> (8 * ((at - 40) / 4)) : 0, 4);
    }
    for (long i = 0; i < masks / 4; ++i)
        put(0x00FF0000u >> (8 * i), 4);
    for (long i = 0; i < entries; ++i)
        put(i * 0x010101u, core ? 3 : 4);
    b.insert(b.end(), static_cast<std::size_t>(s.gapBytes), 0);
    for (long i = 0; i < pixels; ++i)
        b.push_back(static_cast<std::uint8_t>(i * 37));
    if (s.keep >= 0 && static_cast<std::size_t>(s.keep) < b.size())
        b.resize(static_cast<std::size_t>(s.keep));
    return b;
}

inline std::string BitmapText(const BitmapShape& s) {
    std::vector<std::uint8_t> b = BuildBitmap(s);
    return {b.begin(), b.end()};
}

} // namespace tavrin::test
