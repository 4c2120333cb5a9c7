// The checks every bitmap file passes before it is drawn, and how it is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bitmap_builder.h"
#include "commands/bitmap_file.h"
#include "file_commands_fixture.h"

namespace tavrin::test {
namespace {

// Builds bitmap files in memory from a shape that is well formed by default, lets each table row
// change some fields, and checks the verdict of CheckBitmapBytes. The good rows serve twice:
// whole, they must pass with their fields filled in, and cut short, they must be refused. The bad
// rows must be refused as they stand. The remaining tests put files on the simulated drive and
// call ReadBitmapFile, which separates failures to read from contents that are no bitmap, and they
// watch how many reads it makes.
struct GoodRow {
    const char* name;
    // Edits a default shape of 8 by 4 pixels at 24 bits. The lambdas capture nothing, so they
    // convert to plain function pointers.
    void (*change)(BitmapShape&);
};

// The default file has 54 bytes of headers and 4 rows of 24 bytes, 150 bytes in all. Rows are
// padded to 4 bytes: 5 pixels at 24 bits are 15 bytes, stored as 16. The RLE rows must set
// imageSize, because the builder takes the length of compressed pixels from it. The rows with an
// odd size field pass because that field is not believed.
const GoodRow kGood[] = {
    {"1 bit", [](BitmapShape& s) { s.bitCount = 1; }},
    {"4 bits", [](BitmapShape& s) { s.bitCount = 4; }},
    {"8 bits", [](BitmapShape& s) { s.bitCount = 8; }},
    {"8 bits, 16 colours", [](BitmapShape& s) { s.bitCount = 8, s.coloursUsed = 16; }},
    {"16 bits", [](BitmapShape& s) { s.bitCount = 16; }},
    {"16 bits, bit fields", [](BitmapShape& s) { s.bitCount = 16, s.compression = 3; }},
    {"24 bits", [](BitmapShape&) {}},
    {"32 bits", [](BitmapShape& s) { s.bitCount = 32; }},
    {"32 bits, V5 header with masks",
     [](BitmapShape& s) { s.bitCount = 32, s.compression = 3, s.headerSize = 124; }},
    {"V4 header", [](BitmapShape& s) { s.headerSize = 108; }},
    {"core header, 8 bits", [](BitmapShape& s) { s.headerSize = 12, s.bitCount = 8; }},
    {"core header, 24 bits", [](BitmapShape& s) { s.headerSize = 12; }},
    {"top-down", [](BitmapShape& s) { s.height = -4; }},
    {"RLE8", [](BitmapShape& s) { s.bitCount = 8, s.compression = 1, s.imageSize = 20; }},
    {"RLE4", [](BitmapShape& s) { s.bitCount = 4, s.compression = 2, s.imageSize = 10; }},
    {"odd width, rows padded", [](BitmapShape& s) { s.width = 5, s.height = 3; }},
    {"32767 wide, one row", [](BitmapShape& s) { s.width = 32767, s.height = 1, s.bitCount = 1; }},
    {"gap before the pixels", [](BitmapShape& s) { s.gapBytes = 8; }},
    {"size field 0", [](BitmapShape& s) { s.fileSize = 0; }},
    {"size field 20", [](BitmapShape& s) { s.fileSize = 20; }},
    {"size field near 4 GB", [](BitmapShape& s) { s.fileSize = 0xFFFFFFF0; }},
    {"image size given", [](BitmapShape& s) { s.imageSize = 96; }},
};

TEST(BitmapCheck, GoodFilesPassWithTheirFields) {
    for (const GoodRow& row : kGood) {
        SCOPED_TRACE(row.name);
        BitmapShape shape;
        row.change(shape);
        BitmapFile file;
        file.bytes = BuildBitmap(shape);
        // The fields compared below are filled in by this check, so a refusal ends the test here.
        ASSERT_EQ(CheckBitmapBytes(file), STATUS_OK);
        EXPECT_EQ(file.width, shape.width);
        // The sign is kept: the top-down row expects -4, not 4.
        EXPECT_EQ(file.height, shape.height);
        EXPECT_EQ(file.bitCount, shape.bitCount);
        EXPECT_LT(file.bitsOffset, file.bytes.size());
    }
}

// A good file cut anywhere before its end is refused.
TEST(BitmapCheck, EveryTruncationIsRefused) {
    for (const GoodRow& row : kGood) {
        SCOPED_TRACE(row.name);
        BitmapShape shape;
        row.change(shape);
        const std::vector<std::uint8_t> whole = BuildBitmap(shape);
        // Tries each length up to 64 and then takes growing steps, 64 to 66 and 128 to 131, so
        // that the files of several thousand bytes don't need a check per byte.
        for (std::size_t keep = 0; keep < whole.size(); keep += 1 + keep / 64) {
            BitmapFile file;
            file.bytes.assign(whole.begin(), whole.begin() + static_cast<long>(keep));
            // Holds for the rows with size field 0 or 20 as well, so a cut has to be noticed from
            // the bytes present and not from that field.
            ASSERT_EQ(CheckBitmapBytes(file), ERR_NOT_BITMAP) << keep << " bytes kept";
        }
    }
}

// Some rows also set pixelBytes or tableEntries. That keeps the builder from deriving a huge
// length from the spoilt field, or leaves the file shorter than its header claims.
struct BadRow {
    const char* name;
    void (*change)(BitmapShape&);
};

// Many rows sit just past a limit of the 150-byte default file: 95 pixel bytes where 96 are
// needed, image size 97, pixel offset 150. Others would slip through 32-bit arithmetic: 2^31
// colours of 4 bytes wrap to 0, 30000 rows of 90000 bytes make 2,700,000,000, beyond a signed
// 32-bit number, and -2^31 has no positive counterpart. That last row gives pixelBytes itself, so
// the builder never negates the height.
const BadRow kBad[] = {
    {"signature only", [](BitmapShape& s) { s.keep = 2; }},
    {"4 bytes", [](BitmapShape& s) { s.keep = 4; }},
    {"file header only", [](BitmapShape& s) { s.keep = 14; }},
    {"info header cut", [](BitmapShape& s) { s.keep = 30; }},
    {"header size 0", [](BitmapShape& s) { s.headerSize = 0; }},
    {"header size 39", [](BitmapShape& s) { s.headerSize = 39; }},
    {"header size 65535", [](BitmapShape& s) { s.headerSize = 65535; }},
    {"header larger than the file", [](BitmapShape& s) { s.headerSize = 124, s.keep = 100; }},
    {"planes 0", [](BitmapShape& s) { s.planes = 0; }},
    {"planes 2", [](BitmapShape& s) { s.planes = 2; }},
    {"bit count 0", [](BitmapShape& s) { s.bitCount = 0; }},
    {"bit count 7", [](BitmapShape& s) { s.bitCount = 7; }},
    {"bit count 64", [](BitmapShape& s) { s.bitCount = 64; }},
    {"core header, 16 bits", [](BitmapShape& s) { s.headerSize = 12, s.bitCount = 16; }},
    {"core header, 32 bits", [](BitmapShape& s) { s.headerSize = 12, s.bitCount = 32; }},
    {"width 0", [](BitmapShape& s) { s.width = 0; }},
    {"width -64", [](BitmapShape& s) { s.width = -64; }},
    {"width 32768", [](BitmapShape& s) { s.width = 32768, s.height = 1, s.bitCount = 1; }},
    {"height 0", [](BitmapShape& s) { s.height = 0; }},
    {"height 32768", [](BitmapShape& s) { s.width = 1, s.height = 32768, s.bitCount = 1; }},
    {"height -32768", [](BitmapShape& s) { s.width = 1, s.height = -32768, s.bitCount = 1; }},
    {"height -2^31", [](BitmapShape& s) { s.height = INT32_MIN, s.pixelBytes = 64; }},
    {"core header, width 0", [](BitmapShape& s) { s.headerSize = 12, s.width = 0; }},
    {"30000 by 30000 in 6 KB",
     [](BitmapShape& s) { s.width = s.height = 30000, s.pixelBytes = 6000; }},
    {"pixels 1 byte short", [](BitmapShape& s) { s.pixelBytes = 95; }},
    {"200 of 6198 bytes", [](BitmapShape& s) { s.width = 64, s.height = 32, s.keep = 200; }},
    {"pixel offset 0", [](BitmapShape& s) { s.bitsOffset = 0; }},
    {"pixel offset inside the header", [](BitmapShape& s) { s.bitsOffset = 30; }},
    {"pixel offset at the end", [](BitmapShape& s) { s.bitsOffset = 150; }},
    {"pixel offset at 2 GB", [](BitmapShape& s) { s.bitsOffset = 0x80000000; }},
    {"pixel offset 4 GB - 1", [](BitmapShape& s) { s.bitsOffset = 0xFFFFFFFF; }},
    {"8 bits, 2^31 colours",
     [](BitmapShape& s) { s.bitCount = 8, s.coloursUsed = 0x80000000, s.tableEntries = 256; }},
    {"8 bits, 257 colours", [](BitmapShape& s) { s.bitCount = 8, s.coloursUsed = 257; }},
    {"1 bit, 3 colours", [](BitmapShape& s) { s.bitCount = 1, s.coloursUsed = 3; }},
    {"8 bits, table cut", [](BitmapShape& s) { s.bitCount = 8, s.tableEntries = 255; }},
    {"24 bits, 300 colours not there",
     [](BitmapShape& s) { s.coloursUsed = 300, s.tableEntries = 0; }},
    {"24 bits, 2^32 - 1 colours",
     [](BitmapShape& s) { s.coloursUsed = 0xFFFFFFFF, s.tableEntries = 0; }},
    {"core header, table cut",
     [](BitmapShape& s) { s.headerSize = 12, s.bitCount = 8, s.tableEntries = 200; }},
    {"bit fields without masks",
     [](BitmapShape& s) { s.bitCount = 32, s.compression = 3, s.maskBytes = 0; }},
    {"bit fields at 24 bits", [](BitmapShape& s) { s.compression = 3; }},
    {"bit fields at 8 bits", [](BitmapShape& s) { s.bitCount = 8, s.compression = 3; }},
    {"RLE8 without size",
     [](BitmapShape& s) { s.bitCount = 8, s.compression = 1, s.pixelBytes = 20; }},
    {"RLE8 size past the end",
     [](BitmapShape& s) {
         // The header promises 20 compressed bytes and the file holds 19.
         s.bitCount = 8, s.compression = 1, s.imageSize = 20, s.pixelBytes = 19;
     }},
    {"RLE8 at 4 bits", [](BitmapShape& s) { s.bitCount = 4, s.compression = 1, s.imageSize = 10; }},
    {"RLE4 at 8 bits", [](BitmapShape& s) { s.bitCount = 8, s.compression = 2, s.imageSize = 10; }},
    {"RLE8 at 24 bits", [](BitmapShape& s) { s.compression = 1, s.imageSize = 10; }},
    {"RLE8 top-down",
     [](BitmapShape& s) { s.bitCount = 8, s.compression = 1, s.imageSize = 20, s.height = -4; }},
    {"JPEG", [](BitmapShape& s) { s.compression = 4, s.imageSize = 10, s.pixelBytes = 10; }},
    {"PNG", [](BitmapShape& s) { s.compression = 5, s.imageSize = 10, s.pixelBytes = 10; }},
    {"compression 2^32 - 1", [](BitmapShape& s) { s.compression = 0xFFFFFFFF; }},
    {"image size past the end", [](BitmapShape& s) { s.imageSize = 97; }},
    {"image size 4 GB - 1", [](BitmapShape& s) { s.imageSize = 0xFFFFFFFF; }},
};

TEST(BitmapCheck, MalformedFilesAreRefused) {
    for (const BadRow& row : kBad) {
        SCOPED_TRACE(row.name);
        BitmapShape shape;
        row.change(shape);
        BitmapFile file;
        file.bytes = BuildBitmap(shape);
        EXPECT_EQ(CheckBitmapBytes(file), ERR_NOT_BITMAP);
    }
    // "BA" and "MB" each have one half of the signature right or both letters swapped; the empty
    // text gives a file of no bytes at all.
    for (const char* text : {"", "B", "BA", "MB", "Hello, this is only a text file.\r\n"}) {
        BitmapFile file;
        // The length leaves out the terminating zero, so "B" really is a one-byte file.
        file.bytes.assign(text, text + std::char_traits<char>::length(text));
        EXPECT_EQ(CheckBitmapBytes(file), ERR_NOT_BITMAP) << text;
    }
}

using BitmapRead = FileCommandTest;

TEST_F(BitmapRead, ReadsTheWholeFileWhateverItsSizeFieldSays) {
    BitmapShape shape;
    shape.fileSize = 0;
    Make("C:ZERO.BMP", BitmapText(shape));
    BitmapFile file;
    // Asked for in lower case and without the drive, the name still finds C:ZERO.BMP.
    ASSERT_EQ(ReadBitmapFile("zero.bmp", file), STATUS_OK);
    EXPECT_EQ(file.bytes, BuildBitmap(shape));
    // 14 bytes of file header and 40 of info header; at 24 bits no colour table follows.
    EXPECT_EQ(file.bitsOffset, 54u);
}

TEST_F(BitmapRead, StatusOfEachFailure) {
    Make("C:EMPTY.BMP", "");
    Make("C:TEXT.BMP", "Hello, world\r\n");
    Make("C:B.BMP", "B");
    BitmapShape cut;
    // Both headers survive, but only 46 of the 96 pixel bytes do, so the file reads well and fails
    // the check.
    cut.keep = 100;
    Make("C:TRUNC.BMP", BitmapText(cut));
    std::filesystem::create_directories(Host("C:DIR.BMP"));
    // An empty file counts as a read failure here, although CheckBitmapBytes calls an empty buffer
    // no bitmap. One byte is enough to get ERR_NOT_BITMAP instead.
    struct Row {
        const char* name;
        StatusCode status;
    } rows[] = {
        {"MISSING.BMP", ERR_DOS},      {"NODIR\\X.BMP", ERR_DOS},    {"DIR.BMP", ERR_DOS},
        {"EMPTY.BMP", ERR_DOS},        {"TEXT.BMP", ERR_NOT_BITMAP}, {"B.BMP", ERR_NOT_BITMAP},
        {"TRUNC.BMP", ERR_NOT_BITMAP},
    };
    for (const Row& row : rows) {
        BitmapFile file;
        EXPECT_EQ(ReadBitmapFile(row.name, file), row.status) << row.name;
    }
}

TEST_F(BitmapRead, AReadThatFailsIsADosError) {
    Make("C:GOOD.BMP", BitmapText({}));
    UseFaultyFiles();
    // A good file takes at least two reads, the first for the header and a later one for the rest,
    // and a failure in either must come back as ERR_DOS.
    for (int failing : {1, 2}) {
        faulty.failReadNumber = failing;
        faulty.reads.clear();
        BitmapFile file;
        EXPECT_EQ(ReadBitmapFile("GOOD.BMP", file), ERR_DOS) << "read " << failing;
    }
}

// The signature is looked at first; only a file that could be a bitmap is held to the limit,
// and nothing of it is read beyond its header.
TEST_F(BitmapRead, FilesLargerThanTheLimitAreNotRead) {
    for (auto [name, head, status] : {std::tuple{"BIG.BMP", "BM", ERR_NO_BUFFER_MEMORY},
                                      std::tuple{"BIG.TXT", "xx", ERR_NOT_BITMAP}}) {
        Make(std::string("C:") + name, head);
        // Growing the file fills it with zero bytes after the two letters, so both files are one
        // byte over the limit and differ only in their signature.
        std::filesystem::resize_file(Host(std::string("C:") + name), BITMAP_FILE_MAX + 1);
        UseFaultyFiles();
        // The log is shared by both passes of the loop and must start empty for the count below to
        // be this file's own.
        faulty.reads.clear();
        BitmapFile file;
        EXPECT_EQ(ReadBitmapFile(name, file), status) << name;
        EXPECT_EQ(faulty.reads.size(), 1u) << name;
        EXPECT_TRUE(file.bytes.empty()) << name;
    }
}

} // namespace
} // namespace tavrin::test
