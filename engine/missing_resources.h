#pragma once

#include <string>
#include <vector>

namespace engine {

// The resources that the sprite, label and sprite-frame-cache creators were
// asked for and could not find, each once, in the order first asked. The
// creators only hand back nothing; this record lets a program whose screen
// could not be built say which file was missing.
struct MissingResource {
    enum class Kind { Picture, Frame, Sheet, Font };
    Kind kind;
    std::string name;
    bool operator==(const MissingResource& o) const { return kind == o.kind && name == o.name; }
};

void recordMissingResource(MissingResource::Kind kind, const std::string& name);
const std::vector<MissingResource>& missingResources();
void clearMissingResources();

// "picture", "frame", "sheet" or "font".
const char* kindName(MissingResource::Kind kind);

}  // namespace engine
