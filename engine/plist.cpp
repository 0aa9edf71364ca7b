/*
 * Converts between XML property lists and trees of Dictionary, Array and String. Reading recurses
 * through readDict and readValue, and one bad element fails the whole document and leaves the
 * result empty. Scalars of whatever kind become String, so a number or boolean that is read and
 * written back comes out as a string element. Writing builds the complete text in memory before
 * handing it to the file writer.
 */
#include "engine/plist.h"

#include <cstring>

#include "engine/collections.h"
#include "engine/file_utils.h"
#include "engine/file_writer.h"
#include "engine/plist_text.h"
#include "engine/xml_read.h"

namespace engine::plist {

namespace {

Ref* readValue(const pugi::xml_node& node, int depth, RepeatedKeys repeated);

// Expects key and value elements in turn, passing over text and comments between them. A key
// without a value, or another element in a key's place, fails the dictionary.
bool readDict(const pugi::xml_node& node, Dictionary& out, int depth, RepeatedKeys repeated) {
    if (depth > kMaxDepth) return false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") != 0) return false;
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) return false;
        const char* key = child.text().get();
        if (repeated == RepeatedKeys::Refuse && out.objectForKey(key) != nullptr) return false;
        Ref* object = readValue(value, depth + 1, repeated);
        if (object == nullptr) return false;
        out.setObject(object, key);
        // Jumps to the value, so that the loop's next step lands after the pair instead of reading
        // the value as a key.
        child = value;
    }
    return true;
}

Ref* readValue(const pugi::xml_node& node, int depth, RepeatedKeys repeated) {
    // Containers add one level each: the root dictionary is at depth 0 and a dictionary inside it
    // at 1.
    if (depth > kMaxDepth) return nullptr;
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        Dictionary* d = Dictionary::create();
        return d && readDict(node, *d, depth, repeated) ? d : nullptr;
    }
    if (std::strcmp(name, "array") == 0) {
        Array* a = Array::create();
        if (a == nullptr) return nullptr;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Ref* item = readValue(child, depth + 1, repeated);
            if (item == nullptr) return nullptr;
            a->addObject(item);
        }
        return a;
    }
    // Booleans carry their value in the element name, not in text, so the word itself is stored.
    if (std::strcmp(name, "true") == 0) return String::create("true");
    if (std::strcmp(name, "false") == 0) return String::create("false");
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0 ||
        std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        return String::create(node.text().get());
    }
    return nullptr;
}

void writeValue(TextWriter& out, const Ref* value);

void writeDict(TextWriter& out, const Dictionary& dict) {
    if (dict.count() == 0) {
        out.empty("dict");
        return;
    }
    out.open("dict");
    dict.forEach([&](const std::string& key, const Ref* value) {
        out.text("key", key);
        writeValue(out, value);
    });
    out.close("dict");
}

// A null or an object of another type matches none of the casts and is written as an empty string,
// which keeps the key and value pairs complete for readDict.
void writeValue(TextWriter& out, const Ref* value) {
    if (const auto* s = dynamic_cast<const String*>(value)) {
        out.text("string", s->getCString());
    } else if (const auto* d = dynamic_cast<const Dictionary*>(value)) {
        writeDict(out, *d);
    } else if (const auto* a = dynamic_cast<const Array*>(value)) {
        if (a->count() == 0) {
            out.empty("array");
            return;
        }
        out.open("array");
        for (const auto& item : a->items()) writeValue(out, item.get());
        out.close("array");
    } else {
        out.empty("string");
    }
}

}  // namespace

bool readDictionaryText(const std::string& xml, Dictionary& out, RepeatedKeys repeated) {
    out.removeAllObjects();
    pugi::xml_document doc;
    if (!parseXml(doc, xml)) return false;
    pugi::xml_node root = doc.document_element();
    // The plist wrapper is optional: a bare dict root is accepted too, and inside a wrapper only
    // the first element counts.
    if (root && std::strcmp(root.name(), "plist") == 0) {
        pugi::xml_node first = root.first_child();
        while (first && first.type() != pugi::node_element) first = first.next_sibling();
        root = first;
    }
    if (!root || std::strcmp(root.name(), "dict") != 0) return false;
    // Straight into `out`, emptied again on failure: a copy would double the
    // cost of the largest files.
    if (readDict(root, out, 0, repeated)) return true;
    out.removeAllObjects();
    return false;
}

bool readDictionaryFile(const std::string& path, Dictionary& out, RepeatedKeys repeated) {
    // Emptied here as well, so that a file that cannot be read does not leave old entries behind.
    out.removeAllObjects();
    const auto data = readFile(path, kMaxFileBytes);
    return data && readDictionaryText(*data, out, repeated);
}

std::string writeDictionaryText(const Dictionary& dict) {
    std::string text = reservedText(dict.count());
    TextWriter out(text, true);
    writeDict(out, dict);
    // The writer fills `text` by reference, so it must finish before the text is returned.
    out.finish();
    return text;
}

bool writeDictionaryFile(const Dictionary& dict, const std::string& path) {
    return writeFileAtomically(path, writeDictionaryText(dict));
}

// The text is made before the call returns, so `dict` may change afterwards. True means only that
// the write has not failed so far, not that the file is already on disk; Platform::tearDown waits
// for pending writes.
bool writeDictionaryFileInBackground(const Dictionary& dict, const std::string& path) {
    return !writeFileInBackground(path, writeDictionaryText(dict))->failed();
}

}  // namespace engine::plist
