#pragma once

namespace Brelvo::Internal {

// The publisher SDK's tuning, a configuration asset packaged as "BrelvoConstants".
struct BrelvoCustomConstants {
    // Seconds from the end of one full-screen ad to the next interstitial.
    int InterstitialDelay = 0;
    // Interface units given to the strip behind a banner.
    int BannerHeight = 0;
};

}  // namespace Brelvo::Internal
