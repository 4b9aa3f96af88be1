#pragma once
// A scene object for the manager tests: it writes what happens to it ("U:name" updated,
// "D:name@x,y" drawn, "~name" destroyed) into a shared journal, runs an optional action inside
// its Update, and lets the test set the fields derived classes own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/CMemorySurface.h"
#include "scene/CObject.h"
#include "scene/CObjectManager.h"

namespace kovra::test {

using Journal = std::vector<std::string>;

class ProbeObject : public CObject {
public:
    ProbeObject(CObjectManager& manager, std::string name, Journal* journal,
                int32_t kind = layer_kind::kScene, int32_t priority = draw_priority::kDefault)
        : CObject(manager), name_(std::move(name)), journal_(journal) {
        layerKind_ = kind;
        priority_ = priority;
    }
    ~ProbeObject() override {
        if (journal_ != nullptr) journal_->push_back("~" + name_);
        if (onDestroy) onDestroy();
    }

    void Update() override {
        if (journal_ != nullptr) journal_->push_back("U:" + name_);
        if (onUpdate) onUpdate(*this);
    }
    void Draw(CSurface& target, int x, int y) override {
        if (journal_ != nullptr) {
            journal_->push_back("D:" + name_ + "@" + std::to_string(x) + "," + std::to_string(y));
        }
        if (onDraw) onDraw(target);
    }

    void SetShakeMask(int32_t mask) { shakeMask_ = mask; }
    void SetOffset(int32_t x, int32_t y) {
        offsetX_ = x;
        offsetY_ = y;
    }
    void SetParallax(int32_t numX, int32_t denX, int32_t numY, int32_t denY) {
        parallaxNumX_ = numX;
        parallaxDenX_ = denX;
        parallaxNumY_ = numY;
        parallaxDenY_ = denY;
    }
    void SetSize(int32_t width, int32_t height) {
        width_ = width;
        height_ = height;
    }
    const std::vector<ObjectHolder>& Children() const { return children_; }

    std::function<void(ProbeObject&)> onUpdate;
    std::function<void(CSurface&)> onDraw;
    std::function<void()> onDestroy;

private:
    std::string name_;
    Journal* journal_;
};

/// A memory surface to compose onto.
inline std::unique_ptr<CMemorySurface> MakeTarget(int width, int height) {
    auto target = std::make_unique<CMemorySurface>();
    EXPECT_TRUE(target->Create(width, height, 1));
    return target;
}

/// One whole update frame in the game controller's order.
inline void RunFrame(CObjectManager& manager) {
    manager.UpdateAll();
    manager.FlushAdditions();
    manager.FlushDeletions();
}

}  // namespace kovra::test
