// The plain steps: every operation written out where it is used.
#include "plain_steps.h"

#include <algorithm>
#include <cmath>

// Classical RK4 runs on omega_i' = c_i omega_j omega_k (cyclic), then RK4 on the attitude with q'
// = q (0, omega) / 2. a, b, d and e are h times the four stage slopes, and n is the new rate.
void plainRk4(const double c[3], double h, double w[3], double q[4]) {
    const double r0 = c[0] * w[1] * w[2];
    const double r1 = c[1] * w[2] * w[0];
    const double r2 = c[2] * w[0] * w[1];
    const double a0 = r0 * h;
    const double a1 = r1 * h;
    const double a2 = r2 * h;
    double u0 = w[0] + a0 * 0.5;
    double u1 = w[1] + a1 * 0.5;
    double u2 = w[2] + a2 * 0.5;
    const double b0 = c[0] * u1 * u2 * h;
    const double b1 = c[1] * u2 * u0 * h;
    const double b2 = c[2] * u0 * u1 * h;
    u0 = w[0] + b0 * 0.5;
    u1 = w[1] + b1 * 0.5;
    u2 = w[2] + b2 * 0.5;
    const double d0 = c[0] * u1 * u2 * h;
    const double d1 = c[1] * u2 * u0 * h;
    const double d2 = c[2] * u0 * u1 * h;
    u0 = w[0] + d0;
    u1 = w[1] + d1;
    u2 = w[2] + d2;
    const double e0 = c[0] * u1 * u2 * h;
    const double e1 = c[1] * u2 * u0 * h;
    const double e2 = c[2] * u0 * u1 * h;
    const double sixth = 1.0 / 6.0;
    // The order of the additions fixes the rounding, so regrouping these sums changes the last
    // bits of the result.
    const double n0 = ((2.0 * b0 + a0) + 2.0 * d0 + e0) * sixth + w[0];
    const double n1 = ((2.0 * b1 + a1) + 2.0 * d1 + e1) * sixth + w[1];
    const double n2 = ((2.0 * b2 + a2) + 2.0 * d2 + e2) * sixth + w[2];
    // m is the cubic Hermite interpolant through (w, f(w)) and (n, f(n)) at the half step, (w + n)
    // / 2 + h (f(w) - f(n)) / 8, where r is the slope at w. It gives attitude stages 2 and 3 their
    // rate, while stage 1 uses w and stage 4 uses n.
    const double m0 = 0.5 * (w[0] + n0) + 0.125 * h * (r0 - c[0] * n1 * n2);
    const double m1 = 0.5 * (w[1] + n1) + 0.125 * h * (r1 - c[1] * n2 * n0);
    const double m2 = 0.5 * (w[2] + n2) + 0.125 * h * (r2 - c[2] * n0 * n1);
    // The attitude: k = 1/2 p (0, v) at the four stages.
    const double qw = q[0];
    const double qx = q[1];
    const double qy = q[2];
    const double qz = q[3];
    // The product is q times the pure quaternion of the body rate on the right, so the vector part
    // is qw omega + q_v cross omega.
    const double k1w = 0.5 * (-qx * w[0] - qy * w[1] - qz * w[2]);
    const double k1x = 0.5 * (qw * w[0] + qy * w[2] - qz * w[1]);
    const double k1y = 0.5 * (qw * w[1] - qx * w[2] + qz * w[0]);
    const double k1z = 0.5 * (qw * w[2] + qx * w[1] - qy * w[0]);
    double pw = qw + 0.5 * h * k1w;
    double px = qx + 0.5 * h * k1x;
    double py = qy + 0.5 * h * k1y;
    double pz = qz + 0.5 * h * k1z;
    const double k2w = 0.5 * (-px * m0 - py * m1 - pz * m2);
    const double k2x = 0.5 * (pw * m0 + py * m2 - pz * m1);
    const double k2y = 0.5 * (pw * m1 - px * m2 + pz * m0);
    const double k2z = 0.5 * (pw * m2 + px * m1 - py * m0);
    pw = qw + 0.5 * h * k2w;
    px = qx + 0.5 * h * k2x;
    py = qy + 0.5 * h * k2y;
    pz = qz + 0.5 * h * k2z;
    const double k3w = 0.5 * (-px * m0 - py * m1 - pz * m2);
    const double k3x = 0.5 * (pw * m0 + py * m2 - pz * m1);
    const double k3y = 0.5 * (pw * m1 - px * m2 + pz * m0);
    const double k3z = 0.5 * (pw * m2 + px * m1 - py * m0);
    pw = qw + h * k3w;
    px = qx + h * k3x;
    py = qy + h * k3y;
    pz = qz + h * k3z;
    const double k4w = 0.5 * (-px * n0 - py * n1 - pz * n2);
    const double k4x = 0.5 * (pw * n0 + py * n2 - pz * n1);
    const double k4y = 0.5 * (pw * n1 - px * n2 + pz * n0);
    const double k4z = 0.5 * (pw * n2 + px * n1 - py * n0);
    const double g = h / 6.0;
    const double nw = qw + g * (k1w + 2.0 * k2w + 2.0 * k3w + k4w);
    const double nx = qx + g * (k1x + 2.0 * k2x + 2.0 * k3x + k4x);
    const double ny = qy + g * (k1y + 2.0 * k2y + 2.0 * k3y + k4y);
    const double nz = qz + g * (k1z + 2.0 * k2z + 2.0 * k3z + k4z);
    // RK4 does not keep |q| = 1, so the result is renormalized every step.
    const double norm = std::sqrt(nw * nw + nx * nx + ny * ny + nz * nz);
    q[0] = nw / norm;
    q[1] = nx / norm;
    q[2] = ny / norm;
    q[3] = nz / norm;
    // w is written last because the first attitude stage reads the old rate from it.
    w[0] = n0;
    w[1] = n1;
    w[2] = n2;
}

