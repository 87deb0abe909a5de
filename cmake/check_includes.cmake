# Fails when a source of engine/ or files/ includes a header of a layer above it or of Qt, or
# when a source of the form-library stand-ins in app/vcl/ includes the window's side of app/, the
# files or the engine (Qt is their whole point, so they may include it):
#
#   cmake -DGJ_SOURCE_DIR=<repository> [-DGJ_QT_HEADER_ROOT=<folder holding QtCore/>]
#         -P check_includes.cmake
#
# Every spelling counts: quoted or angled, #include or #include_next or #import, "#  include",
# the digraph "%:include", __has_include tests, paths through "../" or from the repository root
# (the include folder of both layers), Qt module paths (<QtCore/QString>, <qt6/QtCore/...>),
# class headers (<QString>) and lower-case ones (<qglobal.h>). An include whose name is not
# written out (a macro) cannot be checked and fails as well.

if(NOT GJ_SOURCE_DIR)
    message(FATAL_ERROR "check_includes.cmake needs -DGJ_SOURCE_DIR=<repository>")
endif()
get_filename_component(root "${GJ_SOURCE_DIR}" ABSOLUTE)

# Each checked folder and the repository folders its sources must not reach.
set(forbidden_from_engine files app)
set(forbidden_from_files app)
set(forbidden_from_app/vcl engine files app)
# Folders inside a forbidden one that the layer may still reach, and whether it may use Qt.
set(allowed_in_app/vcl app/vcl)
set(qt_allowed_app/vcl TRUE)

set(source_globs *.h *.hh *.hpp *.hxx *.ipp *.inc *.tpp *.c *.cc *.cpp *.cxx)

# Where a header name would be found from a file in `directory`: beside the file (quoted form
# only), then in the repository root, or as written when it is absolute.
function(candidate_paths name directory quoted out)
    if(IS_ABSOLUTE "${name}")
        set(paths "${name}")
    else()
        set(paths "${root}/${name}")
        if(quoted)
            list(PREPEND paths "${directory}/${name}")
        endif()
    endif()
    set(normalized "")
    foreach(path ${paths})
        cmake_path(NORMAL_PATH path)
        list(APPEND normalized "${path}")
    endforeach()
    set(${out} "${normalized}" PARENT_SCOPE)
endfunction()

# Qt's module folders under the header root, to find a header by its bare name.
set(qt_header_folders "")
if(GJ_QT_HEADER_ROOT AND IS_DIRECTORY "${GJ_QT_HEADER_ROOT}")
    list(APPEND qt_header_folders "${GJ_QT_HEADER_ROOT}")
    file(GLOB qt_modules LIST_DIRECTORIES true "${GJ_QT_HEADER_ROOT}/Qt*")
    foreach(module ${qt_modules})
        if(IS_DIRECTORY "${module}")
            list(APPEND qt_header_folders "${module}")
        endif()
    endforeach()
endif()

function(is_qt_header name out)
    get_filename_component(base "${name}" NAME)
    set(result FALSE)
    if(name MATCHES "(^|/)(Qt[A-Za-z0-9]*|qt[56]?)/" OR base MATCHES "^Q[A-Z][A-Za-z0-9]*$"
       OR base MATCHES "^Qt[A-Za-z0-9]*$")
        set(result TRUE)
    else()
        foreach(folder ${qt_header_folders})
            if(EXISTS "${folder}/${name}" AND NOT IS_DIRECTORY "${folder}/${name}")
                set(result TRUE)
                break()
            endif()
        endforeach()
    endif()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

set(violations "")
set(checked_files 0)
set(checked_includes 0)

foreach(layer engine files app/vcl)
    set(layer_sources "")
    foreach(glob ${source_globs})
        file(GLOB_RECURSE found LIST_DIRECTORIES false "${root}/${layer}/${glob}")
        list(APPEND layer_sources ${found})
    endforeach()
    if(NOT layer_sources)
        message(FATAL_ERROR "Layering: no sources found in ${root}/${layer}/")
    endif()
    list(REMOVE_DUPLICATES layer_sources)
    list(SORT layer_sources)
    foreach(source ${layer_sources})
        math(EXPR checked_files "${checked_files} + 1")
        file(RELATIVE_PATH shown "${root}" "${source}")
        get_filename_component(directory "${source}" DIRECTORY)
        # Only lines that can hold a directive; a ";" in them would split the line in two, so
        # each piece is looked at.
        file(STRINGS "${source}" lines REGEX "(#|%:)[ \t]*(include|import)|__has_include")
        foreach(line ${lines})
            set(names "")
            set(forms "")
            if(line MATCHES "^[ \t]*(#|%:)[ \t]*(include_next|include|import)[ \t]*([<\"])([^>\"]*)[>\"]")
                list(APPEND names "${CMAKE_MATCH_4}")
                list(APPEND forms "${CMAKE_MATCH_3}")
            elseif(line MATCHES "^[ \t]*(#|%:)[ \t]*(include_next|include|import)([^A-Za-z0-9_]|$)")
                list(APPEND violations "${shown}: `${line}` names no header literally, so it cannot be checked")
            endif()
            string(REGEX MATCHALL "__has_include(_next)?[ \t]*\\([ \t]*[<\"][^>\"]*[>\"]" tests "${line}")
            foreach(test ${tests})
                string(REGEX MATCH "([<\"])([^>\"]*)[>\"]$" ignored "${test}")
                list(APPEND names "${CMAKE_MATCH_2}")
                list(APPEND forms "${CMAKE_MATCH_1}")
            endforeach()
            foreach(name form IN ZIP_LISTS names forms)
                math(EXPR checked_includes "${checked_includes} + 1")
                is_qt_header("${name}" qt)
                if(qt AND NOT qt_allowed_${layer})
                    list(APPEND violations "${shown}: `${line}` is a Qt header, and ${layer}/ knows no Qt")
                    continue()
                endif()
                set(quoted FALSE)
                if(form STREQUAL "\"")
                    set(quoted TRUE)
                endif()
                candidate_paths("${name}" "${directory}" ${quoted} paths)
                foreach(path ${paths})
                    foreach(folder ${forbidden_from_${layer}})
                        string(FIND "${path}/" "${root}/${folder}/" at)
                        set(allowed FALSE)
                        foreach(inner ${allowed_in_${layer}})
                            string(FIND "${path}/" "${root}/${inner}/" inside)
                            if(inside EQUAL 0)
                                set(allowed TRUE)
                            endif()
                        endforeach()
                        if(at EQUAL 0 AND NOT allowed)
                            list(APPEND violations "${shown}: `${line}` reaches ${folder}/, which ${layer}/ must not include")
                        endif()
                    endforeach()
                endforeach()
            endforeach()
        endforeach()
    endforeach()
endforeach()

list(REMOVE_DUPLICATES violations)
if(violations)
    list(JOIN violations "\n  " report)
    message(FATAL_ERROR "Layering: engine/ includes nothing of files/, app/ or Qt, files/ "
                        "nothing of app/ or Qt, and app/vcl/ nothing of engine/, files/ or "
                        "the rest of app/:\n  ${report}")
endif()
message(STATUS "Layering: ${checked_includes} includes in ${checked_files} files of engine/, "
               "files/ and app/vcl/ stay within their layers")
