// Object lifetimes through the manager (adding, releasing, children, holders, flushes inside
// updates, DestroyAll), the update pass and the order of the draw list. Run under ASan: a
// destroyed object touched anywhere is a failure even when the journal looks right.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ProbeObject.h"

namespace kovra {
namespace {

using test::Journal;
using test::ProbeObject;
using test::RunFrame;

// Exercises CObjectManager lifetimes with ProbeObjects that log updates as "U:name" and
// destruction as "~name". Added objects wait until FlushAdditions, released ones wait until
// FlushDeletions, and children go with their parent. The cases release, flush and add from inside
// updates and destructors and check that each object is destroyed exactly once, in the logged
// order. Every Lifecycles case runs on a fresh Scene and ends with DestroyAll, after which Empty
// requires no scene, waiting or queued objects. Other tests cover ObjectHolder emptying, update
// skipping during a transition, entry order by sequence and a stable draw order.
struct Scene {
    Journal journal;
    CObjectManager manager{8, 6};

    // Queues the object; it is neither updated nor drawn before FlushAdditions admits it.
    ProbeObject* Add(const char* name, int32_t kind = layer_kind::kScene,
                     int32_t priority = draw_priority::kDefault) {
        return manager.AddObject(
            std::make_unique<ProbeObject>(manager, name, &journal, kind, priority));
    }
    // The child gets the probe's default kind and priority and is held in the parent's Children
    // array.
    ProbeObject* AddChild(CObject& parent, const char* name) {
        return manager.AddChildObject(parent,
                                      std::make_unique<ProbeObject>(manager, name, &journal));
    }
    Journal Take() { return std::exchange(journal, {}); }
    // True only when the scene, the waiting list and the delete queue are all empty.
    bool Empty() const {
        return manager.SceneObjectCount() == 0 && manager.PendingAddCount() == 0 &&
               manager.PendingDeleteCount() == 0;
    }
};

TEST(ObjectManager, Lifecycles) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> run;
        Journal expected;
    };
    const Case cases[] = {
        {"added and released in one frame: never updated or drawn",
         [](Scene& s) {
             // Released while still waiting, the object is destroyed without ever logging an
             // update or a draw.
             s.Add("a")->Release();
             RunFrame(s.manager);
             s.manager.ComposeScene(*test::MakeTarget(8, 6), 0, 0, true, true);
         },
         {"~a"}},
        {"released before it entered: taken out of the waiting list",
         [](Scene& s) {
             s.Add("a")->Release();
             // Flushing deletions also takes a released object out of the waiting list, so the
             // later FlushAdditions has nothing to admit.
             s.manager.FlushDeletions();
             EXPECT_EQ(s.manager.PendingAddCount(), 0u);
             s.manager.FlushAdditions();
         },
         {"~a"}},
        {"released twice: queued and destroyed once",
         [](Scene& s) {
             ProbeObject* a = s.Add("a");
             RunFrame(s.manager);
             a->Release();
             // The second Release adds no second queue entry.
             a->Release();
             EXPECT_EQ(s.manager.PendingDeleteCount(), 1u);
             RunFrame(s.manager);
         },
         {"~a"}},
        {"a destroyed parent releases its children in the same flush",
         [](Scene& s) {
             ProbeObject* p = s.Add("p");
             s.AddChild(*p, "c1");
             s.AddChild(*p, "c2");
             s.manager.FlushAdditions();
             p->Release();
             // The children are destroyed in the same flush, after the parent and in array order.
             s.manager.FlushDeletions();
         },
         {"~p", "~c1", "~c2"}},
        {"a child that dies first leaves an empty entry",
         [](Scene& s) {
             ProbeObject* p = s.Add("p");
             ProbeObject* c1 = s.AddChild(*p, "c1");
             s.AddChild(*p, "c2");
             EXPECT_EQ(c1->Parent(), p);
             s.manager.FlushAdditions();
             c1->Release();
             s.manager.FlushDeletions();
             // The dead child's holder is emptied but its slot remains, so c2 keeps index 1.
             EXPECT_FALSE(p->Children()[0]);
             EXPECT_TRUE(p->Children()[1]);
             p->Release();
             s.manager.FlushDeletions();
         },
         {"~c1", "~p", "~c2"}},
        {"the next child takes the entry a dead one left, so the array does not grow",
         [](Scene& s) {
             ProbeObject* p = s.Add("p");
             s.AddChild(*p, "c1");
             s.AddChild(*p, "c2");
             s.manager.FlushAdditions();
             p->Children()[0]->Release();
             s.manager.FlushDeletions();
             // c3 takes the emptied slot 0, so the parent's children are destroyed as c3 and then
             // c2.
             ProbeObject* c3 = s.AddChild(*p, "c3");
             EXPECT_EQ(p->Children().size(), 2u);
             EXPECT_EQ(p->Children()[0].Get(), c3);
             p->Release();
             s.manager.FlushDeletions();
         },
         {"~c1", "~p", "~c3", "~c2"}},
        {"children die after their holders moved with the growing array",
         [](Scene& s) {
             ProbeObject* p = s.Add("p");
             std::vector<ProbeObject*> children;
             // Forty children make the holder array reallocate, and each holder must still be
             // found and emptied at its new place.
             for (int i = 0; i < 40; ++i) children.push_back(s.AddChild(*p, "c"));
             s.manager.FlushAdditions();
             for (ProbeObject* c : children) c->Release();
             s.manager.FlushDeletions();
             for (const ObjectHolder& entry : p->Children()) EXPECT_FALSE(entry);
             // Clearing leaves only the parent's own destruction to check.
             s.journal.clear();
             p->Release();
             s.manager.FlushDeletions();
         },
         {"~p"}},
        {"an update that flushes: the running object stays queued, the rest goes at once",
         [](Scene& s) {
             ProbeObject* a = s.Add("a");
             ProbeObject* b = s.Add("b");
             s.Add("c");
             s.manager.FlushAdditions();
             a->onUpdate = [&s, b](ProbeObject& self) {
                 b->Release();
                 self.Release();
                 s.manager.FlushDeletions();
                 // b is destroyed at once, while a stays queued because its update is still
                 // running.
                 EXPECT_EQ(s.manager.PendingDeleteCount(), 1u);
             };
             s.manager.UpdateAll();
             // The marker separates what happened during UpdateAll from the flush after it; c's
             // destruction comes from the closing DestroyAll.
             s.journal.push_back("|");
             s.manager.FlushDeletions();
         },
         {"U:a", "~b", "U:c", "|", "~a", "~c"}},
        {"an update that destroys the next object and the last one",
         [](Scene& s) {
             ProbeObject* a = s.Add("a");
             ProbeObject* b = s.Add("b");
             ProbeObject* c = s.Add("c");
             s.manager.FlushAdditions();
             a->onUpdate = [&s, b, c](ProbeObject&) {
                 b->Release();
                 c->Release();
                 // b and c are gone before the update loop reaches them, so neither logs an
                 // update.
                 s.manager.FlushDeletions();
             };
             s.manager.UpdateAll();
         },
         {"U:a", "~b", "~c", "~a"}},
        {"an update that adds an object: it enters with the next flush",
         [](Scene& s) {
             ProbeObject* a = s.Add("a");
             s.manager.FlushAdditions();
             a->onUpdate = [&s, added = false](ProbeObject&) mutable {
                 // Only the first update adds n, so exactly one n exists; it is not updated in the
                 // frame that added it, only in the next UpdateAll.
                 if (!added) s.Add("n");
                 added = true;
             };
             RunFrame(s.manager);
             s.manager.UpdateAll();
         },
         {"U:a", "U:a", "U:n", "~a", "~n"}},
        {"an update that releases a parent and flushes: the children follow at once",
         [](Scene& s) {
             ProbeObject* p = s.Add("p");
             s.AddChild(*p, "c");
             ProbeObject* q = s.Add("q");
             s.manager.FlushAdditions();
             q->onUpdate = [&s, p](ProbeObject&) {
                 p->Release();
                 // p and c have already updated in this pass, and this flush destroys both before
                 // q's update returns.
                 s.manager.FlushDeletions();
             };
             s.manager.UpdateAll();
         },
         {"U:p", "U:c", "U:q", "~p", "~c", "~q"}},
        {"a destructor that flushes (music stopping): nothing is destroyed twice",
         [](Scene& s) {
             ProbeObject* p = s.Add("p");
             s.AddChild(*p, "c");
             ProbeObject* r = s.Add("r");
             s.manager.FlushAdditions();
             // p's destructor flushes again while the outer flush is still running, yet r and c
             // must each be destroyed exactly once.
             p->onDestroy = [&s] { s.manager.FlushDeletions(); };
             p->Release();
             r->Release();
             s.manager.FlushDeletions();
         },
         {"~p", "~r", "~c"}},
        {"DestroyAll takes waiting, queued and released objects alike, once each",
         [](Scene& s) {
             ProbeObject* a = s.Add("a");
             s.AddChild(*a, "c");
             s.manager.FlushAdditions();
             // w is added after the flush, so it is still waiting when DestroyAll runs; x is
             // released while it waits.
             s.AddChild(*a, "w");  // still waiting to enter
             s.Add("x")->Release();
             s.manager.DestroyAll();
             s.manager.FlushDeletions();  // nothing may be left queued
         },
         {"~a", "~c", "~w", "~x"}},
        {"an object that releases itself as DestroyAll destroys it is not queued",
         [](Scene& s) {
             ProbeObject* a = s.Add("a");
             s.manager.FlushAdditions();
             // A Release made from inside destruction must not put the dying object back in the
             // queue.
             a->onDestroy = [a] { a->Release(); };
             s.manager.DestroyAll();
             EXPECT_EQ(s.manager.PendingDeleteCount(), 0u);
         },
         {"~a"}},
    };
    // Each case ends with DestroyAll, whose destructions close the journal.
    for (const Case& c : cases) {
        Scene scene;
        c.run(scene);
        scene.manager.DestroyAll();
        EXPECT_EQ(scene.Take(), c.expected) << c.what;
        // No list of the manager may hold anything after DestroyAll.
        EXPECT_TRUE(scene.Empty()) << c.what;
    }
}

