# The rules of the sprites product: one graphics image and its two generated script sources (pattern
# cells, palettes with their loader) from the sprite manifests of each image's folders. An image whose
# folders hold no manifests is made empty, so that every image of the package exists.

# harvond_sprite_image(NAME FILE BASE END PALETTES FOLDER...): PALETTES is the range of palette numbers
# the image may use, or "" for any.
function(harvond_sprite_image name file base end palettes)
    set(manifests "")
    set(drawings "")
    foreach(folder ${ARGN})
        file(GLOB found CONFIGURE_DEPENDS ${ASSETS_DIR}/${folder}/*.sprites)
        file(GLOB art CONFIGURE_DEPENDS ${ASSETS_DIR}/${folder}/*.svg)
        list(SORT found)
        list(APPEND manifests ${found})
        list(APPEND drawings ${art})
    endforeach()
    set(image ${PACKAGE_DIR}/rom/${file})
    set(cells ${PACK_WORK}/gen/${name}.cells.s)
    set(data ${PACK_WORK}/gen/${name}.data.s)
    set(palette_option "")
    if(palettes)
        set(palette_option --palettes ${palettes})
    endif()
    add_custom_command(
        OUTPUT ${image} ${cells} ${data}
        COMMAND ${PACK_TOOL} sprites --image ${name} --base ${base} --end ${end} ${palette_option}
                --out-image ${image} --out-cells ${cells} --out-data ${data} ${manifests}
        DEPENDS harvond-pack ${manifests} ${drawings}
        COMMENT "Packing sprites into ${file}"
        VERBATIM)
    set(HARVOND_PACKAGE_OUTPUTS ${HARVOND_PACKAGE_OUTPUTS} ${image} ${cells} ${data} PARENT_SCOPE)
endfunction()

# Sprite addresses the renderer reads from each image, and the palettes each may load: the system's
# 0-15 with the fixed effect palettes 16, 32 and 48, the planes' 17-31 and stage 0's 33-47 and 49-63 in
# the base image; a later stage's enemies and boss in 33-47 and 49-63 of its own bank.
set(sprite_stage_palettes "33-47,49-63")
set(sprite_range_end 0x12EC500)
# Stage 0's machines are in the base image: the first stage position draws any of layouts 0-3, and
# whichever bank that asks for, the reef's enemies must show.
harvond_sprite_image(base Base.img 0 0x34A100 "0-63" system planes stages/0)
harvond_sprite_image(stage0 Stage0.img 0xF14E00 ${sprite_range_end} ${sprite_stage_palettes})
set(sprite_stage_bases 0x34A100 0x533600 0x6E2200 0x8B1200 0xB23E00 0xCEC300 0x1048000)
foreach(stage RANGE 1 7)
    math(EXPR at "${stage} - 1")
    list(GET sprite_stage_bases ${at} stage_base)
    harvond_sprite_image(stage${stage} Stage${stage}.img ${stage_base} ${sprite_range_end}
                         ${sprite_stage_palettes} stages/${stage})
endforeach()
harvond_sprite_image(logos LogoS.img 0x1250400 0x173AD00 ${sprite_stage_palettes} screens/title)
harvond_sprite_image(logom LogoM.img 0x124E400 0x1250400 ${sprite_stage_palettes} screens/intro)
harvond_sprite_image(logoe LogoE.img 0x173AD00 0x17BF700 ${sprite_stage_palettes} screens/ending)
harvond_sprite_image(white White.img 0x12EC500 0x182AF00 "")
harvond_sprite_image(dagger Dagger.img 0x575200 0x576200 "")
