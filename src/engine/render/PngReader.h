#pragma once

#include "engine/render/Bitmap.h"

#include <cstdio>
#include <memory>

struct png_struct_def;
struct png_info_def;

namespace Engine {

/// Reads a PNG file a few rows at a time, so that a picture that is wanted small never takes its full size in memory.
class PngReader {
public:
    explicit PngReader(const std::filesystem::path& file);
    ~PngReader();
    PngReader(const PngReader&) = delete;

    /// Both are 0 if the file is missing, too large or no PNG.
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    /// Fills a bitmap of the picture's width with the next rows. False if the file is damaged.
    bool Read(Bitmap& rows);

private:
    void ReadHeader();

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_File;
    png_struct_def* m_Png = nullptr;
    png_info_def* m_Info = nullptr;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace Engine
