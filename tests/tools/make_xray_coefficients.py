#!/usr/bin/python3
"""Writes the powder program's X-ray form-factor table (nolt_new/engine/xray_coefficients.inc) from
the reference table data/xray_form_factors.tsv, the numbers copied as the table writes them:
    tests/tools/make_xray_coefficients.py data/xray_form_factors.tsv > nolt_new/engine/xray_coefficients.inc
With --check FILE it writes nothing and fails when FILE differs from what it would write, so the
build's tests notice a table and a code file that went apart.
"""
import sys

HEADER = ('// Written by tests/tools/make_xray_coefficients.py from data/xray_form_factors.tsv; edit the table\n'
          '// and write this again.  a1 b1 a2 b2 a3 b3 a4 b4 c for Z 1 to 98.\n')


def coefficients(table_path):
    """The .inc text: one brace-enclosed row of nine coefficients per element, Z 1 to 98 in order."""
    out = [HEADER]
    expected_z = 1
    with open(table_path, encoding='ascii') as table:
        for line in table:
            # Comment lines and the column heads start with something other than a digit.
            if not line[:1].isdigit():
                continue
            fields = line.rstrip('\n').split('\t')
            if len(fields) != 11:
                sys.exit(f'{table_path}: row of Z {fields[0]} has {len(fields)} fields, not 11')
            z, symbol, values = int(fields[0]), fields[1], fields[2:]
            if z != expected_z:
                sys.exit(f'{table_path}: row of Z {z} where Z {expected_z} belongs')
            for v in values:
                float(v)  # every coefficient must be a number
            out.append('    {%s},  // %d %s\n' % (', '.join(values), z, symbol))
            expected_z += 1
    if expected_z != 99:
        sys.exit(f'{table_path}: rows for Z 1 to {expected_z - 1}, not 1 to 98')
    return ''.join(out)


def main(argv):
    if len(argv) == 2:
        sys.stdout.write(coefficients(argv[1]))
        return 0
    if len(argv) == 4 and argv[2] == '--check':
        with open(argv[3], encoding='ascii') as f:
            if f.read() != coefficients(argv[1]):
                print(f'{argv[3]} is not what {argv[0]} writes from {argv[1]}; write it again', file=sys.stderr)
                return 1
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
