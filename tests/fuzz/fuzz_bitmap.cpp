// Any bytes as a bitmap file: the check must never read outside them, and every file it lets
// through must hold, inside its bytes, everything a drawing reads of it (the headers, masks and
// colour table, and the pixels as the bit count, size and compression lay them out). The same
// bytes read from a file on the simulated drive give the same answer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/bitmap_file.h"
#include "fuzz_support.h"
#include "platform/platform.h"
#include "platform/sim/sim_files.h"

namespace tavrin {
namespace {

std::uint32_t Get(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | b.data()[at + static_cast<std::size_t>(i)];
    return value;
}

// Where the bytes read go, so that no read is left out.
volatile std::uint32_t g_sink = 0;

// Reads every byte of [from, from + count): out of bounds, AddressSanitizer stops here.
void Touch(const std::vector<std::uint8_t>& b, std::uint64_t from, std::uint64_t count) {
    if (from + count > b.size()) fuzz::Fail("a range outside the file passed the check");
    std::uint32_t sum = 0;
    for (std::uint64_t i = 0; i < count; ++i)
        sum += b.data()[from + i];
    g_sink = g_sink + sum;
}

// What GDI reads of a file, worked out from its headers on their own.
void TouchWhatADrawingReads(const BitmapFile& file) {
    const std::vector<std::uint8_t>& b = file.bytes;
    const std::uint32_t header = Get(b, 14, 4);
    const bool core = header == 12;
    // Core headers hold 16-bit sizes without sign.
    const auto size = [&](std::size_t coreAt, std::size_t infoAt) -> std::int64_t {
        if (core) return Get(b, coreAt, 2);
        return static_cast<std::int32_t>(Get(b, infoAt, 4));
    };
    const std::int64_t width = size(18, 18);
    const std::int64_t height = size(20, 22);
    const std::uint32_t bits = core ? Get(b, 24, 2) : Get(b, 28, 2);
    const std::uint32_t compression = core ? 0 : Get(b, 30, 4);
    const std::uint32_t imageSize = core ? 0 : Get(b, 34, 4);
    std::uint64_t colours = core ? 0 : Get(b, 46, 4);
    if (colours == 0 && bits <= 8) colours = std::uint64_t{1} << bits;
    if (width != file.width || height != file.height || bits != file.bitCount)
        fuzz::Fail("the fields given do not match the header");
    if (width <= 0 || width > 32767 || height == 0 || height > 32767 || height < -32767)
        fuzz::Fail("a size out of range passed the check");

    std::uint64_t at = 14 + header;
    Touch(b, 14, header);
    if (compression == 3 && header == 40) {
        Touch(b, at, 12);
        at += 12;
    }
    Touch(b, at, colours * (core ? 3 : 4));
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const bool runs = compression == 1 || compression == 2;
    if (runs && (imageSize == 0 || height < 0)) fuzz::Fail("runs without an end passed");
    Touch(b, file.bitsOffset, runs ? imageSize : stride * rows);
    if (file.bitsOffset < at + colours * (core ? 3 : 4))
        fuzz::Fail("the pixels overlap the colour table");
}

struct Drive {
    Drive() {
        files.MapDrive('C', fuzz::ProcessFolder().string());
        Platform p;
        p.files = &files;
        InstallPlatform(p);
    }
    sim::SimFiles files;
};

} // namespace
} // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    static Drive drive;

    BitmapFile checked;
    checked.bytes.assign(data, data + size);
    checked.bytes.shrink_to_fit();
    const StatusCode status = CheckBitmapBytes(checked);
    if (status == STATUS_OK)
        TouchWhatADrawingReads(checked);
    else if (status != ERR_NOT_BITMAP)
        fuzz::Fail("a status other than ERR_NOT_BITMAP");

    {
        std::ofstream out(fuzz::ProcessFolder() / "PICTURE.BMP",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) fuzz::Fail("cannot write the file");
    }
    BitmapFile read;
    const StatusCode readStatus = ReadBitmapFile("C:\\PICTURE.BMP", read);
    const StatusCode expected = size == 0 ? ERR_DOS : status;
    if (readStatus != expected) fuzz::Fail("reading the file gave another status");
    if (readStatus == STATUS_OK && read.bytes != checked.bytes)
        fuzz::Fail("reading the file gave other bytes");
    return 0;
}
