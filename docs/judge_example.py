"""Your own integrator, judged: explicit Euler in NumPy on the 1 x 2 x 3 box
spun near its middle axis, laid beside the exact motion.

    PYTHONPATH=build/python python3 docs/judge_example.py
"""
import numpy as np
import spinning_box as sb

I = np.array([13.0, 10.0, 5.0])  # the moments of the 1 x 2 x 3 box: b^2 + c^2, ...
h, steps = 0.001, 20000
omega = np.empty((steps + 1, 3))
omega[0] = (0.01, 2.0, 0.01)
for n in range(steps):  # I w' = (I w) x w, one explicit Euler step at a time
    w = omega[n]
    omega[n + 1] = w + h * np.cross(I * w, w) / I
t = h * np.arange(steps + 1)

judged = sb.judge(sb.sides(1, 2, 3), t, omega)
for up_to, error, drift in zip(judged["worst_up_to"], judged["worst_error"],
                               judged["worst_energy_drift"]):
    print(f"up to t = {up_to:g}: |omega - exact| {error:.2e}, 2E drift {drift:.2e}")
print(f"flips {judged['flips']} (exactly {judged['exact_flips']}), first at "
      f"t = {judged['first_flip']:.4f} (exactly {judged['exact_first_flip']:.4f})")
print("2E", "grows" if judged["energy_grows"] else "bounded",
      f"at {judged['energy_slope']:.2e} per time unit")
