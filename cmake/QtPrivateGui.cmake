# Qt's private GUI API (qpa/ and the *_p.h headers; Debian: qt6-base-private-dev), which the
# monkey test uses and the desktop layer is going to use: the configure stops without it.
# Before Qt 6.9, Gui declares the Qt6::GuiPrivate target whether or not the headers are
# installed, and a compile check against include folders that are not there stops with CMake's
# own error; so the folders are looked at first, then a small program is compiled against them.
include(CheckCXXSourceCompiles)

set(private_headers_installed FALSE)
if(TARGET Qt6::GuiPrivate)
    get_target_property(private_include_dirs Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
    set(private_headers_installed TRUE)
    foreach(dir IN LISTS private_include_dirs)
        if(dir MATCHES ":(/[^>]*)>$")  # the folder a generator expression names
            set(dir "${CMAKE_MATCH_1}")
        endif()
        if(dir MATCHES "^/" AND NOT EXISTS "${dir}")
            set(private_headers_installed FALSE)
        endif()
    endforeach()
endif()
if(private_headers_installed)
    set(CMAKE_REQUIRED_LIBRARIES Qt6::GuiPrivate)
    set(CMAKE_REQUIRED_QUIET ON)
    set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
    check_cxx_source_compiles("#include <qpa/qwindowsysteminterface.h>
        void kalvorinPrivateGuiCheck() { QWindowSystemInterface::flushWindowSystemEvents(); }"
        KALVORIN_QT_PRIVATE_GUI_HEADERS)
    unset(CMAKE_REQUIRED_LIBRARIES)
    unset(CMAKE_REQUIRED_QUIET)
    unset(CMAKE_TRY_COMPILE_TARGET_TYPE)
endif()
if(NOT KALVORIN_QT_PRIVATE_GUI_HEADERS)
    unset(KALVORIN_QT_PRIVATE_GUI_HEADERS CACHE)  # asked again at the next configure
    message(FATAL_ERROR "Qt's private GUI headers were not found; the desktop layer and the monkey "
                        "test need them. Install them (Debian: apt-get install qt6-base-private-dev) "
                        "and configure again.")
endif()