// Forward Euler: both the attitude and the rate advance with the slopes at the start of the step,
// with r computed before w changes. The attitude is renormalized because adding a step orthogonal
// to q lengthens it.
void plainEuler(const double c[3], double h, double w[3], double q[4]) {
    const double r0 = c[0] * w[1] * w[2];
    const double r1 = c[1] * w[2] * w[0];
    const double r2 = c[2] * w[0] * w[1];
    const double g = 0.5 * h;
    const double nw = q[0] + g * (-q[1] * w[0] - q[2] * w[1] - q[3] * w[2]);
    const double nx = q[1] + g * (q[0] * w[0] + q[2] * w[2] - q[3] * w[1]);
    const double ny = q[2] + g * (q[0] * w[1] - q[1] * w[2] + q[3] * w[0]);
    const double nz = q[3] + g * (q[0] * w[2] + q[1] * w[1] - q[2] * w[0]);
    const double norm = std::sqrt(nw * nw + nx * nx + ny * ny + nz * nz);
    q[0] = nw / norm;
    q[1] = nx / norm;
    q[2] = ny / norm;
    q[3] = nz / norm;
    w[0] += h * r0;
    w[1] += h * r1;
    w[2] += h * r2;
}

// The implicit midpoint rule n = w + h f((w + n) / 2) is solved by fixed-point iteration, starting
// from the forward Euler guess.
void plainMidpoint(const double c[3], double h, double w[3], double q[4]) {
    double n0 = w[0] + h * c[0] * w[1] * w[2];
    double n1 = w[1] + h * c[1] * w[2] * w[0];
    double n2 = w[2] + h * c[2] * w[0] * w[1];
    double last = HUGE_VAL;
    for (int iteration = 0; iteration < 100; ++iteration) {
        const double m0 = 0.5 * (w[0] + n0);
        const double m1 = 0.5 * (w[1] + n1);
        const double m2 = 0.5 * (w[2] + n2);
        const double x0 = w[0] + h * (c[0] * m1 * m2);
        const double x1 = w[1] + h * (c[1] * m2 * m0);
        const double x2 = w[2] + h * (c[2] * m0 * m1);
        const double change =
            std::max(std::max(std::fabs(x0 - n0), std::fabs(x1 - n1)), std::fabs(x2 - n2));
        n0 = x0;
        n1 = x1;
        n2 = x2;
        // The iteration stops when an update changes nothing, or, from the fourth iteration on,
        // when the change no longer shrinks. It runs 100 iterations at most.
        const bool done = change == 0.0 || (change >= last && iteration > 2);
        last = change;
        if (done) {
            break;
        }
    }
    // a is h / 4 times the midpoint rate. The quaternion (1 - |a|^2, 2 a) / (1 + |a|^2) is unit
    // for any a, since (1 - x)^2 + 4 x = (1 + x)^2, so no renormalization follows. For a = (1, 0,
    // 0) it is (0, 1, 0, 0), a half turn about x.
    const double a0 = 0.125 * h * (w[0] + n0);
    const double a1 = 0.125 * h * (w[1] + n1);
    const double a2 = 0.125 * h * (w[2] + n2);
    const double s = 1.0 / (1.0 + a0 * a0 + a1 * a1 + a2 * a2);
    const double tw = (1.0 - a0 * a0 - a1 * a1 - a2 * a2) * s;
    const double tx = 2.0 * a0 * s;
    const double ty = 2.0 * a1 * s;
    const double tz = 2.0 * a2 * s;
    const double qw = q[0];
    const double qx = q[1];
    const double qy = q[2];
    const double qz = q[3];
    // q is multiplied by t on the right, so the turn is taken in body axes, as in the other steps.
    q[0] = qw * tw - qx * tx - qy * ty - qz * tz;
    q[1] = qw * tx + qx * tw + qy * tz - qz * ty;
    q[2] = qw * ty - qx * tz + qy * tw + qz * tx;
    q[3] = qw * tz + qx * ty - qy * tx + qz * tw;
    w[0] = n0;
    w[1] = n1;
    w[2] = n2;
}

