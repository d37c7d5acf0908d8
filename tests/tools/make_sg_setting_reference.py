#!/usr/bin/python3
"""Reference operators of space groups in transformed settings, from gemmi.

Run once (Debian's python3-gemmi) and commit the output:
    /usr/bin/python3 tests/tools/make_sg_setting_reference.py > tests/data/sg_setting_reference.tsv

Each case is a space-group text with its setting lines: one line the new origin p (old fractional
coordinates), three lines the new axes (line i: new axis i along the old a, b, c), four lines both.
The group of the reference setting comes from gemmi's table and is moved to the new setting with
gemmi's change of basis, whose operator is x_new = P^-1 (x - p).  Output, tab separated:
    text  setting lines ('|'-separated)  operators  centring vectors
in the format of make_sg_reference.py.
"""
import sys
from fractions import Fraction as F

import gemmi

from sg_ops_text import ops_text

CASES = [
    # text, reference setting in gemmi's table, setting lines
    ("-14", "P 1 21/c 1", ["0.25 0.25 0.25"]),
    ("-14", "P 1 21/c 1", ["1 0 0", "0 1 0", "1 0 1"]),
    ("-14", "P 1 21/c 1", ["0 0.5 0", "0 0 1", "0 1 0", "-1 0 0"]),
    ("-62", "P n m a", ["0 1 0", "0 0 1", "1 0 0"]),
    ("-225", "F m -3 m", ["0 1/2 1/2", "1/2 0 1/2", "1/2 1/2 0"]),
    ("-123", "P 4/m m m", ["1 1 0", "-1 1 0", "0 0 1"]),
    ("-227", "F d -3 m:2", ["-1/8 -1/8 -1/8"]),
    ("-146", "R 3:H", ["2/3 1/3 1/3", "-1/3 1/3 1/3", "-1/3 -2/3 1/3"]),
    ("-167", "R -3 c:H", ["0 0 0.25"]),
    ("-139", "I 4/m m m", ["1 1 0", "-1 1 0", "0 0 1"]),
    ("*P21/c", "P 1 21/c 1", ["0.5 0 0", "0 0 1", "0 1 0", "-1 0 0"]),
    ("*Cmcm", "C m c m", ["0.5 0.5 0", "-0.5 0.5 0", "0 0 1"]),
    ("*P6_3/mmc", "P 63/m m c", ["0 0 0.25"]),
]


def row_numbers(line):
    return [F(x) for x in line.split()]


def inverse(m):
    a, b, c = m[0]
    d, e, f = m[1]
    g, h, i = m[2]
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return [[(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det],
            [(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det],
            [(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det]]


def main():
    out = sys.stdout
    for text, name, lines in CASES:
        p = [F(0)] * 3
        P = [[F(int(i == j)) for j in range(3)] for i in range(3)]
        if len(lines) in (1, 4):
            p = row_numbers(lines[0])
        if len(lines) in (3, 4):
            axes = [row_numbers(l) for l in lines[-3:]]
            P = [[axes[j][i] for j in range(3)] for i in range(3)]
        Q = inverse(P)
        q = [-sum(Q[i][k] * p[k] for k in range(3)) for i in range(3)]
        rot = [[int(Q[i][j] * gemmi.Op.DEN) for j in range(3)] for i in range(3)]
        tran = [int(q[i] * gemmi.Op.DEN) for i in range(3)]
        for i in range(3):
            assert all(Q[i][j] * gemmi.Op.DEN == rot[i][j] for j in range(3)) and q[i] * gemmi.Op.DEN == tran[i]
        cob = gemmi.Op()
        cob.rot = rot
        cob.tran = tran
        ops = gemmi.find_spacegroup_by_name(name).operations()
        ops.change_basis_forward(cob)
        o, c = ops_text(ops)
        out.write("\t".join([text, "|".join(lines), o, c]) + "\n")


if __name__ == "__main__":
    main()
