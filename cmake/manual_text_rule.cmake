# Help opens the manual as TAVRIN.TXT beside tavrin.exe, rendered from docs/manual.md.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/TAVRIN.TXT
  COMMAND ${CMAKE_COMMAND} -DMANUAL=${CMAKE_SOURCE_DIR}/docs/manual.md
          -DOUTPUT=${CMAKE_BINARY_DIR}/TAVRIN.TXT -P ${CMAKE_SOURCE_DIR}/cmake/manual_text.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/manual.md ${CMAKE_SOURCE_DIR}/cmake/manual_text.cmake
  COMMENT "Rendering the manual as TAVRIN.TXT"
  VERBATIM)
add_custom_target(tavrin_manual_text ALL DEPENDS ${CMAKE_BINARY_DIR}/TAVRIN.TXT)
if(TARGET tavrin)
  add_dependencies(tavrin tavrin_manual_text)
endif()
