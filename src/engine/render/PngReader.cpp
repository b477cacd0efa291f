/*
 * Wraps libpng so that its errors become plain results: a size of 0 from the header, or false from
 * Read. An error leaves libpng by longjmp, so ReadHeader and Read each set a landing place of
 * their own, as one set by a function that has returned must not be used. Rows come in file order,
 * and a call of Read goes on where the last one stopped.
 */
#include "engine/render/PngReader.h"

#include <png.h>

namespace Engine {
namespace {

[[noreturn]] void GiveUp(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

} // namespace

PngReader::PngReader(const std::filesystem::path& file)
    : m_File(std::fopen(file.c_str(), "rbe"), std::fclose),
      m_Png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, Ignore)),
      m_Info(png_create_info_struct(m_Png)) {
    if (m_File && m_Info)
        ReadHeader();
}

PngReader::~PngReader() {
    png_destroy_read_struct(&m_Png, &m_Info, nullptr);
}

void PngReader::ReadHeader() {
    if (setjmp(png_jmpbuf(m_Png)))
        return;
    png_init_io(m_Png, m_File.get());
    png_set_user_limits(m_Png, Bitmap::kMaxSide, Bitmap::kMaxSide);
    // Each chunk has a checksum of its own.
    png_set_option(m_Png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(m_Png, m_Info);
    // Interlaced rows need several passes over the whole picture, so the size stays 0 and Read
    // refuses.
    if (png_get_interlace_type(m_Png, m_Info) != PNG_INTERLACE_NONE)
        return;
    // Palette, grey or 16-bit rows thus come out as four bytes a pixel, with alpha 255 where the
    // file has none.
    png_set_expand(m_Png);
    png_set_strip_16(m_Png);
    png_set_gray_to_rgb(m_Png);
    png_set_filler(m_Png, 255, PNG_FILLER_AFTER);
    m_Width = static_cast<int>(png_get_image_width(m_Png, m_Info));
    m_Height = static_cast<int>(png_get_image_height(m_Png, m_Info));
}

bool PngReader::Read(Bitmap& rows) {
    if (m_Width == 0 || rows.Width() != m_Width)
        return false;
    if (setjmp(png_jmpbuf(m_Png)))
        return false;
    for (int y = 0; y < rows.Height(); ++y)
        png_read_row(m_Png, &rows.At(0, y).r, nullptr);
    return true;
}

} // namespace Engine
