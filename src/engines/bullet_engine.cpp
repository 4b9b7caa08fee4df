// Bullet: one btRigidBody in a btDiscreteDynamicsWorld, stepped by one
// internal step of h (stepSimulation with no fixed sub-step). Bullet's step
// is semi-implicit Euler: omega <- omega + (gyroscopic impulse of the body's
// flag), then the attitude turned by the new omega over h. Bullet keeps
// omega in world axes, in single precision.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btScalar.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine_frames.h"
#include "engines.h"

namespace {

// The three gyroscopic bits together. place clears all three from a new body's flags before adding
// the chosen one, so each setting's body carries exactly the bit it names, or none.
// defaultGyroscopic masks with it too.
constexpr int kGyroscopicFlags = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT |
                                 BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                 BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;

// Holds a whole Bullet world for one body. The members are built in declaration order, so
// configuration_, dispatcher_, broadphase_ and solver_ exist before world_ is constructed from
// them, and they are destroyed after it.
class BulletStepper final : public Stepper {
  public:
    // In a single-precision build h is rounded to float here, so every step is of that rounded
    // length rather than the double h.
    explicit BulletStepper(double h) : h_(static_cast<btScalar>(h)) {
        world_.setGravity(btVector3(0, 0, 0));
        // Bullet limits the explicit gyroscopic force to 100 by default.
        world_.getSolverInfo().m_maxGyroscopicForce = BT_LARGE_FLOAT;
    }
    // Takes the body out of the world while both are still alive. The members are then destroyed
    // in reverse order, body_ first and world_ after.
    ~BulletStepper() override {
        if (body_) {
            world_.removeRigidBody(body_.get());
        }
    }

    // The body with these moments (unit mass), gyroscopic flag and start;
    // false if Bullet holds other moments than it was given.
    bool place(const Body& body, int gyroscopic, const RigidState& start) {
        const btVector3 moments(static_cast<btScalar>(body.moments[0]),
                                static_cast<btScalar>(body.moments[1]),
                                static_cast<btScalar>(body.moments[2]));
        // Mass 1 and no motion state. The moments are given directly as the local inertia, so the
        // empty shape adds no inertia of its own.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape_, moments);
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        // Zero sleeping thresholds here and DISABLE_DEACTIVATION below keep Bullet from ever
        // putting the slowly turning body to sleep.
        info.m_linearSleepingThreshold = 0;
        info.m_angularSleepingThreshold = 0;
        info.m_additionalDamping = false;
        body_ = std::make_unique<btRigidBody>(info);
        body_->setActivationState(DISABLE_DEACTIVATION);
        // Any gyroscopic bits Bullet set by default are cleared first, so passing 0 leaves the
        // body with no gyroscopic term.
        body_->setFlags((body_->getFlags() & ~kGyroscopicFlags) | gyroscopic);
        world_.addRigidBody(body_.get());
        const WorldState w = toWorld(start);
        btTransform pose;
        pose.setIdentity();
        // toWorld gives the parts in w, x, y, z order, and btQuaternion takes x, y, z, w, hence
        // the order 1, 2, 3, 0.
        pose.setRotation(btQuaternion(static_cast<btScalar>(w.q[1]), static_cast<btScalar>(w.q[2]),
                                      static_cast<btScalar>(w.q[3]),
                                      static_cast<btScalar>(w.q[0])));
        // Through the centre of mass, so the inertia in world axes follows the
        // attitude before the first step.
        body_->setCenterOfMassTransform(pose);
        body_->setAngularVelocity(btVector3(static_cast<btScalar>(w.omega[0]),
                                            static_cast<btScalar>(w.omega[1]),
                                            static_cast<btScalar>(w.omega[2])));
        body_->setLinearVelocity(btVector3(0, 0, 0));
        const btVector3 held = body_->getLocalInertia();
        for (int i = 0; i < 3; ++i) {
            // A relative tolerance of four of btScalar's epsilons. In single precision with a
            // moment of 9, that allows about 4.3e-6. On failure the body is already in the world,
            // and the destructor removes it.
            if (std::fabs(held[i] - moments[i]) > 4 * SIMD_EPSILON * moments[i]) {
                return false;
            }
        }
        return true;
    }

