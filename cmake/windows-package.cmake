# The Windows edition's zip: the program, a 64-bit console program that
# needs no DLL beyond Windows' own, beside a README for Windows, its licence
# and its manual as plain text. `cpack` in the build folder (the windows
# workflow's last step) writes aes-tutorial-<version>-win64.zip.

# libgcc, libstdc++ and winpthread linked in: the program runs alone.
target_link_options(aes-tutorial PRIVATE -static)

find_program(GROFF groff REQUIRED)
set(manual_text ${PROJECT_BINARY_DIR}/aes-tutorial.txt)
add_custom_command(
  OUTPUT ${manual_text}
  COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DPAGE=${PROJECT_SOURCE_DIR}/docs/aes-tutorial.1
          -DTEXT=${manual_text} -P ${CMAKE_CURRENT_LIST_DIR}/manual-text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/aes-tutorial.1 ${CMAKE_CURRENT_LIST_DIR}/manual-text.cmake
  COMMENT "Rendering the manual page as text"
  VERBATIM)
add_custom_target(manual-text ALL DEPENDS ${manual_text})

# The README of the Windows edition: how to run it in cmd and PowerShell.
# It and the licence get Windows' line ends, so that Notepad shows their
# lines on every Windows.
configure_file(${PROJECT_SOURCE_DIR}/packaging/README-windows.txt.in
               ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY
               NEWLINE_STYLE CRLF)

install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt ${manual_text}
        DESTINATION .)

set(CPACK_PACKAGE_NAME aes-tutorial)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME aes-tutorial-${PROJECT_VERSION}-win64)
# The files at the zip's top: Explorer's "Extract All" proposes a folder
# named after the zip, which then holds them, not a folder within it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)

# A helper of the tests under wine (tests/windows/), built beside the
# program and not packed: it shows what a program gives back of the console.
add_executable(console_state ${PROJECT_SOURCE_DIR}/tests/windows/console_state.cpp)
target_link_options(console_state PRIVATE -static)
set_target_properties(console_state PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Another, not packed either: the device as the program runs it, through the
# console, checked from inside the console it draws on.
add_executable(device_test ${PROJECT_SOURCE_DIR}/tests/windows/device_test.cpp)
target_link_libraries(device_test PRIVATE console walkthrough)
target_link_options(device_test PRIVATE -static)
set_target_properties(device_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
