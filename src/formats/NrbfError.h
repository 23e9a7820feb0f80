// The one fault of the record-stream reader and writer: input that is not a stream we accept,
// or a graph the writer cannot express. The message says what was wrong and where.
#pragma once

#include <stdexcept>
#include <string>

class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
