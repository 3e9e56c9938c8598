# Warnings are errors everywhere; sanitizers come from the preset.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
# GCC 12 at -O3 reports overlapping copies inside its own string concatenation ("text" + std::string),
# where there are none.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
endif()

set(HARVOND_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined / thread / fuzzer")
if(HARVOND_SANITIZE)
    string(REPLACE "fuzzer" "fuzzer-no-link" sanitize_compile "${HARVOND_SANITIZE}")
    add_compile_options(-fsanitize=${sanitize_compile} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    # The sanitizers' checks make GCC see uninitialised reads in standard-library code that has none.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
    if(NOT HARVOND_SANITIZE MATCHES "fuzzer")
        add_link_options(-fsanitize=${HARVOND_SANITIZE})
    endif()
endif()
