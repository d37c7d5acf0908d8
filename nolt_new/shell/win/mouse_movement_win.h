// Mouse handling of the powder program's frame window: the read-out, the cursor and the position
// lines.  Windows only; the read-out texts come from mouse_readout.h.
#pragma once
#include <windows.h>

namespace nolt {

void MOUSE_MOVE(int x, int y);
void MOUSE_MOVEMENT(int x, int y);
void H_LINE(POINT now, POINT old);
void V_LINE(POINT now, POINT old);
// The position lines as the paint leaves them (paint step 4).
void PAINT_POSITION_LINES();

}  // namespace nolt
