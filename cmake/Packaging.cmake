# The Linux engine as a .deb, made by CPack from the "ibus" install
# component:
#
#   cmake --build --preset native --target ibus-tivolen
#   (cd build/native && cpack)
#
# Installs under /usr: the engine in /usr/libexec, its data in
# /usr/share/tivolen and IBus's component file in /usr/share/ibus/component.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ibus-tivolen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Sinhala (Tivolen) for IBus: romanized typing, exact keys or everyday spelling")
set(CPACK_PACKAGE_DESCRIPTION
    "An IBus engine that turns romanized Sinhala into Sinhala: the exact keys of an editable\nlanguage file, or everyday loose spelling ranked by the sentence and learned from the\nwriter's picks.")
set(CPACK_PACKAGE_CONTACT "Tivolen developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ibus;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION localization)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "ibus (>= 1.5), libibus-1.0-5 (>= 1.5), libglib2.0-0 (>= 2.56), libstdc++6 (>= 12), libc6 (>= 2.34), libgcc-s1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ibus-gtk3, fonts-lklug-sinhala | fonts-noto-core")
include(CPack)
