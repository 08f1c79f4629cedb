/*
 * Converts a canvas to RGBA bytes, encodes them in memory and only then opens the file, so a
 * failed encoding leaves an existing file untouched.
 */
#include "png_file.h"

#include <fstream>

#include "palette.h"
#include "platform/encoders/png_encoder.h"

namespace qv::art {

void writePngFile(const std::string& path, const Canvas& c) {
  const std::vector<std::uint8_t> rgba = toBytes(c);
  std::vector<std::uint8_t> png;
  if (!encodePng(rgba.data(), c.width, c.height, png)) throw ArtError(path + ": cannot encode a " +
      std::to_string(c.width) + "x" + std::to_string(c.height) + " picture");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Also catches a failed open, since the stream stays failed through the write.
  if (!out) throw ArtError(path + ": cannot be written");
}

}  // namespace qv::art
