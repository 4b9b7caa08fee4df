# Every library's sources, listed once: the desktop build (CMakeLists.txt)
# and the web build (web/CMakeLists.txt) both take them from here.
get_filename_component(src_dir "${CMAKE_CURRENT_LIST_DIR}/../src" ABSOLUTE)

# The look both programs share: lights, render state, box and axes.
set(look_sources ${src_dir}/look/lights.cpp ${src_dir}/look/box.cpp ${src_dir}/look/axes.cpp)

# The window program's rotation model, scene and shell.
set(window_model_sources ${src_dir}/model/spin_state.cpp)
set(scene_sources ${src_dir}/scene/frame.cpp)
set(app_shell_sources ${src_dir}/app/window.cpp ${src_dir}/app/render_state.cpp
                      ${src_dir}/app/input.cpp)

# The physics core: body, state, system, steppers and the exact motion.
set(physics_sources
  ${src_dir}/physics/body.cpp ${src_dir}/physics/euler_rate.cpp
  ${src_dir}/physics/invariants.cpp ${src_dir}/physics/quaternion.cpp
  ${src_dir}/physics/wide.cpp ${src_dir}/physics/jacobi.cpp ${src_dir}/physics/carlson.cpp
  ${src_dir}/physics/exact_motion.cpp ${src_dir}/physics/exact_attitude.cpp
  ${src_dir}/physics/step_bound.cpp ${src_dir}/physics/crossing_time.cpp
  ${src_dir}/physics/flips.cpp
  ${src_dir}/physics/steppers/rk4.cpp ${src_dir}/physics/steppers/explicit_euler.cpp
  ${src_dir}/physics/steppers/engine_euler.cpp ${src_dir}/physics/steppers/implicit_midpoint.cpp
  ${src_dir}/physics/steppers/splitting.cpp ${src_dir}/physics/steppers/moser_veselov.cpp
  ${src_dir}/physics/steppers/rkmk4.cpp ${src_dir}/physics/steppers/integrators.cpp
  ${src_dir}/physics/steppers/preprocessed_moser_veselov.cpp
  ${src_dir}/physics/steppers/engine_implicit.cpp ${src_dir}/physics/steppers/symmetric_rotation.cpp
  ${src_dir}/physics/steppers/composition.cpp ${src_dir}/physics/steppers/exact_step.cpp)
set(physics_include_dirs ${src_dir}/physics ${src_dir}/physics/steppers)

# The checks of a start, which need no command line (the page uses them).
set(spin_check_sources ${src_dir}/options/option_values.cpp ${src_dir}/options/spin_checks.cpp
                       ${src_dir}/options/integrator_table.cpp)
# The command line, read with CLI11 (desktop only).
set(command_line_sources ${src_dir}/options/command_line.cpp ${src_dir}/options/spin_options.cpp)

# The judge: a run of any integrator against the exact motion (no I/O).
set(judge_sources ${src_dir}/judge/judge_row.cpp ${src_dir}/judge/judge_run.cpp
                  ${src_dir}/judge/run_check.cpp ${src_dir}/judge/local_order.cpp)

# The explorer's core, shared by the desktop window and the page: no
# window, no input, no shell.
set(explorer_core_sources
  ${src_dir}/explorer/explorer_start.cpp ${src_dir}/explorer/motion.cpp
  ${src_dir}/explorer/motion_stepper.cpp ${src_dir}/explorer/commands.cpp
  ${src_dir}/explorer/keys.cpp ${src_dir}/explorer/lessons.cpp
  ${src_dir}/explorer/pacing.cpp ${src_dir}/explorer/presets.cpp
  ${src_dir}/explorer/poinsot_curves.cpp
  ${src_dir}/explorer/scene.cpp ${src_dir}/explorer/inset.cpp
  ${src_dir}/explorer/readouts.cpp ${src_dir}/explorer/method_notes.cpp
  ${src_dir}/explorer/samples.cpp ${src_dir}/explorer/motion_time.cpp
  ${src_dir}/explorer/trail.cpp ${src_dir}/explorer/sphere_chooser.cpp
  ${src_dir}/explorer/poinsot_view.cpp ${src_dir}/explorer/cones.cpp
  ${src_dir}/explorer/inset_labels.cpp
  ${src_dir}/explorer/flip_strip.cpp ${src_dir}/explorer/palette.cpp)
# Its desktop shell: GLUT's window and callbacks, the command line.
set(explorer_desktop_sources
  ${src_dir}/explorer/explorer_options.cpp ${src_dir}/explorer/explorer_window.cpp
  ${src_dir}/explorer/explorer_input.cpp ${src_dir}/explorer/kept_picture.cpp
  ${src_dir}/explorer/frame_clock.cpp ${src_dir}/explorer/glyph_texture.cpp
  ${src_dir}/explorer/readout_column.cpp)

# The engine lab's adapters: the settings table always, each engine's
# adapter when its engine is found (CMakeLists.txt).
set(engine_frame_sources ${src_dir}/engines/engine_frames.cpp ${src_dir}/engines/engine_settings.cpp)
