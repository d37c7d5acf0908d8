// Stand-ins for names of the scene view that the shell uses before the scene code is merged.
// Removed when the scene's own declarations arrive.
#pragma once

namespace morvalin {

extern float SCALE;          // fixed world width, below 1e-6 automatic
extern int HOME_ZONE[3];
extern int HOME_PLANE[3];

}  // namespace morvalin

namespace morvalin {

void FINDZONE(int zone[3]);      // zone [u v w] nearest the viewing direction
void FINDFACE(int face[3]);      // face (h k l) facing the viewer
void SWITCHPOLY(int& status);    // polyhedron shapes; status 1 when none can be made

}  // namespace morvalin
