// Debian's libstb ships stb_image compiled; the page compiles its own from
// the same header.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>
