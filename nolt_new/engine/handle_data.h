// Element tables, the completion of a structure after reading (element numbers, defaults, the
// unit-cell atoms and the metric) and the small numeric helpers that go with it.
#pragma once
#include <vector>

#include "farray.h"

namespace nolt {

constexpr int NELEMENT_SYMBOLS = 101;   // H .. Cf, then "D ", "Wa", "OH"

// Built-in per-element data, indexed by element number (1-based).
const char* ELEMENT_SYMBOL(int z);      // two characters, 1 <= z <= 101
float ATOMICWT(int z);                  // atomic weight, 1 <= z <= 101

// Symbol (two characters, case counts) to element number for scattering; 0 and ok false when unknown.
void ATOMICNO(const char* symbol, int& z, bool& ok);
float BISO(int z);                      // default B in A^2, 1 <= z <= 99
void SCATTN(int z, double& b);          // neutron scattering length in fm, 1 <= z <= 99
void SCATTX(int z, double s, double& f);   // X-ray form factor at s = sin(theta)/lambda, 1 <= z <= 98
// The nine analytical coefficients a1 b1 a2 b2 a3 b3 a4 b4 c of element z (1 <= z <= 98).
const double* XRAY_COEFFICIENTS(int z);

// Fills ATOM_Z of the current phase from its symbols and the radiation type.
void GET_SCATTERING_FACTORS();

// Completes the current phase after a read.  Returns false when an atom's element is unknown
// (message 6 shown) or the metric is singular (message 27); the caller then abandons the file.
bool PROCESS_THE_DATA();
void GET_UNIT_CELL_ATOMS();
// Metric from the cell: GSTAR (reciprocal metric) and DETG of the current phase; false (message
// 27, GSTAR unchanged) when the metric is singular.
bool METR(const FArray1<float, 6>& cellpar, FArray2<double, 3, 3>& gstar, float& det);
// Inverse and determinant of a 3 x 3 matrix; a singular matrix (|det| < 1e-20) shows message 27
// and leaves the inverse unchanged.  Returns false then.
bool INV3(const FArray2<double, 3, 3>& a, FArray2<double, 3, 3>& inverse, double& det);
// Index heap sort: idx (1-based, n entries) visits values(1..n) in ascending order.
void INDEXX(int n, const double* values, int* idx);

}  // namespace nolt
