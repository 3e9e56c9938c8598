# The rules of the sheet product: the front end's sheets and bitmap fonts (ihd/, isd/, fhd/, fsd/), the
# TrueType font of its labels (font/) and the country flags (flag/). One call builds every sheet, so
# that a frame name in two sheets is caught; files whose bytes do not change are left untouched.
set(SHEET_SOURCES ${ASSETS_DIR}/frontend)
file(GLOB sheet_drawings CONFIGURE_DEPENDS ${SHEET_SOURCES}/sheets/*.svg)
file(GLOB sheet_fonts CONFIGURE_DEPENDS ${SHEET_SOURCES}/fonts/*.svg)
set(sheet_arguments --package ${PACKAGE_DIR} --frames ${SHEET_SOURCES}/frames.txt)
set(sheet_products "")
foreach(drawing ${sheet_drawings})
    get_filename_component(name ${drawing} NAME_WE)
    list(APPEND sheet_arguments --sheet ${drawing})
    foreach(folder ihd isd)
        list(APPEND sheet_products ${PACKAGE_DIR}/${folder}/${name}.plist ${PACKAGE_DIR}/${folder}/${name}.png)
    endforeach()
endforeach()
foreach(drawing ${sheet_fonts})
    get_filename_component(name ${drawing} NAME_WE)
    list(APPEND sheet_arguments --font ${drawing})
    foreach(folder fhd fsd)
        list(APPEND sheet_products ${PACKAGE_DIR}/${folder}/${name}.txt ${PACKAGE_DIR}/${folder}/${name}.png)
    endforeach()
endforeach()
# The cross-promotion screen lays out in its own space at full scale and loads its frame files from
# "more/" by name: those sheets are also copied there from their full-scale build.
set(sheet_more_copies "")
foreach(drawing ${sheet_drawings})
    get_filename_component(name ${drawing} NAME_WE)
    if(name MATCHES "^more(_[a-z][a-z])?$")
        foreach(extension plist png)
            list(APPEND sheet_products ${PACKAGE_DIR}/more/${name}.${extension})
            list(APPEND sheet_more_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different
                 ${PACKAGE_DIR}/ihd/${name}.${extension} ${PACKAGE_DIR}/more/${name}.${extension})
        endforeach()
    endif()
endforeach()
if(sheet_drawings OR sheet_fonts)
    add_custom_command(
        OUTPUT ${PACK_WORK}/sheet.stamp
        BYPRODUCTS ${sheet_products}
        COMMAND ${PACK_TOOL} sheet ${sheet_arguments}
        ${sheet_more_copies}
        COMMAND ${CMAKE_COMMAND} -E touch ${PACK_WORK}/sheet.stamp
        DEPENDS harvond-pack ${sheet_drawings} ${sheet_fonts} ${SHEET_SOURCES}/frames.txt
        COMMENT "Front-end sheets and bitmap fonts"
        VERBATIM)
    list(APPEND HARVOND_PACKAGE_OUTPUTS ${PACK_WORK}/sheet.stamp)
endif()

# Labels draw with this font (the text raster falls back to the other Debian fonts for other scripts).
set(SHEET_LABEL_FONT /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf)
add_custom_command(
    OUTPUT ${PACKAGE_DIR}/font/NanumGothicBold.ttf
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SHEET_LABEL_FONT} ${PACKAGE_DIR}/font/NanumGothicBold.ttf
    DEPENDS ${SHEET_LABEL_FONT}
    COMMENT "The labels' TrueType font"
    VERBATIM)
list(APPEND HARVOND_PACKAGE_OUTPUTS ${PACKAGE_DIR}/font/NanumGothicBold.ttf)

set(SHEET_FLAG_FOLDER /usr/share/iso-flags-png-320x240)
file(GLOB sheet_flags ${SHEET_FLAG_FOLDER}/??.png)
add_custom_command(
    OUTPUT ${PACK_WORK}/flags.stamp
    COMMAND ${PACK_TOOL} sheet --package ${PACKAGE_DIR} --flags ${SHEET_FLAG_FOLDER}
            --unknown-flag ${SHEET_FLAG_FOLDER}/_generic.png
    COMMAND ${CMAKE_COMMAND} -E touch ${PACK_WORK}/flags.stamp
    DEPENDS harvond-pack ${sheet_flags} ${SHEET_FLAG_FOLDER}/_generic.png
    COMMENT "Country flags"
    VERBATIM)
list(APPEND HARVOND_PACKAGE_OUTPUTS ${PACK_WORK}/flags.stamp)
