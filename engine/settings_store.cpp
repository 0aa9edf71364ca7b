#include "engine/settings_store.h"

#include <pugixml.hpp>

#include <cstring>
#include <sstream>

#include "engine/collections.h"
#include "engine/file_utils.h"
#include "engine/platform.h"
#include "engine/plist.h"

namespace engine {

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) { load(); }

SettingsStore* SettingsStore::getInstance() { return &Platform::get().settings(); }

void SettingsStore::load() {
    values_.clear();
    const auto data = readFile(path_, plist::kMaxFileBytes);
    if (!data) return;
    pugi::xml_document doc;
    if (!doc.load_buffer(data->data(), data->size(), pugi::parse_default & ~pugi::parse_doctype)) return;
    pugi::xml_node dict = doc.child("plist").child("dict");
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const char* type = value.name();
        if (std::strcmp(type, "integer") == 0) {
            values_[key.text().get()] = Value{Type::Integer, std::to_string(parseLeadingInt(value.text().get()))};
        } else if (std::strcmp(type, "string") == 0) {
            values_[key.text().get()] = Value{Type::String, value.text().get()};
        } else if (std::strcmp(type, "true") == 0 || std::strcmp(type, "false") == 0) {
            values_[key.text().get()] = Value{Type::Bool, type};
        }
    }
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->second.type == Type::Bool) return it->second.text == "true" ? 1 : 0;
    return parseLeadingInt(it->second.text);
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.text;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->second.type == Type::Bool) return it->second.text == "true";
    return parseLeadingInt(it->second.text) != 0;
}

void SettingsStore::store(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second.type == value.type && it->second.text == value.text) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    store(key, Value{Type::Integer, std::to_string(value)});
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    store(key, Value{Type::String, value});
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    store(key, Value{Type::Bool, value ? "true" : "false"});
}

bool SettingsStore::flush() {
    ++flushes_;
    if (!dirty_) return true;
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("plist");
    root.append_attribute("version") = "1.0";
    pugi::xml_node dict = root.append_child("dict");
    for (const auto& [key, value] : values_) {
        dict.append_child("key").text().set(key.c_str());
        switch (value.type) {
            case Type::Integer: dict.append_child("integer").text().set(value.text.c_str()); break;
            case Type::String: dict.append_child("string").text().set(value.text.c_str()); break;
            case Type::Bool: dict.append_child(value.text == "true" ? "true" : "false"); break;
        }
    }
    std::ostringstream out;
    doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    if (!writeFileAtomically(path_, out.str())) return false;
    dirty_ = false;
    return true;
}

std::vector<std::pair<std::string, std::string>> SettingsStore::entries() const {
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& [key, value] : values_) all.emplace_back(key, value.text);
    return all;
}

}  // namespace engine
