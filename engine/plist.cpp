#include "engine/plist.h"

#include <pugixml.hpp>

#include <cstring>

#include "engine/collections.h"
#include "engine/file_utils.h"

namespace engine::plist {

namespace {

Ref* readValue(const pugi::xml_node& node, int depth);

bool readDict(const pugi::xml_node& node, Dictionary& out, int depth) {
    if (depth > kMaxDepth) return false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") != 0) return false;
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) return false;
        Ref* object = readValue(value, depth + 1);
        if (object == nullptr) return false;
        out.setObject(object, child.text().get());
        child = value;
    }
    return true;
}

Ref* readValue(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth) return nullptr;
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        Dictionary* d = Dictionary::create();
        return d && readDict(node, *d, depth) ? d : nullptr;
    }
    if (std::strcmp(name, "array") == 0) {
        Array* a = Array::create();
        if (a == nullptr) return nullptr;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Ref* item = readValue(child, depth + 1);
            if (item == nullptr) return nullptr;
            a->addObject(item);
        }
        return a;
    }
    if (std::strcmp(name, "true") == 0) return String::create("true");
    if (std::strcmp(name, "false") == 0) return String::create("false");
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0 ||
        std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        return String::create(node.text().get());
    }
    return nullptr;
}

void writeValue(pugi::xml_node parent, const Ref* value);

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void writeDict(pugi::xml_node parent, const Dictionary& dict) {
    pugi::xml_node node = parent.append_child("dict");
    dict.forEach([&](const std::string& key, const Ref* value) {
        node.append_child("key").text().set(key.c_str());
        writeValue(node, value);
    });
}

void writeValue(pugi::xml_node parent, const Ref* value) {
    if (const auto* s = dynamic_cast<const String*>(value)) {
        parent.append_child("string").text().set(s->getCString().c_str());
    } else if (const auto* d = dynamic_cast<const Dictionary*>(value)) {
        writeDict(parent, *d);
    } else if (const auto* a = dynamic_cast<const Array*>(value)) {
        pugi::xml_node node = parent.append_child("array");
        for (const auto& item : a->items()) writeValue(node, item.get());
    } else {
        parent.append_child("string");
    }
}

}  // namespace

bool readDictionaryText(const std::string& xml, Dictionary& out) {
    out.removeAllObjects();
    pugi::xml_document doc;
    // No entity expansion beyond XML's own: pugixml never loads external
    // entities, and the DOCTYPE is skipped.
    const pugi::xml_parse_result result =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_doctype);
    if (!result) return false;
    pugi::xml_node root = doc.document_element();
    if (root && std::strcmp(root.name(), "plist") == 0) {
        pugi::xml_node first = root.first_child();
        while (first && first.type() != pugi::node_element) first = first.next_sibling();
        root = first;
    }
    if (!root || std::strcmp(root.name(), "dict") != 0) return false;
    // Straight into `out`, emptied again on failure: a copy would double the
    // cost of the largest files.
    if (readDict(root, out, 0)) return true;
    out.removeAllObjects();
    return false;
}

bool readDictionaryFile(const std::string& path, Dictionary& out) {
    out.removeAllObjects();
    const auto data = readFile(path, kMaxFileBytes);
    return data && readDictionaryText(*data, out);
}

std::string writeDictionaryText(const Dictionary& dict) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node root = doc.append_child("plist");
    root.append_attribute("version") = "1.0";
    writeDict(root, dict);
    StringWriter out;
    doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return std::move(out.text);
}

bool writeDictionaryFile(const Dictionary& dict, const std::string& path) {
    return writeFileAtomically(path, writeDictionaryText(dict));
}

}  // namespace engine::plist
