# The dependency arrows point one way, app -> files -> engine, neither engine nor files knows Qt,
# and the form-library stand-ins in app/vcl/ know nothing of the program. Two checks keep it so:
#
# - links: when the configuration ends, the engine, files and cli targets and all they link,
#   transitively, must name no Qt library, and the vcl target must reach none of the app, files
#   or engine targets; otherwise configuring (and so building) fails.
# - includes: the CTest test layering.includes (label core) runs check_includes.cmake over the
#   sources of engine/, files/ and every folder of app/, and fails on any include that reaches a
#   folder the including folder must not reach, or Qt from engine/ or files/.
#
# Included once from the top-level CMakeLists.txt, after enable_testing().

include_guard(GLOBAL)

# The layers that must stay free of Qt, and the targets the stand-ins must not reach.
set(gj_qt_free_targets engine files cli)
set(gj_vcl_forbidden_pattern "^(app|files|engine)$")

# A link item that names a Qt library: an imported target (Qt6::Core, Qt::Widgets), a library
# file (libQt6Core.so), a linker flag (-lQt6Core) or a bare library name (Qt6Core).
set(gj_qt_link_pattern "(^|[^A-Za-z0-9_]|-l|lib)Qt[0-9]*(::|[A-Z])")

# Everything a target links: its own and its interface link items, and for imported targets the
# items their import recorded.
function(gj_link_items target out)
    set(items "")
    get_target_property(type ${target} TYPE)
    set(properties INTERFACE_LINK_LIBRARIES IMPORTED_LINK_DEPENDENT_LIBRARIES
                   IMPORTED_LINK_INTERFACE_LIBRARIES)
    get_target_property(imported ${target} IMPORTED)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
        list(APPEND properties LINK_LIBRARIES)
    endif()
    foreach(property ${properties})
        get_target_property(value ${target} ${property})
        if(value)
            list(APPEND items ${value})
        endif()
    endforeach()
    set(${out} "${items}" PARENT_SCOPE)
endfunction()

# Walks the link graph from target and fails on the first item that matches pattern (or names a
# target that does), naming the chain to it; what says what the pattern stands for.
function(gj_check_no_link target pattern what)
    set(queue ${target})
    set(chains ${target})
    set(seen "")
    while(queue)
        list(POP_FRONT queue current)
        list(POP_FRONT chains chain)
        if(current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            set(current ${aliased})
        endif()
        gj_link_items(${current} items)
        foreach(item ${items})
            # A generator expression may wrap target names ($<LINK_ONLY:x>, $<$<CONFIG:y>:x>):
            # every name in it counts, and every one that is a target is followed.
            string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${item}")
            foreach(candidate "${item}" ${names})
                if(candidate MATCHES "${pattern}")
                    message(FATAL_ERROR
                        "Layering: the ${target} target must not link ${what}, but does "
                        "through\n  ${chain} -> ${item}")
                endif()
            endforeach()
            foreach(name ${names})
                if(TARGET ${name} AND NOT name IN_LIST seen)
                    list(APPEND queue ${name})
                    list(APPEND chains "${chain} -> ${name}")
                endif()
            endforeach()
        endforeach()
    endwhile()
endfunction()

function(gj_check_layering_links)
    foreach(target ${gj_qt_free_targets})
        gj_check_no_link(${target} "${gj_qt_link_pattern}" "Qt")
    endforeach()
    gj_check_no_link(vcl "${gj_vcl_forbidden_pattern}" "the program's own libraries")
endfunction()

# Run once every directory has been read, so links added anywhere later are seen too.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL gj_check_layering_links)

# Qt's header root (the folder that holds QtCore/, QtWidgets/ ...), so that the include check
# can recognise any header Qt installs, whatever its spelling.
set(gj_qt_header_root "")
if(TARGET Qt6::Core)
    get_target_property(gj_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(directory ${gj_qt_core_includes})
        if(directory MATCHES "/QtCore$")
            get_filename_component(gj_qt_header_root "${directory}" DIRECTORY)
            break()
        endif()
    endforeach()
endif()

add_test(NAME layering.includes
    COMMAND ${CMAKE_COMMAND} -DGJ_SOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DGJ_QT_HEADER_ROOT=${gj_qt_header_root}
            -P ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)
set_tests_properties(layering.includes PROPERTIES LABELS core TIMEOUT 60)