namespace {

// One exact turn about axis i for a time t: m_j, m_k turn by -theta and q
// by theta about e_i, theta = w_i t.
template <int i>
inline void turn(const double I[3], double t, double w[3], double q[4]) {
    // Only w_j and w_k change, so w_i, and the angle it sets, stay fixed through the turn. cs and
    // sn are the cosine and sine of w_i t, built from the half angle; the q update uses the half
    // angle itself. For i = 2, j = 0 and k = 1.
    constexpr int j = (i + 1) % 3;
    constexpr int k = (i + 2) % 3;
    const double half = 0.5 * w[i] * t;
    const double s2 = std::sin(half);
    const double c2 = std::cos(half);
    const double cs = 1.0 - 2.0 * s2 * s2;
    const double sn = 2.0 * s2 * c2;
    const double mj = I[j] * w[j];
    const double mk = I[k] * w[k];
    w[j] = (cs * mj + sn * mk) / I[j];
    w[k] = (cs * mk - sn * mj) / I[k];
    // q (c2, s2 e_i): the scalar and the i-th part mix, and so do j and k.
    const double q0 = q[0];
    const double qi = q[1 + i];
    const double qj = q[1 + j];
    const double qk = q[1 + k];
    q[0] = q0 * c2 - qi * s2;
    q[1 + i] = qi * c2 + q0 * s2;
    q[1 + j] = qj * c2 + qk * s2;
    q[1 + k] = qk * c2 - qj * s2;
}

}  // namespace

template <int a, int b, int c>
void plainSplit(const double I[3], double h, double w[3], double q[4]) {
    // The exact turns form a palindrome, a b c b a, so the step is symmetric. Each turn reads the
    // rate the previous turn left, so the order of the calls defines the method.
    turn<a>(I, 0.5 * h, w, q);
    turn<b>(I, 0.5 * h, w, q);
    turn<c>(I, h, w, q);
    turn<b>(I, 0.5 * h, w, q);
    turn<a>(I, 0.5 * h, w, q);
}

