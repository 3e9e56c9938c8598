# Build settings: keys, initialisation vectors, the check word and addresses.
# The values here are development defaults; a release build passes its own with -D.
# Keys and IVs are 32 hex digits in byte order. None of them is ever logged.
set(HARVOND_SAVE_KEY     "0f1e2d3c4b5a69788796a5b4c3d2e1f0" CACHE STRING "Key of the save files")
set(HARVOND_NETWORK_KEY  "a1b2c3d4e5f60718293a4b5c6d7e8f90" CACHE STRING "Key of the game-server messages")
set(HARVOND_DATA_KEY     "5e4d3c2b1a09f8e7d6c5b4a392817060" CACHE STRING "Key of the packaged data files")
set(HARVOND_MULTI_KEY    "c0ffee00badc0de01234567890abcdef" CACHE STRING "Key of the multiplayer messages")
set(HARVOND_NETWORK_IV   "00112233445566778899aabbccddeeff" CACHE STRING "IV of the game-server messages")
set(HARVOND_OLD_SAVE_IV  "7261726172617261aabbccddeeff0011" CACHE STRING "IV of the older save files")
set(HARVOND_DATA_IV      "Harvond7261Vault-packaged-data" CACHE STRING "Text whose first 16 characters are the IV of the packaged data")

# storage/build_settings.h holds the keys and IVs above as byte arrays. A wrong value stops the
# configuration with its name only.
function(harvond_hex_bytes name)
    string(LENGTH "${${name}}" length)
    if(NOT "${${name}}" MATCHES "^[0-9a-fA-F]+$" OR NOT length EQUAL 32)
        message(FATAL_ERROR "${name} must be 32 hexadecimal digits")
    endif()
    string(REGEX REPLACE "([0-9a-fA-F][0-9a-fA-F])" "0x\\1, " bytes "${${name}}")
    set(${name}_BYTES "${bytes}" PARENT_SCOPE)
endfunction()
foreach(name HARVOND_SAVE_KEY HARVOND_NETWORK_KEY HARVOND_DATA_KEY HARVOND_MULTI_KEY HARVOND_NETWORK_IV
             HARVOND_OLD_SAVE_IV)
    harvond_hex_bytes(${name})
endforeach()
string(LENGTH "${HARVOND_DATA_IV}" data_iv_length)
if(data_iv_length LESS 16)
    message(FATAL_ERROR "HARVOND_DATA_IV must be at least 16 characters")
endif()
string(SUBSTRING "${HARVOND_DATA_IV}" 0 16 data_iv_text)
string(HEX "${data_iv_text}" HARVOND_DATA_IV_HEX)
harvond_hex_bytes(HARVOND_DATA_IV_HEX)

# The check word every enciphered multiplayer message carries: 8 hex digits, the same on every device.
set(HARVOND_MULTI_CHECK "5a3c7261" CACHE STRING "Check word of the multiplayer messages")
string(LENGTH "${HARVOND_MULTI_CHECK}" multi_check_length)
if(NOT HARVOND_MULTI_CHECK MATCHES "^[0-9a-fA-F]+$" OR NOT multi_check_length EQUAL 8)
    message(FATAL_ERROR "HARVOND_MULTI_CHECK must be 8 hexadecimal digits")
endif()

# The public time-server pool that network time is asked of: "<n>.<region>.<pool>" or "<n>.<pool>".
set(HARVOND_TIME_POOL "pool.ntp.org" CACHE STRING "Domain of the public time-server pools")

# The games service's ids: 27 achievements (a list, in achievement-number order) and the two leaderboards.
set(harvond_default_achievements "")
foreach(n RANGE 0 26)
    string(LENGTH "${n}" digits)
    if(digits EQUAL 1)
        set(n "0${n}")
    endif()
    list(APPEND harvond_default_achievements "harvond.achieve.${n}")
endforeach()
set(HARVOND_ACHIEVEMENT_IDS "${harvond_default_achievements}" CACHE STRING "Games-service achievement ids, 27")
set(HARVOND_BOARD_SINGLE "harvond.board.solo" CACHE STRING "Leaderboard of single-player total scores")
set(HARVOND_BOARD_MULTI "harvond.board.team" CACHE STRING "Leaderboard of multiplayer total points")
list(LENGTH HARVOND_ACHIEVEMENT_IDS achievement_count)
if(NOT achievement_count EQUAL 27)
    message(FATAL_ERROR "HARVOND_ACHIEVEMENT_IDS must hold 27 ids")
endif()
list(JOIN HARVOND_ACHIEVEMENT_IDS "\", \"" HARVOND_ACHIEVEMENT_IDS_TEXT)

# The publisher's social page that the menus' bottom bar opens: one for players in Korea, one for the rest.
set(HARVOND_SOCIAL_PAGE_KOREA "https://social.example.org/quorvel/ko" CACHE STRING "Social page for Korea")
set(HARVOND_SOCIAL_PAGE "https://social.example.org/quorvel" CACHE STRING "Social page for other countries")

# The download server of the cross-promotion list and its pictures: a numeric address and a TCP port.
set(HARVOND_DOWNLOAD_HOST "127.0.0.1" CACHE STRING "Address of the cross-promotion download server")
set(HARVOND_DOWNLOAD_PORT 12500 CACHE STRING "TCP port of the cross-promotion download server")
if(NOT HARVOND_DOWNLOAD_PORT MATCHES "^[0-9]+$" OR HARVOND_DOWNLOAD_PORT LESS 1 OR HARVOND_DOWNLOAD_PORT GREATER 65535)
    message(FATAL_ERROR "HARVOND_DOWNLOAD_PORT must be a port number from 1 to 65535")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/storage/build_settings.h @ONLY)
