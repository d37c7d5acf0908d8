// Printing the powder pattern.  Windows only; the sampling and the page coordinates are in
// print_page.h.
#pragma once
#include <windows.h>

namespace nolt {

// PRINT_WINDOW asks for the printer and prints one page; PRINT_PAGE draws the page into any device
// context (a printer's, or a metafile's) of the given size in its pixels.
void PRINT_WINDOW(HDC frame_dc);
void PRINT_PAGE(HDC dc, HDC frame_dc, float page_width, float page_height);
// The orientation asked for at the next printing: 0 (program start) and 2 landscape, 1 portrait.
extern int PRINT_ORIENTATION;

}  // namespace nolt
