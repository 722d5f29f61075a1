/*
 * Builds PNG pictures and glTF binaries in memory. RunDeflater writes a zlib stream as it is fed
 * and keeps the checksum beside it; MakePlainPng feeds it rows and frames the result with
 * WriteChunk. MakeModelOfPictures writes the JSON for a triangle and its pictures, and hands it
 * with the binary data to MakeGlb, which pads and frames both.
 */
#include "tests/support/model_files.h"

#include <array>

#include "base/byte_writer.h"
#include "base/digest.h"
#include "base/format.h"

namespace Lightfoot {
namespace {

/// Compressed data in its plainest form, one block of the fixed codes: literal bytes, and runs of zeros, which are all
/// that a picture of one colour needs.
class RunDeflater {
public:
    RunDeflater() {
        // Read as one big-endian number, the two bytes must be a multiple of 31: 0x7801 is 30721,
        // or 31 * 991.
        constexpr uint8_t kZlibHeader[] = {0x78, 0x01};
        for (const uint8_t byte : kZlibHeader) {
            out.push_back(static_cast<char>(byte));
        }
        WriteBits(1, 1);  // The last block,
        WriteBits(1, 2);  // with the fixed codes.
    }

    void Literal(uint8_t byte) {
        WriteCode(byte);
        sumA = (sumA + byte) % kAdlerModulus;
        sumB = (sumB + sumA) % kAdlerModulus;
        lastByte = byte;
    }

    void Zeros(uint64_t count) {
        // A run copies the byte before it, so that byte must be a zero. After a pixel whose alpha
        // is 0 no literal is needed.
        if (count > 0 && lastByte != 0) {
            Literal(0);
            --count;
        }
        // Zeros leave the checksum's sum of bytes as it is, and add that sum to the other for each.
        sumB = static_cast<uint32_t>((sumB + uint64_t{sumA} * (count % kAdlerModulus)) % kAdlerModulus);
        // 600 zeros become runs of 258, 258 and 84.
        for (; count >= kLeastRun; count -= std::min<uint64_t>(count, kLongestRun)) {
            WriteRun(static_cast<int>(std::min<uint64_t>(count, kLongestRun)));
        }
        // One or two zeros are too few for a run. They go out through WriteCode, not Literal,
        // because the checksum above has already counted them.
        for (; count > 0; --count) {
            WriteCode(0);
        }
    }

    /// The end of the block, and the checksum of what it inflates to.
    std::string Finish() {
        WriteCode(kEndOfBlock);
        // Fills the last byte with zero bits, since the checksum starts on a whole byte, highest
        // byte first.
        if (bitCount > 0) {
            out.push_back(static_cast<char>(bitBuffer));
        }
        for (const int shift : {24, 16, 8, 0}) {
            out.push_back(static_cast<char>(((sumB << 16 | sumA) >> shift) & 0xFF));
        }
        // Moves the output away, so Finish ends the use of this object.
        return std::move(out);
    }

private:
    static constexpr int kEndOfBlock = 256;
    static constexpr int kLeastRun = 3;
    static constexpr int kLongestRun = 258;
    static constexpr uint32_t kAdlerModulus = 65521;

    // Packs values from the lowest bit of each byte up. The value must fit in `count` bits. Fewer
    // than 8 bits stay waiting between calls, so the buffer has ample room for the longest code of
    // 9.
    void WriteBits(uint32_t value, int count) {
        bitBuffer |= value << bitCount;
        bitCount += count;
        for (; bitCount >= 8; bitCount -= 8) {
            out.push_back(static_cast<char>(bitBuffer & 0xFF));
            bitBuffer >>= 8;
        }
    }

    /// Codes are stored from their highest bit.
    void WriteReversed(uint32_t code, int length) {
        // The symbol 0 has the code 00110000, which becomes 00001100 for WriteBits, so that its
        // highest bit is stored first.
        uint32_t reversed = 0;
        for (int bit = 0; bit < length; ++bit) {
            reversed |= ((code >> bit) & 1) << (length - 1 - bit);
        }
        WriteBits(reversed, length);
    }

    // The fixed code table of Deflate, in four ranges with lengths of 8, 9, 7 and 8 bits. Symbol
    // 255 gives 0x190 + 111 = 0x1FF in 9 bits; symbol 285 gives 0xC0 + 5 = 0xC5 in 8.
    void WriteCode(int symbol) {
        if (symbol < 144) {
            WriteReversed(0x30 + symbol, 8);
        } else if (symbol < 256) {
            WriteReversed(0x190 + symbol - 144, 9);
        } else if (symbol < 280) {
            WriteReversed(symbol - 256, 7);
        } else {
            WriteReversed(0xC0 + symbol - 280, 8);
        }
    }

    /// A copy of the byte before, `length` times: its length code and extra bits, then the distance 1.
    void WriteRun(int length) {
        constexpr std::array<int, 29> kBases = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        // Finds the last base that is not above the length. A length of 100 stops at code 22,
        // whose base is 99: symbol 279, then the remainder 1 in (22 - 4) / 4 = 4 extra bits. The
        // longest run, 258, has code 28 to itself and needs no extra bits.
        int code = 0;
        while (code + 1 < std::ssize(kBases) && kBases[code + 1] <= length) {
            ++code;
        }
        const int extraBits = code < 8 || code == 28 ? 0 : (code - 4) / 4;
        WriteCode(257 + code);
        WriteBits(length - kBases[code], extraBits);
        WriteBits(0, 5);
    }

