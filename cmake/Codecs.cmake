# Debian's JUCE is built without its bundled codecs: whatever compiles
# juce_audio_formats links the system ones.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TOVIMBRA_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg)
