#!/usr/bin/env python3
"""Score calibration points from fpkit-eval --similarities output.

For every score s = 0, 6, 12, ... the similarity at which the impostor
false-match rate falls to 10^-(s/12 + 1); past the measured range the
log-rate is extrapolated along a straight line fitted to the upper tail.
Prints C++ initialisers for the calibration table."""
import csv, math, sys

impostor = []
for path in sys.argv[1:]:
    with open(path) as f:
        for row in csv.DictReader(f):
            if row['genuine'] == '0':
                impostor.append(float(row['similarity']))
impostor.sort(reverse=True)
n = len(impostor)

def similarity_at(fmr):
    k = fmr * n  # allowed false matches
    if k < 3:
        return None
    return impostor[int(k)]

points = []
for s in range(0, 40, 6):
    v = similarity_at(10 ** -(s / 12 + 1))
    if v is None:
        break
    points.append((v, s))
# Straight tail through the last measured points (score per unit similarity).
(x0, y0), (x1, y1) = points[-3], points[-1]
slope = (y1 - y0) / (x1 - x0)
points.append((x1 + (240 - y1) / slope, 240))
print(f"// {n} impostor comparisons")
for v, s in points:
    print(f"    {{{v:.4f}f, {s:.1f}f}},")
