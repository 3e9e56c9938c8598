/*
 * Turns a failure into the line the user sees: a SourceError names its file, any other exception
 * gets the program's name in front.
 */
#include "pack/common/diagnostic.h"

#include <cstdio>

namespace pack {

std::string SourceError::text() const {
    if (line_ <= 0) return file_ + ": " + what();
    return file_ + ":" + std::to_string(line_) + ": " + what();
}

void PrintFailure(const std::exception& e) {
    if (const auto* source = dynamic_cast<const SourceError*>(&e)) {
        std::fprintf(stderr, "%s\n", source->text().c_str());
    } else {
        std::fprintf(stderr, "harvond-pack: %s\n", e.what());
    }
}

}  // namespace pack
