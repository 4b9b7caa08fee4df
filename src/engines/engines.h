// The engines' named settings: each a prepare on the stepper interface that
// builds the engine's world with the one free body and steps it by one
// engine step of h. A setting whose engine is not in this build still has
// its name; its prepare refuses, naming the package to install.
#pragma once

#include <string>
#include <vector>

#include "steppers.h"

struct EngineSetting {
    const char* name;   // for --integrator
    const char* title;  // in words: the engine's scheme under this setting
    Prepare prepare;
    const char* engine;   // bullet, ode or mujoco
    const char* package;  // the Debian package that brings the engine
    bool built;           // whether this build has the engine
};

// Every setting, Bullet's first.
const EngineSetting* engineSettings(int* count);
// The setting with this name, or none.
const EngineSetting* findEngineSetting(const char* name);

// Each engine's version, precision and every default the adapter changes
// (read from a new world and body), for the report; empty when the engine
// is not in this build.
std::string engineAbout(const char* engine);

// The settings as integrators, for the tools' table (integrator_table.h).
std::vector<Integrator> engineIntegrators();

// --- The adapters, one file each (built only with their engine).
Prepared prepareBullet(const Body& body, double h, const RigidState& start);
Prepared prepareBulletExplicit(const Body& body, double h, const RigidState& start);
Prepared prepareBulletImplicitWorld(const Body& body, double h, const RigidState& start);
Prepared prepareBulletNoGyro(const Body& body, double h, const RigidState& start);
std::string bulletAbout();

Prepared prepareOde(const Body& body, double h, const RigidState& start);
Prepared prepareOdeNoGyro(const Body& body, double h, const RigidState& start);
std::string odeAbout();

Prepared prepareMujoco(const Body& body, double h, const RigidState& start);
Prepared prepareMujocoRk4(const Body& body, double h, const RigidState& start);
Prepared prepareMujocoImplicit(const Body& body, double h, const RigidState& start);
std::string mujocoAbout();
