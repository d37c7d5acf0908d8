"""Operators and centring vectors of a gemmi group as text, shared by the reference generators.

ops_text(group_ops) gives (operators, centring vectors): operators ';'-separated, each 12 integers
"r11 r12 r13 r21 r22 r23 r31 r32 r33 t1 t2 t3" with the translation in 24ths; centring vectors
';'-separated, each three integers in 24ths.
"""
import gemmi


def ops_text(group_ops):
    ops = []
    for op in group_ops.sym_ops:
        r = [v // gemmi.Op.DEN for row in op.rot for v in row]
        t = [(v * 24 // gemmi.Op.DEN) % 24 for v in op.tran]
        ops.append(" ".join(str(v) for v in r + t))
    cens = [" ".join(str((v * 24 // gemmi.Op.DEN) % 24) for v in c) for c in group_ops.cen_ops]
    return ";".join(ops), ";".join(cens)
