# The Overpass typefaces that the asset archive packs and the preset browser
# compiles in come from npm (`npm ci` in the source folder); the archive's
# table of names says which files.
set(TOVIMBRA_ASSET_NAMES "${PROJECT_SOURCE_DIR}/ui/kit/asset-names.txt" CACHE INTERNAL "")
set(TOVIMBRA_NODE_MODULES "${PROJECT_SOURCE_DIR}/node_modules" CACHE INTERNAL "")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TOVIMBRA_ASSET_NAMES}")

# tovimbra_asset_font_files(<variable> [<regex>]): the files of the table's
# typefaces whose archive names match the expression (all when none is given).
function(tovimbra_asset_font_files variable)
    set(_match ".")
    if(ARGC GREATER 1)
        set(_match "${ARGV1}")
    endif()
    file(STRINGS "${TOVIMBRA_ASSET_NAMES}" _font_rows REGEX "^font[ \t]*\\|")
    set(_files "")
    foreach(_row ${_font_rows})
        string(REPLACE "|" ";" _fields "${_row}")
        list(GET _fields 1 _name)
        list(GET _fields 2 _source)
        string(STRIP "${_name}" _name)
        string(STRIP "${_source}" _source)
        if(NOT _name MATCHES "${_match}")
            continue()
        endif()
        set(_file "${TOVIMBRA_NODE_MODULES}/${_source}")
        if(NOT EXISTS "${_file}")
            message(FATAL_ERROR
                "The Overpass typefaces come from npm, and ${_file} is missing.\n"
                "Install them with:  cd ${PROJECT_SOURCE_DIR} && npm ci\n"
                "(`make` does this in its deps step.)")
        endif()
        list(APPEND _files "${_file}")
    endforeach()
    if(NOT _files)
        message(FATAL_ERROR "${TOVIMBRA_ASSET_NAMES} names no typeface matching ${_match}")
    endif()
    set(${variable} ${_files} PARENT_SCOPE)
endfunction()
