// The JPEG and PNG writers on pictures of odd sizes, on 1, 2, 4 and 8 threads. With TVWRITERS
// set to a folder, each picture's files and their decoded pixels are left there for
// tests/writers_decoded.sh to decode with other programs.
#include <gtest/gtest.h>

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "capture/bmp_writer.h"
#include "capture/jpeg_writer.h"
#include "capture/png_writer.h"
#include "capture/scroll_join.h"

namespace {

struct Size {
  int32_t width, height;
};

// One row, 17 rows, one column, widths no multiple of 16, and heights across several bands
// of both writers, not ending on a band.
const Size kSizes[] = {{300, 1}, {45, 17}, {1, 700}, {1001, 300}, {333, 1100}, {16, 256}, {77, 129}};
const int32_t kThreadCounts[] = {1, 2, 4, 8};
const uint16_t kDepths[] = {24, 32};

// Gradients with a little noise, unlike from row to row, so a band out of place shows.
std::vector<uint8_t> MakePixels(const Size& s, uint16_t bits) {
  const size_t stride = static_cast<size_t>(RowStride(s.width, bits));
  std::vector<uint8_t> pixels(stride * s.height, 0xEE);
  uint32_t seed = 12345;
  for (int32_t y = 0; y < s.height; ++y)
    for (int32_t x = 0; x < s.width; ++x) {
      seed = seed * 1103515245 + 12345;
      uint8_t* p = pixels.data() + y * stride + x * (bits / 8);
      p[0] = static_cast<uint8_t>((x * 3 + y) % 200 + (seed >> 29));
      p[1] = static_cast<uint8_t>(y % 240 + (seed >> 29));
      p[2] = static_cast<uint8_t>((x + 2 * y) % 220 + (seed >> 29));
    }
  return pixels;
}

std::string Name(const Size& s, uint16_t bits) {
  return std::to_string(s.width) + "x" + std::to_string(s.height) + "_" + std::to_string(bits);
}

std::vector<uint8_t> ReadAll(FILE* file) {
  std::vector<uint8_t> bytes(static_cast<size_t>(ftell(file)));
  rewind(file);
  EXPECT_EQ(fread(bytes.data(), 1, bytes.size(), file), bytes.size());
  fclose(file);
  return bytes;
}

std::vector<uint8_t> Jpeg(const Picture& p, int32_t quality, int32_t workers) {
  FILE* out = tmpfile();
  char message[kWriterMessageSize] = "";
  EXPECT_TRUE(WriteJpegFileWith(out, p, quality, workers, message)) << message;
  return ReadAll(out);
}

std::vector<uint8_t> Png(const Picture& p, int32_t level, int32_t workers) {
  FILE* out = tmpfile();
  char message[kWriterMessageSize] = "";
  EXPECT_TRUE(WritePngFileWith(out, p, PngDefaults(level), workers, message)) << message;
  return ReadAll(out);
}

// What one libjpeg compressor writes for the whole picture, with a restart marker after every
// MCU row or (restartRows 0) none.
std::vector<uint8_t> LibjpegReference(const Picture& p, int32_t quality, int restartRows = 1) {
  jpeg_compress_struct c;
  jpeg_error_mgr errors;
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &bytes, &size);
  c.image_width = p.width;
  c.image_height = p.height;
  c.input_components = p.bitsPerPixel / 8;
  c.in_color_space = p.bitsPerPixel == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  c.restart_in_rows = restartRows;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(TopDownRow(p, c.next_scanline));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> result(bytes, bytes + size);
  free(bytes);
  return result;
}

// The markers after the start of scan: each RSTn, in order.
std::vector<int> RestartMarkers(const std::vector<uint8_t>& jpeg) {
  size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at + 1] != 0xDA) at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
  std::vector<int> markers;
  for (at += 2; at + 1 < jpeg.size(); ++at)
    if (jpeg[at] == 0xFF && jpeg[at + 1] >= 0xD0 && jpeg[at + 1] <= 0xD7) markers.push_back(jpeg[at + 1] - 0xD0);
  return markers;
}

struct JpegDecoding {
  jpeg_error_mgr standard;
  jmp_buf recovery;
};

void DecodeFailed(j_common_ptr c) { longjmp(reinterpret_cast<JpegDecoding*>(c->err)->recovery, 1); }

// RGB rows, top first; empty when libjpeg refuses the stream. Warnings (a restart marker out
// of place) are failures too.
std::vector<uint8_t> DecodeJpeg(const std::vector<uint8_t>& jpeg, int* warnings) {
  jpeg_decompress_struct d;
  JpegDecoding errors;
  d.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = DecodeFailed;
  std::vector<uint8_t> rgb;
  if (setjmp(errors.recovery)) {
    jpeg_destroy_decompress(&d);
    return {};
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, jpeg.data(), jpeg.size());
  jpeg_read_header(&d, TRUE);
  d.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d);
  rgb.resize(static_cast<size_t>(d.output_width) * 3 * d.output_height);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = rgb.data() + static_cast<size_t>(d.output_scanline) * d.output_width * 3;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  *warnings = static_cast<int>(errors.standard.num_warnings);
  jpeg_destroy_decompress(&d);
  return rgb;
}

