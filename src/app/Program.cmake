# The Windows program tivolen.exe and its runnable folder ${CMAKE_BINARY_DIR}/dist:
# the exe beside the files it reads from its own folder.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(TIVOLEN_DIST_DIR ${CMAKE_BINARY_DIR}/dist)

# Version information: the project version, as four numbers (2.01 is 2,1,0,0).
set(TIVOLEN_VERSION_NUMBERS)
foreach(part MAJOR MINOR PATCH TWEAK)
  set(number 0)
  if(NOT "${PROJECT_VERSION_${part}}" STREQUAL "")
    math(EXPR number "${PROJECT_VERSION_${part}} + 0")
  endif()
  list(APPEND TIVOLEN_VERSION_NUMBERS ${number})
endforeach()
list(JOIN TIVOLEN_VERSION_NUMBERS "," TIVOLEN_VERSION_NUMBERS)
configure_file(Version.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/app/Version.h @ONLY)

set(pictures_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
set(picture_names si en admin mx)
set(pictures ${pictures_dir}/si ${pictures_dir}/en ${pictures_dir}/admin ${pictures_dir}/mx
             ${pictures_dir}/program.ico)
add_custom_command(
  OUTPUT ${pictures}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_pictures.py ${pictures_dir}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_pictures.py
  COMMENT "Drawing the program's pictures")

# The window layer.
add_library(tivolen_ui STATIC
  ui/Application.cpp
  ui/Button.cpp
  ui/CheckBox.cpp
  ui/Control.cpp
  ui/Dpi.cpp
  ui/FileListBox.cpp
  ui/Font.cpp
  ui/Form.cpp
  ui/GroupBox.cpp
  ui/HandlerError.cpp
  ui/ImageFile.cpp
  ui/Label.cpp
  ui/LayoutReport.cpp
  ui/Memo.cpp
  ui/MixedText.cpp
  ui/MixedTextMemo.cpp
  ui/Picture.cpp
  ui/RadioButton.cpp
  ui/TextNeed.cpp
  ui/TrayIcon.cpp
  ui/WideText.cpp
  ui/Window.cpp
)
target_compile_definitions(tivolen_ui PUBLIC UNICODE _UNICODE NOMINMAX)
target_link_libraries(tivolen_ui PUBLIC tivolen_shell user32 gdi32 shell32 msimg32 comctl32 uxtheme usp10)

add_executable(tivolen WIN32
  CenteredWindow.cpp
  CreditsForm.cpp
  EnterProgramFolder.cpp
  EverydayLoader.cpp
  FirstRunBalloon.cpp
  HelperForm.cpp
  HookWatchdogTimer.cpp
  MainForm.cpp
  ProgramWindows.cpp
  SplashPause.cpp
  ShifterKeyBox.cpp
  SingleInstance.cpp
  Startup.cpp
  StartupTime.cpp
  TrayIconPair.cpp
  TrimWorkingSet.cpp
  main.cpp
  tivolen.rc
)
# windres finds program.ico and the manifest through the include path.
target_include_directories(tivolen PRIVATE ${pictures_dir} ${CMAKE_CURRENT_SOURCE_DIR}
                                           ${CMAKE_CURRENT_BINARY_DIR}/generated)
set_source_files_properties(tivolen.rc PROPERTIES OBJECT_DEPENDS
  "${pictures_dir}/program.ico;${CMAKE_CURRENT_SOURCE_DIR}/tivolen.manifest;${CMAKE_CURRENT_BINARY_DIR}/generated/app/Version.h")
target_link_libraries(tivolen PRIVATE tivolen_ui tivolen_shell tivolen_input tivolen_settings
                                      tivolen_engine tivolen_platform_win32 tivolen_platform)
target_link_options(tivolen PRIVATE -static -municode)
set_target_properties(tivolen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TIVOLEN_DIST_DIR})

# Pictures and data files beside the exe.
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/data/code.txt)
  message(FATAL_ERROR "data/code.txt, the default language file, is missing")
endif()
file(GLOB data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
list(FILTER data_files EXCLUDE REGEX "\\.md$")
# The program's licence travels with it; data/NOTICE names the data's sources.
list(APPEND data_files ${PROJECT_SOURCE_DIR}/LICENSE)
set(dist_files)
foreach(name ${picture_names})
  add_custom_command(
    OUTPUT ${TIVOLEN_DIST_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${pictures_dir}/${name} ${TIVOLEN_DIST_DIR}/${name}
    DEPENDS ${pictures_dir}/${name})
  list(APPEND dist_files ${TIVOLEN_DIST_DIR}/${name})
endforeach()
foreach(file ${data_files})
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${TIVOLEN_DIST_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${TIVOLEN_DIST_DIR}/${name}
    DEPENDS ${file})
  list(APPEND dist_files ${TIVOLEN_DIST_DIR}/${name})
endforeach()
add_custom_target(tivolen_dist ALL DEPENDS ${dist_files})
add_dependencies(tivolen tivolen_dist)

# The setup program and the portable zip of the same files.
include(${PROJECT_SOURCE_DIR}/installer/Installer.cmake)
