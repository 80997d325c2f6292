// Any bytes as a particle description: never a crash; a description that parses runs as a system for a
// second, in ten frames (every particle it can emit, every number at the edge of its range).
#include <engine/log.h>
#include <engine/object.h>
#include <engine/particles.h>

#include "release_pool.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ParticleDescription d;
    std::string why;
    if (!eng::ParticleDescription::parse(std::string(reinterpret_cast<const char*>(data), size), d, &why)) return 0;
    {
        eng::Strong<eng::ParticleSystem> ps(eng::ParticleSystem::createWithDescription(d));
        ps->resetSystem();
        for (int frame = 0; frame < 10; ++frame) ps->update(0.1f);
        volatile int sink = ps->particleCount();
        (void)sink;
    }
    eng::ReleasePool::drain();   // what a frame's end would free
    return 0;
}
