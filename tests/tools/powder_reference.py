#!/usr/bin/python3
"""Reference powder intensities from an independent calculator (pymatgen's XRD and neutron
calculators), written once into tests/data/nolt/reference_intensities.txt for the engine's tests.

Each structure is written with its whole unit-cell content (space group P1), so the test needs no
space-group code; the peaks are written grouped by d-spacing, scaled so that the strongest is 100.

Run with Debian's python3 (python3-pymatgen):  /usr/bin/python3 tests/tools/powder_reference.py
"""
import os

from pymatgen.analysis.diffraction.neutron import NDCalculator
from pymatgen.analysis.diffraction.xrd import XRDCalculator
from pymatgen.core import Lattice, Structure

CU_AVG = (2 * 1.540562 + 1.54439) / 3
MO_AVG = (2 * 0.7093 + 0.71359) / 3

CASES = [
    # name, lattice, space group, species, coordinates, B per element, radiation, wavelength, 2-theta range
    ("rocksalt-x", Lattice.cubic(5.6402), "Fm-3m", ["Na", "Cl"], [[0, 0, 0], [0.5, 0.5, 0.5]],
     {"Na": 1.2, "Cl": 0.9}, "X", CU_AVG, (5, 90)),
    ("quartz-x", Lattice.hexagonal(4.9134, 5.4052), "P3_221", ["Si", "O"],
     [[0.4697, 0.0, 2.0 / 3.0], [0.4135, 0.2669, 0.7857]], {"Si": 0.5, "O": 1.0}, "X", CU_AVG, (5, 90)),
    ("triclinic-x", Lattice.from_parameters(5.1, 6.2, 7.3, 80.0, 95.0, 105.0), "P-1", ["Fe", "Si", "O", "O"],
     [[0.1, 0.2, 0.3], [0.35, 0.6, 0.15], [0.7, 0.1, 0.45], [0.2, 0.8, 0.9]],
     {"Fe": 0.7, "Si": 0.5, "O": 1.0}, "X", MO_AVG, (5, 40)),
    ("monoclinic-x", Lattice.from_parameters(7.0, 5.5, 8.2, 90.0, 108.0, 90.0), "P2_1/c", ["Ca", "S", "O"],
     [[0.25, 0.15, 0.05], [0.6, 0.35, 0.3], [0.45, 0.1, 0.7]], {"Ca": 1.3, "S": 1.0, "O": 1.0}, "X", CU_AVG, (5, 70)),
    ("rocksalt-n", Lattice.cubic(5.6402), "Fm-3m", ["Na", "Cl"], [[0, 0, 0], [0.5, 0.5, 0.5]],
     {"Na": 1.2, "Cl": 0.9}, "N", 1.5, (10, 120)),
    ("quartz-n", Lattice.hexagonal(4.9134, 5.4052), "P3_221", ["Si", "O"],
     [[0.4697, 0.0, 2.0 / 3.0], [0.4135, 0.2669, 0.7857]], {"Si": 0.5, "O": 1.0}, "N", 1.5, (10, 120)),
    ("triclinic-n", Lattice.from_parameters(5.1, 6.2, 7.3, 80.0, 95.0, 105.0), "P-1", ["Fe", "Si", "O", "O"],
     [[0.1, 0.2, 0.3], [0.35, 0.6, 0.15], [0.7, 0.1, 0.45], [0.2, 0.8, 0.9]],
     {"Fe": 0.7, "Si": 0.5, "O": 1.0}, "N", 1.2, (10, 100)),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = os.path.join(here, "..", "data", "nolt", "reference_intensities.txt")
    lines = ["# Powder intensities from pymatgen " + "(tests/tools/powder_reference.py); do not edit.",
             "# structure NAME / cell a b c alpha beta gamma / radiation X|N wavelength lo hi /",
             "# atom Symbol x y z B (whole unit cell, P1) / peak d intensity (grouped by d, max 100) / end"]
    for name, lat, sg, species, coords, bfac, kind, lam, rng in CASES:
        s = Structure.from_spacegroup(sg, lat, species, coords)
        s.merge_sites(tol=1e-3, mode="delete")
        if kind == "X":
            calc = XRDCalculator(wavelength=lam, debye_waller_factors=bfac)
        else:
            calc = NDCalculator(wavelength=lam, debye_waller_factors=bfac)
        pat = calc.get_pattern(s, scaled=True, two_theta_range=rng)
        p = s.lattice.parameters
        lines.append("structure %s" % name)
        lines.append("cell %.6f %.6f %.6f %.6f %.6f %.6f" % p)
        lines.append("radiation %s %.7f %g %g" % (kind, lam, rng[0], rng[1]))
        for site in s:
            el = site.specie.symbol
            x, y, z = site.frac_coords % 1.0
            lines.append("atom %s %.6f %.6f %.6f %.3f" % (el, x, y, z, bfac[el]))
        for d, inten in sorted(zip(pat.d_hkls, pat.y), key=lambda t: -t[0]):
            lines.append("peak %.6f %.4f" % (d, inten))
        lines.append("end")
    with open(out_path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
