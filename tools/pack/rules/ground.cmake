# The rules of the ground product: the map image and its generated script source (map records, map lists,
# ground palettes and their loader) from the ground manifests of every stage folder that has one.
file(GLOB ground_sources CONFIGURE_DEPENDS ${ASSETS_DIR}/stages/*/ground*)
set(ground_image ${PACKAGE_DIR}/rom/Map.img)
set(ground_script ${PACK_WORK}/gen/ground.s)
add_custom_command(
    OUTPUT ${ground_image} ${ground_script}
    COMMAND ${PACK_TOOL} ground --assets ${ASSETS_DIR} --image ${ground_image} --source ${ground_script}
    DEPENDS harvond-pack ${ground_sources}
    COMMENT "Packing the ground into Map.img"
    VERBATIM)
list(APPEND HARVOND_PACKAGE_OUTPUTS ${ground_image} ${ground_script})