// The picture's pixels as RGB rows, top first.
std::vector<uint8_t> ScreenRgb(const Picture& p) {
  std::vector<uint8_t> rgb;
  for (int32_t y = 0; y < p.height; ++y) {
    const uint8_t* row = TopDownRow(p, y);
    for (int32_t x = 0; x < p.width; ++x, row += p.bitsPerPixel / 8) rgb.insert(rgb.end(), {row[2], row[1], row[0]});
  }
  return rgb;
}

struct PngReading {
  const std::vector<uint8_t>* bytes;
  size_t at;
};

void ReadPngBytes(png_structp png, png_bytep to, size_t size) {
  PngReading* r = static_cast<PngReading*>(png_get_io_ptr(png));
  if (r->at + size > r->bytes->size()) png_error(png, "past the end");
  memcpy(to, r->bytes->data() + r->at, size);
  r->at += size;
}

// RGB rows by libpng, which checks every chunk's CRC; empty when it refuses the file.
std::vector<uint8_t> DecodePng(const std::vector<uint8_t>& bytes, png_uint_32* width, png_uint_32* height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> rgb;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  PngReading reading = {&bytes, 0};
  png_set_read_fn(png, &reading, ReadPngBytes);
  png_read_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(png_get_bit_depth(png, info), 8);
  rgb.resize(static_cast<size_t>(*width) * 3 * *height);
  for (png_uint_32 y = 0; y < *height; ++y) png_read_row(png, rgb.data() + static_cast<size_t>(y) * *width * 3, nullptr);
  png_read_end(png, nullptr);
  EXPECT_EQ(reading.at, bytes.size()) << "bytes after IEND";
  png_destroy_read_struct(&png, &info, nullptr);
  return rgb;
}

void Save(const std::string& name, const std::vector<uint8_t>& bytes) {
  FILE* out = fopen(name.c_str(), "wb");
  ASSERT_TRUE(out) << name;
  fwrite(bytes.data(), 1, bytes.size(), out);
  fclose(out);
}

void SavePpm(const std::string& name, const Size& s, const std::vector<uint8_t>& rgb) {
  std::string header = "P6\n" + std::to_string(s.width) + " " + std::to_string(s.height) + "\n255\n";
  std::vector<uint8_t> bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), rgb.begin(), rgb.end());
  Save(name, bytes);
}

// Where TVWRITERS asks for the files, in Windows form, or empty.
std::string DumpFolder() {
  const char* folder = getenv("TVWRITERS");
  return folder ? std::string(folder) + "\\" : std::string();
}

TEST(JpegWriter, SameBytesOnAnyThreadCountAsOneCompressorWithRestartsPerMcuRow) {
  for (const Size& s : kSizes)
    for (uint16_t bits : kDepths) {
      const std::vector<uint8_t> pixels = MakePixels(s, bits);
      const Picture p = {s.width, s.height, bits, pixels.data(), nullptr, 0};
      const std::vector<uint8_t> reference = LibjpegReference(p, 90);
      for (int32_t threads : kThreadCounts)
        EXPECT_TRUE(Jpeg(p, 90, threads) == reference) << Name(s, bits) << " on " << threads << " threads";
    }
}

