/*
 * Maps each ad format to a static lowercase name; values outside the enum give "unknown".
 */
#include "ads/AdService.h"

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::BANNER:
            return "banner";
        case AdFormat::INTERSTITIAL:
            return "interstitial";
        case AdFormat::REWARDED:
            return "rewarded";
    }
    return "unknown";
}
