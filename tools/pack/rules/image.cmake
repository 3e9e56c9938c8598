# The rules of the image product: assets/image/main.s and everything it includes into the enciphered
# data image "rom/res.bin", with the plain image and its label listing in the pack folder for tests and
# tools. Generated sources ("gen/NAME.s") are found in the pack folder. The command writes the list of
# every source it read as a dependency file, so that a change to any of them rebuilds the image; for the
# first build it comes after the graphics images, whose rules also write the generated sources.
set(image_work ${PACK_WORK}/image)
set(image_after "")
foreach(output IN LISTS HARVOND_PACKAGE_OUTPUTS)
    if(output MATCHES "/rom/[^/]*\\.img$" OR output MATCHES "^${PACK_WORK}/gen/")
        list(APPEND image_after ${output})
    endif()
endforeach()
add_custom_command(
    OUTPUT ${PACKAGE_DIR}/rom/res.bin
    BYPRODUCTS ${image_work}/res.plain ${image_work}/labels.txt
    COMMAND ${PACK_TOOL} image --source ${ASSETS_DIR}/image/main.s --search ${PACK_WORK}
            --out ${PACKAGE_DIR}/rom/res.bin --plain ${image_work}/res.plain --labels ${image_work}/labels.txt
            --depfile ${image_work}/res.d
    DEPENDS harvond-pack ${ASSETS_DIR}/image/main.s ${image_after}
    DEPFILE ${image_work}/res.d
    COMMENT "Data image rom/res.bin"
    VERBATIM)
list(APPEND HARVOND_PACKAGE_OUTPUTS ${PACKAGE_DIR}/rom/res.bin)
