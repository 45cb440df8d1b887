#pragma once

// The shared half of the stand-in service libraries the messaging tests load
// in place of the real ones. Every call is appended as one line to the file
// named by HANVARA_STANDIN_LOG: the entry point's name and its decoded
// arguments, separated by tabs (tab, line break and backslash inside a text
// are written as \t, \n and \\). The answer of the n-th call of an entry
// point is the n-th line of the file named by HANVARA_STANDIN_SCRIPT that
// starts with the entry point's name (the last such line once they run out):
// its further tab-separated fields. The log is the only state, so a test
// starts afresh by removing it.

#include <string>
#include <vector>

namespace standin {

// The fields of this call's script line (without the name); empty when the
// script has none for it.
std::vector<std::string> answer(const std::string& entryPoint);

// Appends the call to the log.
void record(const std::string& entryPoint, const std::vector<std::string>& arguments);

std::string text(const char* value);
std::string number(long long value);
int field(const std::vector<std::string>& fields, std::size_t index, int fallback);
std::string field(const std::vector<std::string>& fields, std::size_t index, const std::string& fallback);

// Copies the text into a buffer of `size` bytes like strncpy: a text of
// `size` bytes or more fills the buffer and leaves it without a terminator.
void fill(char* buffer, std::size_t size, const std::string& value);

} // namespace standin
