// What the adapters add to each engine's own step: the engine stepped alone
// in a bare loop (its world built here with the same body and settings), beside the
// adapter's step (the engine's step, then the state read back into the
// project's frames), the runs interleaved. One line an engine:
// engine-overhead name=... raw_ns=... adapter_ns=... ratio=... (median of
// seven, with the smallest and largest ratio). Under callgrind
// (bench/engine_instructions.sh, with `--runs 1 --steps N`) each loop's
// instructions are dumped apart, labelled raw-NAME and adapter-NAME.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>
#include <mujoco/mujoco.h>
#include <ode/ode.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engines.h"

namespace {

// Steps in each timed loop, the same for raw and adapter so their per-step times compare; --steps
// replaces it, never below 1.
long gSteps = 20000;
// Pairs of raw and adapter runs; report takes the middle of the sorted values, so with 7 the
// fourth, and with --runs 1 the only one.
int gRuns = 7;
constexpr double kH = 1.0 / 60;
const double kSides[3] = {1, 2, 3};
const double kOmega[3] = {0.01, 2, 0.01};

// Zeroing callgrind's counters just before the loop and dumping them just after makes each dump
// hold that loop alone, not the world's setup or teardown; outside valgrind these requests do
// nothing. Raw and adapter steps both go through a std::function call, so that cost lands on both
// sides.
double seconds(const std::string& label, const std::function<void()>& one) {
    CALLGRIND_ZERO_STATS;
    const auto begin = std::chrono::steady_clock::now();
    for (long n = 0; n < gSteps; ++n) {
        one();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    return took.count();
}

void report(const char* name, const std::function<double()>& raw,
            const std::function<double()>& adapter) {
    std::vector<double> ratios, raws, adapters;
    for (int run = 0; run < gRuns; ++run) {
        // Raw then adapter in every run, each building its world afresh, so slow drift of the
        // machine touches both alike.
        const double r = raw(), a = adapter();
        ratios.push_back(a / r), raws.push_back(r), adapters.push_back(a);
    }
    // Each list is sorted on its own, so the printed raw and adapter medians and the median ratio
    // may come from different runs. With 20000 steps a median of 0.004 s prints as 1e9 * 0.004 /
    // 20000 = 200 ns.
    std::sort(ratios.begin(), ratios.end());
    std::sort(raws.begin(), raws.end());
    std::sort(adapters.begin(), adapters.end());
    // For an even count this picks the upper of the two middle values.
    const std::size_t middle = ratios.size() / 2;
    const auto steps = static_cast<double>(gSteps);
    std::printf(
        "engine-overhead name=%s raw_ns=%.0f adapter_ns=%.0f ratio=%.3f least=%.3f most=%.3f\n",
        name, 1e9 * raws[middle] / steps, 1e9 * adapters[middle] / steps, ratios[middle],
        ratios.front(), ratios.back());
}

// The lambda steps s in place by reference; p and s outlive the loop because seconds returns
// before this function does.
double adapterRun(const char* setting, const Body& body) {
    RigidState s = startState(kOmega);
    Prepared p = findEngineSetting(setting)->prepare(body, kH, s);
    return seconds(std::string("adapter-") + setting, [&] { p.stepper->step(s); });
}

double bulletRaw(const Body& body) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, 0, 0));
    // An empty shape gives the body no collision geometry, and with gravity off only its spin
    // evolves; mass is 1 and the inertia comes straight from body.moments.
    btEmptyShape shape;
    btRigidBody::btRigidBodyConstructionInfo info(
        1, nullptr, &shape,
        btVector3(btScalar(body.moments[0]), btScalar(body.moments[1]), btScalar(body.moments[2])));
    // Zero sleeping thresholds plus DISABLE_DEACTIVATION keep Bullet from putting the body to
    // sleep, which would stop it being stepped.
    info.m_linearSleepingThreshold = 0;
    info.m_angularSleepingThreshold = 0;
    // Raised to the largest float so Bullet's cap on the gyroscopic force cannot clip the
    // torque-free spin.
    world.getSolverInfo().m_maxGyroscopicForce = BT_LARGE_FLOAT;
    btRigidBody rigid(info);
    rigid.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&rigid);
    rigid.setAngularVelocity(
        btVector3(btScalar(kOmega[0]), btScalar(kOmega[1]), btScalar(kOmega[2])));
    // With maxSubSteps 0 Bullet takes one step of exactly kH instead of fixed substeps with
    // interpolation.
    const double took = seconds("raw-bullet", [&] { world.stepSimulation(btScalar(kH), 0); });
    // The body is a local destroyed before the world, so it is taken out of the world first.
    world.removeRigidBody(&rigid);
    return took;
}

