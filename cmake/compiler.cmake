# Warnings are errors everywhere; sanitizers come from the preset.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)

set(HARVOND_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined / thread / fuzzer")
if(HARVOND_SANITIZE)
    string(REPLACE "fuzzer" "fuzzer-no-link" sanitize_compile "${HARVOND_SANITIZE}")
    add_compile_options(-fsanitize=${sanitize_compile} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    if(NOT HARVOND_SANITIZE MATCHES "fuzzer")
        add_link_options(-fsanitize=${HARVOND_SANITIZE})
    endif()
endif()
