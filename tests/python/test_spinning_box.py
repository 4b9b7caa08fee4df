"""The Python module against references the test builds itself: a fine
Runge-Kutta integration in NumPy, a step written out by hand, and the
command line's refusals."""
import io
import math
import os
import pathlib
import runpy
import subprocess

import numpy as np
import pytest

import spinning_box as sb

MOMENTS = np.array([13.0, 10.0, 5.0])  # the 1 x 2 x 3 box


def reference(omega0, t_end, h=1e-3):
    """omega and q (w, x, y, z) at every multiple of h up to t_end, by
    classical RK4 on I w' = (I w) x w and q' = q (0, w) / 2."""
    def rate(y):
        w, q = y[:3], y[3:]
        dw = np.cross(MOMENTS * w, w) / MOMENTS
        dq = 0.5 * np.array([-q[1:] @ w,
                             q[0] * w[0] + q[2] * w[2] - q[3] * w[1],
                             q[0] * w[1] - q[1] * w[2] + q[3] * w[0],
                             q[0] * w[2] + q[1] * w[1] - q[2] * w[0]])
        return np.concatenate([dw, dq])

    y = np.concatenate([omega0, [1.0, 0, 0, 0]])
    states = [y]
    for _ in range(round(t_end / h)):
        k1 = rate(y)
        k2 = rate(y + h / 2 * k1)
        k3 = rate(y + h / 2 * k2)
        k4 = rate(y + h * k3)
        y = y + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4)
        states.append(y)
    return np.array(states)


def angle_between(a, b):
    """The rotation angle from each q in a to each in b, radians: the
    product conj(a) b has half that angle, atan2(|its vector|, |its w|)."""
    w = np.sum(a * b, axis=-1)
    vector = (a[..., :1] * b[..., 1:] - b[..., :1] * a[..., 1:]
              - np.cross(a[..., 1:], b[..., 1:]))
    return 2 * np.arctan2(np.linalg.norm(vector, axis=-1), np.abs(w))


def test_exact_follows_a_fine_integration_at_every_time_given():
    omega0 = np.array([0.5, 2.0, 0.5])
    ref = reference(omega0, 5.0)
    t = np.array([[0.0, 1.0], [2.5, 5.0]])  # any shape: the times in order
    omega, q = sb.exact(sb.sides(1, 2, 3), omega0, t)
    rows = [0, 1000, 2500, 5000]
    assert omega.shape == (4, 3) and q.shape == (4, 4)
    np.testing.assert_allclose(omega, ref[rows, :3], atol=1e-10)
    assert np.all(angle_between(q, ref[rows, 3:]) < 1e-9)


def test_integrate_takes_the_euler_step_written_out():
    body = sb.sides(1, 2, 3)
    run = sb.integrate("euler", body, (0.5, 2.0, 0.5), 0.01, 1)
    w = np.array([0.5, 2.0, 0.5])
    q = np.array([1.0, 0, 0, 0])
    # One explicit Euler step on omega, and on q then normalised.
    w1 = w + 0.01 * np.cross(MOMENTS * w, w) / MOMENTS
    q1 = q + 0.01 * 0.5 * np.array([0.0, *w])
    np.testing.assert_allclose(run["omega"][1], w1, rtol=1e-15)
    np.testing.assert_allclose(run["q"][1], q1 / np.linalg.norm(q1), rtol=1e-15)
    assert run["t"].tolist() == [0.0, 0.01]


def test_integrate_makes_the_trace_tools_run_for_every_integrator():
    body = sb.sides(1, 2, 3)
    for name in sb.integrators():
        arguments = ["--sides", "1,2,3", "--omega", "0.5,2,0.5", "--step", "0.01",
                     "--steps", "50", "--integrator", name]
        trace = subprocess.run([os.environ["SPINNING_BOX_TRACE"], *arguments],
                               capture_output=True, text=True, check=False)
        try:
            run = sb.integrate(name, body, (0.5, 2.0, 0.5), 0.01, 50)
        except ValueError as refusal:  # an engine this build has not got
            assert trace.returncode == 2 and str(refusal) in trace.stderr, name
            continue
        assert trace.returncode == 0, trace.stderr
        table = np.genfromtxt(io.StringIO(trace.stdout), delimiter=",", names=True)
        assert run["t"].tolist() == table["t"].tolist(), name
        for i, column in enumerate(["omega1", "omega2", "omega3"]):
            assert run["omega"][:, i].tolist() == table[column].tolist(), name
        for i, column in enumerate("wxyz"):
            assert run["q"][:, i].tolist() == table["attitude_" + column].tolist(), name


