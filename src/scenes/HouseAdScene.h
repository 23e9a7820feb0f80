// The house ads' layer: the ad manager with the desktop build's house-ad service, and the
// canvas they draw on (banner strip, full-screen card, rewarded card), kept across scene loads
// over everything else. Built by whichever scene comes first; later scenes find it there and
// have the banner turn to their language.
#pragma once

void BuildHouseAds();
