# Builds the VST 2 header folder JUCE expects (pluginterfaces/vst2.x/...) inside
# the build tree from a patched copy of fst-dev's headers. Two fields of fst.h
# are shorter than the layout JUCE writes into; both overflow the heap unpatched.
# Its pointer-sized int is long on 64-bit Linux where JUCE's is long long, so
# every callback between host and plug-in would be called through a pointer of
# another function type (the undefined-behaviour sanitizer stops there).

set(_fst_dir /usr/include/pluginterfaces/fst)
foreach(_h fst.h aeffect.h aeffectx.h)
    if(NOT EXISTS "${_fst_dir}/${_h}")
        message(FATAL_ERROR "fst-dev header ${_fst_dir}/${_h} not found (apt-get install fst-dev)")
    endif()
endforeach()

set(TOVIMBRA_VST2_SDK "${CMAKE_BINARY_DIR}/vst2sdk")
set(_out "${TOVIMBRA_VST2_SDK}/pluginterfaces/vst2.x")
file(MAKE_DIRECTORY "${_out}")

file(READ "${_fst_dir}/fst.h" _fst)

function(_tovimbra_patch_fst var from to what)
    string(FIND "${${var}}" "${from}" _at)
    if(_at EQUAL -1)
        message(FATAL_ERROR "fst.h patch did not apply: ${what}")
    endif()
    string(REPLACE "${from}" "${to}" _patched "${${var}}")
    set(${var} "${_patched}" PARENT_SCOPE)
endfunction()

_tovimbra_patch_fst(_fst
    "t_fstSpeakerProperties speakers[];"
    "t_fstSpeakerProperties speakers[8];"
    "speaker arrangement needs room for 8 speakers")
_tovimbra_patch_fst(_fst
    "  char shortLabel[8];\n} FST_UNKNOWN(t_fstPinProperties);"
    "  char shortLabel[8];\n  char future[48];\n} FST_UNKNOWN(t_fstPinProperties);"
    "pin properties need their 48-byte tail")
_tovimbra_patch_fst(_fst
    "#else\ntypedef long t_fstPtrInt;"
    "#elif defined(__LP64__)\ntypedef long long t_fstPtrInt;\n#else\ntypedef long t_fstPtrInt;"
    "pointer-sized ints must be long long on 64-bit, as JUCE's pointer_sized_int, or the host and plug-in callbacks differ in type")

# Write into the build tree only; regular files, never links to system headers.
# Written only when it changed, so that a new configure does not rebuild
# everything that includes it.
file(WRITE "${CMAKE_BINARY_DIR}/fst.h.patched" "${_fst}")
configure_file("${CMAKE_BINARY_DIR}/fst.h.patched" "${_out}/fst.h" COPYONLY)
configure_file("${_fst_dir}/aeffect.h" "${_out}/aeffect.h" COPYONLY)
configure_file("${_fst_dir}/aeffectx.h" "${_out}/aeffectx.h" COPYONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/vstfxstore.h" "${_out}/vstfxstore.h" COPYONLY)

juce_set_vst2_sdk_path("${TOVIMBRA_VST2_SDK}")
