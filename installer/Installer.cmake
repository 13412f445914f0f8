# The setup program build/windows/installer/tivolen-<version>-setup.exe (NSIS)
# and the portable zip tivolen-<version>-portable.zip beside it, both made from
# one staged folder, so that they ship the same files. Included by
# src/app/Program.cmake, whose dist_files, pictures_dir and
# TIVOLEN_VERSION_NUMBERS it uses.
#
#   cmake --build --preset windows --target installer

set(installer_dir ${CMAKE_BINARY_DIR}/installer)
set(installer_source ${PROJECT_SOURCE_DIR}/installer)
set(portable_name tivolen-${PROJECT_VERSION})
set(stage_dir ${installer_dir}/stage/${portable_name})
set(setup_file ${installer_dir}/tivolen-${PROJECT_VERSION}-setup.exe)
set(zip_file ${installer_dir}/${portable_name}-portable.zip)

# The uninstaller asks the running program to close its main window; it finds
# the window by the class and caption the program gives it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/MainForm.cpp)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/MainForm.cpp main_form_names
     REGEX "^constexpr wchar_t (ClassName|Caption)\\[\\] = L\"[^\"]+\";")
set(main_class "")
set(main_caption "")
foreach(line IN LISTS main_form_names)
  string(REGEX REPLACE ".*[ ](ClassName|Caption)\\[\\] = L\"([^\"]+)\";.*" "\\1;\\2" pair "${line}")
  list(GET pair 0 which)
  list(GET pair 1 value)
  if(which STREQUAL "ClassName")
    set(main_class "${value}")
  else()
    set(main_caption "${value}")
  endif()
endforeach()
if(main_class STREQUAL "" OR main_caption STREQUAL "")
  message(FATAL_ERROR "installer: the main window's kClassName and kCaption were not found in "
                      "src/app/MainForm.cpp; the uninstaller needs them to close a running copy")
endif()

# The files, by the name they get in the program folder.
set(readme_file ${installer_dir}/readme.txt)
configure_file(${installer_source}/readme.txt.in ${readme_file} @ONLY NEWLINE_STYLE CRLF)
set(shipped_files ${dist_files} ${readme_file} ${PROJECT_SOURCE_DIR}/docs/typing-chart.html)
set(shipped_names tivolen.exe)
foreach(file IN LISTS shipped_files)
  get_filename_component(name ${file} NAME)
  list(APPEND shipped_names ${name})
endforeach()

set(stamp ${installer_dir}/stage.stamp)
add_custom_command(
  OUTPUT ${stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage_dir}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tivolen> ${shipped_files} ${stage_dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
  DEPENDS tivolen $<TARGET_FILE:tivolen> ${shipped_files}
  COMMENT "Staging the files of the installer and the portable zip"
  VERBATIM)

add_custom_command(
  OUTPUT ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${zip_file} --format=zip ${portable_name}
  WORKING_DIRECTORY ${installer_dir}/stage
  DEPENDS ${stamp}
  COMMENT "Packing ${portable_name}-portable.zip"
  VERBATIM)

# What the script needs to know about this build, and the exact file list
# that both installs and removes.
set(nsh "!define VERSION \"${PROJECT_VERSION}\"\n")
string(REPLACE "," "." version_dotted "${TIVOLEN_VERSION_NUMBERS}")
string(APPEND nsh "!define VERSION_NUMBERS \"${version_dotted}\"\n")
string(APPEND nsh "!define OUTFILE \"${setup_file}\"\n")
string(APPEND nsh "!define ICON \"${pictures_dir}/program.ico\"\n")
string(APPEND nsh "!define README \"${readme_file}\"\n")
string(APPEND nsh "!define MAIN_CLASS \"${main_class}\"\n")
string(APPEND nsh "!define MAIN_CAPTION \"${main_caption}\"\n")
string(APPEND nsh "!macro InstallFiles\n")
foreach(name IN LISTS shipped_names)
  string(APPEND nsh "  File \"${stage_dir}/${name}\"\n")
endforeach()
string(APPEND nsh "!macroend\n!macro RemoveFiles\n")
foreach(name IN LISTS shipped_names)
  string(APPEND nsh "  Delete \"$INSTDIR\\${name}\"\n")
endforeach()
string(APPEND nsh "!macroend\n")
set(build_nsh ${installer_dir}/build.nsh)
file(GENERATE OUTPUT ${build_nsh} CONTENT "${nsh}")

find_program(TIVOLEN_MAKENSIS makensis DOC "NSIS compiler (Debian package nsis)")
if(TIVOLEN_MAKENSIS)
  add_custom_command(
    OUTPUT ${setup_file}
    COMMAND ${TIVOLEN_MAKENSIS} -V2 -DBUILD_NSH=${build_nsh} ${installer_source}/tivolen.nsi
    DEPENDS ${stamp} ${build_nsh} ${installer_source}/tivolen.nsi ${pictures_dir}/program.ico
    COMMENT "Building tivolen-${PROJECT_VERSION}-setup.exe"
    VERBATIM)
  add_custom_target(installer ALL DEPENDS ${setup_file} ${zip_file})
else()
  message(WARNING "makensis not found (run scripts/setup.sh): no setup program is built")
  add_custom_target(installer
    COMMAND ${CMAKE_COMMAND} -E echo "makensis not found: run scripts/setup.sh and configure again"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
