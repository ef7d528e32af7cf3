# Pictures drawn at build time by the artwork program (tools/artwork) and
# embedded into a library as resources under ":/<group>/"; the code registers
# them with Q_INIT_RESOURCE(<group>_art). A picture is added in tools/artwork
# alone; nothing here changes.
function(tesserin_embed_artwork target group description)
  set(art_dir ${CMAKE_CURRENT_BINARY_DIR}/art)
  set(art_qrc ${art_dir}/${group}_art.qrc)
  set(art_cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${group}_art.cpp)
  add_custom_command(
    OUTPUT ${art_qrc}
    # Start from an empty folder so a picture taken out of the group is gone.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${art_dir}
    COMMAND artwork --group ${group} --qrc ${art_qrc} --prefix /${group} ${art_dir}
    DEPENDS artwork
    COMMENT "Drawing the pictures of the ${description}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${art_cpp}
    COMMAND Qt6::rcc --name ${group}_art --output ${art_cpp} ${art_qrc}
    DEPENDS ${art_qrc} Qt6::rcc
    COMMENT "Embedding the pictures of the ${description}"
    VERBATIM)
  set_source_files_properties(${art_cpp} PROPERTIES GENERATED ON SKIP_AUTOMOC ON SKIP_AUTOUIC ON SKIP_AUTORCC ON)
  target_sources(${target} PRIVATE ${art_cpp})
endfunction()
