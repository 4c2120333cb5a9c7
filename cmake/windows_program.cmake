# The Windows program tavrin.exe and the probe, test program and test service provider of its
# end-to-end tests, for the mingw-w64 build.
enable_language(RC)

file(GLOB TAVRIN_WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/*.cpp)
add_library(tavrin_win32 STATIC ${TAVRIN_WIN32_SOURCES})
target_link_libraries(tavrin_win32 PUBLIC tavrin_core comdlg32 mpr)
target_compile_options(tavrin_win32 PRIVATE ${TAVRIN_WARNINGS})

file(GLOB TAVRIN_SHELL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shell/*.cpp)
add_executable(tavrin WIN32 ${TAVRIN_SHELL_SOURCES} ${CMAKE_SOURCE_DIR}/res/tavrin.rc)
target_link_libraries(tavrin PRIVATE tavrin_win32 shell32 ole32)
target_compile_options(tavrin PRIVATE ${TAVRIN_WARNINGS})
# The resource script finds its pictures and ids beside it.
set_source_files_properties(${CMAKE_SOURCE_DIR}/res/tavrin.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/res/resource.h;${CMAKE_SOURCE_DIR}/res/bmpsw130.bmp;${CMAKE_SOURCE_DIR}/res/companylogo.bmp;${CMAKE_SOURCE_DIR}/res/tavrin.ico")
target_include_directories(tavrin PRIVATE ${CMAKE_SOURCE_DIR}/res)
# One file to copy and run: no mingw runtime DLLs beside it.
target_link_options(tavrin PRIVATE -static)
include(cmake/manual_text_rule.cmake)

# Loaded by tavrin.exe from its own folder to read other programs' menus from inside them (Wine
# lets no program read another's menus).
add_library(tavrin_menu_hook SHARED ${CMAKE_SOURCE_DIR}/platform/win32/menu_hook/menu_hook.cpp)
set_target_properties(tavrin_menu_hook PROPERTIES PREFIX "" OUTPUT_NAME TVRMENU SUFFIX ".DLL")
target_include_directories(tavrin_menu_hook PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(tavrin_menu_hook PRIVATE ${TAVRIN_WARNINGS})
target_link_options(tavrin_menu_hook PRIVATE -static -Wl,--kill-at)
add_dependencies(tavrin tavrin_menu_hook)

file(GLOB TAVRIN_PROBE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/probe/*.cpp)
add_executable(tavrin_probe ${TAVRIN_PROBE_SOURCES})
set_target_properties(tavrin_probe PROPERTIES OUTPUT_NAME probe)
target_compile_options(tavrin_probe PRIVATE ${TAVRIN_WARNINGS})
target_link_options(tavrin_probe PRIVATE -static)

add_executable(tavrin_testapp WIN32 ${CMAKE_SOURCE_DIR}/tests/e2e/testapp/testapp.cpp)
set_target_properties(tavrin_testapp PROPERTIES OUTPUT_NAME testapp)
target_compile_options(tavrin_testapp PRIVATE ${TAVRIN_WARNINGS})
target_link_options(tavrin_testapp PRIVATE -static)

# A system-service provider that records its calls. The entry keeps its plain name (no @16 of
# __stdcall on 32 bits), as the program looks it up by that name.
add_library(tavrin_tvrsys SHARED ${CMAKE_SOURCE_DIR}/tests/e2e/tvrsys/tvrsys.cpp)
# Built into a folder of its own: beside tavrin.exe it would be loaded by every test.
set_target_properties(tavrin_tvrsys PROPERTIES PREFIX "" OUTPUT_NAME TVRSYS SUFFIX ".DLL"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tvrsys
  ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tvrsys)
target_compile_options(tavrin_tvrsys PRIVATE ${TAVRIN_WARNINGS})
target_link_options(tavrin_tvrsys PRIVATE -static -Wl,--kill-at)

# A DDE server that logs what it receives, and a network provider that Wine's mpr.dll loads once
# the tests have put it into the prefix's registry.
add_executable(tavrin_ddeserver WIN32 ${CMAKE_SOURCE_DIR}/tests/e2e/ddeserver/ddeserver.cpp)
set_target_properties(tavrin_ddeserver PROPERTIES OUTPUT_NAME ddeserver)
target_compile_options(tavrin_ddeserver PRIVATE ${TAVRIN_WARNINGS})
target_link_options(tavrin_ddeserver PRIVATE -static)

add_library(tavrin_netprovider SHARED ${CMAKE_SOURCE_DIR}/tests/e2e/netprovider/tavnp.cpp)
set_target_properties(tavrin_netprovider PROPERTIES PREFIX "" OUTPUT_NAME tavnp SUFFIX ".dll"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/netprovider
  ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/netprovider)
target_compile_options(tavrin_netprovider PRIVATE ${TAVRIN_WARNINGS})
target_link_options(tavrin_netprovider PRIVATE -static -Wl,--kill-at)