// Every holder pointing at a, whether assigned, copied, moved, duplicated or relocated by reserve,
// must be emptied when a dies; gone must already have left a's list when its scope ended.
TEST(ObjectManager, HoldersEmptyWhenTheirObjectDies) {
    Scene s;
    ProbeObject* a = s.Add("a");
    ObjectHolder held(a);
    held = a;  // the same object again: still one registration
    ObjectHolder copy = held;
    ObjectHolder moved = std::move(copy);
    // Moving leaves the source holder empty.
    EXPECT_FALSE(copy);
    std::vector<ObjectHolder> many(3, held);
    many.reserve(100);  // moves every entry to new storage
    {
        ObjectHolder gone(a);  // unregisters as it leaves scope
    }
    s.manager.FlushAdditions();
    a->Release();
    s.manager.FlushDeletions();
    EXPECT_FALSE(held);
    EXPECT_FALSE(moved);
    for (const ObjectHolder& h : many) EXPECT_FALSE(h);

    // A holder moved onto another object leaves the first one's list.
    ProbeObject* b = s.Add("b");
    ProbeObject* c = s.Add("c");
    ObjectHolder first(b), second(c);
    // Move-assigning makes second hold b and leave c's list, so destroying c leaves it untouched.
    second = std::move(first);
    EXPECT_EQ(second.Get(), b);
    s.manager.FlushAdditions();
    c->Release();
    s.manager.FlushDeletions();
    EXPECT_EQ(second.Get(), b);
    b->Release();
    s.manager.FlushDeletions();
    EXPECT_FALSE(second);
}

