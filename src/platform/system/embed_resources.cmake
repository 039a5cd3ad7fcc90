# embed_resources.cmake — writes the window icon's image into a C++ source as a byte array, at build time.
# Called with -DLARGE=<png> -DOUT=<cpp>.
function(append_array name file)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR size "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  file(APPEND "${OUT}" "const unsigned char ${name}[] = {\n${bytes}\n};\nconst std::size_t ${name}_size = ${size};\n")
endfunction()

file(WRITE "${OUT}" "// Generated from res/ at build time; edit the images, not this file.\n#include \"platform/system/resources.h\"\n\n")
append_array(icon_101_large "${LARGE}")
