# Tests, benchmarks and fuzzers that need JUCE link the plug-in's shared-code
# static library and borrow its include folders and definitions; the JUCE
# modules are compiled once, into that library.
function(tovimbra_use_shared_code target)
    target_link_libraries(${target} PRIVATE Tovimbra)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Tovimbra,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Tovimbra,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:Tovimbra,COMPILE_OPTIONS>)
endfunction()

# A libFuzzer target; nothing unless TOVIMBRA_FUZZ is on. The test runs a fixed
# number of inputs so that CI stays bounded.
function(tovimbra_add_fuzzer name runs)
    if(NOT TOVIMBRA_FUZZ)
        return()
    endif()
    add_executable(${name} ${ARGN})
    tovimbra_use_shared_code(${name})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(_corpus "${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus")
    file(MAKE_DIRECTORY "${_corpus}")
    # Starting inputs, when the folder has a <name>_seeds folder.
    file(GLOB _seeds "${CMAKE_CURRENT_SOURCE_DIR}/${name}_seeds/*")
    if(_seeds)
        file(COPY ${_seeds} DESTINATION "${_corpus}")
    endif()
    add_test(NAME ${name}
             COMMAND ${name} -runs=${runs} -seed=1 -max_len=4096 "${_corpus}")
    set_tests_properties(${name} PROPERTIES LABELS fuzz ENVIRONMENT "TOVIMBRA_APPDATA_ROOT=${CMAKE_CURRENT_BINARY_DIR}/${name}-appdata")
endfunction()

# Every fuzz_*.cpp of the calling folder becomes a fuzzer of its own.
function(tovimbra_add_fuzzers_of_folder runs)
    file(GLOB _fuzzers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz_*.cpp")
    foreach(_src ${_fuzzers})
        get_filename_component(_name ${_src} NAME_WE)
        tovimbra_add_fuzzer(${_name} ${runs} ${_src})
    endforeach()
endfunction()
