// A small PNG encoder for screenshots and the icon: 8-bit RGB or RGBA, no
// filtering, the image data in stored (uncompressed) deflate blocks. Files
// are about 3 bytes a pixel (2.7 MB at 1280x720); any PNG reader opens them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace lp {

// CRC-32 as PNG chunks use it (ISO 3309, polynomial 0xEDB88320), continuing from `crc`.
std::uint32_t png_crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
// Adler-32 as the zlib stream inside a PNG ends with it, continuing from `adler`.
std::uint32_t adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

// The whole PNG file for an image of `width` x `height` with `channels`
// bytes a pixel (3: RGB, 4: RGBA) whose rows are `stride` bytes apart in
// `pixels` (top row first).
std::vector<std::uint8_t> encode_png(int width, int height, int channels,
                                     std::span<const std::uint8_t> pixels, std::size_t stride);

// Writes the file through a temporary beside it, so a failed write never
// leaves half a picture under `path`. False with `error` set on failure.
bool write_file_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           std::string& error);

}  // namespace lp
