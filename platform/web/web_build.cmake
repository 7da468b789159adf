# The browser build (emcmake cmake): the same engine and scripts compiled to WebAssembly, drawn
# on an HTML canvas by platform/web/. No SDL, SQLite, tests or benchmarks here: the saved game
# lives in the page's storage, and the browser test lives in tests/web/.
set(WEB_DIR ${PROJECT_SOURCE_DIR}/platform/web)

# nlohmann-json is Debian's header-only package; all of /usr/include would shadow the
# toolchain's own C library, so only its folder is put on the path, through a link.
set(JSON_LINK_DIR ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${JSON_LINK_DIR})
if(NOT EXISTS ${JSON_LINK_DIR}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${JSON_LINK_DIR}/nlohmann SYMBOLIC)
endif()

add_library(grillvane_flags INTERFACE)
target_compile_options(grillvane_flags INTERFACE -Wall -Wextra -Wno-missing-field-initializers
  # <coroutine> comes from the experimental header (see compat/coroutine).
  -Wno-deprecated-experimental-coroutine
  # Clang 14 takes a routine that starts a fresh copy of itself for endless recursion.
  -Wno-infinite-recursion
  # A malformed table must still end in its one-line message.
  -fexceptions)
if(GRILLVANE_WERROR)
  target_compile_options(grillvane_flags INTERFACE -Werror)
endif()
target_include_directories(grillvane_flags SYSTEM INTERFACE ${WEB_DIR}/compat ${JSON_LINK_DIR})
target_include_directories(grillvane_flags INTERFACE ${PROJECT_SOURCE_DIR})
# Tables and pictures are packed into the page's virtual file system under /gv.
target_compile_definitions(grillvane_flags INTERFACE GRILLVANE_SOURCE_DIR="/gv")
target_link_options(grillvane_flags INTERFACE -fexceptions)

file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp platform/headless/*.cpp
  platform/web/*.cpp)
list(REMOVE_ITEM PLATFORM_SOURCES ${PROJECT_SOURCE_DIR}/platform/sqlite_store.cpp)
add_library(grillvane_platform STATIC ${PLATFORM_SOURCES})
target_link_libraries(grillvane_platform PUBLIC grillvane_flags)

file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  core/*.cpp customers/*.cpp kitchen/*.cpp career/*.cpp economy/*.cpp
  services/*.cpp frontend/*.cpp scenes/*.cpp)
add_library(grillvane_game STATIC ${GAME_SOURCES})
target_link_libraries(grillvane_game PUBLIC grillvane_platform)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(REMOVE_ITEM APP_SOURCES ${PROJECT_SOURCE_DIR}/app/main.cpp)
add_executable(grillvane ${APP_SOURCES} app/web/main.cpp)
target_link_libraries(grillvane PRIVATE grillvane_game)
set_target_properties(grillvane PROPERTIES SUFFIX ".js")
target_link_options(grillvane PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPF32
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/gv/data"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/gv/assets")

# The site: the page, its script, the font the canvas writes with, and the module. Pictures and
# sounds travel inside grillvane.data; the browser rasterises the SVG files itself.
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# Copied at every build (a few small files), so an edit of the page alone reaches the site.
add_custom_target(grillvane_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${WEB_DIR}/page ${CMAKE_BINARY_DIR}/site
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_FONT} ${CMAKE_BINARY_DIR}/site/DejaVuSans.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:grillvane>
    $<TARGET_FILE_DIR:grillvane>/grillvane.wasm $<TARGET_FILE_DIR:grillvane>/grillvane.data
    ${CMAKE_BINARY_DIR}/site
  VERBATIM)
add_dependencies(grillvane_site grillvane)
