// Yoshida's triple jump (Yoshida 1990): any symmetric step Phi_h of order 2
// composes to order 4 as
//     Phi_{g1 h} Phi_{g2 h} Phi_{g1 h},  g1 = 1 / (2 - 2^(1/3)),  g2 = 1 - 2 g1,
// the middle step going backwards (g2 < 0). Here Phi is the symmetric +
// rotation splitting (symmetric_rotation.cpp): nine exact flows a step.
#include <cmath>

#include "steppers.h"
#include "symmetric_rotation.h"

namespace {

class TripleJump final : public Stepper {
  public:
    TripleJump(const Body& body, double h, const RigidState& start)
        : body_(body), split_(symmetricRotationOf(body, start)) {
        const double g1 = 1.0 / (2.0 - std::cbrt(2.0));
        subs_[0] = subStepOf(split_, g1 * h);
        subs_[1] = subStepOf(split_, (1.0 - 2.0 * g1) * h);
        subs_[2] = subs_[0];
    }
    int step(RigidState& state) override {
        symmetricRotationSteps(split_, subs_, 3, body_, state);
        return 9;
    }

  private:
    Body body_;
    SymmetricRotation split_;
    SubStep subs_[3]{};  // outer, inner, outer
};

}  // namespace

Prepared prepareSr4(const Body& body, double h, const RigidState& start) {
    return {std::make_unique<TripleJump>(body, h, start), ""};
}
