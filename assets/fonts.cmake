# Fonts come from Debian's fonts-nanum and fonts-nanum-extra.
foreach(f NanumGothic NanumGothicExtraBold)
  set(src /usr/share/fonts/truetype/nanum/${f}.ttf)
  set(dst ${GOSTOP_RES_DIR}/fonts/${f}.ttf)
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GOSTOP_RES_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
    DEPENDS ${src} COMMENT "font ${f}")
  list(APPEND GOSTOP_ASSET_OUTPUTS ${dst})
endforeach()
