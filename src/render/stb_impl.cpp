// The single home of the stb implementations the renderer uses. Nothing else in the program may
// define these macros, or the linker sees the image and font code twice.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
// Dear ImGui's font atlas packs its glyphs with these.
#define STB_RECT_PACK_IMPLEMENTATION

#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
