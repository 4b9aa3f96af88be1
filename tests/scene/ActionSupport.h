/*
 * Builds a fixture scene for action object tests in which every full surface journals its
 * transfers. RecordingSurfaceManager gives each surface it makes pointers to its own plan and
 * recording flag, so all of them append to one shared journal that a single flag silences. Half
 * surfaces are plain memory surfaces and write nothing. ActionScene relies on declaration order,
 * because the animation manager, font manager and services bind to the pack and surface manager
 * declared before them. Pictures go in through WritePicture before Mount, objects go in through
 * Add, and DrawPlan returns only the lines of one Draw.
 */
#pragma once
// A scene for the action object tests: an 800 × 600 object manager, pictures, animations and
// bitmap fonts from a temporary folder, and surfaces that write each transfer they make
// ("blt A 10,20 m0 p0": operation, family, geometry, mode, param) into a journal before
// drawing it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fs/CPack.h"
#include "gfx/CGFontManager.h"
#include "gfx/CMemoryHalfSurface.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "gfx/CompressedPicture.h"
#include "gfx/SurfaceSupport.h"
#include "scene/CActionObject.h"
#include "scene/CObjectManager.h"
#include "support/TempFolder.h"

namespace kovra::test {

using Plan = std::vector<std::string>;

// Draws exactly as CMemorySurface, but first appends one line per transfer while the flag it
// points at is set. It owns neither the plan nor the flag.
class RecordingSurface : public CMemorySurface {
public:
    RecordingSurface(Plan* plan, const bool* recording) : plan_(plan), recording_(recording) {}

protected:
    void DoBlt(DrawFamily family, CSurface& dst, int x, int y, const Rect& source, uint32_t mode,
               int32_t param) override {
        // The line is written before the base call runs, whatever that call then draws.
        if (*recording_)
            Note("blt", family, std::to_string(x) + "," + std::to_string(y), mode, param);
        CMemorySurface::DoBlt(family, dst, x, y, source, mode, param);
    }
    void DoStretchBlt(DrawFamily family, CSurface& dst, const Rect& target, const Rect& source,
                      uint32_t mode, int32_t param) override {
        if (*recording_) Note("stretch", family, Box(target), mode, param);
        CMemorySurface::DoStretchBlt(family, dst, target, source, mode, param);
    }
    void DoRotateBlt(DrawFamily family, CSurface& dst, const Rect& target, const Rect& source,
                     const draw::Rotation& r, uint32_t mode, int32_t param) override {
        // Geometry is the box, then the centre, then the angles in Z, Y, X order: a target {2, 1,
        // 4, 2} with centre (3, 1) and angleZ 16384 reads 2,1,4,2 c3,1 a16384,0,0.
        if (*recording_)
            Note("rotate", family,
                 Box(target) + " c" + std::to_string(r.centreX) + "," + std::to_string(r.centreY) +
                     " a" + std::to_string(r.angleZ) + "," + std::to_string(r.angleY) + "," +
                     std::to_string(r.angleX),
                 mode, param);
        CMemorySurface::DoRotateBlt(family, dst, target, source, r, mode, param);
    }
    void DoWaveBlt(DrawFamily family, bool vertical, CSurface& dst, const Rect& target,
                   const Rect& source, const draw::Wave& w, uint32_t mode, int32_t param) override {
        // The nine wave fields go in a fixed order: X phase, amplitude and speed, widen, the Y
        // trio, then jitter and its chance. Only the word wave or vwave tells the direction.
        if (*recording_)
            Note(vertical ? "vwave" : "wave", family,
                 Box(target) + " w" + std::to_string(w.phaseX) + "," +
                     std::to_string(w.amplitudeX) + "," + std::to_string(w.speedX) + "," +
                     std::to_string(w.widen) + "," + std::to_string(w.phaseY) + "," +
                     std::to_string(w.amplitudeY) + "," + std::to_string(w.speedY) + "," +
                     std::to_string(w.jitter) + "," + std::to_string(w.jitterChance),
                 mode, param);
        CMemorySurface::DoWaveBlt(family, vertical, dst, target, source, w, mode, param);
    }

private:
    static std::string Box(const Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom);
    }
    void Note(const char* what, DrawFamily family, const std::string& where, uint32_t mode,
              int32_t param) {
        static const char* const kFamilies[] = {"O", "A", "R"};
        plan_->push_back(std::string(what) + " " + kFamilies[static_cast<int>(family)] + " " +
                         where + " m" + std::to_string(mode) + " p" + std::to_string(param));
    }

