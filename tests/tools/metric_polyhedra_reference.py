#!/usr/bin/env python3
"""Reference figures of distorted coordination polyhedra for the metric library's tests.

Computed here by other means than the library: the polyhedron volume from the known faces of the
shape (the 4 faces of a tetrahedron; the 8 faces of an octahedron, one ligand of each trans pair per
face) as pyramids from the ligands' centroid, the octahedral cis angles from the trans pairs, and the
published definitions of quadratic elongation and bond-angle variance (Robinson, Gibbs and Ribbe
1971) and of the distortion index (Baur 1974).

Output (committed as tests/data/metric/polyhedra_reference.tsv), tab separated:
  polyhedron <name>
  centre x y z
  ligand x y z            (one per ligand)
  figures n mean_distance volume quadratic_elongation angle_variance distortion_index
"""
import itertools
import math

POLYHEDRA = {
    # A distorted octahedron: trans pairs (0,1), (2,3), (4,5); the centre off the middle.
    "octahedron_distorted": ((0.05, -0.03, 0.02), [
        (2.05, 0.10, -0.04), (-1.92, 0.02, 0.08),
        (0.12, 2.11, 0.05), (-0.06, -1.98, -0.10),
        (0.03, -0.07, 2.20), (0.09, 0.04, -1.88)]),
    # A distorted tetrahedron.
    "tetrahedron_distorted": ((0.0, 0.0, 0.0), [
        (0.95, 0.98, 0.90), (-0.92, -0.88, 0.97),
        (-0.99, 0.91, -0.86), (0.89, -0.95, -1.02)]),
}
TRANS = [(0, 1), (2, 3), (4, 5)]


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def det3(u, v, w):
    return (u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0])
            + u[2] * (v[0] * w[1] - v[1] * w[0]))


def angle(c, a, b):
    u, v = sub(a, c), sub(b, c)
    nu = math.sqrt(sum(x * x for x in u))
    nv = math.sqrt(sum(x * x for x in v))
    return math.degrees(math.acos(sum(u[i] * v[i] for i in range(3)) / (nu * nv)))


def figures(centre, lig):
    n = len(lig)
    d = [math.dist(centre, p) for p in lig]
    mean = sum(d) / n
    dist_index = sum(abs(x - mean) for x in d) / (n * mean)
    g = [sum(p[i] for p in lig) / n for i in range(3)]
    if n == 4:
        faces = list(itertools.combinations(range(4), 3))
        l0_of = lambda v: (9 * math.sqrt(3) * v / 8) ** (1 / 3)
        pairs = list(itertools.combinations(range(4), 2))
        theta0 = math.degrees(math.acos(-1 / 3))
    else:
        faces = [(a, b, c) for a in TRANS[0] for b in TRANS[1] for c in TRANS[2]]
        l0_of = lambda v: (3 * v / 4) ** (1 / 3)
        pairs = [p for p in itertools.combinations(range(6), 2) if p not in TRANS]
        theta0 = 90.0
    vol = sum(abs(det3(sub(lig[a], g), sub(lig[b], g), sub(lig[c], g))) / 6 for a, b, c in faces)
    l0 = l0_of(vol)
    elong = sum((x / l0) ** 2 for x in d) / n
    angles = [angle(centre, lig[i], lig[j]) for i, j in pairs]
    var = sum((t - theta0) ** 2 for t in angles) / (len(angles) - 1)
    return n, mean, vol, elong, var, dist_index


def main():
    for name, (centre, lig) in POLYHEDRA.items():
        print(f"polyhedron\t{name}")
        print("centre\t" + "\t".join(repr(x) for x in centre))
        for p in lig:
            print("ligand\t" + "\t".join(repr(x) for x in p))
        n, mean, vol, elong, var, di = figures(centre, lig)
        print(f"figures\t{n}\t{mean:.12g}\t{vol:.12g}\t{elong:.12g}\t{var:.12g}\t{di:.12g}")


if __name__ == "__main__":
    main()
