// Action commands of any type with any values (as scripts and saves pass them) on a picture
// and a rectangle, updated and drawn frame by frame: the objects draw something or nothing,
// never outside a surface, and no value divides by zero or overflows.

#include <cstring>
#include <memory>
#include <vector>

#include "fs/CPack.h"
#include "gfx/CMemorySurface.h"
#include "scene/CActionObject.h"
#include "scene/CObjectManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kovra;
    const auto next = [&data, &size]() {
        int32_t v = 0;
        if (size < 4) {
            size = 0;
            return v;
        }
        std::memcpy(&v, data, 4);
        data += 4;
        size -= 4;
        return (v & 0x100) ? v : v % 40;  // mostly small numbers, sometimes extreme ones
    };
    CMemorySurfaceManager surfaces;
    CPack pack;
    CAnimeManager animes(surfaces, pack);
    CObjectManager manager(48, 32);
    platform::Random random;
    manager.Stage().random = &random;
    const ActionObjectServices services{surfaces, animes, pack};
    const std::vector<uint32_t> pixels(6 * 5, 0x80FF8040u);
    ObjectHolder objects[2] = {
        ObjectHolder(manager.AddObject(std::make_unique<CActionObject>(
            manager, services, std::span<const uint32_t>(pixels), 6, 5, 3, 4, 0))),
        ObjectHolder(manager.AddObject(
            std::make_unique<CActionObject>(manager, services, 7, 3, 0x123456u, 1, 1, 0)))};
    CMemorySurface target;
    target.Create(48, 32, 1);
    while (size >= 8) {
        auto* object = static_cast<CActionObject*>(objects[next() & 1].Get());
        ActionCommand command{next(), {}};
        for (int32_t& p : command.p) p = next();
        const int32_t how = next();
        if (object != nullptr) {
            if (how & 1) object->Enqueue(command);
            if (how & 2) object->Execute(command);
            if (how & 4) object->ApplyQueueNow();
            object->Flags().tileX = how & 8;
            object->Flags().tileY = how & 16;
            object->Sync() = {next(), next(), next(), next()};
        }
        manager.Stage().skipping = how & 32;
        manager.Stage().musicPositionMs = next();
        manager.UpdateAll();
        manager.FlushAdditions();
        manager.FlushDeletions();
        // Every layer, trail copies included.
        manager.DrawLayers(0xFF, target, next(), next(), next(), next(), 0, 0);
    }
    return 0;
}
