#pragma once
#include <memory>

namespace Qel::UI {

// A cross-promotion ad (a thumbnail over the game or a full-screen one).
class ICrossPromo {
public:
    virtual ~ICrossPromo() = default;
    virtual void Preload(bool showOnLoad) = 0;
    virtual void Refresh() = 0;
    virtual bool IsLoaded() = 0;
    virtual bool IsVisible() = 0;
    virtual void Show(float x, float y, float width, float height, float rotation) = 0;
    virtual void Hide() = 0;
};

// The cross-promotion facade the home screen calls; in this edition both implementations do nothing
// (the full-screen one reports itself loaded, neither is ever visible).
class CrossPromo {
public:
    static ICrossPromo& Thumbnail();
    static ICrossPromo& Interstitial();
    static void Init();
    static void ResetRun();

private:
    static inline std::unique_ptr<ICrossPromo> thumbnail_;
    static inline std::unique_ptr<ICrossPromo> interstitial_;
};

}  // namespace Qel::UI
