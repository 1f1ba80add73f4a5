/*
 * Builds PNG files in memory and puts bytes on disk. encode_png gathers the rows into one raw
 * buffer, wraps it in a zlib stream of stored blocks closed by the Adler-32, then appends the
 * chunks after the signature, with put_chunk adding each length and CRC. write_file_atomically
 * stands apart: it takes finished bytes and reports failure through its result and `error`.
 */
#include "platform/desktop/src/png_writer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lp {

namespace {

// Each entry is the CRC of one byte value, taken bit by bit, so png_crc32 can consume a whole byte
// per lookup. Entry 128 shifts down to 1 in seven rounds, and the eighth yields 0xEDB88320 itself.
constexpr std::array<std::uint32_t, 256> make_crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = make_crc_table();

// Largest payload of one stored deflate block.
constexpr std::size_t kStoredBlockMax = 65535;

void put_u32_be(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void put_chunk(std::vector<std::uint8_t>& out, const char type[5],
               std::span<const std::uint8_t> data) {
  put_u32_be(out, static_cast<std::uint32_t>(data.size()));
  // An index, not a pointer, because the inserts below may reallocate `out`.
  const std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data, not the length.
  put_u32_be(out, png_crc32(std::span(out).subspan(type_at)));
}

}  // namespace

std::uint32_t png_crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  // The inversion here undoes the one on return, so a previous result can be passed back in to
  // continue; the default 0 starts from all ones.
  crc = ~crc;
  for (std::uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = adler & 0xFFFFu, b = adler >> 16;
  // 5552 bytes is the longest run whose sums cannot overflow 32 bits.
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t end = std::min(bytes.size(), i + 5552);
    for (; i < end; ++i) {
      a += bytes[i];
      b += a;
    }
    // Reducing once per run instead of once per byte is enough, and leaves both sums below 65521
    // for the next run and for the 16-bit halves of the result.
    a %= kMod;
    b %= kMod;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> encode_png(int width, int height, int channels,
                                     std::span<const std::uint8_t> rgb, std::size_t stride) {
  assert(width > 0 && height > 0 && (channels == 3 || channels == 4));
  const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  // The last row needs no padding after it: two rows of 6 bytes at stride 8 need 14 bytes, not 16.
  assert(stride >= row && rgb.size() >= stride * (static_cast<std::size_t>(height) - 1) + row);

  // Scanlines, each led by its filter type (0: none).
  std::vector<std::uint8_t> raw;
  raw.reserve((row + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const auto line = rgb.subspan(static_cast<std::size_t>(y) * stride, row);
    raw.insert(raw.end(), line.begin(), line.end());
  }

  // zlib stream: header (deflate, 32 KiB window, no dictionary, check bits
  // making 0x7801 a multiple of 31), stored blocks, Adler-32 of the raw data.
  std::vector<std::uint8_t> z;
  // Five header bytes per block; the 16 covers the final partial block's header, the two zlib
  // bytes and the Adler-32. A 1280x720 RGB image has 2765520 raw bytes in 43 blocks, adding 221
  // bytes where 226 are reserved.
  z.reserve(raw.size() + raw.size() / kStoredBlockMax * 5 + 16);
  z.push_back(0x78);
  z.push_back(0x01);
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(kStoredBlockMax, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
    const auto len = static_cast<std::uint16_t>(n);
    // A stored block repeats its length inverted as a check, both low byte first, unlike the
    // big-endian chunk fields: 65535 gives FF FF 00 00.
    const auto nlen = static_cast<std::uint16_t>(~len);
    z.push_back(static_cast<std::uint8_t>(len));
    z.push_back(static_cast<std::uint8_t>(len >> 8));
    z.push_back(static_cast<std::uint8_t>(nlen));
    z.push_back(static_cast<std::uint8_t>(nlen >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  // Taken over the raw scanlines, filter bytes included, not over the block headers.
  put_u32_be(z, adler32(raw));

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  put_u32_be(ihdr, static_cast<std::uint32_t>(width));
  put_u32_be(ihdr, static_cast<std::uint32_t>(height));
  // 8 bits a channel, colour type RGB (2) or RGBA (6), deflate, the one
  // filter method, no interlace.
  const std::uint8_t colour_type = channels == 4 ? 6 : 2;
  ihdr.insert(ihdr.end(), {8, colour_type, 0, 0, 0});
  put_chunk(out, "IHDR", ihdr);
  put_chunk(out, "IDAT", z);
  put_chunk(out, "IEND", {});
  return out;
}

bool write_file_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           std::string& error) {
  std::filesystem::path temp = path;
  // Appended to the full name (shot.png.part), which keeps the temporary in the same directory, so
  // the rename need not cross file systems.
  temp += ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Saved before fclose, which may overwrite errno. fclose is checked too, since buffered bytes
  // may only fail to reach the disk there.
  const int write_errno = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    error = std::strerror(written ? errno : write_errno);
    std::remove(temp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = ec.message();
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace lp