    std::string out;
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    uint8_t lastByte = 0;
    // Adler-32 starts its two sums at 1 and 0.
    uint32_t sumA = 1;
    uint32_t sumB = 0;
};

void WriteChunk(std::string& file, std::string_view type, std::string_view data) {
    Base::ByteWriter chunk;
    chunk.Write<uint32_t>(__builtin_bswap32(static_cast<uint32_t>(data.size())));
    chunk.WriteText(type);
    chunk.WriteText(data);
    // The checksum covers the type and the data but not the length, so the first four bytes are
    // skipped. PNG numbers are big-endian, hence the byte swaps.
    const uint32_t crc = Base::Crc32(Base::ByteSpan(chunk.GetBytes()).subspan(sizeof(uint32_t)));
    chunk.Write<uint32_t>(__builtin_bswap32(crc));
    file += Base::AsText(chunk.GetBytes());
}

}  // namespace

std::string MakePlainPng(int width, int height, Vellum::Color32 color, uint64_t extraBytes) {
    constexpr uint8_t kSubFilter = 1;
    constexpr uint8_t kBitDepth = 8;
    constexpr uint8_t kRgba = 6;
    RunDeflater rows;
    // Each row gives its first pixel, and then how each differs from the one before it: not at all.
    for (int row = 0; row < height; ++row) {
        rows.Literal(kSubFilter);
        for (const uint8_t channel : {color.r, color.g, color.b, color.a}) {
            rows.Literal(channel);
        }
        // The width must be at least 1, as the difference is made unsigned. A row of 3 pixels is 1
        // filter byte, 4 channel bytes and 8 zeros.
        rows.Zeros(4 * static_cast<uint64_t>(width - 1));
    }
    rows.Zeros(extraBytes);

    Base::ByteWriter header;
    for (const int extent : {width, height}) {
        header.Write<uint32_t>(__builtin_bswap32(static_cast<uint32_t>(extent)));
    }
    // After the depth and colour type come the standard compression, the standard filters and no
    // interlacing.
    for (const uint8_t byte : {kBitDepth, kRgba, uint8_t{0}, uint8_t{0}, uint8_t{0}}) {
        header.Write<uint8_t>(byte);
    }
    std::string file = "\x89PNG\r\n\x1A\n";
    WriteChunk(file, "IHDR", Base::AsText(header.GetBytes()));
    WriteChunk(file, "IDAT", rows.Finish());
    WriteChunk(file, "IEND", "");
    return file;
}

std::string MakeGlb(std::string json, std::string buffer) {
    constexpr uint32_t kVersion = 2;
    constexpr uint32_t kJsonChunk = 0x4E4F534A;
    constexpr uint32_t kBufferChunk = 0x004E4942;
    // Chunks must fill whole groups of four bytes: 10 bytes of JSON grow to 12. Spaces keep the
    // JSON valid. The padding comes first because the lengths below include it.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    buffer.resize((buffer.size() + 3) / 4 * 4, '\0');
    Base::ByteWriter file;
    file.WriteBytes(Base::AsBytes("glTF"));
    file.Write<uint32_t>(kVersion);
    // The whole file: its 12-byte header, and 8 bytes of length and type before each chunk. With
    // 12 bytes of JSON and 36 of buffer that is 76.
    file.Write<uint32_t>(12 + 8 + json.size() + 8 + buffer.size());
    for (const auto& [type, chunk] : {std::pair{kJsonChunk, &json}, std::pair{kBufferChunk, &buffer}}) {
        file.Write<uint32_t>(chunk->size());
        file.Write<uint32_t>(type);
        file.WriteBytes(Base::AsBytes(*chunk));
    }
    return std::string(Base::AsText(file.TakeBytes()));
}

std::string MakeModelOfPictures(int pictureCount, const std::string& picture, int unshownTextureCount) {
    constexpr float kCorners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::string triangle(reinterpret_cast<const char*>(kCorners), sizeof(kCorners));
    const auto append = [](std::string& list, std::string_view item) {
        list += list.empty() ? "" : ", ";
        list += item;
    };
    std::string images;
    std::string textures;
    // These take the first texture indices, so picture i belongs to texture unshownTextureCount +
    // i. With 2 unshown and 3 pictures, textures 2 to 4 show images 0 to 2.
    for (int index = 0; index < unshownTextureCount; ++index) {
        append(textures, "{}");
    }
    for (int index = 0; index < pictureCount; ++index) {
        append(images, R"({"bufferView": 1, "mimeType": "image/png"})");
        append(textures, Base::Format(R"({{"source": {0}, "sampler": 0}})", index));
    }
    // View 0 is the triangle's 36 bytes and view 1 the picture right after them, so {1} serves as
    // both the length of one and the offset of the other.
    const std::string json =
        Base::Format(R"({{"asset": {{"version": "2.0"}},
        "buffers": [{{"byteLength": {0}}}],
        "bufferViews": [{{"buffer": 0, "byteLength": {1}}}, {{"buffer": 0, "byteOffset": {1}, "byteLength": {2}}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}}],
        "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}}],
        "images": [{3}], "textures": [{4}], "samplers": [{{}}]}})",
                     triangle.size() + picture.size(), triangle.size(), picture.size(), images, textures);
    return MakeGlb(json, triangle + picture);
}

}  // namespace Lightfoot
