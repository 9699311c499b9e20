# Helpers shared by the script-mode generators (EmbedResources, EmbedText,
# WriteVersion), included from them.

# morvane_file_bytes(<file> <bytes-var> <size-var>): the file's bytes as the body of
# a C array initializer (two hex digits per byte, 16 bytes per line; "0" for an
# empty file, which C++ does not allow as an empty array) and its size.
function(morvane_file_bytes file bytesVar sizeVar)
  set(hex "")
  if(NOT file STREQUAL "")
    file(READ "${file}" hex HEX)
  endif()
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x[0-9a-f][0-9a-f]," 16 sixteen)
  string(REGEX REPLACE "(${sixteen})" "\\1\n  " bytes "${bytes}")
  if(size EQUAL 0)
    set(bytes "0")
  endif()
  set(${bytesVar} "${bytes}" PARENT_SCOPE)
  set(${sizeVar} "${size}" PARENT_SCOPE)
endfunction()

# morvane_write_if_changed(<file> <text>): writes the text unless the file already
# holds it, so that what depends on the file is not rebuilt for nothing.
function(morvane_write_if_changed file text)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()