TEST(JpegWriter, RestartMarkersNumberedInOrderOnePerMcuRowDecodedCleanly) {
  for (const Size& s : kSizes)
    for (uint16_t bits : kDepths) {
      const std::vector<uint8_t> pixels = MakePixels(s, bits);
      const Picture p = {s.width, s.height, bits, pixels.data(), nullptr, 0};
      const std::vector<uint8_t> jpeg = Jpeg(p, 90, 8);
      const std::vector<int> markers = RestartMarkers(jpeg);
      ASSERT_EQ(markers.size(), static_cast<size_t>((s.height + 15) / 16 - 1)) << Name(s, bits);
      for (size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(markers[i], static_cast<int>(i % 8)) << Name(s, bits);
      int warnings = -1;
      const std::vector<uint8_t> rgb = DecodeJpeg(jpeg, &warnings);
      ASSERT_EQ(rgb.size(), static_cast<size_t>(s.width) * s.height * 3) << Name(s, bits);
      EXPECT_EQ(warnings, 0) << Name(s, bits);
      // Near the picture, as JPEG goes: a band out of place would be far off.
      const std::vector<uint8_t> want = ScreenRgb(p);
      double error = 0;
      for (size_t i = 0; i < rgb.size(); ++i) error += abs(rgb[i] - want[i]);
      EXPECT_LT(error / rgb.size(), 6.0) << Name(s, bits);
      const std::string folder = DumpFolder();
      if (folder.empty()) continue;
      Save(folder + Name(s, bits) + ".jpg", jpeg);
      SavePpm(folder + Name(s, bits) + "_jpg.ppm", s, rgb);
    }
}

// Restart markers change how the DC differences are coded, never what they are.
TEST(JpegWriter, DecodesToThePixelsOfAStreamWithoutRestartMarkers) {
  for (const Size& s : kSizes) {
    const std::vector<uint8_t> pixels = MakePixels(s, 32);
    const Picture p = {s.width, s.height, 32, pixels.data(), nullptr, 0};
    int warnings = -1;
    const std::vector<uint8_t> without = DecodeJpeg(LibjpegReference(p, 75, 0), &warnings);
    ASSERT_FALSE(without.empty());
    EXPECT_TRUE(DecodeJpeg(Jpeg(p, 75, 4), &warnings) == without) << Name(s, 32);
  }
}

TEST(PngWriter, SameBytesOnAnyThreadCountDecodedByLibpngToThePixels) {
  for (const Size& s : kSizes)
    for (uint16_t bits : kDepths) {
      const std::vector<uint8_t> pixels = MakePixels(s, bits);
      const Picture p = {s.width, s.height, bits, pixels.data(), nullptr, 0};
      for (int32_t level : {0, 1, 9}) {
        const std::vector<uint8_t> serial = Png(p, level, 1);
        for (int32_t threads : kThreadCounts)
          EXPECT_TRUE(Png(p, level, threads) == serial) << Name(s, bits) << " level " << level << " on " << threads;
        png_uint_32 width = 0, height = 0;
        EXPECT_TRUE(DecodePng(serial, &width, &height) == ScreenRgb(p)) << Name(s, bits) << " level " << level;
        EXPECT_EQ(width, static_cast<png_uint_32>(s.width));
        EXPECT_EQ(height, static_cast<png_uint_32>(s.height));
        const std::string folder = DumpFolder();
        if (folder.empty() || level != 1) continue;
        Save(folder + Name(s, bits) + ".png", serial);
        SavePpm(folder + Name(s, bits) + "_screen.ppm", s, ScreenRgb(p));
      }
    }
}

// Every filter choice decodes to the picture: a filter done wrong shows only where chosen.
TEST(PngWriter, EachFilterAndStrategyDecodesToThePixels) {
  const struct {
    int32_t filters, strategy;
  } kCases[] = {{PNG_FILTER_NONE, Z_DEFAULT_STRATEGY}, {PNG_FILTER_SUB, Z_RLE},   {PNG_FILTER_UP, Z_FILTERED},
                {PNG_FILTER_AVG, Z_DEFAULT_STRATEGY},  {PNG_FILTER_PAETH, Z_RLE}, {PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY}};
  const Size s = {101, 700};
  const std::vector<uint8_t> pixels = MakePixels(s, 32);
  const Picture p = {s.width, s.height, 32, pixels.data(), nullptr, 0};
  for (const auto& c : kCases) {
    FILE* out = tmpfile();
    char message[kWriterMessageSize] = "";
    ASSERT_TRUE(WritePngFileWith(out, p, PngSettings{1, c.filters, c.strategy}, 4, message)) << message;
    png_uint_32 width = 0, height = 0;
    EXPECT_TRUE(DecodePng(ReadAll(out), &width, &height) == ScreenRgb(p)) << "filters " << c.filters;
  }
}

std::vector<uint8_t> Bmp(const Picture& p) {
  FILE* out = tmpfile();
  RowBand band;
  EXPECT_TRUE(MakeRowBand(p, &band));
  EXPECT_TRUE(WriteBmp(out, p, band));
  free(band.rows);
  return ReadAll(out);
}

// A scrolled capture's picture comes in strips: each writer gives the bytes it gives for the
// same rows in one block, with strips of one row, of a few, and of more rows than there are.
TEST(Writers, TakeTheirRowsFromStripsAsFromOneBlock) {
  for (const Size& s : kSizes) {
    const std::vector<uint8_t> pixels = MakePixels(s, 32);
    const Picture whole = {s.width, s.height, 32, pixels.data(), nullptr, 0};
    const int32_t stride = static_cast<int32_t>(RowStride(s.width, 32));
    const JoinFrame frame = {pixels.data() + (s.height - 1) * stride, -stride, s.width, s.height};
    for (int32_t stripRows : {1, 7, s.height + 3}) {
      StripPicture strips;
      StartStrips(&strips, s.width);
      strips.stripRows = stripRows;
      // In two appends, as frames come.
      ASSERT_TRUE(AppendRows(&strips, frame, 0, s.height / 2));
      ASSERT_TRUE(AppendRows(&strips, frame, s.height / 2, s.height - s.height / 2));
      const Picture p = StripsAsPicture(strips);
      const std::string name = Name(s, 32) + " in strips of " + std::to_string(stripRows);
      EXPECT_TRUE(Bmp(p) == Bmp(whole)) << name;
      EXPECT_TRUE(Png(p, 1, 4) == Png(whole, 1, 4)) << name;
      EXPECT_TRUE(Jpeg(p, 75, 4) == Jpeg(whole, 75, 4)) << name;
      FreeStrips(&strips);
    }
  }
}

}  // namespace
