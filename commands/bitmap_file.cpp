#include "commands/bitmap_file.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/platform.h"

namespace tavrin {

namespace {

constexpr std::uint64_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12; // BITMAPCOREHEADER: 16-bit sizes, RGB triples
constexpr std::uint32_t kInfoHeader = 40; // BITMAPINFOHEADER, and the larger forms after it
constexpr std::int64_t kLargestSide = 32767;

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

std::uint32_t Word(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0] | p[1] << 8);
}
std::uint32_t Dword(const std::uint8_t* p) {
    return Word(p) | Word(p + 2) << 16;
}
std::int64_t Long(const std::uint8_t* p) {
    return static_cast<std::int32_t>(Dword(p));
}

bool KnownHeaderSize(std::uint32_t size) {
    // Core, info, V2 and V3 (with the masks), V4 and V5.
    for (std::uint32_t known : {kCoreHeader, kInfoHeader, 52u, 56u, 108u, 124u})
        if (size == known) return true;
    return false;
}

bool CompressionFits(std::uint32_t compression, std::uint32_t bitCount) {
    switch (compression) {
    case BI_RGB:
        return true;
    case BI_RLE8:
        return bitCount == 8;
    case BI_RLE4:
        return bitCount == 4;
    case BI_BITFIELDS:
        return bitCount == 16 || bitCount == 32;
    default:
        return false;
    }
}

// Reads until count bytes are in or the file ends; -1 when a read fails.
long ReadFully(FileApi& files, FileHandle file, std::uint8_t* buffer, long count) {
    long done = 0;
    while (done < count) {
        long got = files.Read(file, reinterpret_cast<char*>(buffer + done), count - done);
        if (got < 0) return -1;
        if (got == 0) break;
        done += got;
    }
    return done;
}

class OpenFileCloser {
  public:
    OpenFileCloser(FileApi& files, FileHandle file) : files_(files), file_(file) {}
    ~OpenFileCloser() { files_.Close(file_); }
    OpenFileCloser(const OpenFileCloser&) = delete;
    OpenFileCloser& operator=(const OpenFileCloser&) = delete;

  private:
    FileApi& files_;
    FileHandle file_;
};

} // namespace

StatusCode CheckBitmapBytes(BitmapFile& file) {
    const std::uint8_t* b = file.bytes.data();
    const std::uint64_t length = file.bytes.size();
    if (length < kFileHeader + kCoreHeader || b[0] != 'B' || b[1] != 'M') return ERR_NOT_BITMAP;
    const std::uint64_t bits = Dword(b + 10);
    const std::uint32_t headerSize = Dword(b + 14);
    if (bits >= length || !KnownHeaderSize(headerSize) || kFileHeader + headerSize > length)
        return ERR_NOT_BITMAP;

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = BI_RGB;
    std::uint64_t imageSize = 0;
    std::uint64_t colours = 0;
    std::uint64_t entrySize = 4;
    if (headerSize == kCoreHeader) {
        width = Word(b + 18);
        height = Word(b + 20);
        planes = Word(b + 22);
        bitCount = Word(b + 24);
        entrySize = 3;
        if (bitCount == 16 || bitCount == 32) return ERR_NOT_BITMAP;
    } else {
        width = Long(b + 18);
        height = Long(b + 22);
        planes = Word(b + 26);
        bitCount = Word(b + 28);
        compression = Dword(b + 30);
        imageSize = Dword(b + 34);
        colours = Dword(b + 46);
    }
    if (planes != 1) return ERR_NOT_BITMAP;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return ERR_NOT_BITMAP;
    if (!CompressionFits(compression, bitCount)) return ERR_NOT_BITMAP;
    const bool runLength = compression == BI_RLE8 || compression == BI_RLE4;
    const std::int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || width > kLargestSide || rows == 0 || rows > kLargestSide)
        return ERR_NOT_BITMAP;
    // A compressed picture is always stored bottom-up.
    if (runLength && height < 0) return ERR_NOT_BITMAP;

    // The colour table: as many entries as the header says, the whole palette when it says 0.
    if (bitCount <= 8) {
        const std::uint64_t palette = std::uint64_t{1} << bitCount;
        if (colours == 0) colours = palette;
        if (colours > palette) return ERR_NOT_BITMAP;
    }
    // An info header is followed by its three masks; the larger headers hold them.
    const std::uint64_t masks = compression == BI_BITFIELDS && headerSize == kInfoHeader ? 12 : 0;
    if (kFileHeader + headerSize + masks + colours * entrySize > bits) return ERR_NOT_BITMAP;

    const std::uint64_t available = length - bits;
    if (imageSize > available) return ERR_NOT_BITMAP;
    if (runLength) {
        // The runs end where the header's image size says; without it they have no end.
        if (imageSize == 0) return ERR_NOT_BITMAP;
    } else {
        const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
        if (stride * static_cast<std::uint64_t>(rows) > available) return ERR_NOT_BITMAP;
    }

    file.bitsOffset = static_cast<std::uint32_t>(bits);
    file.width = static_cast<std::int32_t>(width);
    file.height = static_cast<std::int32_t>(height);
    file.bitCount = static_cast<std::uint16_t>(bitCount);
    return STATUS_OK;
}

StatusCode ReadBitmapFile(const std::string& name, BitmapFile& file) {
    FileApi& files = *Os().files;
    int dosError = 0;
    FileHandle handle = files.OpenFile(name, OpenMode::Read, dosError);
    if (handle == HFILE_ERROR) return ERR_DOS;
    OpenFileCloser closer(files, handle);

    std::uint8_t head[kFileHeader];
    const long got = ReadFully(files, handle, head, static_cast<long>(kFileHeader));
    if (got <= 0) return ERR_DOS;
    if (got < 2 || head[0] != 'B' || head[1] != 'M') return ERR_NOT_BITMAP;
    // The real length decides how much is read, never the header's size field.
    long length = files.FileLength(handle);
    if (length < 0) return ERR_DOS;
    if (length > BITMAP_FILE_MAX) return ERR_NO_BUFFER_MEMORY;
    if (length < got) length = got;
    try {
        file.bytes.assign(static_cast<std::size_t>(length), 0);
    } catch (const std::bad_alloc&) {
        return ERR_NO_BUFFER_MEMORY;
    }
    std::memcpy(file.bytes.data(), head, static_cast<std::size_t>(got));
    const long rest = ReadFully(files, handle, file.bytes.data() + got, length - got);
    if (rest < 0) return ERR_DOS;
    // A file that became shorter meanwhile is what could be read of it.
    file.bytes.resize(static_cast<std::size_t>(got + rest));
    return CheckBitmapBytes(file);
}

} // namespace tavrin
