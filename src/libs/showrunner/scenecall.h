#pragma once

// Reads of scene items from the schedule thread. The items belong to the GUI thread: a node
// that must look at one (find a child by name, walk children and their names, read or write a
// property) hands the work to the GUI thread and waits for it, in a blocking queued call whose
// context is the scene's root item, so that a stop which delivers the calls posted to that
// item while it waits never hangs. On the item's own thread the work runs directly.

#include <functional>

class QObject;

class SceneCall {
public:
    // The scene's root item of the tree that runs on the calling thread; the schedule root
    // sets it on its thread. Null clears it.
    static void setRootItem(QObject* root);
    static QObject* rootItem();

    // Runs `work` on the thread of `item` and waits until it has run: directly when that is
    // the calling thread, else as a blocking queued call posted to the root item (to `item`
    // itself when no root is set). False, with `work` not run, for a null item or when the
    // call could not be posted.
    static bool run(QObject* item, const std::function<void()>& work);
};
