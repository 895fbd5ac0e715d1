# Shared build rules. Every target is a static, warning-clean 32-bit Windows binary.

set(KALDERON_CACHE "$ENV{HOME}/.cache/kalderon" CACHE PATH "Dependencies built by tools/setup")
if(DEFINED ENV{KALDERON_CACHE})
  set(KALDERON_CACHE "$ENV{KALDERON_CACHE}" CACHE PATH "" FORCE)
endif()

# A compiler cache kept with the other built dependencies, so that a fresh clone on a machine
# that built before compiles only what changed (CI builds a fresh clone every time). Paths below
# the source tree are hashed relative to it and the build folder is left out of the hash, so
# clones in different folders share their objects.
find_program(KD_CCACHE ccache)
if(KD_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT DEFINED ENV{KD_NO_CCACHE})
  set(kd_launcher env CCACHE_DIR=${KALDERON_CACHE}/ccache CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=4G ${KD_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${kd_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${kd_launcher})
endif()

add_compile_options(-Wall -Wextra $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>)
add_compile_definitions(WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0501 WINVER=0x0501 NOMINMAX)
# Assertions stay on in every build type.
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
add_link_options(-static -static-libgcc -static-libstdc++)

# Outputs land together so that kalder.exe finds its DLLs and tests find what they load.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# ---- outside libraries built by tools/setup ----
set(KD_OPENSSL_DIR ${KALDERON_CACHE}/openssl)
if(EXISTS ${KD_OPENSSL_DIR}/lib/libssl.a)
  add_library(kd_openssl INTERFACE)
  target_include_directories(kd_openssl INTERFACE ${KD_OPENSSL_DIR}/include)
  target_link_libraries(kd_openssl INTERFACE ${KD_OPENSSL_DIR}/lib/libssl.a
                        ${KD_OPENSSL_DIR}/lib/libcrypto.a ws2_32 crypt32 bcrypt)
endif()
add_library(kd_zlib INTERFACE)
target_link_libraries(kd_zlib INTERFACE /usr/i686-w64-mingw32/lib/libz.a)

set(KD_GTEST_DIR ${KALDERON_CACHE}/googletest)
add_library(kd_gtest INTERFACE)
target_include_directories(kd_gtest INTERFACE ${KD_GTEST_DIR}/include)
target_link_libraries(kd_gtest INTERFACE ${KD_GTEST_DIR}/lib/libgmock.a ${KD_GTEST_DIR}/lib/libgtest.a)
add_library(kd_gtest_main INTERFACE)
target_link_libraries(kd_gtest_main INTERFACE ${KD_GTEST_DIR}/lib/libgtest_main.a kd_gtest)

# ---- the main program: subsystems register their libraries and resource scripts ----
set_property(GLOBAL PROPERTY KD_KALDER_LIBS "")
set_property(GLOBAL PROPERTY KD_KALDER_SOURCES "")

# kd_kalder_link(lib...): link these libraries into kalder.exe (in one rescanned group).
function(kd_kalder_link)
  set_property(GLOBAL APPEND PROPERTY KD_KALDER_LIBS ${ARGN})
endfunction()
# kd_kalder_sources(file...): compile these into kalder.exe itself (entry, resource scripts).
function(kd_kalder_sources)
  foreach(f ${ARGN})
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY KD_KALDER_SOURCES ${abs})
  endforeach()
endfunction()

# kd_split_debug(target): the program's debug information goes to <program>.debug beside it, and
# the program keeps only a link to that file (gdb follows it). Inside the emulated test machine a
# program start reads the whole image through the shared folder: without its debug sections a
# test program or kalder.exe starts seconds sooner.
function(kd_split_debug target)
  if(NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
            $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

# kd_test_uses_peer(entry...): the entries talk to a server peer (tests/peers), which the
# fixture starts. What a peer plays reaches whoever is connected, so each program holds one of
# the pool's peers alone while it runs (tools/wine-test takes a free one; KD_PEER_DIR names it).
function(kd_test_uses_peer)
  foreach(entry ${ARGN})
    set_tests_properties(${entry} PROPERTIES FIXTURES_REQUIRED kdpeer)
    set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT KD_PEER_POOL=${KD_PEER_STATE})
    set_property(GLOBAL APPEND PROPERTY KD_TEST_DIRS_${entry} tests/peers)
  endforeach()
endfunction()

# kd_test_starts_kalder(target...): the test programs start kalder.exe (each installation's
# command link on a free port of its own, tests/support/Process.h), so a change of the frame or
# the resources runs them.
function(kd_test_starts_kalder)
  foreach(target ${ARGN})
    get_property(entries GLOBAL PROPERTY KD_TEST_ENTRIES_${target})
    foreach(entry ${entries})
      set_property(GLOBAL APPEND PROPERTY KD_TEST_DIRS_${entry} src/frame resources)
    endforeach()
  endforeach()
endfunction()

# kd_kalder_tables(RC <script.rc> SOURCES <table.tblcfg>...): the program's table configurations,
# compiled into DATATBLCFG resources of kalder.exe when the program is made (cmake/DataTblCfg.cmake).
function(kd_kalder_tables)
  cmake_parse_arguments(K "" "RC" "SOURCES" ${ARGN})
  set_property(GLOBAL PROPERTY KD_KALDER_TABLES_RC ${K_RC})
  set_property(GLOBAL APPEND PROPERTY KD_KALDER_TABLES ${K_SOURCES})
endfunction()

function(kd_finish_kalder)
  get_property(srcs GLOBAL PROPERTY KD_KALDER_SOURCES)
  get_property(libs GLOBAL PROPERTY KD_KALDER_LIBS)
  if(NOT srcs)
    return()
  endif()
  add_executable(kalder WIN32 ${srcs})
  kd_split_debug(kalder)
  get_property(tables GLOBAL PROPERTY KD_KALDER_TABLES)
  get_property(tables_rc GLOBAL PROPERTY KD_KALDER_TABLES_RC)
  if(tables)
    include(${PROJECT_SOURCE_DIR}/cmake/DataTblCfg.cmake)
    kd_datatblcfg(TARGET kalder RC ${tables_rc} SOURCES ${tables})
  endif()
  if(libs)
    string(REPLACE ";" "," grp "${libs}")
    target_link_libraries(kalder PRIVATE "$<LINK_GROUP:RESCAN,${grp}>")
  endif()
endfunction()

# kd_add_test(name SOURCES ... [LIBS ...] [NOMAIN] [SHARED] [CORE] [DEPENDS target...] [SPLIT filter...])
# One test executable, registered as one ctest entry and run under Wine; with SPLIT, as one
# entry per GoogleTest filter (name.1, name.2, ...), so that its slow parts run side by side
# where the tests have more than two processors (KD_TEST_CORES, set by tools/build): with fewer,
# each further entry would only cost a Wine session of its own.
# SHARED: the program makes no window that is shown, takes no focus, uses no clipboard and shows
# no message box, so it runs in the one Wine session that tools/wine-ctest shares among such
# programs instead of starting a session of its own.
# CORE: the program belongs to the core tier, which a run on the emulated test machine always
# runs in full however tight its time (tools/test-plan); every SHARED program belongs to it too.
# Each entry's folders (its test sources' and those of the libraries it links) are written to
# <build>/test-dirs.txt, so that a run can tell which entries a change touches.
function(kd_add_test name)
  cmake_parse_arguments(T "NOMAIN;SHARED;CORE" "" "SOURCES;LIBS;DEPENDS;SPLIT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  kd_split_debug(${name})
  if(T_NOMAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} kd_gtest)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} kd_gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  set(entries ${name})
  set(filters "*")
  if(T_SPLIT AND (NOT DEFINED KD_TEST_CORES OR KD_TEST_CORES GREATER 2))
    set(entries "")
    set(filters ${T_SPLIT})
    list(LENGTH filters n)
    foreach(i RANGE 1 ${n})
      list(APPEND entries ${name}.${i})
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY KD_TEST_ENTRIES_${name} ${entries})
  set(dirs "")
  foreach(src ${T_SOURCES})
    get_filename_component(abs ${src} ABSOLUTE)
    get_filename_component(dir ${abs} DIRECTORY)
    list(APPEND dirs ${dir})
  endforeach()
  foreach(lib ${T_LIBS} ${T_DEPENDS})
    if(TARGET ${lib})
      get_target_property(dir ${lib} SOURCE_DIR)
      list(APPEND dirs ${dir})
    endif()
  endforeach()
  set(rel "")
  foreach(dir ${dirs})
    file(RELATIVE_PATH r ${PROJECT_SOURCE_DIR} ${dir})
    if(r AND NOT r MATCHES "^\\.\\.")
      list(APPEND rel ${r})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES rel)
  foreach(entry filter IN ZIP_LISTS entries filters)
    add_test(NAME ${entry} COMMAND ${name} --gtest_color=no --gtest_filter=${filter}
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set(env "KD_SOURCE_DIR=${PROJECT_SOURCE_DIR};KD_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
    # A guard against a hung program, not a time limit: on two processors a program's split
    # parts run as one entry, and a loaded emulated machine runs it several times slower.
    set_tests_properties(${entry} PROPERTIES TIMEOUT 3000)
    if(T_SHARED)
      list(APPEND env KD_WINE_SHARED=1)
      # One after another: programs in one session share its wineserver, and one that polls
      # holds up the others (inside the emulated machine, many times over).
      set_property(TEST ${entry} APPEND PROPERTY LABELS shared)
      set_property(TEST ${entry} APPEND PROPERTY RESOURCE_LOCK kd_shared_session)
    endif()
    if(T_CORE OR T_SHARED)
      set_property(TEST ${entry} APPEND PROPERTY LABELS core)
    endif()
    set_property(GLOBAL APPEND PROPERTY KD_TEST_DIRS_${entry} ${rel})
    set_property(GLOBAL APPEND PROPERTY KD_TEST_ALL_ENTRIES ${entry})
    set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${env}")
  endforeach()
endfunction()

# kd_write_test_dirs(): <build>/test-dirs.txt, one line an entry: its name, then its folders
# relative to the source tree (read by tools/test-plan). Called once every test is registered.
function(kd_write_test_dirs)
  get_property(entries GLOBAL PROPERTY KD_TEST_ALL_ENTRIES)
  set(text "")
  foreach(entry ${entries})
    get_property(dirs GLOBAL PROPERTY KD_TEST_DIRS_${entry})
    list(REMOVE_DUPLICATES dirs)
    string(REPLACE ";" " " dirs "${dirs}")
    string(APPEND text "${entry} ${dirs}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/test-dirs.txt.tmp "${text}")
  file(COPY_FILE ${CMAKE_BINARY_DIR}/test-dirs.txt.tmp ${CMAKE_BINARY_DIR}/test-dirs.txt ONLY_IF_DIFFERENT)
  file(REMOVE ${CMAKE_BINARY_DIR}/test-dirs.txt.tmp)
endfunction()
