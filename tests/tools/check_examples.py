#!/usr/bin/python3
"""Independent check of the example structures with gemmi (Debian's python3-gemmi).

For each crystal example: the number of unit-cell atoms of each site and the nearest neighbours of
each site (distances up to 3 A), so that a slip in a coordinate shows as a wrong multiplicity or an
unphysical bond.  Run by hand when an example is added or changed; CI does not need gemmi.
"""
import glob
import itertools
import math
import os
import sys
from fractions import Fraction

import gemmi

SYMBOLS = {'P3_221': 'P 32 2 1', 'Fm-3m': 'F m -3 m', 'P4_2/mnm': 'P 42/m n m', 'Pbnm': 'P b n m',
           'R-3c': 'R -3 c:H', 'C2/c': 'C 1 2/c 1', 'Fd-3m': 'F d -3 m:2'}


def read_vrk(path):
    lines = [l.split() for l in open(path)]
    ci = next(i for i, w in enumerate(lines)
              if len(w) == 7 and all(c in '0123456789.' for x in w[:6] for c in x))
    cell = tuple(float(x) for x in lines[ci][:6])
    atoms, i = [], ci + 1
    while i < len(lines):
        w = lines[i]
        if w and w[0].upper() == 'END':
            break
        if w and (w[0].upper().startswith('ANISO') or w[0].upper() in ('ISO', 'ANION', 'ANIONS')):
            i += 1
            continue
        atoms.append((w[0], [float(Fraction(x)) for x in lines[i + 1][:3]]))
        i += 2
    return cell, lines[ci][6], atoms


def images(sg, xyz):
    out = []
    for op in sg.operations():
        p = [v - math.floor(v) for v in op.apply_to_xyz(list(xyz))]
        if not any(max(min(abs(a - b), 1 - abs(a - b)) for a, b in zip(p, q)) < 2e-4 for q in out):
            out.append(p)
    return out


def main(folder):
    for path in sorted(glob.glob(os.path.join(folder, '*.vrk'))):
        cell, symbol, atoms = read_vrk(path)
        if symbol not in SYMBOLS:
            continue
        sg, uc = gemmi.SpaceGroup(SYMBOLS[symbol]), gemmi.UnitCell(*cell)
        sites = [(n, images(sg, xyz)) for n, xyz in atoms]
        print(os.path.basename(path), symbol, [(n, len(i)) for n, i in sites])
        everything = [(n, p) for n, i in sites for p in i]
        for n, i in sites:
            p, near = i[0], []
            for m, q in everything:
                for t in itertools.product((-1, 0, 1), repeat=3):
                    d = uc.orthogonalize(gemmi.Fractional(*(q[k] + t[k] - p[k] for k in range(3)))).length()
                    if 0.01 < d < 3.0:
                        near.append((round(d, 3), m))
            print('   ', n, sorted(near)[:8])


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'examples'))
