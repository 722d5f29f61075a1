/*
 * Checks records, byte readers and writers, digests and compression. A record's layout is given
 * once, by its Fields function, and the archive tests compare it both ways with one sample and its
 * expected bytes. The digest tests hold Crc32 against liblzma's over many lengths and offsets.
 * Much of the rest is about refusal: cut, oversized or damaged input has to fail and not pass for
 * a plausible value.
 */
#include <gmock/gmock.h>
#include <lzma.h>

#include "base/compression.h"
#include "base/digest.h"
#include "base/record_archive.h"

namespace Base {
namespace {

enum class Hue { Red, Gold };

struct Tassel {
    int16_t length = 0;
    bool operator==(const Tassel&) const = default;
};

struct Lantern {
    Hue hue = Hue::Red;
    std::string name;
    std::vector<Tassel> tassels;
    std::vector<int16_t> hooks;
    std::optional<Tassel> spare;
    Tassel framed;
    bool operator==(const Lantern&) const = default;
};

template <class Archive>
void Fields(Archive& archive, Tassel& tassel) {
    archive.Value("length", tassel.length);
}

// The order of these calls is the order of the bytes. For the string and the arrays the tag sets
// the width of the count alone: hooks has a count of four bytes, but its elements stay two bytes
// each.
template <class Archive>
void Fields(Archive& archive, Lantern& lantern) {
    archive.Value("hue", lantern.hue, kAsByte);
    archive.String("name", lantern.name, kAsInt16);
    archive.Array("tassels", lantern.tassels, kAsByte);
    archive.Array("hooks", lantern.hooks, kAsInt32);
    archive.Optional("spare", lantern.spare);
    archive.Sized("framed", lantern.framed, kAsByte);
}

const Lantern kLantern{Hue::Gold, "ab", {{0x102}}, {-2}, Tassel{7}, {9}};
// In order: hue 1; count 2 and "ab"; count 1 and 0x102, low byte first; count 1 in four bytes and
// -2 as FE FF; 1 for a spare that is there, then 7; and 2, the size in bytes of framed, before its
// 9.
const Bytes kLanternBytes{1, 2, 0, 'a', 'b', 1, 2, 1, 1, 0, 0, 0, 0xFE, 0xFF, 1, 7, 0, 2, 9, 0};

TEST(RecordArchiveTest, ReadsAndWritesInWireOrder) {
    ByteWriter writer;
    WriteRecord(writer, kLantern);
    EXPECT_EQ(writer.GetBytes(), kLanternBytes);

    ByteReader reader(kLanternBytes);
    Lantern lantern;
    EXPECT_TRUE(ReadRecord(reader, lantern));
    EXPECT_EQ(lantern, kLantern);
    EXPECT_TRUE(reader.IsAtEnd());
}

TEST(RecordArchiveTest, FailsWhereverTheBytesAreCut) {
    for (size_t size = 0; size < kLanternBytes.size(); ++size) {
        ByteReader reader(ByteSpan(kLanternBytes).first(size));
        Lantern lantern;
        EXPECT_FALSE(ReadRecord(reader, lantern)) << size;
    }
}

TEST(ByteReaderTest, StaysFailedAndGivesZero) {
    const Bytes bytes{1, 2, 3};
    ByteReader reader(bytes);
    // An offset of 2 plus this size would wrap around if added. Only the range fails; the reader
    // it came from still serves the next line.
    EXPECT_TRUE(reader.GetRange(2, SIZE_MAX).IsFailed());
    EXPECT_EQ(reader.GetRange(1, 2).Read<int16_t>(), 0x302);
    EXPECT_EQ(reader.Read<int32_t>(), 0);
    // Going back does not clear the failure: the byte here is 1, yet the read gives 0.
    reader.Seek(0);
    EXPECT_EQ(reader.Read<uint8_t>(), 0);
    EXPECT_TRUE(reader.IsFailed());
}

TEST(ByteReaderTest, RefusesCountsThatTheBytesCannotHold) {
    // Eleven bytes follow the count, and each element needs at least 4: two take 8 and fit, three
    // would take 12. INT32_MAX times 4 would overflow 32 bits.
    for (const auto& [count, accepted] : {std::pair{2, true}, {3, false}, {-1, false}, {INT32_MAX, false}}) {
        ByteWriter writer;
        writer.Write<int32_t>(count);
        writer.WriteZeros(11);
        ByteReader reader(writer.GetBytes());
        EXPECT_EQ(reader.ReadCount(4), accepted ? 2u : 0u);
        EXPECT_EQ(reader.IsFailed(), !accepted);
    }
}

TEST(ByteWriterTest, RefusesACountTooLargeForItsPrefix) {
    // One byte counts to 255 at most; a wrapped count of 0 would lose the text unnoticed.
    EXPECT_THROW(ByteWriter().WriteString<uint8_t>(std::string(256, 'x')), ContractError);
}

TEST(DigestTest, MatchesKnownValues) {
    const Bytes abc{'a', 'b', 'c'};
    EXPECT_EQ(Md5Hex(abc), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crc32(abc), 0x352441C2u);
    EXPECT_EQ(ToBase64(Bytes{'a'}), "YQ==");
    EXPECT_EQ(FromBase64("YW\nI="), (Bytes{'a', 'b'}));
    EXPECT_EQ(FromBase64(""), Bytes{});
    // Missing padding, too much of it, padding in the middle, a character outside the alphabet,
    // and a bad group after a good one.
    for (const char* text : {"YQ", "Y===", "Y=Q=", "YW!j", "YWJj----"}) {
        EXPECT_FALSE(FromBase64(text)) << text;
    }
}

TEST(DigestTest, TheCrcMatchesTheTableDrivenOneAtEveryLengthAndAlignment) {
    // Every length through five times the widest fold, so that each count of whole blocks meets each tail, at each
    // offset within a lane, from a few starting values.
    Bytes bytes(400);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 197 + (i >> 3) + 11);
    }
    // This is 335, so the last run ends at 15 + 335 = 350, within the 400 bytes.
    constexpr size_t kLongest = 5 * 64 + 15;
    for (const uint32_t start : {0u, 0xffffffffu, 0x80000001u}) {
        for (size_t offset = 0; offset < 16; ++offset) {
            for (size_t size = 0; size <= kLongest; ++size) {
                const ByteSpan run = ByteSpan(bytes).subspan(offset, size);
                ASSERT_EQ(Crc32(run, start), lzma_crc32(run.data(), run.size(), start))
                    << size << " at " << offset << " from " << start;
            }
        }
    }
}

