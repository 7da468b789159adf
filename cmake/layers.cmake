# The game's folders as layers, lowest first (the README's layout table lists the same order).
# A folder's sources and headers see platform/, the folder itself and the folders before it in
# this list, nothing else: each layer's library compiles with an include root of its own
# (<build>/layers/<folder>/) that holds links to exactly those folders, so an include of a higher
# folder fails to compile ("No such file or directory").
set(GRILLVANE_LAYERS base effects services sound customers kitchen play economy career frontend
    scenes)
set(GRILLVANE_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# Gives `target` the include root `name`, which links to the source folders listed after it.
function(grillvane_include_root target scope name)
  set(root ${GRILLVANE_LAYER_ROOTS}/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# Compiles `target` as code of `layer`: it sees that layer and the ones below it, and links them.
function(grillvane_in_layer target layer)
  list(FIND GRILLVANE_LAYERS ${layer} index)
  if(index LESS 0)
    message(FATAL_ERROR "${layer} is not one of the layers: ${GRILLVANE_LAYERS}")
  endif()
  list(SUBLIST GRILLVANE_LAYERS 0 ${index} below)
  grillvane_include_root(${target} PRIVATE ${layer} ${layer} ${below})
  target_link_libraries(${target} PUBLIC grillvane_platform)
  if(below)
    list(GET below -1 previous)
    target_link_libraries(${target} PUBLIC grillvane_${previous})
  endif()
endfunction()

# One static library per layer, grillvane_<folder>, and grillvane_game for what stands above
# them all (the executable, the tests, the benchmarks and the fuzz targets see the whole tree).
function(grillvane_layers)
  foreach(layer IN LISTS GRILLVANE_LAYERS)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${layer}/*.h)
    # Every header once inside its own layer, so one that no source of its folder includes
    # cannot reach upwards either.
    set(text "// Made by cmake/layers.cmake: every header of ${layer}/, compiled in its layer.\n")
    foreach(header IN LISTS headers)
      string(APPEND text "#include \"${header}\"\n")
    endforeach()
    set(check ${GRILLVANE_LAYER_ROOTS}/${layer}_headers.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "${text}")  # rewritten only when it changes
    add_library(grillvane_${layer} STATIC ${sources} ${check})
    grillvane_in_layer(grillvane_${layer} ${layer})
  endforeach()
  list(GET GRILLVANE_LAYERS -1 top)
  add_library(grillvane_game INTERFACE)
  target_link_libraries(grillvane_game INTERFACE grillvane_${top})
  target_include_directories(grillvane_game INTERFACE ${PROJECT_SOURCE_DIR})
endfunction()
