# The Windows program's end-to-end tests, run from the native build: tavrin.exe and the probe
# are cross-built with mingw-w64 into build/win by a second configure of this project, and every
# test drives them under Wine on a virtual X screen. The Wine prefix lives in build/wine, made
# once by the test wine.prefix and reused.
find_program(TAVRIN_WINE NAMES wine wine64 PATHS /usr/lib/wine)
find_program(TAVRIN_WINESERVER NAMES wineserver PATHS /usr/lib/wine)
find_program(TAVRIN_XVFB_RUN NAMES xvfb-run)
find_program(TAVRIN_MINGW_CXX NAMES x86_64-w64-mingw32-g++)
if(TAVRIN_WINE AND TAVRIN_WINESERVER AND TAVRIN_XVFB_RUN AND TAVRIN_MINGW_CXX)
  set(TAVRIN_WINE_TESTS_DEFAULT ON)
else()
  set(TAVRIN_WINE_TESTS_DEFAULT OFF)
endif()
option(TAVRIN_WINE_TESTS "Cross-build tavrin.exe and run its end-to-end tests under Wine"
  ${TAVRIN_WINE_TESTS_DEFAULT})
if(NOT TAVRIN_WINE_TESTS)
  message(STATUS "Wine end-to-end tests: off (they need wine, xvfb-run and mingw-w64)")
  return()
endif()
if(NOT (TAVRIN_WINE AND TAVRIN_WINESERVER AND TAVRIN_XVFB_RUN AND TAVRIN_MINGW_CXX))
  message(FATAL_ERROR "TAVRIN_WINE_TESTS needs wine, wineserver, xvfb-run and "
    "x86_64-w64-mingw32-g++ (scripts/ensure-packages.sh: ensure_wine_build)")
endif()

set(TAVRIN_WIN_DIR ${CMAKE_BINARY_DIR}/win)
include(ExternalProject)
ExternalProject_Add(tavrin_windows
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${TAVRIN_WIN_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  # The sources are ours and change under it: let its own build decide what is stale.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${TAVRIN_WIN_DIR}/tavrin.exe ${TAVRIN_WIN_DIR}/probe.exe
    ${TAVRIN_WIN_DIR}/testapp.exe ${TAVRIN_WIN_DIR}/tvrsys/TVRSYS.DLL)

set(TAVRIN_E2E ${CMAKE_SOURCE_DIR}/tests/e2e/run_case.sh)
set(TAVRIN_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
set(TAVRIN_E2E_ENV
  "E2E_WINE=${TAVRIN_WINE}"
  "E2E_WINESERVER=${TAVRIN_WINESERVER}"
  "E2E_ARTEFACTS=${CMAKE_BINARY_DIR}/e2e-artefacts")

add_test(NAME wine.prefix
  COMMAND bash ${TAVRIN_E2E} ${TAVRIN_WIN_DIR} ${TAVRIN_WINE_DIR}/prefix
          ${TAVRIN_WINE_DIR}/work/prefix prefix)
set_tests_properties(wine.prefix PROPERTIES
  FIXTURES_SETUP tavrin_wine RESOURCE_LOCK tavrin_wine TIMEOUT 600
  ENVIRONMENT "${TAVRIN_E2E_ENV}")

# One copy of the program per prefix at a time, so the tests take turns.
set(TAVRIN_E2E_CASES batch_boxes missing_script script_size nul_in_script second_instance
  parameters interactive editor_screenshot ctrl_break responsive editor_set_text files run_edges
  run_show_words window_states close_nothing_active waits flash_beep playsound example_notepad
  keys_typing lock_keys get_key mouse service shutdown example_typing
  geometry app_switching mdi focus_on align choose_menu example_arrange
  editor_files editor_run editor_save_fails editor_insert editor_goto editor_about
  editor_clipboard editor_help commfilebox editor_new_after_save
  input_box array_box clipboard dde network user_windows drawing example_ask_user
  example_clipboard example_picture clipboard_held)
foreach(case ${TAVRIN_E2E_CASES})
  add_test(NAME wine.${case}
    COMMAND bash ${TAVRIN_E2E} ${TAVRIN_WIN_DIR} ${TAVRIN_WINE_DIR}/prefix
            ${TAVRIN_WINE_DIR}/work/${case} ${case})
  set_tests_properties(wine.${case} PROPERTIES
    FIXTURES_REQUIRED tavrin_wine RESOURCE_LOCK tavrin_wine TIMEOUT 180 SKIP_RETURN_CODE 77
    ENVIRONMENT "${TAVRIN_E2E_ENV}")
endforeach()
