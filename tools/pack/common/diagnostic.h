// Mistakes in sources. Every command stops at the first one with "file:line: message" (line 0 when the
// mistake belongs to the file as a whole) and writes nothing.
#pragma once

#include <stdexcept>
#include <string>

namespace pack {

class SourceError : public std::runtime_error {
  public:
    SourceError(std::string file, int line, const std::string& message)
        : std::runtime_error(message), file_(std::move(file)), line_(line) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    // "file:line: message", or "file: message" for line 0.
    std::string text() const;

  private:
    std::string file_;
    int line_;
};

// Runs a command's body: prints a SourceError (or any other failure) and turns it into status 1.
template <class Body>
int Guarded(Body&& body);

void PrintFailure(const std::exception& e);

template <class Body>
int Guarded(Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        PrintFailure(e);
        return 1;
    }
}

}  // namespace pack
