// The selection band of the drawing window: the rectangle the user drags with the left button to
// choose the atoms that Cut and Crop act on.  The window procedure hands the button and move
// messages here; the band is drawn over the frame on the screen (the kept frame of the graphics
// module), so dragging it never draws the scene again.
#pragma once

namespace morvalin {

extern bool BAND_ARMED;            // the left button went down on an open file
extern bool BAND_SHOWN;            // a band has been drawn and not yet removed
extern int BAND_START[2];          // client pixel where the left button went down (also the last right click)
extern float BAND_START_WORLD[2];  // BAND_START in world coordinates
extern float BAND_END_WORLD[2];    // the band's current corner (the mouse) in world coordinates

// The left button went down at client pixel (x, y) on a read data set: a band still shown is
// removed by drawing the scene again, the start is kept, and a band is armed when a file is open.
void BAND_PRESS(int x, int y);
// The mouse moved to (x, y); left_alone: the left button is the only button down.  Another button
// state ends the band (and takes a shown band off the screen).  Beyond 20 pixels from the start in
// x or in y the band is shown from the start to the pointer.  Returns true when it was shown (the
// window then keeps the mouse until the button is released).
bool BAND_DRAG(bool left_alone, int x, int y);
// The band's menu was left: the band ends (the window repaints without it).
void BAND_CLEAR();

}  // namespace morvalin
