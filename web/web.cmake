# The browser build (emcmake, from ./dev web): the same engine, game and game executable, linked
# against the WebAssembly libraries that web/build_libraries.sh made from Debian's sources
# (FORMRUN_WEB_LIBRARIES). The engine's platform parts take their browser form (*_browser.cpp);
# the tools, the server, the tests and the benchmarks stay on the desktop.
if(NOT FORMRUN_WEB_LIBRARIES)
  message(FATAL_ERROR "FORMRUN_WEB_LIBRARIES must name the prefix of the WebAssembly libraries")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${FORMRUN_WEB_LIBRARIES}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${FORMRUN_WEB_LIBRARIES}")

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)

set(WEB_LIB "${FORMRUN_WEB_LIBRARIES}/lib")
# The static SDL libraries' own link lists name shared forms of their dependencies: the archives
# are named here instead.
add_library(web_font_stack INTERFACE)
target_link_libraries(web_font_stack INTERFACE "${WEB_LIB}/libfreetype.a" "${WEB_LIB}/libz.a")
add_library(web_picture_stack INTERFACE)
target_link_libraries(web_picture_stack INTERFACE "${WEB_LIB}/libpng16.a" "${WEB_LIB}/libjpeg.a"
  "${WEB_LIB}/libz.a")

# The top level's warnings and -ffp-contract=off hold here too (the same results as the desktop).
# The coroutine shim's types are the library's experimental ones, which the compiler names.
set(WEB_COMPILE -fexceptions -Wno-deprecated-experimental-coroutine)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
# libcurl (its client and its opening) and the socket ping give way to the page's fetch, the
# opened libraries to the linked ones, and SDL_mixer to the page's Web Audio (*_browser.cpp).
list(FILTER ENGINE_SOURCES EXCLUDE REGEX
  "/(net/http_client_curl|net/curl_library|net/ping|core/shared_library|audio/mixer)\\.cpp$")
add_library(formrun_engine STATIC ${ENGINE_SOURCES})
target_include_directories(formrun_engine PUBLIC src "${FORMRUN_WEB_LIBRARIES}/include")
target_include_directories(formrun_engine SYSTEM BEFORE PUBLIC web/compat)
target_compile_options(formrun_engine PUBLIC ${WEB_COMPILE})
target_link_libraries(formrun_engine PUBLIC
  SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static
  web_font_stack web_picture_stack box2d::box2d fmt::fmt)
# The page's folder holds the content at /formrun (packed into the download at link time).
target_compile_definitions(formrun_engine PUBLIC GLM_FORCE_XYZW_ONLY FORMRUN_SOURCE_DIR="/formrun")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS src/game/*.cpp)
add_library(formrun_game STATIC ${GAME_SOURCES})
target_link_libraries(formrun_game PUBLIC formrun_engine PRIVATE "${WEB_LIB}/libcrypto.a")

file(GLOB FORMRUN_APP_SOURCES CONFIGURE_DEPENDS src/app/formrun/*.cpp src/app/common/*.cpp)
add_executable(formrun ${FORMRUN_APP_SOURCES})
# Level prefabs register themselves from their own files: every object of the game is kept.
target_link_libraries(formrun PRIVATE -Wl,--whole-archive formrun_game -Wl,--no-whole-archive
  formrun_game)
set(FONTS /usr/share/fonts/truetype/dejavu)
target_link_options(formrun PRIVATE
  -fexceptions
  # The frame loops and the scripted runs hand each frame back to the page and go on when the
  # page calls again (animation frames, or a task when running as fast as allowed).
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  # The heap's top peaks at about 9 MB over a level (./dev bench web): 16 MB to start with, grown
  # when a run needs more, rather than 64 MB held by every phone's tab.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16777216 -sTOTAL_STACK=5242880
  -sINVOKE_RUN=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS']"
  -sMODULARIZE=1 -sEXPORT_NAME=createFormrun
  -sENVIRONMENT=web
  # What SDL's callbacks call in the page, and the mixer's Web Audio side.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/page_functions.json"
  "--js-library=${CMAKE_SOURCE_DIR}/src/engine/audio/mixer_browser.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/formrun/assets"
  "--preload-file=${CMAKE_SOURCE_DIR}/config/deployment.json@/formrun/config/deployment.json"
  "--preload-file=${FONTS}/DejaVuSans.ttf@${FONTS}/DejaVuSans.ttf"
  "--preload-file=${FONTS}/DejaVuSans-Bold.ttf@${FONTS}/DejaVuSans-Bold.ttf")
set_target_properties(formrun PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/audio/mixer_browser.js")
