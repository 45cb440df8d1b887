/*
 * Implements the scripted answers and the call log that the scripted libraries share. answer()
 * counts the earlier log lines for an entry point and picks the matching script line, and record()
 * appends one tab-separated line. text, number, field and fill turn C arguments into log fields
 * and script fields into outputs. One process-wide mutex covers both file operations, so report
 * threads and calling threads never interleave lines. answer() counts calls from the log, so each
 * entry point that reads the script calls it before record().
 */
#include "StandinScript.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace standin {
namespace {

// Shared by answer and record, so reads and writes of the log from any thread never overlap.
std::mutex& lock()
{
    static std::mutex m;
    return m;
}

// An unset variable gives an empty path, which opens nothing: no calls are counted, no script
// lines are found, and every field falls back.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string current;
    for (char c : line) {
        if (c == '\t') {
            fields.push_back(current);
            current.clear();
        } else if (c != '\r') {
            current += c;
        }
    }
    fields.push_back(current);
    return fields;
}

// A line counts when it is the name alone or the name plus a tab, so fn_x_submit lines and
// fn_x_submit_2 lines are never counted as each other.
int callsSoFar(const std::string& entryPoint)
{
    std::ifstream log(environment("HANVARA_STANDIN_LOG"), std::ios::binary);
    int count = 0;
    std::string line;
    while (std::getline(log, line))
        if (line.compare(0, entryPoint.size() + 1, entryPoint + "\t") == 0 || line == entryPoint)
            ++count;
    return count;
}

} // namespace

std::vector<std::string> answer(const std::string& entryPoint)
{
    std::lock_guard<std::mutex> guard(lock());
    // For the third call of an entry point call is 2, so the third matching line is chosen; with
    // only two such lines the loop runs out and the last one stays chosen.
    const int call = callsSoFar(entryPoint);
    std::ifstream script(environment("HANVARA_STANDIN_SCRIPT"), std::ios::binary);
    std::vector<std::string> chosen;
    int seen = 0;
    std::string line;
    while (std::getline(script, line)) {
        std::vector<std::string> fields = splitTabs(line);
        if (fields.empty() || fields[0] != entryPoint)
            continue;
        fields.erase(fields.begin());
        chosen = fields;
        if (seen++ == call)
            break;
    }
    return chosen;
}

void record(const std::string& entryPoint, const std::vector<std::string>& arguments)
{
    std::lock_guard<std::mutex> guard(lock());
    // Opened for each call in append mode, so the file only ever holds whole lines written under
    // the lock.
    std::ofstream log(environment("HANVARA_STANDIN_LOG"), std::ios::binary | std::ios::app);
    log << entryPoint;
    for (const std::string& argument : arguments)
        log << '\t' << argument;
    log << '\n';
}

std::string text(const char* value)
{
    // Escaping keeps each argument one field without tabs on a single log line.
    if (!value)
        return "(null)";
    std::string out;
    for (const char* p = value; *p; ++p) {
        switch (*p) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += *p;
        }
    }
    return out;
}

std::string number(long long value)
{
    return std::to_string(value);
}

int field(const std::vector<std::string>& fields, std::size_t index, int fallback)
{
    // An empty field counts as missing here; text that is not a number gives 0 through atoi.
    if (index >= fields.size() || fields[index].empty())
        return fallback;
    return std::atoi(fields[index].c_str());
}

std::string field(const std::vector<std::string>& fields, std::size_t index, const std::string& fallback)
{
    // Unlike the int form, an empty field is returned as empty and is not replaced by the
    // fallback.
    return index < fields.size() ? fields[index] : fallback;
}

void fill(char* buffer, std::size_t size, const std::string& value)
{
    std::memset(buffer, 0, size);
    std::memcpy(buffer, value.data(), value.size() < size ? value.size() : size);
}

} // namespace standin