// These are instances for all six orders of the three axes.
template void plainSplit<0, 1, 2>(const double*, double, double*, double*);
template void plainSplit<0, 2, 1>(const double*, double, double*, double*);
template void plainSplit<1, 0, 2>(const double*, double, double*, double*);
template void plainSplit<1, 2, 0>(const double*, double, double*, double*);
template void plainSplit<2, 0, 1>(const double*, double, double*, double*);
template void plainSplit<2, 1, 0>(const double*, double, double*, double*);

void plainMoserVeselov(const double J[3], const double I[3], double h, double w[3], double q[4]) {
    const double m0 = I[0] * w[0];
    const double m1 = I[1] * w[1];
    const double m2 = I[2] * w[2];
    double v0 = 0.5 * h * m0 / J[0];
    double v1 = 0.5 * h * m1 / J[1];
    double v2 = 0.5 * h * m2 / J[2];
    double last = HUGE_VAL;
    for (int iteration = 0; iteration < 100; ++iteration) {
        const double s = std::sqrt(1.0 - (v0 * v0 + v1 * v1 + v2 * v2));
        const double x0 = (0.5 * h * m0 + (J[1] - J[2]) * v1 * v2) / (s * J[0]);
        const double x1 = (0.5 * h * m1 + (J[2] - J[0]) * v2 * v0) / (s * J[1]);
        const double x2 = (0.5 * h * m2 + (J[0] - J[1]) * v0 * v1) / (s * J[2]);
        const double change =
            std::max(std::max(std::fabs(x0 - v0), std::fabs(x1 - v1)), std::fabs(x2 - v2));
        v0 = x0;
        v1 = x1;
        v2 = x2;
        const bool done = change == 0.0 || (change >= last && iteration > 2);
        last = change;
        if (done) {
            break;
        }
    }
    const double s = std::sqrt(1.0 - (v0 * v0 + v1 * v1 + v2 * v2));
    const double qw = q[0];
    const double qx = q[1];
    const double qy = q[2];
    const double qz = q[3];
    // q is multiplied by (s, v) on the right.
    q[0] = qw * s - qx * v0 - qy * v1 - qz * v2;
    q[1] = qw * v0 + qx * s + qy * v2 - qz * v1;
    q[2] = qw * v1 - qx * v2 + qy * s + qz * v0;
    q[3] = qw * v2 + qx * v1 - qy * v0 + qz * s;
    // m turned back by the step's turn: m + 2 s (u x m) + 2 u x (u x m), u = -v.
    const double t0 = 2.0 * (v2 * m1 - v1 * m2);
    const double t1 = 2.0 * (v0 * m2 - v2 * m0);
    const double t2 = 2.0 * (v1 * m0 - v0 * m1);
    // J appears only in the equation for v; the rate is read back from the turned m with the true
    // moments I.
    w[0] = (m0 + s * t0 - (v1 * t2 - v2 * t1)) / I[0];
    w[1] = (m1 + s * t1 - (v2 * t0 - v0 * t2)) / I[1];
    w[2] = (m2 + s * t2 - (v0 * t1 - v1 * t0)) / I[2];
}

// Forward Euler runs on the rate first, then the attitude steps with the new rate, unlike
// plainEuler, which turns q with the old one.
void plainEngine(const double c[3], double h, double w[3], double q[4]) {
    const double n0 = w[0] + h * c[0] * w[1] * w[2];
    const double n1 = w[1] + h * c[1] * w[2] * w[0];
    const double n2 = w[2] + h * c[2] * w[0] * w[1];
    w[0] = n0;
    w[1] = n1;
    w[2] = n2;
    plainEngineNoGyro(h, w, q);
}

// This is a first-order step of q' = q (0, omega) / 2 with the given rate, followed by
// renormalization; the rate itself is not changed.
void plainEngineNoGyro(double h, const double w[3], double q[4]) {
    const double g = 0.5 * h;
    const double nw = q[0] + g * (-q[1] * w[0] - q[2] * w[1] - q[3] * w[2]);
    const double nx = q[1] + g * (q[0] * w[0] + q[2] * w[2] - q[3] * w[1]);
    const double ny = q[2] + g * (q[0] * w[1] - q[1] * w[2] + q[3] * w[0]);
    const double nz = q[3] + g * (q[0] * w[2] + q[1] * w[1] - q[2] * w[0]);
    const double norm = std::sqrt(nw * nw + nx * nx + ny * ny + nz * nz);
    q[0] = nw / norm;
    q[1] = nx / norm;
    q[2] = ny / norm;
    q[3] = nz / norm;
}