    int step(RigidState& state) override {
        // A maxSubSteps of 0 makes Bullet take one internal step of exactly h_, with no fixed-step
        // accumulation.
        world_.stepSimulation(h_, 0);
        const btQuaternion q = body_->getWorldTransform().getRotation();
        const btVector3& omega = body_->getAngularVelocity();
        // fromWorld normalises Bullet's quaternion and turns the world-axes omega back into body
        // axes.
        fromWorld(WorldState{{omega.x(), omega.y(), omega.z()}, {q.w(), q.x(), q.y(), q.z()}},
                  state);
        // Reports one step per call.
        return 1;
    }

  private:
    btScalar h_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btEmptyShape shape_;
    // It is null until place succeeds, which is why the destructor checks it.
    std::unique_ptr<btRigidBody> body_;
};

// The flag a new body carries.
int defaultGyroscopic() {
    // A throwaway body with unit inertia, read only for the gyroscopic bits Bullet gives it. The
    // result may hold more than one bit.
    btEmptyShape shape;
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, btVector3(1, 1, 1));
    const btRigidBody body(info);
    return body.getFlags() & kGyroscopicFlags;
}

// On refusal the stepper goes out of scope, so its world and body are freed before the reason is
// returned.
Prepared prepareWith(const Body& body, double h, const RigidState& start, int gyroscopic) {
    auto stepper = std::make_unique<BulletStepper>(h);
    if (!stepper->place(body, gyroscopic, start)) {
        return {nullptr, "Bullet holds other moments of inertia than the body's"};
    }
    return {std::move(stepper), ""};
}

// Names a single bit. A mask with two or more bits set falls to "several".
const char* flagName(int flag) {
    switch (flag) {
        case 0:
            return "none";
        case BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT:
            return "BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT";
        case BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD:
            return "BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD";
        case BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY:
            return "BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY";
        default:
            return "several";
    }
}

}  // namespace

// It uses whatever flag this Bullet build gives a new body, read afresh on every call.
Prepared prepareBullet(const Body& body, double h, const RigidState& start) {
    return prepareWith(body, h, start, defaultGyroscopic());
}
Prepared prepareBulletExplicit(const Body& body, double h, const RigidState& start) {
    return prepareWith(body, h, start, BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT);
}
Prepared prepareBulletImplicitWorld(const Body& body, double h, const RigidState& start) {
    return prepareWith(body, h, start, BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD);
}
Prepared prepareBulletNoGyro(const Body& body, double h, const RigidState& start) {
    return prepareWith(body, h, start, 0);
}

// Builds its own world and construction info, apart from any stepper, so the figures printed are
// Bullet's untouched defaults. For example, a btGetVersion of 289 prints as 2.89 through /100 and
// %02d of %100.
std::string bulletAbout() {
    btEmptyShape shape;
    const btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, btVector3(1, 1, 1));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    const btVector3 gravity = world.getGravity();
    char text[640];
    // A longer text is cut at 639 characters by snprintf.
    std::snprintf(text, sizeof text,
                  "Bullet %d.%02d, %s precision. A new body's gyroscopic flag: %s. Changed: "
                  "gravity (%g, %g, %g) to 0; sleeping thresholds (%g, %g) to 0 and "
                  "deactivation off; the explicit gyroscopic force's limit (%g) lifted. Kept: "
                  "damping (%g, %g), already 0; Bullet's own limit of a step's turn to pi/2 "
                  "(never reached in these runs).",
                  btGetVersion() / 100, btGetVersion() % 100,
                  sizeof(btScalar) == 4 ? "single" : "double", flagName(defaultGyroscopic()),
                  double(gravity.x()), double(gravity.y()), double(gravity.z()),
                  double(info.m_linearSleepingThreshold), double(info.m_angularSleepingThreshold),
                  double(world.getSolverInfo().m_maxGyroscopicForce), double(info.m_linearDamping),
                  double(info.m_angularDamping));
    return text;
}