    Plan* plan_;
    const bool* recording_;
};

class RecordingSurfaceManager : public CSurfaceManager {
public:
    // Releasing here runs before the plan and flag members are destroyed, so no surface outlives
    // what its pointers refer to.
    ~RecordingSurfaceManager() override { ReleaseAll(); }
    Plan plan;
    /// Off for tests that count allocations: the journal allocates.
    bool recording = true;

protected:
    // Every full surface points at this manager's plan and flag, so clearing plan or turning
    // recording off acts on all of them at once.
    std::unique_ptr<CSurface> NewSurfaceObject() override {
        return std::make_unique<RecordingSurface>(&plan, &recording);
    }
    std::unique_ptr<CSurface> NewHalfSurfaceObject() override {
        return std::make_unique<CMemoryHalfSurface>();
    }
};

struct ActionScene {
    TempFolder folder;
    CPack pack;
    RecordingSurfaceManager surfaces;
    // These bind to pack and surfaces, and members are built in declaration order, so those two
    // must stay declared first.
    CAnimeManager animes{surfaces, pack};
    CGFontManager fonts{pack};
    CObjectManager manager{800, 600};
    ActionObjectServices services{surfaces, animes, pack, &fonts};
    std::unique_ptr<CMemorySurface> target = MakeSurface(64, 48);

    /// Writes the files the objects load, then mounts the folder.
    void Mount() { EXPECT_TRUE(pack.AddFolder(folder.Path())); }
    // Writes a width × height picture filled with 0xFF808080 in compressed form; call it before
    // Mount.
    void WritePicture(const std::string& name, int width, int height) {
        folder.Write(name, EncodeCompressedPicture(
                               MakeSurface(width, height, {}, 0xFF808080)->View(), false));
    }

    /// A solid rectangle at (x, y) in the scene (opaque family).
    CActionObject* Rectangle(int width, int height, int x = 0, int y = 0, int32_t flags = 0) {
        // Colour 0xFF0000 and the flags go straight to the constructor. Because it goes through
        // Add, the object is already in the manager when this returns.
        return Add(std::make_unique<CActionObject>(manager, services, width, height, 0xFF0000u, x,
                                                   y, flags));
    }
    template <class T>
    T* Add(std::unique_ptr<T> object) {
        T* added = manager.AddObject(std::move(object));
        // Flushing at once means callers need not run a Frame before using the object.
        manager.FlushAdditions();
        return added;
    }
    /// What one Draw at origin (0, 0) does.
    Plan DrawPlan(CActionObject& object) {
        // Clearing first drops lines left by loads or earlier draws, and the exchange leaves the
        // journal empty again.
        surfaces.plan.clear();
        object.Draw(*target, 0, 0);
        return std::exchange(surfaces.plan, {});
    }
    // One tick: update every object, then apply the additions and deletions queued during it,
    // additions first.
    void Frame() {
        manager.UpdateAll();
        manager.FlushAdditions();
        manager.FlushDeletions();
    }
};

// Copies params into p from index 0 onward, and the rest keep the zero from the empty braces:
// Command(3, {1, 2}) has p[0] 1, p[1] 2 and zeros after.
inline ActionCommand Command(int32_t type, std::initializer_list<int32_t> params = {}) {
    ActionCommand command{type, {}};
    size_t i = 0;
    for (int32_t p : params) command.p[i++] = p;
    return command;
}

}  // namespace kovra::test
