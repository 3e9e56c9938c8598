# The rules of the constants product: every assets/constants/*.json into the enciphered "rom/seq.bin",
# with the plain table in the pack folder for tests and tools.
file(GLOB constants_sources CONFIGURE_DEPENDS ${ASSETS_DIR}/constants/*.json)
add_custom_command(
    OUTPUT ${PACKAGE_DIR}/rom/seq.bin
    BYPRODUCTS ${PACK_WORK}/constants/seq.plain
    COMMAND ${PACK_TOOL} constants --out ${PACKAGE_DIR}/rom/seq.bin --plain ${PACK_WORK}/constants/seq.plain
            ${constants_sources}
    DEPENDS harvond-pack ${constants_sources}
    COMMENT "Constants file rom/seq.bin"
    VERBATIM)
list(APPEND HARVOND_PACKAGE_OUTPUTS ${PACKAGE_DIR}/rom/seq.bin)
