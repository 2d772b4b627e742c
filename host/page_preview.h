// The preview of a plot: what reached the printer, decoded from the printer stream, as a PNG.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// A preview is at most this many pixels on its longer side; a larger page is reduced by the
// smallest whole factor that fits it, each preview pixel the mean of its block of page pixels.
constexpr int32_t kPreviewMaxSide = 4096;

// Decodes the printer stream in `stream_file` and writes its first printed page as a PNG to `png`
// (its rows as sent: a page cut short shows the rows that reached the printer). Messages name the
// stream `stream_name` and the PNG `png_name`. False, with `error` set, when the stream cannot be
// read or decoded, holds no printed row, or the PNG cannot be written.
bool write_page_preview(const std::filesystem::path& stream_file, const std::filesystem::path& stream_name,
                        std::FILE* png, const std::filesystem::path& png_name, std::string& error);
