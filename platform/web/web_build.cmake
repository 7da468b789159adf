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

# A phone downloads the module before the first frame: it is optimised for size (-Oz, which also
# runs binaryen's wasm-opt -Oz on the linked module), 1.0 MB instead of 1.8 MB at -O3.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz")

add_library(grillvane_flags INTERFACE)
target_compile_options(grillvane_flags INTERFACE -Wall -Wextra -Wno-missing-field-initializers
  # <coroutine> comes from the experimental header (see compat/coroutine).
  -Wno-deprecated-experimental-coroutine
  # Clang 14 takes a routine that starts a fresh copy of itself for endless recursion.
  -Wno-infinite-recursion
  # A malformed table must still end in its one-line message. WebAssembly's own exceptions cost
  # nothing until one is thrown and take 300 KB less than emulating them through JavaScript.
  -fwasm-exceptions)
if(GRILLVANE_WERROR)
  target_compile_options(grillvane_flags INTERFACE -Werror)
endif()
target_include_directories(grillvane_flags SYSTEM INTERFACE ${WEB_DIR}/compat ${JSON_LINK_DIR})
# Tables and pictures are packed into the page's virtual file system under /gv.
target_compile_definitions(grillvane_flags INTERFACE GRILLVANE_SOURCE_DIR="/gv")
target_link_options(grillvane_flags INTERFACE -fwasm-exceptions)

file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp platform/headless/*.cpp
  platform/web/*.cpp)
list(REMOVE_ITEM PLATFORM_SOURCES ${PROJECT_SOURCE_DIR}/platform/sqlite_store.cpp)
add_library(grillvane_platform STATIC ${PLATFORM_SOURCES})
target_link_libraries(grillvane_platform PUBLIC grillvane_flags)
grillvane_include_root(grillvane_platform PUBLIC platform platform)

# The game in its layers, as in the desktop build (cmake/layers.cmake).
grillvane_layers()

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
  # The page loads the font itself (the loading screen writes with it); notes stay behind.
  "SHELL:--exclude-file *.md"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/fonts"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/gv/data"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/gv/assets")

# The site (tools/make_site.py): the page, its service worker, manifest and icons, the font and
# the module, with the hash of its content in each file's name and compressed copies beside.
# Pictures and sounds travel inside grillvane.data; the browser rasterises the SVG files itself.
# Made again at every build (a second or two), so an edit of the page alone reaches the site.
find_program(PYTHON3 python3 REQUIRED)
add_custom_target(grillvane_site ALL
  COMMAND ${PYTHON3} ${PROJECT_SOURCE_DIR}/tools/make_site.py $<TARGET_FILE_DIR:grillvane>
    ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/site
  VERBATIM)
add_dependencies(grillvane_site grillvane)
