/*
 * Reads a PNG of any stored form into one grey byte per pixel, together with the resolution it
 * declares, and writes such an image back as an 8-bit grey PNG. Both functions drive libpng the
 * same way: a setjmp point catches its errors and frees its structures, while the FILE handle sits
 * in a unique_ptr that closes it on every return.
 */
#include "fpkitpng/pngimage.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool readGreyPng(const std::string &path, GreyPng &out, std::string &error)
{
    // Opened without waiting and read only when it is a regular file: a pipe
    // among a set's images would hold the run for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat status {};
    // A failed open (fd below 0) skips this test and is reported as "cannot open" just below.
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        error = "not a regular file: " + path;
        return false;
    }
    // Once fdopen succeeds, the FILE owns the descriptor and fclose closes it. If fdopen fails,
    // the descriptor is still open and is closed by hand.
    std::unique_ptr<FILE, int (*)(FILE *)> file(fd >= 0 ? ::fdopen(fd, "rb") : nullptr, &std::fclose);
    if (!file) {
        if (fd >= 0)
            ::close(fd);
        error = "cannot open " + path;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    // libpng jumps back here on any read error after this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "not a readable PNG: " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Whatever the stored form, hand back one grey byte a pixel.
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_palette_to_rgb(png);
    // Palette images also carry the colour bit and have just been expanded to RGB. The weights of
    // -1 select libpng's default grey coefficients.
    if (png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR)
        png_set_rgb_to_gray_fixed(png, 1, -1, -1);
    png_read_update_info(png, info);
    out.width = int(png_get_image_width(png, info));
    out.height = int(png_get_image_height(png, info));
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
    out.dpi = 0;
    if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER)
        out.dpi = int(std::lround(resX * 0.0254));
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    // The row pointers point straight into out.pixels, so png_read_image fills it in place. After
    // the transforms a row is exactly width bytes.
    std::vector<png_bytep> rows(std::size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        rows[std::size_t(y)] = out.pixels.data() + std::size_t(y) * std::size_t(out.width);
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool writeGreyPng(const std::string &path, const GreyPng &image, std::string &error)
{
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dpi > 0) {
        // The same conversion in reverse: 500 / 0.0254 = 19685.04, stored as 19685, which reads
        // back as 500.
        const auto perMetre = png_uint_32(std::lround(image.dpi / 0.0254));
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels.data() + std::size_t(y) * std::size_t(image.width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
