#include "engine/missing_resources.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<MissingResource>& record() {
    static std::vector<MissingResource> missing;
    return missing;
}
}  // namespace

void recordMissingResource(MissingResource::Kind kind, const std::string& name) {
    // A name asked for again and again (a frame of every level button) is
    // kept once: the record stays as small as the set of names the game uses.
    MissingResource entry{kind, name};
    auto& missing = record();
    if (std::find(missing.begin(), missing.end(), entry) == missing.end()) missing.push_back(std::move(entry));
}

const std::vector<MissingResource>& missingResources() { return record(); }

void clearMissingResources() { record().clear(); }

const char* kindName(MissingResource::Kind kind) {
    switch (kind) {
        case MissingResource::Kind::Picture: return "picture";
        case MissingResource::Kind::Frame: return "frame";
        case MissingResource::Kind::Sheet: return "sheet";
        case MissingResource::Kind::Font: return "font";
    }
    return "file";
}

}  // namespace engine
