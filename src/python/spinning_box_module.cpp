// The Python module spinning_box: the exact motion, the integrators and the
// judge of the command-line tools, on NumPy arrays. A body, a spin, a step
// and a run are held to the tools' limits and refused with their words, as
// ValueError.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "euler_rate.h"
#include "exact_attitude.h"
#include "integrator_table.h"
#include "judge.h"
#include "option_values.h"
#include "spin_options.h"
#include "steppers.h"

namespace py = pybind11;

namespace {

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

// A body as the tools take it, from --sides or --moments.
struct PyBody {
    SpinOptions spin;
};

void refuse(const std::string& option, const std::string& fault) {
    if (!fault.empty()) {
        throw py::value_error(option + ": " + fault);
    }
}

// Numbers as the command line would have them, read by the option's own
// reader, so that the tools' limits hold and their words say what is wrong.
void readField(SpinOptions& spin, const std::string& option, const std::vector<double>& values) {
    std::string text;
    for (const double v : values) {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", v);
        text += (text.empty() ? "" : ",") + std::string(number);
    }
    int count = 0;
    const StartField* fields = startFields(&count);
    for (int i = 0; i < count; ++i) {
        if (option == fields[i].name) {
            refuse(option, fields[i].read(text, spin));
        }
    }
}

PyBody bodyFrom(const std::string& option, const std::vector<double>& values) {
    PyBody body;
    readField(body.spin, option, values);
    return body;
}

SpinOptions startOf(const PyBody& body, const std::vector<double>& omega0) {
    SpinOptions spin = body.spin;
    readField(spin, "--omega", omega0);
    return spin;
}

Array matrix(py::ssize_t rows, py::ssize_t columns) { return Array({rows, columns}); }
Array column(py::ssize_t rows) { return Array(rows); }

// (exact omega (n x 3), q (n x 4)) at the times t from the start, t >= 0.
py::tuple exact(const PyBody& body, const std::vector<double>& omega0, const Array& t) {
    const ExactMotion motion = exactMotionOf(startOf(body, omega0));
    // Contiguous: the times in order, whatever the array's shape.
    const double* at = t.data();
    const py::ssize_t n = t.size();
    for (py::ssize_t i = 0; i < n; ++i) {
        if (!(std::isfinite(at[i]) && at[i] >= 0)) {
            throw py::value_error("t[" + std::to_string(i) + "]: " + std::to_string(at[i]) +
                                  " is not a finite time from 0 on");
        }
    }
    Array omega = matrix(n, 3);
    Array q = matrix(n, 4);
    double* w = omega.mutable_data();
    double* a = q.mutable_data();
    {
        py::gil_scoped_release unlocked;
        for (py::ssize_t i = 0; i < n; ++i) {
            const Quaternion e = exactStateAt(motion, at[i], w + 3 * i);
            a[4 * i] = e.w;
            a[4 * i + 1] = e.x;
            a[4 * i + 2] = e.y;
            a[4 * i + 3] = e.z;
        }
    }
    return py::make_tuple(omega, q);
}

// A run of the named integrator from omega0 and the identity, as the trace
// tool runs it: held to the same step bounds, the clock a sum of steps.
py::dict integrate(const std::string& name, const PyBody& body, const std::vector<double>& omega0,
                   double h, long steps) {
    SpinOptions spin = startOf(body, omega0);
    const Integrator* integrator = nullptr;
    refuse("--integrator", readIntegrator(name, integrator));
    readField(spin, "--step", {h});
    long count = 0;
    refuse("--steps", readCount(std::to_string(steps), 0, count));
    const std::string bound = checkStepBound(spin, *integrator, count);
    if (!bound.empty()) {
        throw py::value_error(bound);
    }
    const Body stepped = boxBody(spin.sides);
    RigidState state = startState(spin.omega);
    const Prepared prepared = integrator->prepare(stepped, spin.step, state);
    Array t(count + 1);
    Array omega = matrix(count + 1, 3);
    Array q = matrix(count + 1, 4);
    double* tt = t.mutable_data();
    double* w = omega.mutable_data();
    double* a = q.mutable_data();
    double clock = 0.0;
    for (long n = 0; n <= count; ++n) {
        if (n > 0) {
            prepared.stepper->step(state);
            clock = clock + spin.step;
            if (!isFinite(stepped, state)) {
                throw py::value_error(std::string(integrator->name) +
                                      ": omega left the finite numbers at step " +
                                      std::to_string(n) + "; take a smaller --step");
            }
        }
        tt[n] = clock;
        std::copy(state.omega, state.omega + 3, w + 3 * n);
        const double quaternion[4] = {state.q.w, state.q.x, state.q.y, state.q.z};
        std::copy(quaternion, quaternion + 4, a + 4 * n);
    }
    py::dict run;
    run["t"] = t;
    run["omega"] = omega;
    run["q"] = q;
    return run;
}

// Checks an array's shape against (rows, columns); columns 0: one axis.
void checkShape(const char* name, const Array& a, py::ssize_t rows, py::ssize_t columns) {
    const bool good = columns == 0 ? a.ndim() == 1 && a.shape(0) == rows
                                   : a.ndim() == 2 && a.shape(0) == rows && a.shape(1) == columns;
    if (!good) {
        throw py::value_error(std::string(name) + ": needs the shape (" + std::to_string(rows) +
                              (columns == 0 ? ",)" : ", " + std::to_string(columns) + ")"));
    }
}

py::dict judge(const PyBody& body, const Array& t, const Array& omega,
               const std::optional<Array>& q) {
    if (t.ndim() != 1) {
        throw py::value_error("t: needs one axis, the times");
    }
    const py::ssize_t n = t.shape(0);
    checkShape("omega", omega, n, 3);
    if (q) {
        checkShape("q", *q, n, 4);
    }
    const RunView run{static_cast<size_t>(n), t.data(), omega.data(), q ? q->data() : nullptr};
    const RunFault fault = findRunFault(run);
    if (!fault.reason.empty()) {
        throw py::value_error("row " + std::to_string(fault.row) + ", column " + fault.column +
                              ": " + fault.reason);
    }
    SpinOptions spin = body.spin;
    std::copy(run.omega, run.omega + 3, spin.omega);
    const ExactMotion motion = exactMotionOf(spin);

    Array exactOmega = matrix(n, 3);
    Array exactQ = matrix(n, 4);
    Array error = column(n);
    Array attitude = column(n);
    Array energy = column(n);
    Array momentum = column(n);
    Array share = column(n);
    Array exactShare = column(n);
    double* columns[] = {error.mutable_data(),  attitude.mutable_data(),
                         energy.mutable_data(), momentum.mutable_data(),
                         share.mutable_data(),  exactShare.mutable_data()};
    double* w = exactOmega.mutable_data();
    double* a = exactQ.mutable_data();
    JudgeSummary s;
    {
        py::gil_scoped_release unlocked;
        s = judgeRun(motion, run, {1.0, 10.0, 100.0}, [&](size_t i, const RowJudgement& r) {
            std::copy(r.exactOmega, r.exactOmega + 3, w + 3 * i);
            const double e[4] = {r.exactQ.w, r.exactQ.x, r.exactQ.y, r.exactQ.z};
            std::copy(e, e + 4, a + 4 * i);
            const double values[] = {r.omegaError,    r.attitudeDegrees, r.energyDrift,
                                     r.momentumDrift, r.middleShare,     r.exactMiddleShare};
            for (size_t k = 0; k < 6; ++k) {
                columns[k][i] = values[k];
            }
        });
    }
    py::dict d;
    d["exact_omega"] = exactOmega;
    d["exact_q"] = exactQ;
    d["error"] = error;
    if (q) {
        d["attitude_error_degrees"] = attitude;
    }
    d["energy_drift"] = energy;
    d["momentum_drift"] = momentum;
    d["middle_share"] = share;
    d["exact_middle_share"] = exactShare;
    const auto worst = [&](double WorstErrors::*field) {
        Array values(static_cast<py::ssize_t>(s.worst.size()));
        for (size_t i = 0; i < s.worst.size(); ++i) {
            values.mutable_data()[i] = s.worst[i].*field;
        }
        return values;
    };
    const double t0 = run.t[0];
    Array upTo = worst(&WorstErrors::upTo);
    for (py::ssize_t i = 0; i < upTo.size(); ++i) {
        upTo.mutable_data()[i] += t0;
    }
    d["worst_up_to"] = upTo;
    d["worst_error"] = worst(&WorstErrors::omega);
    if (q) {
        d["worst_attitude_degrees"] = worst(&WorstErrors::attitudeDegrees);
    }
    d["worst_energy_drift"] = worst(&WorstErrors::energy);
    d["worst_momentum_drift"] = worst(&WorstErrors::momentum);
    d["middle_axis"] = s.middle + 1;
    d["flips"] = s.flips.flips;
    d["exact_flips"] = s.exactFlips.flips;
    d["first_flip"] = s.flips.flips > 0 ? t0 + s.flips.firstFlip : NAN;
    d["exact_first_flip"] = s.exactFlips.flips > 0 ? t0 + s.exactFlips.firstFlip : NAN;
    d["energy_grows"] = s.energy.grows;
    d["energy_slope"] = s.energy.slope;
    d["momentum_grows"] = s.momentum.grows;
    d["momentum_slope"] = s.momentum.slope;
    return d;
}

std::vector<std::string> integratorNames() {
    int count = 0;
    const Integrator* all = integrators(&count);
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        names.emplace_back(all[i].name);
    }
    return names;
}

}  // namespace

