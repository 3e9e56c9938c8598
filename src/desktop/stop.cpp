/*
 * Reports a stop and returns its status as an int; success text gains a final newline only when it
 * lacks one.
 */
#include "desktop/stop.h"

#include <iostream>

namespace desktop {

int Finish(std::string_view program, const Stop& stop) {
    if (stop.status == ExitStatus::kOk) {
        std::cout << stop.message;
        if (!stop.message.empty() && stop.message.back() != '\n') std::cout << '\n';
        std::cout.flush();
    } else {
        std::cerr << program << ": " << stop.message << std::endl;
    }
    return static_cast<int>(stop.status);
}

}  // namespace desktop