TEST(DigestTest, TheCrcOfLongRunsMatchesTheTableDrivenOne) {
    // Against the table-driven code, over every way of splitting the blocks, at every alignment.
    Bytes bytes(5000);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The product alone repeats every 256 bytes; the shift adds 2 each time, so blocks taken
        // in the wrong order show.
        bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 7));
    }
    for (const size_t size : {size_t{0}, size_t{63}, size_t{64}, size_t{79}, size_t{128}, size_t{191}, size_t{4999}}) {
        for (const size_t offset : {size_t{0}, size_t{1}}) {
            const ByteSpan run = ByteSpan(bytes).subspan(offset, size);
            const uint32_t expected = lzma_crc32(run.data(), run.size(), 0x1234);
            EXPECT_EQ(Crc32(run, 0x1234), expected) << size << " at " << offset;
            // The sum of the first third is the start for the rest: 79 bytes split into 26 and 53.
            EXPECT_EQ(Crc32(run.subspan(size / 3), Crc32(run.first(size / 3), 0x1234)), expected) << size;
        }
    }
}

TEST(CompressionTest, ReportsTheCountOrTheDamage) {
    const Bytes plain(1000, 'x');
    const Bytes packed = BrotliCompress(plain);
    Bytes target(1200);
    EXPECT_TRUE(BrotliDecompress(packed, target).Delivered(1000));
    EXPECT_FALSE(BrotliDecompress(packed, target).Delivered(1001));
    EXPECT_EQ(Bytes(target.begin(), target.begin() + 1000), plain);
    // A stream that lacks its last byte is a failure, which even an expected count of 0 must not
    // match.
    EXPECT_FALSE(BrotliDecompress(ByteSpan(packed).first(packed.size() - 1), target).Delivered(0));
    EXPECT_FALSE(BrotliDecompress(Bytes(20, 0xFF), target).Delivered(1));
}

}  // namespace
}  // namespace Base
