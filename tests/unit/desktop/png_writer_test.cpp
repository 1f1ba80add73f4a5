/*
 * Checks the PNG encoder by taking its output apart again with small readers written here, so that
 * encoder and test share little code. The encoded bytes are split into chunks, the IDAT payload is
 * unpacked from stored deflate blocks, and the rows are compared with the source pixels. The
 * readers index without bounds checks, so they suit only well-formed output. Checksums are tested
 * on known values first, as inflate_stored relies on adler32 itself. The last test covers writing
 * to disk.
 */
#include "platform/desktop/src/png_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace lp::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// PNG fields and the zlib trailer are big-endian. Each byte is widened to 32 bits before the
// shift, since a promoted int would overflow into its sign bit at 24.
std::uint32_t be32(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

// A bit-at-a-time CRC-32, written apart from the table-driven one under test.
std::uint32_t slow_crc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // The mask 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the
    // reflected polynomial is mixed in without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

struct Chunk {
  std::string type;
  Bytes data;
};

// Splits a PNG into chunks, checking the signature and every CRC.
std::vector<Chunk> read_chunks(const Bytes& png) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_GE(png.size(), 8u);
  EXPECT_EQ(std::memcmp(png.data(), kSignature, 8), 0);
  std::vector<Chunk> chunks;
  // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each around no data, as
  // in IEND.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t len = be32(png, at);
    Chunk c;
    c.type.assign(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
    c.data.assign(png.begin() + static_cast<long>(at) + 8,
                  png.begin() + static_cast<long>(at + 8 + len));
    // The CRC covers the type and the data but not the length field, hence the start at +4 and the
    // size len + 4.
    EXPECT_EQ(be32(png, at + 8 + len), slow_crc(&png[at + 4], len + 4)) << c.type;
    chunks.push_back(std::move(c));
    at += 12 + len;
  }
  return chunks;
}

// Reads a zlib stream of stored deflate blocks back into the raw bytes.
Bytes inflate_stored(const Bytes& z) {
  // The first two bytes, read as a big-endian number, must divide by 31; 0x78 0x01 is 30721, which
  // is 31 x 991.
  EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "zlib header check bits";
  EXPECT_EQ(z[0] & 0x0F, 8) << "deflate";
  Bytes raw;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    // Bit 0 marks the final block and the next two bits give its type. A stored block's data is
    // byte-aligned, so its header takes up one whole byte here.
    last = z[at] & 1;
    EXPECT_EQ((z[at] >> 1) & 3, 0) << "stored block";
    // Block lengths are little-endian, unlike the checksum at the end, and the second one is the
    // bitwise complement of the first.
    const unsigned len = z[at + 1] | (z[at + 2] << 8);
    const unsigned nlen = z[at + 3] | (z[at + 4] << 8);
    EXPECT_EQ(len ^ 0xFFFFu, nlen);
    raw.insert(raw.end(), z.begin() + static_cast<long>(at) + 5,
               z.begin() + static_cast<long>(at + 5 + len));
    at += 5 + len;
  }
  // Just the four Adler-32 bytes may remain after the final block; the sum is taken over the raw
  // bytes, not the packed ones.
  EXPECT_EQ(at + 4, z.size());
  EXPECT_EQ(be32(z, at), adler32(raw));
  return raw;
}

TEST(PngWriter, ChecksumsMatchTheirStandardCheckValues) {
  EXPECT_EQ(png_crc32(bytes_of("123456789")), 0xCBF43926u);
  EXPECT_EQ(adler32(bytes_of("Wikipedia")), 0x11E60398u);
  // Continuing over a split gives the same as one pass.
  const Bytes a = bytes_of("12345"), b = bytes_of("6789");
  // The second argument is the finished CRC of the earlier part, so the function has to undo the
  // final inversion before it goes on.
  EXPECT_EQ(png_crc32(b, png_crc32(a)), 0xCBF43926u);
  // Long runs of 0xFF are where a lazy modulo overflows.
  const Bytes ff(100'000, 0xFF);
  std::uint32_t s1 = 1, s2 = 0;
  // Reducing at every step keeps both sums below 65521, so this reference cannot overflow.
  for (std::uint8_t x : ff) s1 = (s1 + x) % 65521, s2 = (s2 + s1) % 65521;
  EXPECT_EQ(adler32(ff), (s2 << 16) | s1);
}

TEST(PngWriter, ImageRowsComeBackFromTheFileWithStrideAndBlockSplits) {
  struct Case {
    int w, h, channels;
    std::size_t stride;
  };
  // 1x1; rows with padding; an image over 64 KiB (several stored blocks) in RGBA.
  for (const Case& c : {Case{1, 1, 3, 3}, Case{5, 3, 3, 20}, Case{200, 120, 4, 800}}) {
    // The 5-pixel RGB case has 15 bytes of pixels in a stride of 20, leaving 5 of padding. The
    // RGBA case packs to (800 + 1) x 120 = 96120 bytes, more than the 65535 one stored block can
    // hold.
    Bytes pixels(c.stride * static_cast<std::size_t>(c.h));
    // Neighbouring bytes and neighbouring rows differ in this pattern, so a shifted or repeated
    // row shows up.
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const auto chunks = read_chunks(encode_png(c.w, c.h, c.channels, pixels, c.stride));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(be32(chunks[0].data, 0), static_cast<std::uint32_t>(c.w));
    EXPECT_EQ(be32(chunks[0].data, 4), static_cast<std::uint32_t>(c.h));
    EXPECT_EQ(chunks[0].data[8], 8);                        // bits per channel
    EXPECT_EQ(chunks[0].data[9], c.channels == 4 ? 6 : 2);  // RGBA or RGB
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    const Bytes raw = inflate_stored(chunks[1].data);
    const std::size_t row = static_cast<std::size_t>(c.w * c.channels);
    // Each row gains one filter byte and loses its padding: 5x3 RGB gives (15 + 1) x 3 = 48 bytes.
    ASSERT_EQ(raw.size(), (row + 1) * static_cast<std::size_t>(c.h));
    for (int y = 0; y < c.h; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * (row + 1);
      EXPECT_EQ(raw[at], 0) << "filter type of row " << y;
      EXPECT_TRUE(std::equal(
          raw.begin() + static_cast<long>(at) + 1, raw.begin() + static_cast<long>(at + 1 + row),
          pixels.begin() + static_cast<long>(static_cast<std::size_t>(y) * c.stride)))
          << "row " << y;
    }
  }
}

TEST(PngWriter, AFailedWriteReportsAndLeavesNoFile) {
  const ScratchDir scratch("lplate-png-test");
  const std::filesystem::path& dir = scratch.path();
  std::string error;
  const Bytes data = {1, 2, 3};
  // The parent directory does not exist, and the write must fail without creating it.
  EXPECT_FALSE(write_file_atomically(dir / "missing" / "shot.png", data, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

  error.clear();
  ASSERT_TRUE(write_file_atomically(dir / "shot.png", data, error)) << error;
  EXPECT_EQ(std::filesystem::file_size(dir / "shot.png"), 3u);
  // After a success the temporary file must be gone too, with only the final name left.
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.part"));
}

}  // namespace
}  // namespace lp::test
