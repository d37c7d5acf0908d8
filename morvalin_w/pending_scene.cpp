/*
 * Answers the scene queries with constants: zone and face are both 0 0 1, and SWITCHPOLY reports
 * status 1.
 */
#include "pending_scene.h"

namespace morvalin {

float SCALE = 0;
int HOME_ZONE[3] = {0, 0, 0};
int HOME_PLANE[3] = {0, 0, 0};

}  // namespace morvalin

namespace morvalin {

void FINDZONE(int zone[3]) { zone[0] = zone[1] = 0; zone[2] = 1; }
void FINDFACE(int face[3]) { face[0] = face[1] = 0; face[2] = 1; }
void SWITCHPOLY(int& status) { status = 1; }

}  // namespace morvalin
