// MuJoCo: one body on a free joint, compiled from a model written in
// memory. A free joint keeps the attitude as w, x, y, z (body to world) and
// omega in body axes, as the project does. mj_step advances by the model's
// integrator: semi-implicit Euler, RK4 or the velocity-implicit Euler.
#include <mujoco/mujoco.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine_frames.h"
#include "engines.h"

namespace {

// The model: no gravity, no contacts, a body with these principal moments
// (unit mass) along its own axes, on a free joint; the integrator named by
// `integrator`, or MuJoCo's default when it is empty.
std::string modelText(const Body& body, double h, const char* integrator) {
    char text[1024];
    std::snprintf(text, sizeof text,
                  "<mujoco><option timestep=\"%.17g\" gravity=\"0 0 0\"%s%s%s>"
                  "<flag contact=\"disable\"/></option>"
                  "<worldbody><body name=\"box\"><freejoint/>"
                  "<inertial pos=\"0 0 0\" mass=\"1\" diaginertia=\"%.17g %.17g %.17g\"/>"
                  "</body></worldbody></mujoco>",
                  h, *integrator != '\0' ? " integrator=\"" : "", integrator,
                  *integrator != '\0' ? "\"" : "", body.moments[0], body.moments[1],
                  body.moments[2]);
    return text;
}

// The model compiled from its text, or none and MuJoCo's reason.
mjModel* compile(const std::string& text, std::string& error) {
    auto files = std::make_unique<mjVFS>();
    mj_defaultVFS(files.get());
    const char* name = "box.xml";
    mj_makeEmptyFileVFS(files.get(), name, static_cast<int>(text.size()));
    std::copy(text.begin(), text.end(),
              static_cast<char*>(files->filedata[mj_findFileVFS(files.get(), name)]));
    char reason[1000] = "";
    mjModel* model = mj_loadXML(name, files.get(), reason, sizeof reason);
    mj_deleteVFS(files.get());
    error = reason;
    return model;
}

class MujocoStepper final : public Stepper {
  public:
    MujocoStepper(mjModel* model, const RigidState& start)
        : model_(model), data_(mj_makeData(model)) {
        toParts(start.q, data_->qpos + 3);
        for (int i = 0; i < 3; ++i) {
            data_->qvel[3 + i] = start.omega[i];
        }
    }
    ~MujocoStepper() override {
        mj_deleteData(data_);
        mj_deleteModel(model_);
    }

    int step(RigidState& state) override {
        mj_step(model_, data_);
        state.q = fromParts(data_->qpos + 3);
        for (int i = 0; i < 3; ++i) {
            state.omega[i] = data_->qvel[3 + i];
        }
        return model_->opt.integrator == mjINT_RK4 ? 4 : 1;
    }

  private:
    mjModel* model_;
    mjData* data_;
};

bool holdsMoments(const mjModel& model, const Body& body) {
    const mjtNum* held = model.body_inertia + 3;
    const mjtNum* frame = model.body_iquat + 4;
    for (int i = 0; i < 3; ++i) {
        if (held[i] != body.moments[i]) {
            return false;
        }
    }
    return frame[0] == 1 && frame[1] == 0 && frame[2] == 0 && frame[3] == 0;
}

Prepared prepareWith(const Body& body, double h, const RigidState& start, const char* integrator) {
    std::string error;
    mjModel* model = compile(modelText(body, h, integrator), error);
    if (model == nullptr) {
        return {nullptr, "MuJoCo refuses the body: " + error};
    }
    if (!holdsMoments(*model, body)) {
        mj_deleteModel(model);
        return {nullptr, "MuJoCo holds other moments of inertia than the body's"};
    }
    return {std::make_unique<MujocoStepper>(model, start), ""};
}

const char* integratorName(int integrator) {
    switch (integrator) {
        case mjINT_EULER:
            return "Euler (semi-implicit)";
        case mjINT_RK4:
            return "RK4";
        default:
            return "implicit";
    }
}

}  // namespace

Prepared prepareMujoco(const Body& body, double h, const RigidState& start) {
    return prepareWith(body, h, start, "");
}
Prepared prepareMujocoRk4(const Body& body, double h, const RigidState& start) {
    return prepareWith(body, h, start, "RK4");
}
Prepared prepareMujocoImplicit(const Body& body, double h, const RigidState& start) {
    return prepareWith(body, h, start, "implicit");
}

std::string mujocoAbout() {
    mjOption option;
    mj_defaultOption(&option);
    char gravity[96];
    std::snprintf(gravity, sizeof gravity, "(%g, %g, %g)", option.gravity[0], option.gravity[1],
                  option.gravity[2]);
    return std::string("MuJoCo ") + mj_versionString() + ", " +
           (sizeof(mjtNum) == 8 ? "double" : "single") +
           " precision. Default integrator: " + integratorName(option.integrator) +
           ". Changed: gravity " + gravity +
           " to 0; contacts disabled. Kept: joint damping and armature 0 (MuJoCo's defaults); "
           "no geometry, so nothing to collide.";
}
