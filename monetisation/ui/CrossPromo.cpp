/*
 * Supplies two inert cross-promotion ads behind one interface. Both are created on first use, so
 * callers need not call Init themselves.
 */
#include "monetisation/ui/CrossPromo.h"

namespace Qel::UI {

namespace {

class ThumbnailImpl : public ICrossPromo {
public:
    void Preload(bool) override {}
    void Refresh() override {}
    bool IsLoaded() override { return false; }
    bool IsVisible() override { return false; }
    void Show(float, float, float, float, float) override {}
    void Hide() override {}
};

class InterstitialImpl : public ICrossPromo {
public:
    void Preload(bool) override {}
    void Refresh() override {}
    bool IsLoaded() override { return true; }
    bool IsVisible() override { return false; }
    void Show(float, float, float, float, float) override {}
    void Hide() override {}
};

}  // namespace

void CrossPromo::Init() {
    // Testing one pointer is enough because the two are created and released together.
    if (thumbnail_) return;
    thumbnail_ = std::make_unique<ThumbnailImpl>();
    interstitial_ = std::make_unique<InterstitialImpl>();
}

ICrossPromo& CrossPromo::Thumbnail() {
    Init();
    return *thumbnail_;
}

ICrossPromo& CrossPromo::Interstitial() {
    Init();
    return *interstitial_;
}

void CrossPromo::ResetRun() {
    // References handed out earlier by Thumbnail or Interstitial are invalid from here on; the
    // next call to either builds a new pair.
    thumbnail_.reset();
    interstitial_.reset();
}

}  // namespace Qel::UI
