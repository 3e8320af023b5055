/*
 * Encodes a fixed-size grey picture as PNG or JPEG and logs the outcome in one list shared by the
 * whole process. SaveScreenShot builds the path, opens the file, passes the stream to one of two
 * encoders and closes it itself, so the encoders must leave the stream open. Both encoders turn a
 * library error into a false result by jumping back to a setjmp point. A null or empty name
 * returns early and leaves no entry in the list.
 */
#include "Engine/VisGame.h"

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <vector>

#include "Win32/PathUtil.h"

namespace {

std::vector<VisGame_cl::ScreenShot>& Journal() {
    static std::vector<VisGame_cl::ScreenShot> shots;
    return shots;
}

// The headless frame: mid grey, RGB.
std::vector<unsigned char> HeadlessFrame() {
    return std::vector<unsigned char>(static_cast<size_t>(VisGame_cl::kShotWidth) * VisGame_cl::kShotHeight * 3, 0x80);
}

bool WritePng(FILE* f, const std::vector<unsigned char>& rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng jumps here when a later call fails. The point has to be set before png_init_io and
    // the writes, since the default handler aborts without one.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, VisGame_cl::kShotWidth, VisGame_cl::kShotHeight, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < VisGame_cl::kShotHeight; ++y)
        png_write_row(png, rgb.data() + static_cast<size_t>(y) * VisGame_cl::kShotWidth * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// libjpeg ends the process on an error unless the handler jumps back.
struct JpegError {
    // Has to stay the first member: cinfo->err points at it, and JpegErrorExit casts that pointer
    // back to the whole JpegError to reach the jump buffer.
    jpeg_error_mgr base;
    std::jmp_buf back;
};
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->back, 1); }

bool WriteJpeg(FILE* f, std::vector<unsigned char>& rgb) {
    jpeg_compress_struct cinfo{};  // zeroed: destroying it before creation is harmless
    JpegError jerr;
    cinfo.err = jpeg_std_error(&jerr.base);
    // Set after jpeg_std_error, which fills in every handler and would overwrite this one.
    jerr.base.error_exit = JpegErrorExit;
    if (setjmp(jerr.back)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = VisGame_cl::kShotWidth;
    cinfo.image_height = VisGame_cl::kShotHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Reads in_color_space to choose its settings, so the colour space comes before it and the
    // quality after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are tightly packed at 320 * 3 = 960 bytes, so row 2 starts at byte 1920.
        JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.next_scanline) * VisGame_cl::kShotWidth * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool VisGame_cl::SaveScreenShot(const char* fileName, bool jpeg, bool addExtension, const VisBaseEntity_cl* subject) {
    if (!fileName || !*fileName) return false;
    std::string path = Win32Path::ToNative(fileName);
    if (addExtension) path += jpeg ? ".jpg" : ".png";
    bool written = false;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::vector<unsigned char> frame = HeadlessFrame();
        written = jpeg ? WriteJpeg(f, frame) : WritePng(f, frame);
        // fclose stands first so that it runs even after a failed encode; it also flushes, so a
        // full disk may show up just here.
        written = std::fclose(f) == 0 && written;
        if (!written) std::remove(path.c_str());
    }
    // Reached when fopen failed too, with written false.
    Journal().push_back({path, jpeg, written, subject});
    return written;
}

const std::vector<VisGame_cl::ScreenShot>& VisGame_cl::GetScreenShots() { return Journal(); }
void VisGame_cl::ClearScreenShots() { Journal().clear(); }
