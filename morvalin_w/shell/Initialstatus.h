// Menu states of the drawing program after each attempt to read a data set.  The resource starts
// almost every item grayed; a good read enables the structure commands, a bad file grays them.
#pragma once

namespace morvalin {

void APPSTATUSONFILEOPEN();
void APPSTATUSONBADFILE();
void CHECK_IF_TEMPERATURE_FACTORS_EXIST(bool& result);
void ENABLE_LAUNCH_NOLT_MENU();

}  // namespace morvalin
