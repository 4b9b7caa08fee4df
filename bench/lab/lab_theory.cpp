// The Moser-Veselov branch followed in h, and the midpoint rule's phase
// integral on the closed form (lab_theory.h).
#include "lab_theory.h"

#include <cmath>

#include "body.h"
#include "exact_motion.h"
#include "moser_veselov.h"
#include "rigid_state.h"

namespace {

// The equation's residual F(v) and its Jacobian at v.
void moserVeselovResidual(const double I[3], const double m[3], double h, const double v[3],
                          double F[3], double J[3][3]) {
    // w is the scalar part of the unit quaternion whose vector part is v, so |v| above 1 gives
    // NaN. Since dw/dv_l = -v_l / w, every column gets -I_i v_i v_l / w, plus w I_i on the
    // diagonal. The cyclic j and k (i = 0 gives 1, 2) take the cross term's derivatives.
    const double w = std::sqrt(1 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        F[i] = w * I[i] * v[i] - 0.5 * h * m[i] - (I[j] - I[k]) * v[j] * v[k];
        for (int l = 0; l < 3; ++l) J[i][l] = -I[i] * v[i] * v[l] / w;
        J[i][i] += w * I[i];
        J[i][j] -= (I[j] - I[k]) * v[k];
        J[i][k] -= (I[j] - I[k]) * v[j];
    }
}

// This is a cofactor expansion along the first row.
double determinant(const double J[3][3]) {
    return J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
           J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
           J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
}

// One Newton step on F(v) = 0 by Cramer's rule; false if J is singular.
bool newtonStep(const double F[3], const double J[3][3], double v[3]) {
    const double d = determinant(J);
    if (d == 0 || !std::isfinite(d)) return false;
    // Component c of J^-1 F is det(J with column c replaced by F) over det J. Jc is built from J
    // and F alone, so updating v[c] inside the loop does not disturb later components.
    for (int c = 0; c < 3; ++c) {
        double Jc[3][3];
        for (int r = 0; r < 3; ++r)
            for (int l = 0; l < 3; ++l) Jc[r][l] = l == c ? F[r] : J[r][l];
        v[c] -= determinant(Jc) / d;
    }
    return true;
}

}  // namespace

MoserVeselovLimit moserVeselovLimit(const double I[3], const double omega0[3], int order,
                                    double high) {
    const Body body = momentsBody(I);
    const RigidState start = startState(omega0);
    // The moments in the equation at step h; false if they are no longer
    // positive and finite.
    const auto momentsAt = [&](double h, double J[3]) {
        if (order == 2) {
            for (int i = 0; i < 3; ++i) J[i] = I[i];
        } else {
            preprocessedMoments(body, h, start, order, J);
        }
        return J[0] > 0 && J[1] > 0 && J[2] > 0 && std::isfinite(J[0] + J[1] + J[2]);
    };
    double m[3], v[3] = {0, 0, 0}, J[3];
    for (int i = 0; i < 3; ++i) m[i] = I[i] * omega0[i];
    double F[3], D[3][3];
    momentsAt(0, J);
    moserVeselovResidual(J, m, 0, v, F, D);
    // At h = 0 and v = 0 the Jacobian is diagonal with the moments on it, so startSign is the sign
    // of their product. A fold shows as the determinant reaching the other sign.
    const double startSign = determinant(D) > 0 ? 1 : -1;
    // h advances by repeated addition of 1e-4. Each h starts Newton's method from the previous h's
    // solution v, which keeps it on the branch that began at v = 0.
    for (double h = 1e-4; h <= high; h += 1e-4) {
        if (!momentsAt(h, J)) return {h, BranchEnd::pole};
        bool solved = false;
        for (int iteration = 0; iteration < 50; ++iteration) {
            moserVeselovResidual(J, m, h, v, F, D);
            if (std::fabs(F[0]) + std::fabs(F[1]) + std::fabs(F[2]) < 1e-14) {
                solved = true;
                break;
            }
            if (!newtonStep(F, D, v)) break;
        }
        // D here is the Jacobian at the last v tried, which after a break is the solved one, so
        // the sign test reads the branch at this h.
        if (!solved || determinant(D) * startSign <= 0) return {h, BranchEnd::fold};
    }
    return {NAN, BranchEnd::none};
}

namespace {

void crossOf(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// f''(u, v) = u x I^-1 v + v x I^-1 u; f'(y) v is f''(y, v).
void secondDerivative(const double I[3], const double u[3], const double v[3], double out[3]) {
    // The two cross products make the form symmetric in u and v, and f''(u, u) = 2 f(u) since f is
    // quadratic.
    const double iu[3] = {u[0] / I[0], u[1] / I[1], u[2] / I[2]};
    const double iv[3] = {v[0] / I[0], v[1] / I[1], v[2] / I[2]};
    double a[3], b[3];
    crossOf(u, iv, a);
    crossOf(v, iu, b);
    for (int i = 0; i < 3; ++i) out[i] = a[i] + b[i];
}

// jf = f'(y) f, jjf = f'(y) f'(y) f and ff = f''(f, f), so along is <f3, f>. f vanishes when y
// lies along a principal axis, and the ratio is then 0 / 0.
double phaseRate(const double I[3], const double y[3]) {
    const double iy[3] = {y[0] / I[0], y[1] / I[1], y[2] / I[2]};
    double f[3], jf[3], jjf[3], ff[3];
    crossOf(y, iy, f);
    secondDerivative(I, y, f, jf);
    secondDerivative(I, y, jf, jjf);
    secondDerivative(I, f, f, ff);
    double along = 0, norm = 0;
    for (int i = 0; i < 3; ++i) {
        along += (jjf[i] / 12 - ff[i] / 24) * f[i];
        norm += f[i] * f[i];
    }
    return along / norm;
}

}  // namespace

double midpointPhaseIntegral(const Case& c, double t) {
    double omega[3];
    for (int i = 0; i < 3; ++i) omega[i] = c.momentum[i] / c.moments[i];
    const ExactMotion m = exactMotionFromMoments(c.moments, omega);
    const auto rate = [&](double s) {
        double w[3];
        exactOmegaAt(m, s, w);
        const double y[3] = {c.moments[0] * w[0], c.moments[1] * w[1], c.moments[2] * w[2]};
        return phaseRate(c.moments, y);
    };
    const int n = 20000;  // even
    const double dt = t / n;
    double sum = rate(0) + rate(t);
    for (int i = 1; i < n; ++i) sum += (i % 2 == 1 ? 4 : 2) * rate(i * dt);
    return sum * dt / 3;
}