void plainEngineImplicit(const double I[3], double h, double w[3], double q[4]) {
    const double m0 = I[0] * w[0];
    const double m1 = I[1] * w[1];
    const double m2 = I[2] * w[2];
    // The residual h w x m and the Jacobian I + h (w^ I - m^), row by row.
    const double r0 = h * (w[1] * m2 - w[2] * m1);
    const double r1 = h * (w[2] * m0 - w[0] * m2);
    const double r2 = h * (w[0] * m1 - w[1] * m0);
    const double a00 = I[0];
    const double a01 = h * (m2 - w[2] * I[1]);
    const double a02 = h * (w[1] * I[2] - m1);
    const double a10 = h * (w[2] * I[0] - m2);
    const double a11 = I[1];
    const double a12 = h * (m0 - w[0] * I[2]);
    const double a20 = h * (m1 - w[1] * I[0]);
    const double a21 = h * (w[0] * I[1] - m0);
    const double a22 = I[2];
    // The cofactors of the first column give the determinant; J^-1 r is the
    // adjugate times r over it.
    const double c00 = a11 * a22 - a12 * a21;
    const double c10 = a02 * a21 - a01 * a22;
    const double c20 = a01 * a12 - a02 * a11;
    const double det = a00 * c00 + a10 * c10 + a20 * c20;
    const double d0 = c00 * r0 + c10 * r1 + c20 * r2;
    const double d1 =
        (a12 * a20 - a10 * a22) * r0 + (a00 * a22 - a02 * a20) * r1 + (a02 * a10 - a00 * a12) * r2;
    const double d2 =
        (a10 * a21 - a11 * a20) * r0 + (a01 * a20 - a00 * a21) * r1 + (a00 * a11 - a01 * a10) * r2;
    w[0] -= d0 / det;
    w[1] -= d1 / det;
    w[2] -= d2 / det;
    plainEngineNoGyro(h, w, q);
}

