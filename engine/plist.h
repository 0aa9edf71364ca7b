#pragma once

#include <string>

namespace engine {

class Dictionary;

// Property-list XML files: dictionaries of strings, nested dictionaries and
// arrays. Integers, reals, dates and data read as their text; true and false
// as "true" and "false".
namespace plist {

// Files larger than this are not read.
constexpr std::size_t kMaxFileBytes = 16u << 20;
// Deeper nesting than this is not read.
constexpr int kMaxDepth = 32;

// What a read does with a key given twice in one dictionary.
enum class RepeatedKeys {
    LastWins,  // the later value replaces the earlier one
    Refuse,    // the read fails, as for a damaged file
};

// Fills `out` from the file; leaves it empty when the file is missing,
// damaged, oversized or its root is not a dictionary, or gives a key twice
// when `repeated` refuses that. Reports success.
bool readDictionaryFile(const std::string& path, Dictionary& out,
                        RepeatedKeys repeated = RepeatedKeys::LastWins);
bool readDictionaryText(const std::string& xml, Dictionary& out, RepeatedKeys repeated = RepeatedKeys::LastWins);
std::string writeDictionaryText(const Dictionary& dict);
// Replaces the file and waits until it is on disk; reports whether it is.
bool writeDictionaryFile(const Dictionary& dict, const std::string& path);
// Hands the text to the file service's writer and returns at once; false
// when the write was refused before anything was written. A write that the
// disk refuses later leaves the old file.
bool writeDictionaryFileInBackground(const Dictionary& dict, const std::string& path);

}  // namespace plist
}  // namespace engine