def test_judge_gives_the_errors_of_a_numpy_run_against_the_reference():
    h, steps = 0.001, 3000
    omega = np.empty((steps + 1, 3))
    omega[0] = (0.5, 2.0, 0.5)
    for n in range(steps):
        w = omega[n]
        omega[n + 1] = w + h * np.cross(MOMENTS * w, w) / MOMENTS
    t = h * np.arange(steps + 1)
    judged = sb.judge(sb.sides(1, 2, 3), t, omega)
    ref = reference(omega[0], 3.0)
    np.testing.assert_allclose(judged["error"], np.linalg.norm(omega - ref[:, :3], axis=1),
                               atol=1e-9)
    energy = omega**2 @ MOMENTS
    np.testing.assert_allclose(judged["energy_drift"], energy / energy[0] - 1, atol=1e-15)
    assert "attitude_error_degrees" not in judged
    assert judged["worst_up_to"].tolist()[:2] == [1.0, 3.0]
    assert judged["worst_error"][-1] == pytest.approx(judged["error"].max())
    assert judged["energy_grows"] and judged["energy_slope"] > 0


def test_judge_takes_the_scene_frame_from_the_first_attitude():
    body = sb.sides(1, 2, 3)
    run = sb.integrate("rk4", body, (0.5, 2.0, 0.5), 0.01, 200)
    turn = np.array([math.cos(0.4), math.sin(0.4), 0, 0])  # 0.8 rad about scene x
    w, x, y, z = run["q"].T
    turned = np.stack([turn[0] * w - turn[1] * x, turn[0] * x + turn[1] * w,
                       turn[0] * y - turn[1] * z, turn[0] * z + turn[1] * y], axis=1)
    plain = sb.judge(body, run["t"], run["omega"], run["q"])
    moved = sb.judge(body, run["t"], run["omega"], turned)
    np.testing.assert_allclose(moved["attitude_error_degrees"],
                               plain["attitude_error_degrees"], atol=1e-10)
    assert moved["attitude_error_degrees"][-1] > 1e-8


@pytest.mark.parametrize("call, reason", [
    (lambda: sb.sides(1, 0, 3), "--sides: '1,0,3' has a side that is not positive"),
    (lambda: sb.moments(1, 2, 5), "--moments: '1,2,5' is not a real body"),
    (lambda: sb.exact(sb.sides(1, 2, 3), (2e6, 0, 0), [0.0]),
     "--omega: '2000000,0,0' has a rate beyond 1e+06 in size"),
    (lambda: sb.exact(sb.sides(1, 2, 3), (1, 2, 3), [0.0, -1.0]), "t[1]: "),
    (lambda: sb.integrate("rk5", sb.sides(1, 2, 3), (1, 2, 3), 0.01, 10),
     "--integrator: 'rk5' is not an integrator; one of rk4, "),
    (lambda: sb.integrate("rk4", sb.sides(1, 2, 3), (1, 2, 3), 0.0, 10),
     "--step: '0' is not positive"),
    (lambda: sb.integrate("rk4", sb.sides(1, 2, 3), (1, 2, 3), 0.5, 1000),
     "--step: '0.5' is too large for this box and spin"),
    (lambda: sb.integrate("rk4", sb.sides(1, 2, 3), (1, 2, 3), 0.01, -1),
     "--steps: '-1' is negative"),
    (lambda: sb.judge(sb.sides(1, 2, 3), [], np.empty((0, 3))),
     "row 0, column t: no rows"),
    (lambda: sb.judge(sb.sides(1, 2, 3), [0, 1], [[0, 1, 0]]), "omega: needs the shape (2, 3)"),
    (lambda: sb.judge(sb.sides(1, 2, 3), [0, 1, 1], np.ones((3, 3))),
     "row 2, column t: times do not increase: 1 after 1"),
    (lambda: sb.judge(sb.sides(1, 2, 3), [0, 1], [[0, 1, 0], [0, math.nan, 0]]),
     "row 1, column omega2: not a finite number"),
    (lambda: sb.judge(sb.sides(1, 2, 3), [0, 1], np.ones((2, 3)), [[1, 0, 0, 0], [1, 2e-3, 0, 0]]),
     "row 1, column qw: the attitude is not a unit quaternion: its length is 1.000002,"),
])
def test_bad_input_is_refused_with_the_command_lines_reason(call, reason):
    with pytest.raises(ValueError) as refusal:
        call()
    assert str(refusal.value).startswith(reason)


def test_the_documented_example_runs():
    example = pathlib.Path(__file__).parents[2] / "docs" / "judge_example.py"
    judged = runpy.run_path(str(example))["judged"]
    assert judged["flips"] == judged["exact_flips"] == 1
    assert judged["energy_grows"]
