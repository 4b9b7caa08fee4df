"""spinning_box.exact over a million times from Python, CPU time over several
rounds (median, least, most), beside the same count of exact states in a
bare C++ loop measured in the same run (judge_bench exact).
Usage: PYTHONPATH=BUILD/python python3 exact_python_bench.py BUILD [ROUNDS]"""
import re
import statistics
import subprocess
import sys
import time

import numpy as np
import spinning_box as sb

build = sys.argv[1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
t = np.linspace(0.0, 100.0, 1_000_000)
body = sb.sides(1, 2, 3)
seconds = []
for _ in range(rounds):
    start = time.process_time()
    omega, q = sb.exact(body, (0.01, 2.0, 0.01), t)
    seconds.append(time.process_time() - start)
bare = subprocess.run([f"{build}/bench/judge_bench", "exact", str(rounds)], check=True,
                      capture_output=True, text=True).stdout
bare_median = float(re.search(r"every row\s+([0-9.]+) s", bare).group(1))
median = statistics.median(seconds)
print(f"{'exact over 10^6 times from Python':34} {median:8.3f} s  "
      f"({min(seconds):.3f} to {max(seconds):.3f}); bare C++ loop {bare_median:.3f} s, "
      f"ratio {median / bare_median:.2f}")
