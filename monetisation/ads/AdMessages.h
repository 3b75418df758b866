#pragma once

namespace Qel {

// The message boxes of the ads controller.
class AdMessages {
public:
    // "No video to watch": title "whoops", message "rewarded_ad_error", one "ok" button that only
    // closes the box (fixed English texts while the tables are not loaded).
    static void ShowRewardedUnavailable();
    // How often it was asked for in this run (tests).
    static int shownCount() { return shown_; }
    static void ResetRun() { shown_ = 0; }

private:
    static inline int shown_ = 0;
};

}  // namespace Qel