PYBIND11_MODULE(spinning_box, m) {
    m.doc() =
        "The free rigid body: its exact motion, the integrators of spinning-box-trace and\n"
        "the judge of spinning-box-judge, on NumPy arrays.";
    const py::class_<PyBody> body(m, "Body", "a body, made by sides() or moments()");
    m.def(
        "sides",
        [](double a, double b, double c) {
            return bodyFrom("--sides", {a, b, c});
        },
        "A uniform box with these sides, held to --sides's limits.", py::arg("a"), py::arg("b"),
        py::arg("c"));
    m.def(
        "moments",
        [](double i1, double i2, double i3) {
            return bodyFrom("--moments", {i1, i2, i3});
        },
        "A body with these principal moments, held to --moments's limits.", py::arg("i1"),
        py::arg("i2"), py::arg("i3"));
    m.def("exact", &exact,
          "exact(body, omega0, t) -> (omega, q): the exact motion from omega0 and the identity\n"
          "at each time of t (from 0 on): omega (n x 3, body axes), q (n x 4, w x y z, body\n"
          "to scene).",
          py::arg("body"), py::arg("omega0"), py::arg("t"));
    m.def("integrate", &integrate,
          "integrate(name, body, omega0, h, steps) -> {'t', 'omega', 'q'}: the run of one of\n"
          "integrators() as spinning-box-trace makes it, steps + 1 rows.",
          py::arg("name"), py::arg("body"), py::arg("omega0"), py::arg("h"), py::arg("steps"));
    m.def("judge", &judge,
          "judge(body, t, omega, q=None) -> dict: the run judged as spinning-box-judge judges\n"
          "it, each row's figures as arrays and the summary's beside them.",
          py::arg("body"), py::arg("t"), py::arg("omega"), py::arg("q") = py::none());
    m.def("integrators", &integratorNames, "The names integrate() takes.");
}
