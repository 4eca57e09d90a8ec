# Link options of the browser build: the first part of the content and the font are packed into
# moffles.data and appear under /content and /fonts (the rest of the house comes as rest.data);
# the page's script reaches the game through moffles_dump.
# tools/web stages the content (without the art's sources) into MOFFLES_WEB_CONTENT and touches
# its .stamp whenever a file changed, so the package is made again.
if(NOT MOFFLES_WEB_CONTENT OR NOT MOFFLES_WEB_FONT)
  message(FATAL_ERROR "MOFFLES_WEB_CONTENT and MOFFLES_WEB_FONT must name the staged content and font (tools/web)")
endif()
target_compile_definitions(moffles PRIVATE MOFFLES_CONTENT_DIR="/content")
target_link_options(moffles PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=128MB
  -sMINIFY_HTML=0
  # Sound starts on the first touch; SDL's audio calls back through dynCall.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.json
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_moffles_dump\",\"_moffles_point\",\"_moffles_background\",\"_moffles_screen\",\"_moffles_box\",\"_moffles_clip\",\"_moffles_play\",\"_moffles_rest\",\"_malloc\",\"_free\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\",\"ccall\"]"
  "SHELL:--preload-file ${MOFFLES_WEB_CONTENT}@/content"
  "SHELL:--preload-file ${MOFFLES_WEB_FONT}@/fonts/DejaVuSans.ttf")
set_target_properties(moffles PROPERTIES LINK_DEPENDS "${MOFFLES_WEB_CONTENT}/.stamp;${MOFFLES_WEB_FONT}")