// This is Runge-Kutta-Munthe-Kaas of order 4 on the attitude, with the scene momentum L held
// fixed. Each stage turns q0 by exp(u) on the left, reads the body rate from L, and maps h times
// that rate back to the scene.
void plainRkmk4(const double I[3], const double L[3], double h, double w[3], double q[4]) {
    // h w(R) at R = exp(u^) R0 in the scene: p = exp(u^) q0, m = p* L p,
    // k = h p (m / I) p*; then dexpinv(u, k) = k - u x k / 2 + u x (u x k) / 12.
    const double qw = q[0];
    const double qx = q[1];
    const double qy = q[2];
    const double qz = q[3];
    double k[4][3];
    double u[3] = {0.0, 0.0, 0.0};
    for (int stage = 0; stage < 4; ++stage) {
        double pw = qw;
        double px = qx;
        double py = qy;
        double pz = qz;
        const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
        // At the first stage u = 0, so p is q0 and the exponential, which would divide by |u| = 0,
        // is skipped.
        if (uu > 0.0) {
            const double len = std::sqrt(uu);
            const double ew = std::cos(0.5 * len);
            const double s = std::sin(0.5 * len) / len;
            const double ex = s * u[0];
            const double ey = s * u[1];
            const double ez = s * u[2];
            pw = ew * qw - ex * qx - ey * qy - ez * qz;
            px = ew * qx + ex * qw + ey * qz - ez * qy;
            py = ew * qy - ex * qz + ey * qw + ez * qx;
            pz = ew * qz + ex * qy - ey * qx + ez * qw;
        }
        // m = L turned by p*: L + 2 pw (t) + v x t with v = -p's vector part.
        const double t0 = 2.0 * (pz * L[1] - py * L[2]);
        const double t1 = 2.0 * (px * L[2] - pz * L[0]);
        const double t2 = 2.0 * (py * L[0] - px * L[1]);
        const double b0 = (L[0] + pw * t0 - (py * t2 - pz * t1)) / I[0];
        const double b1 = (L[1] + pw * t1 - (pz * t0 - px * t2)) / I[1];
        const double b2 = (L[2] + pw * t2 - (px * t1 - py * t0)) / I[2];
        // The rate back in the scene, times h.
        const double s0 = 2.0 * (py * b2 - pz * b1);
        const double s1 = 2.0 * (pz * b0 - px * b2);
        const double s2 = 2.0 * (px * b1 - py * b0);
        double k0 = h * (b0 + pw * s0 + (py * s2 - pz * s1));
        double k1 = h * (b1 + pw * s1 + (pz * s0 - px * s2));
        double k2 = h * (b2 + pw * s2 + (px * s1 - py * s0));
        // The truncated dexpinv correction vanishes for u = 0, so the first stage skips it.
        if (stage > 0) {
            const double x0 = u[1] * k2 - u[2] * k1;
            const double x1 = u[2] * k0 - u[0] * k2;
            const double x2 = u[0] * k1 - u[1] * k0;
            const double y0 = u[1] * x2 - u[2] * x1;
            const double y1 = u[2] * x0 - u[0] * x2;
            const double y2 = u[0] * x1 - u[1] * x0;
            k0 = k0 - 0.5 * x0 + y0 / 12.0;
            k1 = k1 - 0.5 * x1 + y1 / 12.0;
            k2 = k2 - 0.5 * x2 + y2 / 12.0;
        }
        k[stage][0] = k0;
        k[stage][1] = k1;
        k[stage][2] = k2;
        // The next stage's u is k/2, then k/2, then all of k, as in classical RK4, so stage 2
        // feeds the last stage.
        const double f = stage == 2 ? 1.0 : 0.5;
        u[0] = f * k0;
        u[1] = f * k1;
        u[2] = f * k2;
    }
    // The RK4 weights 1, 2, 2, 1 over 6 combine the stage increments into the step's turn v. q
    // becomes exp(v) q0, and for v = 0, s is set to 0 so q is unchanged.
    const double v0 = (k[0][0] + 2.0 * k[1][0] + 2.0 * k[2][0] + k[3][0]) / 6.0;
    const double v1 = (k[0][1] + 2.0 * k[1][1] + 2.0 * k[2][1] + k[3][1]) / 6.0;
    const double v2 = (k[0][2] + 2.0 * k[1][2] + 2.0 * k[2][2] + k[3][2]) / 6.0;
    const double len = std::sqrt(v0 * v0 + v1 * v1 + v2 * v2);
    const double ew = std::cos(0.5 * len);
    const double s = len > 0.0 ? std::sin(0.5 * len) / len : 0.0;
    const double ex = s * v0;
    const double ey = s * v1;
    const double ez = s * v2;
    double nw = ew * qw - ex * qx - ey * qy - ez * qz;
    double nx = ew * qx + ex * qw + ey * qz - ez * qy;
    double ny = ew * qy - ex * qz + ey * qw + ez * qx;
    double nz = ew * qz + ex * qy - ey * qx + ez * qw;
    const double norm = std::sqrt(nw * nw + nx * nx + ny * ny + nz * nz);
    nw /= norm;
    nx /= norm;
    ny /= norm;
    nz /= norm;
    q[0] = nw;
    q[1] = nx;
    q[2] = ny;
    q[3] = nz;
    const double t0 = 2.0 * (nz * L[1] - ny * L[2]);
    const double t1 = 2.0 * (nx * L[2] - nz * L[0]);
    const double t2 = 2.0 * (ny * L[0] - nx * L[1]);
    w[0] = (L[0] + nw * t0 - (ny * t2 - nz * t1)) / I[0];
    w[1] = (L[1] + nw * t1 - (nz * t0 - nx * t2)) / I[1];
    w[2] = (L[2] + nw * t2 - (nx * t1 - ny * t0)) / I[2];
}

