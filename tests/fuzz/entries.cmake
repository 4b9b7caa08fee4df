# What each fuzz target's entry (tests/fuzz/NAME.cpp) is built from (the
# command lines of the trace tool, the explorer and the judge, the page's
# address, the judge's CSV reader): the
# fuzzer links it with libFuzzer, the tests with a driver that replays the
# inputs it once failed on.
set(fuzz_targets trace_options_fuzz explorer_options_fuzz page_link_fuzz judge_options_fuzz
                 judge_csv_fuzz)
function(add_fuzz_entry executable name)
  set(here ${PROJECT_SOURCE_DIR}/tests/fuzz)
  target_sources(${executable} PRIVATE ${here}/${name}.cpp)
  target_link_libraries(${executable} PRIVATE project_warnings)
  if(name STREQUAL "trace_options_fuzz")
    target_link_libraries(${executable} PRIVATE trace_parts)
  elseif(name STREQUAL "explorer_options_fuzz")
    target_link_libraries(${executable} PRIVATE explorer_parts)
  elseif(name MATCHES "^judge_")
    target_link_libraries(${executable} PRIVATE judge_parts)
  else()
    target_sources(${executable} PRIVATE ${PROJECT_SOURCE_DIR}/web/link_values.cpp)
    target_include_directories(${executable} PRIVATE ${PROJECT_SOURCE_DIR}/web)
    target_link_libraries(${executable} PRIVATE explorer_core)
  endif()
endfunction()
