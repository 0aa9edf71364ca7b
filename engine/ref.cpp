#include "engine/ref.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {
long g_live = 0;
// Never destroyed: objects still waiting for the next frame's drain when
// the process exits stay reachable instead of being cut loose.
std::vector<Ref*>& pool() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
}
}  // namespace

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

void Ref::retain() { ++refs_; }

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

long Ref::liveCount() { return g_live; }

void AutoreleasePool::add(Ref* object) { pool().push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others:
    // keep draining until the pool stays empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* object : batch) object->release();
    }
}

std::size_t AutoreleasePool::size() { return pool().size(); }

}  // namespace engine
