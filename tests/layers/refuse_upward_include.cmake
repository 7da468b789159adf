# Builds the two probes of tests/CMakeLists.txt, each compiled as kitchen code: the one that
# includes a lower layer must compile, the one that includes a higher layer must fail on that
# include. Run as cmake -DBUILD_DIR=<build folder> -P refuse_upward_include.cmake.
function(build_probe name result output)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${name}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

build_probe(layer_probe_kitchen_includes_customers code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "kitchen code cannot include customers/, the layer below it:\n${out}")
endif()

build_probe(layer_probe_kitchen_includes_play code out)
if(code EQUAL 0)
  message(FATAL_ERROR "kitchen code included play/, the layer above it, and compiled")
endif()
# GCC: "...: No such file or directory"; clang: "'...' file not found".
if(NOT out MATCHES "play/main_game_controller\\.h'?(: No such file or directory| file not found)")
  message(FATAL_ERROR "the probe including play/ failed, but not on that include:\n${out}")
endif()
message(STATUS "kitchen code may include customers/ and is refused play/")
