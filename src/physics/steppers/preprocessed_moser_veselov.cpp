// The preprocessed discrete Moser-Veselov methods of orders 4, 6 and 8
// (Hairer and Vilmart, J. Phys. A 39 (2006) 13225, eq. (6) and Table 1).
// One step is one plain DMV step (moser_veselov.cpp) of a body with
// modified moments Ĩ, output omega = y / I with the true moments:
//     1/Ĩ_j = (1/I_j)(1 + h² s3 + h⁴ s5 + h⁶ s7) + h² d3 + h⁴ d5 + h⁶ d7,
// truncated after h^(2r-2) for order 2r. The s and d are polynomials in
// the energy H = ½ Σ y_j²/I_j and C = ½ Σ y_j² (y = I omega), with
// δ = I1 I2 I3, σ_a = Σ I_j^a and
// τ_{b,c} = (I2^b + I3^b)/I1^c + (I3^b + I1^b)/I2^c + (I1^b + I2^b)/I3^c.
// H and C are kept by the step itself, so Ĩ is worked out once per run,
// from the start. The methods keep H, C and L in the scene to round-off.
#include <cmath>

#include "moser_veselov.h"
#include "steppers.h"

namespace {

double sigma(const double I[3], double a) {
    return std::pow(I[0], a) + std::pow(I[1], a) + std::pow(I[2], a);
}

double tau(const double I[3], double b, double c) {
    return (std::pow(I[1], b) + std::pow(I[2], b)) / std::pow(I[0], c) +
           (std::pow(I[2], b) + std::pow(I[0], b)) / std::pow(I[1], c) +
           (std::pow(I[0], b) + std::pow(I[1], b)) / std::pow(I[2], c);
}

}  // namespace

void preprocessedMoments(const Body& body, double h, const RigidState& start, int order,
                         double out[3]) {
    const double* I = body.moments;
    double H = 0.0;
    double C = 0.0;
    for (int j = 0; j < 3; ++j) {
        const double y = I[j] * start.omega[j];
        H += 0.5 * y * y / I[j];
        C += 0.5 * y * y;
    }
    const double d = I[0] * I[1] * I[2];
    const double s1 = sigma(I, 1);
    const double s2 = sigma(I, 2);
    const double s3 = sigma(I, 3);
    const double sm1 = sigma(I, -1);
    const double sm2 = sigma(I, -2);
    const double sm3 = sigma(I, -3);
    const double t11 = tau(I, 1, 1);
    const double t12 = tau(I, 1, 2);
    const double t21 = tau(I, 2, 1);
    const double h2 = h * h;
    double s = h2 * (-(sm1 / 3) * H + s1 / (6 * d) * C);
    double e = h2 * (s1 / (6 * d) * H - C / (3 * d));
    if (order >= 6) {
        s += h2 * h2 *
             ((3 * s1 + 2 * d * sm2) / (60 * d) * H * H + (1 - t11) / (30 * d) * C * H +
              (s2 - d * sm1) / (30 * d * d) * C * C);
        e += h2 * h2 *
             (-(9 + t11) / (60 * d) * H * H + (6 * d * sm1 - s2) / (60 * d * d) * C * H -
              s1 / (60 * d * d) * C * C);
    }
    if (order >= 8) {
        const double d2 = d * d;
        const double d3 = d2 * d;
        s += h2 * h2 * h2 *
             ((15 - d * sm3 - 2 * t11) / (630 * d) * H * H * H +
              (6 * d * t12 - 100 * d * sm1 + 53 * s2) / (2520 * d2) * C * H * H +
              (9 * s1 + 10 * d * sm2 - 6 * t21) / (420 * d2) * C * C * H +
              (4 * d + 17 * s3 - 15 * d * t11) / (2520 * d3) * C * C * C);
        e += h2 * h2 * h2 *
             ((9 * d * sm1 + d * t12 - 11 * s2) / (1260 * d2) * H * H * H +
              (47 * s1 + 13 * t21 - 38 * d * sm2) / (2520 * d2) * C * H * H +
              (s3 + 2 * d * t11 - 85 * d) / (1260 * d3) * C * C * H +
              (34 * d * sm1 - 19 * s2) / (2520 * d3) * C * C * C);
    }
    for (int j = 0; j < 3; ++j) {
        out[j] = 1.0 / ((1.0 + s) / I[j] + e);
    }
}

namespace {

class PreprocessedMoserVeselov final : public Stepper {
  public:
    PreprocessedMoserVeselov(const Body& body, double h, const RigidState& start, int order)
        : body_(body), h_(h) {
        preprocessedMoments(body, h, start, order, moments_);
    }
    int step(RigidState& state) override { return moserVeselovStep(moments_, body_, h_, state); }

  private:
    Body body_;
    double h_;
    double moments_[3];
};

template <int order>
Prepared prepareOfOrder(const Body& body, double h, const RigidState& start) {
    return {std::make_unique<PreprocessedMoserVeselov>(body, h, start, order), ""};
}

}  // namespace

Prepared prepareDmv4(const Body& body, double h, const RigidState& start) {
    return prepareOfOrder<4>(body, h, start);
}
Prepared prepareDmv6(const Body& body, double h, const RigidState& start) {
    return prepareOfOrder<6>(body, h, start);
}
Prepared prepareDmv8(const Body& body, double h, const RigidState& start) {
    return prepareOfOrder<8>(body, h, start);
}