TEST(ObjectManager, SceneObjectsRestWhileATransitionRuns) {
    Scene s;
    for (int32_t kind : {1, 2, 4, 8, 16, 32}) s.Add(std::to_string(kind).c_str(), kind);
    ProbeObject* transition = s.Add("t", layer_kind::kTransition);
    s.manager.FlushAdditions();
    // While a transition is active, UpdateAll skips kind 2 objects; the other kinds and the
    // transition itself still update.
    s.manager.Stage().activeTransition = transition;
    s.manager.UpdateAll();
    EXPECT_EQ(s.Take(), (Journal{"U:1", "U:4", "U:8", "U:16", "U:32", "U:t"}));
    transition->Release();
    s.manager.FlushDeletions();
    s.Take();
    // Destroying the transition object clears the stage's pointer to it, so kind 2 updates again.
    EXPECT_FALSE(s.manager.Stage().activeTransition);
    s.manager.UpdateAll();
    EXPECT_EQ(s.Take(), (Journal{"U:1", "U:2", "U:4", "U:8", "U:16", "U:32"}));
}

TEST(ObjectManager, ObjectsEnterInConstructionOrder) {
    Scene s;
    auto first = std::make_unique<ProbeObject>(s.manager, "first", &s.journal);
    auto second = std::make_unique<ProbeObject>(s.manager, "second", &s.journal);
    // Sequence numbers follow construction order and are consecutive.
    EXPECT_EQ(first->Sequence() + 1, second->Sequence());
    ProbeObject* added = s.manager.AddObject(std::move(second));
    s.manager.AddObject(std::move(first));
    s.manager.FlushAdditions();
    // Entry follows sequence, not AddObject order, and an entered object's sequence becomes −1.
    EXPECT_EQ(added->Sequence(), -1);
    s.manager.UpdateAll();
    EXPECT_EQ(s.Take(), (Journal{"U:first", "U:second"}));
    // The counter restarts with each flush.
    EXPECT_EQ(ProbeObject(s.manager, "next", nullptr).Sequence(), 0);
}

TEST(ObjectManager, DrawOrderIsStableAcrossFrames) {
    Scene s;
    auto target = test::MakeTarget(8, 6);
    ProbeObject* a = s.Add("a", layer_kind::kScene, 5);
    s.Add("b", layer_kind::kScene, 3);
    s.Add("c", layer_kind::kScene, 5);
    s.Add("d", layer_kind::kScene, 3);
    s.Add("e", layer_kind::kScene, 4);
    s.manager.FlushAdditions();
    // The draw list sorts by priority, lowest first, and keeps entry order among equals: 3 (b, d),
    // then 4 (e), then 5 (a, c).
    const Journal expected{"D:b@0,0", "D:d@0,0", "D:e@0,0", "D:a@0,0", "D:c@0,0"};
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame(s.manager);
        s.journal.clear();
        s.manager.ComposeScene(*target, 0, 0, false, false);
        EXPECT_EQ(s.Take(), expected) << "frame " << frame;
    }
    // Joining the priority-3 group, a enters behind the members already sorted there.
    a->SetPriority(3);
    s.manager.ComposeScene(*target, 0, 0, false, false);
    EXPECT_EQ(s.Take(), (Journal{"D:b@0,0", "D:d@0,0", "D:a@0,0", "D:e@0,0", "D:c@0,0"}));
}

}  // namespace
}  // namespace kovra
