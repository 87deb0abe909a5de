# What `cmake --install` puts on a machine and what `cpack -G DEB` packs: the program, its desktop
# entry and its icon in the hicolor theme.
include(GNUInstallDirs)

install(TARGETS gauss-jordan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/gauss-jordan.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/gauss-jordan.svg DESTINATION ${icon_theme}/scalable/apps)
get_target_property(app_build_dir app BINARY_DIR)
foreach(size 48 256)
    install(FILES ${app_build_dir}/icons/${size}x${size}/gauss-jordan.png
        DESTINATION ${icon_theme}/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gauss-jordan)
set(CPACK_PACKAGE_VENDOR "Gauss-Jordan developers")
set(CPACK_PACKAGE_CONTACT "Gauss-Jordan developers <gauss-jordan@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solve systems of linear equations by Gauss-Jordan elimination")
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program: type or load a system of 2 to 20 linear equations in 2 to 20\nvariables into a grid and solve it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The shared libraries the program links (Qt, the C++ runtime, and whatever the engine brings)
# come from dpkg-shlibdeps as their runtime packages; only what no library names is listed here:
# the fonts that stand in for the window's Georgia and MS Sans Serif.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
include(CPack)
