#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The default run's frames computed the plain way, in float64 with NumPy on one core:
the yardstick that the exact computation (BM_ComputeSet) is compared with.

Needs python3-numpy. Prints the median of three timings of the whole frame set.
"""
import math
import os
import statistics
import time

os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")
import numpy as np  # noqa: E402

KMIN, KMAX, PROP, NWAVES, DUR, RES = 6.0, 7.0, 1.0, 50.0, 40.0, 6.0
CW, CH = 1920, 1080


def frames():
    dk = (KMAX - KMIN) / NWAVES
    ks = []
    k = KMIN
    while True:  # the wave numbers by repeated additions, as the run takes them
        ks.append(k)
        k += dk
        if not k < KMAX:
            break
    k = np.array(ks)
    omega = PROP * k * k  # quadratic dispersion
    xmin = -100.0 * math.pi / KMIN
    xmax = -xmin
    ymax = NWAVES * 1.5 * NWAVES
    drift = (KMIN + KMAX) * PROP / RES
    columns = np.arange(CW, dtype=np.float64)
    rows = []
    t = 0.0
    for _ in range(math.ceil(DUR * RES)):
        x = columns * (xmax - xmin) / CW + xmin
        phase = np.outer(x, k) - omega * t
        re = np.sin(phase).sum(axis=1)
        im = np.cos(phase).sum(axis=1)
        m2 = re * re + im * im
        rows.append((np.rint(CH * (ymax - m2) / (2 * ymax)) + CH // 3).astype(np.int32))
        t += 1.0 / RES
        xmin += drift
        xmax += drift
    return rows, len(ks)


def main():
    times = []
    for _ in range(3):
        start = time.perf_counter()
        rows, terms = frames()
        times.append(time.perf_counter() - start)
    pairs = len(rows) * CW * terms
    print(f"float64 NumPy, one core: {statistics.median(times) * 1000:.0f} ms for {len(rows)} frames, "
          f"{pairs} sine-cosine pairs (median of 3)")


if __name__ == "__main__":
    main()
