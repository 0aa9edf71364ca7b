// Feeds every file of the given folders (or the given files) to the fuzz
// target once, so that the committed corpora run as ordinary tests under
// any compiler. A "-dict=FILE", as libFuzzer takes it, is read by
// libFuzzer's rules first: a dictionary it would refuse fails the replay.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"

namespace {

// The longest entry libFuzzer uses; a longer one is dropped without a word.
constexpr std::size_t kLongestEntry = 64;

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// One entry line, name="bytes" or "bytes", as libFuzzer reads it: \\, \"
// and \xAB are the only escapes, and only printable bytes may stand.
bool parseEntry(const std::string& line, std::string& entry) {
    entry.clear();
    std::size_t left = 0, right = line.size() - 1;
    while (left < right && isBlank(line[left])) ++left;
    while (right > left && isBlank(line[right])) --right;
    if (right - left < 2 || line[right] != '"') return false;
    --right;
    while (left < right && line[left] != '"') ++left;
    if (left >= right) return false;
    for (std::size_t i = left + 1; i <= right; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (!std::isprint(c) && !std::isspace(c)) return false;
        if (c != '\\') {
            entry += static_cast<char>(c);
        } else if (i + 1 <= right && (line[i + 1] == '\\' || line[i + 1] == '"')) {
            entry += line[++i];
        } else if (i + 3 <= right && line[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(line[i + 2])) &&
                   std::isxdigit(static_cast<unsigned char>(line[i + 3]))) {
            entry += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// Whether libFuzzer would load the dictionary and use all of it.
bool checkDictionary(const std::string& path) {
    std::ifstream in(path);
    std::string line, entry;
    int lineNumber = 0, entries = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::size_t first = line.find_first_not_of(" \t\r\v\f");
        if (first == std::string::npos || line[first] == '#') continue;
        if (!parseEntry(line, entry) || entry.size() > kLongestEntry) {
            std::fprintf(stderr, "%s:%d: not a dictionary entry of at most %zu bytes: %s\n", path.c_str(),
                         lineNumber, kLongestEntry, line.c_str());
            return false;
        }
        ++entries;
    }
    if (entries == 0) {
        std::fprintf(stderr, "%s: no dictionary entries\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "%s: %d dictionary entries\n", path.c_str(), entries);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("-dict=", 0) == 0) {
            if (!checkDictionary(argument.substr(6))) return 1;
            continue;
        }
        const fs::path given(argument);
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::directory_iterator(given)) {
                if (entry.is_regular_file()) inputs.push_back(entry.path());
            }
        } else {
            inputs.push_back(given);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", path.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
    return 0;
}
