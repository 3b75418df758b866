#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Dorvel {

// A pool of reusable items driven entirely by four caller-supplied actions. It has no upper bound and
// keeps no record of the items it handed out; all four actions are required.
template <class T>
class Pool {
public:
    using ConstructorDelegate = std::function<T()>;
    using OnGetDelegate = std::function<void(T&)>;
    using OnRecycleDelegate = std::function<void(T&)>;
    using OnDisposeDelegate = std::function<void(T&)>;

    Pool(ConstructorDelegate constructor, OnGetDelegate onGet, OnRecycleDelegate onRecycle, OnDisposeDelegate onDispose)
        : constructor_(std::move(constructor)), onGet_(std::move(onGet)), onRecycle_(std::move(onRecycle)),
          onDispose_(std::move(onDispose)) {}

    // Makes count new items, each recycled into the bin.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            T item = constructor_();
            onRecycle_(item);
            bin_.push_back(std::move(item));
        }
    }

    // The most recently recycled item, or a new one (recycled first) when the bin is empty.
    T Get() {
        T item;
        if (bin_.empty()) {
            item = constructor_();
            onRecycle_(item);
        } else {
            item = std::move(bin_.back());
            bin_.pop_back();
        }
        onGet_(item);
        return item;
    }

    // Does not check where the item came from or whether it already is in the bin.
    void Recycle(T item) {
        onRecycle_(item);
        bin_.push_back(std::move(item));
    }

    // Empties the bin through onDispose; items handed out are not touched.
    void Dispose() {
        while (!bin_.empty()) {
            T item = std::move(bin_.back());
            bin_.pop_back();
            onDispose_(item);
        }
    }

    // The idle items; the last one is the next handed out.
    const std::vector<T>& Bin() const { return bin_; }
    std::vector<T>& Bin() { return bin_; }

private:
    ConstructorDelegate constructor_;
    OnGetDelegate onGet_;
    OnRecycleDelegate onRecycle_;
    OnDisposeDelegate onDispose_;
    std::vector<T> bin_;
};

}  // namespace Dorvel
