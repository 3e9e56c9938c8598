# The rules of the music and effects. Each tune assets/sound/music/NAME.abc becomes snd/NAME.mp3 and each
# effect recipe assets/sound/effects/NAME.fx becomes wav/NAME.ogg; an effect depends on its recipe and,
# through the dependency file its build writes, on the shape it used, so editing one source rebuilds one
# file. The builders call the sound programs by name; configuring stops here when one is missing.
foreach(program abc2midi mftext fluidsynth sox)
    find_program(PACK_SOUND_PROGRAM_${program} ${program} REQUIRED)
endforeach()
set(HARVOND_SOUNDFONT /usr/share/sounds/sf3/FluidR3Mono_GM.sf3
    CACHE FILEPATH "The instrument bank the music is played with")

set(sound_sources ${ASSETS_DIR}/sound)
set(sound_tools ${CMAKE_CURRENT_LIST_DIR}/../sound)
set(sound_shapes ${sound_sources}/effects/shapes)
# The front end's radio button asks for its sound by this name as it stands, without an extension.
set(sound_bare_effects btn153)

file(GLOB sound_tunes CONFIGURE_DEPENDS ${sound_sources}/music/*.abc)
foreach(tune IN LISTS sound_tunes)
    get_filename_component(name ${tune} NAME_WE)
    set(output ${PACKAGE_DIR}/snd/${name}.mp3)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGE_DIR}/snd
        COMMAND sh ${sound_tools}/music.sh ${tune} ${output} ${PACK_WORK}/music ${HARVOND_SOUNDFONT}
        DEPENDS ${tune} ${sound_tools}/music.sh
        COMMENT "Music ${name}"
        VERBATIM)
    list(APPEND HARVOND_PACKAGE_OUTPUTS ${output})
endforeach()

file(GLOB sound_recipes CONFIGURE_DEPENDS ${sound_sources}/effects/*.fx)
foreach(recipe IN LISTS sound_recipes)
    get_filename_component(name ${recipe} NAME_WE)
    if(name IN_LIST sound_bare_effects)
        set(output ${PACKAGE_DIR}/wav/${name})
    else()
        set(output ${PACKAGE_DIR}/wav/${name}.ogg)
    endif()
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGE_DIR}/wav ${PACK_WORK}/effects
        COMMAND sh ${sound_tools}/effect.sh ${recipe} ${output} ${sound_shapes} ${PACK_WORK}/effects/${name}.d
        DEPENDS ${recipe} ${sound_tools}/effect.sh
        DEPFILE ${PACK_WORK}/effects/${name}.d
        COMMENT "Effect ${name}"
        VERBATIM)
    list(APPEND HARVOND_PACKAGE_OUTPUTS ${output})
endforeach()