double odeRaw(const Body& body) {
    // Init and close pair up within each call, so every run starts ODE afresh; both lie outside
    // the timed loop.
    dInitODE2(0);
    const dWorldID world = dWorldCreate();
    const dBodyID rigid = dBodyCreate(world);
    dMass mass;
    dMassSetParameters(&mass, 1, 0, 0, 0, body.moments[0], body.moments[1], body.moments[2], 0, 0,
                       0);
    dBodySetMass(rigid, &mass);
    dWorldSetGravity(world, 0, 0, 0);
    // Damping, auto-disable and the angular speed cap are all switched off so only the equations
    // of motion change the spin.
    dWorldSetDamping(world, 0, 0);
    dWorldSetAutoDisableFlag(world, 0);
    dBodySetDamping(rigid, 0, 0);
    dBodySetAutoDisableFlag(rigid, 0);
    dBodySetMaxAngularSpeed(rigid, dInfinity);
    dBodySetAngularVel(rigid, kOmega[0], kOmega[1], kOmega[2]);
    const double took = seconds("raw-ode", [&] { dWorldStep(world, kH); });
    dWorldDestroy(world);
    dCloseODE();
    return took;
}

double mujocoRaw(const Body& body) {
    char text[512];
    // %.17g writes each double with enough digits to read back the same value, so the model's
    // timestep and inertia equal kH and body.moments.
    std::snprintf(text, sizeof text,
                  "<mujoco><option timestep=\"%.17g\" gravity=\"0 0 0\"><flag contact=\"disable\"/>"
                  "</option><worldbody><body><freejoint/><inertial pos=\"0 0 0\" mass=\"1\" "
                  "diaginertia=\"%.17g %.17g %.17g\"/></body></worldbody></mujoco>",
                  kH, body.moments[0], body.moments[1], body.moments[2]);
    // The model text is placed in a virtual file so mj_loadXML reads it from memory; the size is
    // strlen, leaving out the terminator.
    auto files = std::make_unique<mjVFS>();
    mj_defaultVFS(files.get());
    mj_makeEmptyFileVFS(files.get(), "m.xml", static_cast<int>(std::strlen(text)));
    std::memcpy(files->filedata[mj_findFileVFS(files.get(), "m.xml")], text, std::strlen(text));
    mjModel* model = mj_loadXML("m.xml", files.get(), nullptr, 0);
    mj_deleteVFS(files.get());
    mjData* data = mj_makeData(model);
    // A free joint's qvel holds three linear then three angular components, so indices 3 to 5 take
    // the spin.
    for (int i = 0; i < 3; ++i) data->qvel[3 + i] = kOmega[i];
    const double took = seconds("raw-mujoco", [&] { mj_step(model, data); });
    mj_deleteData(data);
    mj_deleteModel(model);
    return took;
}

}  // namespace

// Options: --runs N (runs of each loop, 7 by default) and --steps N (steps a
// loop, 20000 by default).
int main(int argc, char** argv) {
    // Arguments are read as flag-value pairs; an unknown flag is skipped with its value and a lone
    // trailing one is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            gRuns = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--steps") == 0) {
            gSteps = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    const Body body = boxBody(kSides);
    report(
        "bullet", [&] { return bulletRaw(body); }, [&] { return adapterRun("bullet", body); });
    report(
        "ode", [&] { return odeRaw(body); }, [&] { return adapterRun("ode", body); });
    report(
        "mujoco", [&] { return mujocoRaw(body); }, [&] { return adapterRun("mujoco", body); });
    return 0;
}
