# Helpers shared by every library folder.
#
# quelby_add_library(<target> EXPORT_DEFINE <MACRO> [FOLDERS <sub> ...] LIBS <deps>...)
#   One shared library from the .cpp files of the calling folder and the given
#   sub-folders (never tests/). The folder's export header tests EXPORT_DEFINE.
#
# quelby_add_tests(<target> APP core|gui|widgets FOLDER <dir> LIBS <deps>...)
#   One GoogleTest executable from the .cpp files under <dir>, registered with
#   ctest test by test. APP picks the Qt application object of the test main.

function(quelby_add_library target)
    cmake_parse_arguments(ARG "" "EXPORT_DEFINE" "FOLDERS;LIBS" ${ARGN})
    set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(sub IN LISTS ARG_FOLDERS)
        list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(NOT compiled)
        return() # a library folder that has no code yet
    endif()
    add_library(${target} SHARED ${sources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_compile_definitions(${target} PRIVATE ${ARG_EXPORT_DEFINE})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

function(quelby_add_tests target)
    cmake_parse_arguments(ARG "" "APP;FOLDER" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDER}/*.cpp ${ARG_FOLDER}/*.h)
    if(NOT sources)
        return() # a test folder that has no tests yet
    endif()
    add_executable(${target} ${sources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    target_link_libraries(${target} PRIVATE quelby_test_main_${ARG_APP} ${ARG_LIBS}
                          GTest::gtest GTest::gmock Qt6::Test)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/London;LC_ALL=C.UTF-8;LANG=C.UTF-8")
endfunction()

# quelby_add_benchmark(<target> SOURCES <files> LIBS <deps>...)
function(quelby_add_benchmark target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# Consistency-check messages name source files relative to the tree.
string(LENGTH "${PROJECT_SOURCE_DIR}/" quelby_source_root_length)
add_compile_definitions(QUELBY_SOURCE_ROOT_LENGTH=${quelby_source_root_length})
# "slots", "signals" and "emit" stay ordinary words (a fixture has slots, a
# text has text slots): Qt's sections and emits are written Q_SLOTS,
# Q_SIGNALS and Q_EMIT.
add_compile_definitions(QT_NO_KEYWORDS)
