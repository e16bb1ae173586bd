#pragma once

#include <stdexcept>
#include <string>

// A failure the user can act on: bad arguments, a missing or unreadable file,
// a plug-in that does not load. main() prints its one-line message and exits
// with status 2.
class HostError : public std::runtime_error
{
public:
    explicit HostError (const std::string& message) : std::runtime_error (message) {}
};
