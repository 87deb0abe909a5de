# Fails when a source includes a header of a folder it must not reach. Each folder of engine/,
# files/ and app/ has a rule below naming the folders it may include besides its own; the arrows
# run one way:
#
#   app/desktop <- app/window -> app/commands -> app/undo, app/ports, app/sheet -> app/vcl
#                                                app/undo -> app/sheet
#                  app/window -> app/steps -> app/commands
#                  app/window -> app/practice -> app/ports, app/sheet, app/vcl, engine/practice
#   app/ports, app/commands, app/steps, app/window, app/cli -> files -> engine
#   engine/practice -> engine
#
# A layer inside another (engine/practice in engine) is checked by its own rule alone, and the
# outer layer may not include it. engine/ and files/ know no Qt; every folder of app/ may include it. A folder of app/ that
# holds sources without a rule fails the check, and so does a folder with a rule and no sources.
#
#   cmake -DGJ_SOURCE_DIR=<repository> [-DGJ_QT_HEADER_ROOT=<folder holding QtCore/>]
#         -P check_includes.cmake
#
# Every spelling counts: quoted or angled, #include or #include_next or #import, "#  include",
# the digraph "%:include", __has_include tests, paths through "../" or from the repository root
# (the include folder of every layer), Qt module paths (<QtCore/QString>, <qt6/QtCore/...>),
# class headers (<QString>) and lower-case ones (<qglobal.h>). An include whose name is not
# written out (a macro) cannot be checked and fails as well.

# A script run with -P starts with old policies; IN_LIST needs the project's.
cmake_minimum_required(VERSION 3.25)

if(NOT GJ_SOURCE_DIR)
    message(FATAL_ERROR "check_includes.cmake needs -DGJ_SOURCE_DIR=<repository>")
endif()
get_filename_component(root "${GJ_SOURCE_DIR}" ABSOLUTE)

# The checked folders, and for each the folders it may include besides its own (a folder's own
# subfolders are its own).
set(layers engine engine/practice files app/vcl app/sheet app/undo app/ports app/commands app/desktop app/window
           app/steps app/practice app/cli)
set(reaches_engine "")
set(reaches_engine/practice engine)
set(reaches_files engine)
set(reaches_app/vcl "")
set(reaches_app/sheet app/vcl)
set(reaches_app/undo app/sheet app/vcl)
set(reaches_app/ports app/vcl files engine)
set(reaches_app/commands app/undo app/ports app/sheet app/vcl files engine)
set(reaches_app/desktop app/vcl)
set(reaches_app/window app/desktop app/steps app/practice app/commands app/undo app/ports app/sheet app/vcl
                       files engine)
set(reaches_app/steps app/commands app/undo app/ports app/sheet app/vcl files engine)
set(reaches_app/practice app/steps app/commands app/undo app/ports app/sheet app/vcl files
    engine/practice engine)
set(reaches_app/cli files engine/practice engine)
# The folders that know no Qt.
set(qt_free_layers engine engine/practice files)
# Every include that lands in one of these is checked against the rules.
set(checked_roots engine files app)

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

# The innermost layer (or, outside every layer, the checked root) that holds path.
function(owner_of path out)
    set(owner "")
    foreach(folder ${checked_roots} ${layers})
        string(FIND "${path}/" "${root}/${folder}/" at)
        string(LENGTH "${folder}" length)
        string(LENGTH "${owner}" longest)
        if(at EQUAL 0 AND length GREATER longest)
            set(owner "${folder}")
        endif()
    endforeach()
    set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# Violations of one include, named by its header and the form it was written in, from layer.
function(check_reach layer shown line name form out)
    set(found "")
    set(quoted FALSE)
    if(form STREQUAL "\"")
        set(quoted TRUE)
    endif()
    get_filename_component(directory "${root}/${shown}" DIRECTORY)
    candidate_paths("${name}" "${directory}" ${quoted} paths)
    foreach(path ${paths})
        owner_of("${path}" owner)
        if(owner AND NOT owner STREQUAL layer AND NOT owner IN_LIST reaches_${layer})
            list(APPEND found "${shown}: `${line}` reaches ${owner}/, which ${layer}/ must not include")
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(violations "")
set(checked_files 0)
set(checked_includes 0)

# Every folder of app/ that holds sources needs a rule.
file(GLOB app_folders LIST_DIRECTORIES true "${root}/app/*")
foreach(folder ${app_folders})
    file(RELATIVE_PATH relative "${root}" "${folder}")
    if(NOT IS_DIRECTORY "${folder}" OR relative IN_LIST layers)
        continue()
    endif()
    set(found "")
    foreach(glob ${source_globs})
        file(GLOB_RECURSE sources LIST_DIRECTORIES false "${folder}/${glob}")
        list(APPEND found ${sources})
    endforeach()
    if(found)
        list(APPEND violations "${relative}/ holds sources but has no layering rule in check_includes.cmake")
    endif()
endforeach()

foreach(layer ${layers})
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
        owner_of("${source}" source_owner)
        if(NOT source_owner STREQUAL layer)
            continue() # an inner layer's, checked by its own rule
        endif()
        math(EXPR checked_files "${checked_files} + 1")
        file(RELATIVE_PATH shown "${root}" "${source}")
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
                if(qt AND layer IN_LIST qt_free_layers)
                    list(APPEND violations "${shown}: `${line}` is a Qt header, and ${layer}/ knows no Qt")
                    continue()
                endif()
                check_reach(${layer} "${shown}" "${line}" "${name}" "${form}" found)
                list(APPEND violations ${found})
            endforeach()
        endforeach()
    endforeach()
endforeach()

list(REMOVE_DUPLICATES violations)
if(violations)
    list(JOIN violations "\n  " report)
    message(FATAL_ERROR "Layering: every folder includes only its own and the folders its rule "
                        "in check_includes.cmake names, and engine/ and files/ no Qt:\n  ${report}")
endif()
message(STATUS "Layering: ${checked_includes} includes in ${checked_files} files of engine/, "
               "files/ and app/ stay within their layers")
