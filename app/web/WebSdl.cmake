# The browser build links SDL2, SDL2_image, SDL2_ttf and FreeType compiled from Debian's sources
# by tools/web (Emscripten's own SDL ports download code at build time). MOFFLES_WEB_PREFIX is
# where tools/web installed them.
if(NOT MOFFLES_WEB_PREFIX OR NOT EXISTS ${MOFFLES_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "MOFFLES_WEB_PREFIX must name the folder of the web SDL libraries (tools/web)")
endif()
set(_lib ${MOFFLES_WEB_PREFIX}/lib)
foreach(_name SDL2 SDL2_image SDL2_ttf)
  add_library(${_name}::${_name} INTERFACE IMPORTED)
  set_target_properties(${_name}::${_name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${MOFFLES_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${_lib}/lib${_name}.a")
endforeach()
# SDL2_ttf draws its glyphs with FreeType.
set_property(TARGET SDL2_ttf::SDL2_ttf APPEND PROPERTY INTERFACE_LINK_LIBRARIES
             "${_lib}/libfreetype.a" SDL2::SDL2)
set_property(TARGET SDL2_image::SDL2_image APPEND PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
target_link_options(SDL2::SDL2 INTERFACE -sUSE_SDL=0)
