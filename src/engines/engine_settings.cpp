// The engines' named settings. A setting whose engine this build lacks
// keeps its name and refuses, naming the Debian package to install.
#include <cstring>

#include "engines.h"

namespace {

// Builds the refusal reason. It is marked maybe_unused because, in a build with all three engines,
// no stub calls it.
[[maybe_unused]] Prepared refuse(const char* engine, const char* package) {
    return {nullptr, std::string(engine) + " is not in this build: install " + package +
                         " and configure again"};
}
#ifndef WITH_BULLET
Prepared refuseBullet(const Body& /*unused*/, double /*unused*/, const RigidState& /*unused*/) {
    return refuse("Bullet", "libbullet-dev");
}
// With Bullet absent, these macros turn the four Bullet prepare names into refuseBullet. The table
// below then compiles unchanged, and every Bullet setting keeps its name but refuses.
#define prepareBullet refuseBullet
#define prepareBulletExplicit refuseBullet
#define prepareBulletImplicitWorld refuseBullet
#define prepareBulletNoGyro refuseBullet
// This flag fills each setting's built field, so the tools can tell which settings will run
// without calling prepare.
constexpr bool kBullet = false;
#else
constexpr bool kBullet = true;
#endif
#ifndef WITH_ODE
Prepared refuseOde(const Body& /*unused*/, double /*unused*/, const RigidState& /*unused*/) {
    return refuse("ODE", "libode-dev");
}
#define prepareOde refuseOde
#define prepareOdeNoGyro refuseOde
constexpr bool kOde = false;
#else
constexpr bool kOde = true;
#endif
#ifndef WITH_MUJOCO
Prepared refuseMujoco(const Body& /*unused*/, double /*unused*/, const RigidState& /*unused*/) {
    return refuse("MuJoCo", "libmujoco-dev");
}
#define prepareMujoco refuseMujoco
#define prepareMujocoRk4 refuseMujoco
#define prepareMujocoImplicit refuseMujoco
constexpr bool kMujoco = false;
#else
constexpr bool kMujoco = true;
#endif

// The table's order is the order engineSettings hands out and findEngineSetting searches, with
// Bullet's settings first. The names must differ, since a lookup returns the first match.
const EngineSetting kSettings[] = {
    {"bullet", "Bullet at its defaults (a new body's gyroscopic flag: implicit, body axes)",
     prepareBullet, "bullet", "libbullet-dev", kBullet},
    {"bullet-explicit", "Bullet with the explicit gyroscopic force", prepareBulletExplicit,
     "bullet", "libbullet-dev", kBullet},
    {"bullet-implicit-world", "Bullet with the implicit gyroscopic impulse in world axes",
     prepareBulletImplicitWorld, "bullet", "libbullet-dev", kBullet},
    {"bullet-nogyro", "Bullet with no gyroscopic term", prepareBulletNoGyro, "bullet",
     "libbullet-dev", kBullet},
    {"ode", "ODE's dWorldStep at its defaults (gyroscopic mode on: linearly implicit, L held)",
     prepareOde, "ode", "libode-dev", kOde},
    {"ode-nogyro", "ODE's dWorldStep with gyroscopic mode off", prepareOdeNoGyro, "ode",
     "libode-dev", kOde},
    {"mujoco", "MuJoCo at its defaults (semi-implicit Euler)", prepareMujoco, "mujoco",
     "libmujoco-dev", kMujoco},
    {"mujoco-rk4", "MuJoCo's RK4", prepareMujocoRk4, "mujoco", "libmujoco-dev", kMujoco},
    {"mujoco-implicit", "MuJoCo's implicit integrator", prepareMujocoImplicit, "mujoco",
     "libmujoco-dev", kMujoco},
};

}  // namespace

const EngineSetting* engineSettings(int* count) {
    *count = static_cast<int>(sizeof kSettings / sizeof kSettings[0]);
    return kSettings;
}

const EngineSetting* findEngineSetting(const char* name) {
    // A linear strcmp search. A null name is not checked.
    for (const EngineSetting& setting : kSettings) {
        if (std::strcmp(setting.name, name) == 0) {
            return &setting;
        }
    }
    // An unknown name gives nullptr. A known name whose engine is absent is still found, and its
    // prepare refuses.
    return nullptr;
}

std::string engineAbout(const char* engine) {
#ifdef WITH_BULLET
    if (std::strcmp(engine, "bullet") == 0) {
        return bulletAbout();
    }
#endif
#ifdef WITH_ODE
    if (std::strcmp(engine, "ode") == 0) {
        return odeAbout();
    }
#endif
#ifdef WITH_MUJOCO
    if (std::strcmp(engine, "mujoco") == 0) {
        return mujocoAbout();
    }
#endif
    (void)engine;
    // An unknown name and an engine not in this build both give the empty string.
    return "";
}
