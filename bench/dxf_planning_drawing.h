#pragma once
#include <cstddef>
#include <string>

// Writes a planning-like DXF file (R2000, code page 936) of about `megabytes` MB: model
// space full of lightweight polylines with bulges and widths, single-line texts in
// Chinese, hatches over polyline loops and references of a few blocks, spread over two
// hundred layers. It is written as text, not through the platform, so reading it tests
// the reader on a file it did not write. Answers the size written (0 on failure).
std::size_t writePlanningDxf(const std::string& path, std::size_t megabytes);