namespace {

// y turned by -2 angle about body axis i and q by +2 angle, from the cosine
// and sine (c2, s2) of the half angle.
template <int i>
inline void turnHalf(double c2, double s2, double y[3], double q[4]) {
    constexpr int j = (i + 1) % 3;
    constexpr int k = (i + 2) % 3;
    // cs and sn are the cosine and sine of twice the half angle. y_i is left alone, since the turn
    // is about axis i.
    const double cs = c2 * c2 - s2 * s2;
    const double sn = 2.0 * s2 * c2;
    const double yj = y[j];
    y[j] = cs * yj + sn * y[k];
    y[k] = cs * y[k] - sn * yj;
    const double q0 = q[0];
    const double qi = q[1 + i];
    const double qj = q[1 + j];
    const double qk = q[1 + k];
    q[0] = q0 * c2 - qi * s2;
    q[1 + i] = qi * c2 + q0 * s2;
    q[1 + j] = qj * c2 + qk * s2;
    q[1 + k] = qk * c2 - qj * s2;
}

// R(h/2) S(h) R(h/2) on y = I omega.
template <int a, int c>
inline void symmetricRotation(const double k[2], const double turn[3], double y[3], double q[4]) {
    // Both outer half turns about a use a quarter of k[0] turn[0] y_a, and the middle one about c
    // uses half of k[1] turn[0] y_c. The second turn about a reads y_a after the turn about c has
    // moved it.
    const double ha = 0.25 * k[0] * turn[0] * y[a];
    turnHalf<a>(std::cos(ha), std::sin(ha), y, q);
    // The turn about y itself, by h |y| / I_b: q <- q (cos, sin y / |y|).
    const double f = turn[2] / std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    // The turn about y leaves y fixed, so only q changes here. turn[1] and turn[2] are used as the
    // cosine and sine, so they must form a unit pair for q to stay unit. y = 0 divides by zero.
    const double ew = turn[1];
    const double ex = f * y[0];
    const double ey = f * y[1];
    const double ez = f * y[2];
    const double qw = q[0];
    const double qx = q[1];
    const double qy = q[2];
    const double qz = q[3];
    q[0] = qw * ew - qx * ex - qy * ey - qz * ez;
    q[1] = qw * ex + qx * ew + qy * ez - qz * ey;
    q[2] = qw * ey - qx * ez + qy * ew + qz * ex;
    q[3] = qw * ez + qx * ey - qy * ex + qz * ew;
    const double hc = 0.5 * k[1] * turn[0] * y[c];
    turnHalf<c>(std::cos(hc), std::sin(hc), y, q);
    const double hb = 0.25 * k[0] * turn[0] * y[a];
    turnHalf<a>(std::cos(hb), std::sin(hb), y, q);
}

}  // namespace

template <int a, int c>
void plainSymmetricRotation(const double I[3], const double k[2], const double turn[3], double w[3],
                            double q[4]) {
    double y[3] = {I[0] * w[0], I[1] * w[1], I[2] * w[2]};
    symmetricRotation<a, c>(k, turn, y, q);
    w[0] = y[0] / I[0];
    w[1] = y[1] / I[1];
    w[2] = y[2] / I[2];
}

template <int a, int c>
void plainTripleJump(const double I[3], const double k[2], const double outer[3],
                     const double inner[3], double w[3], double q[4]) {
    // Three symmetric rotations, outer, inner, outer, act on one y carried through, with no
    // conversion back to the rate between them.
    double y[3] = {I[0] * w[0], I[1] * w[1], I[2] * w[2]};
    symmetricRotation<a, c>(k, outer, y, q);
    symmetricRotation<a, c>(k, inner, y, q);
    symmetricRotation<a, c>(k, outer, y, q);
    w[0] = y[0] / I[0];
    w[1] = y[1] / I[1];
    w[2] = y[2] / I[2];
}

// Only the axis pair a = 0, c = 2 is instantiated.
template void plainSymmetricRotation<0, 2>(const double*, const double*, const double*, double*,
                                           double*);
template void plainTripleJump<0, 2>(const double*, const double*, const double*, const double*,
                                    double*, double*);
