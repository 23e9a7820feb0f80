// What the game needs of an advertising service: a banner, full-screen and rewarded ads, each an
// object with a loaded flag, a show operation and its events. A phone build puts the vendor's
// SDK behind this; the desktop build uses HouseAdService. Whatever thread a service calls back
// on, AdMngr hands the events to the main thread before any handler runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class AdFormat : int { BANNER = 0, INTERSTITIAL = 1, REWARDED = 2 };

// "banner", "interstitial" or "rewarded".
const char* AdFormatName(AdFormat format);

// A default request: no targeting.
struct AdRequest {};

// What an ad object reports. Every callback may be left empty.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& error)> failedToShow;
    // The amount the service names; the game ignores it.
    std::function<void(double amount)> earnedReward;
    std::function<void()> closed;
};

class Ad {
public:
    explicit Ad(AdFormat format) : m_format(format) {}
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdFormat format() const { return m_format; }
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvents events;

private:
    AdFormat m_format;
};

class AdService {
public:
    virtual ~AdService() = default;

    // A banner view along the bottom edge, centred, in the service's standard size.
    virtual std::unique_ptr<Ad> CreateBanner(const std::string& unitId) = 0;
    virtual std::unique_ptr<Ad> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<Ad> CreateRewarded(const std::string& unitId) = 0;
    // Starts loading `ad`; the outcome comes as one of its events.
    virtual void Load(Ad& ad, const AdRequest& request) = 0;

    // The full-screen or rewarded format on screen now, if any.
    virtual std::optional<AdFormat> Shown() const = 0;
    virtual bool BannerShown() const = 0;
};
