/*
 * Plays the part of an ad network: requests become closures on a scheduler's worker thread, which
 * run after the configured delay and raise events or call the caller's callback there. The network
 * and its ads share one Core with the settings, the request configuration, the request log and the
 * scheduler. Closures that act on an existing ad hold it weakly, so a pending answer does not keep
 * a dropped ad alive. Delays run in real time until AnswerOnFrames ties them to the engine's
 * clock; from then on the input phase releases due work, waits for it and drains the continuation
 * queue.
 */
#include "engine/services/LocalAdNetwork.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/services/ContinuationQueue.h"

namespace pb {
namespace {

using Clock = std::chrono::steady_clock;

// Runs posted work at its due time on one thread. Due times count in seconds of real time, or,
// once it follows a clock, in that clock's seconds: then work runs only when RunDue says it may.
class Scheduler {
  public:
    // The thread starts here, so thread_ is declared last: the mutex, the conditions and the flags
    // that Run uses must exist before it.
    Scheduler() : thread_([this] { Run(); }) {}
    ~Scheduler() { Stop(); }

    // Work posted after Stop is dropped. A negative delay counts as 0, and equal due times run in
    // posting order because the multimap keeps the insertion order of equal keys.
    void Post(double delaySeconds, std::function<void()> fn) {
        std::unique_lock lock(mutex_);
        if (stopped_) return;
        queue_.emplace(NowLocked() + (delaySeconds > 0 ? delaySeconds : 0), std::move(fn));
        lock.unlock();
        wake_.notify_all();
    }

    // The clock is called with mutex_ held, so it must not call back into the scheduler. Due times
    // already queued are not converted, so switch before posting work.
    void Follow(std::function<double()> clock) {
        std::lock_guard lock(mutex_);
        clock_ = std::move(clock);
        allowed_ = clock_();
    }

    // Runs everything due by the clock's time now, work it posts that is due by then included,
    // and returns when it is done.
    void RunDue() {
        // Must not be called from posted work: WaitIdle would wait for busy_ to clear, which
        // happens only after that work returns.
        std::unique_lock lock(mutex_);
        if (!clock_) return;
        allowed_ = clock_();
        lock.unlock();
        wake_.notify_all();
        WaitIdle();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        // A running closure has already left the queue, so busy_ is needed to tell "nothing left"
        // from "the last one is still running".
        idle_.wait(lock, [this] { return stopped_ || (!RunnableLocked() && !busy_); });
    }

    void Stop() {
        {
            // The lock ends before the join below, because the worker needs it to leave its loop.
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            stopped_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        idle_.notify_all();
        // A thread cannot join itself, so a Stop made on the worker detaches it instead; a
        // std::thread that is still joinable when destroyed ends the program.
        if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
        if (thread_.joinable()) thread_.detach();
    }

  private:
    double NowLocked() const {
        return clock_ ? clock_() : std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    }
    // Work that may run now: any (real time: it waits out its due time) or, with a clock, what is due.
    bool RunnableLocked() const { return !queue_.empty() && (!clock_ || queue_.begin()->first <= allowed_); }

    // Holds the lock except while waiting or running a closure, and looks at the queue afresh
    // after each wait.
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopped_) {
            if (!RunnableLocked()) {
                idle_.notify_all();
                wake_.wait(lock);
                continue;
            }
            auto first = queue_.begin();
            if (!clock_) {
                const double wait = first->first - NowLocked();
                if (wait > 0) {
                    // A timed wait, not a sleep, so Post and Stop can cut it short. If the front
                    // is due in 0.5 s and work with no delay arrives, the loop wakes and takes the
                    // new front first. The iterator is fetched again since the queue may have
                    // changed.
                    wake_.wait_for(lock, std::chrono::duration<double>(wait));
                    continue;
                }
            }
            // Taken out of the queue before unlocking, because the closure runs without the lock
            // and may itself post work.
            auto fn = std::move(first->second);
            queue_.erase(first);
            busy_ = true;
            lock.unlock();
            fn();
            lock.lock();
            busy_ = false;
        }
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::multimap<double, std::function<void()>> queue_;
    std::function<double()> clock_;  // unset: real time
    double allowed_ = 0;             // with a clock: work due up to here may run
    bool busy_ = false;
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace

// Owned jointly by the network and the ads it hands out, so an ad may outlive the network. The
// mutex is not recursive: code that holds it must not call the methods here that lock it. A banner
// may take it while holding its own lock, so nothing may lock a banner while holding this one.
struct LocalAdNetwork::Core {
    mutable std::mutex mutex;
    LocalAdSettings settings;
    RequestConfiguration config;
    std::vector<AdRequestRecord> requests;
    std::mt19937 rng;
    bool initialized = false;
    std::vector<std::weak_ptr<BannerView>> banners;
    std::weak_ptr<InterstitialAd> showing;
    Scheduler scheduler;  // last: stopped first when the core goes

    LocalAdSettings Settings() const {
        std::lock_guard lock(mutex);
        return settings;
    }
    void Record(const char* format, const std::string& unitId) {
        std::lock_guard lock(mutex);
        requests.push_back({format, unitId, config});
    }
    AdResponseInfo Info() const {
        std::lock_guard lock(mutex);
        AdResponseInfo info;
        // An unset tag counts as false. A child-directed request with no rating gets G; a rating
        // that was set is kept, whatever it is.
        bool child = config.tagForChildDirectedTreatment.value_or(false) ||
                     config.tagForUnderAgeOfConsent.value_or(false);
        info.personalized = !child;
        info.contentRating = config.maxAdContentRating;
        if (child && info.contentRating == MaxAdContentRating::Unspecified)
            info.contentRating = MaxAdContentRating::G;
        return info;
    }
    bool DrawFill() {
        std::lock_guard lock(mutex);
        // The two ends are decided without a draw, so the random sequence advances only for rates
        // between them. At 0.25, a draw of 0.2 fills and one of 0.3 does not.
        if (settings.fillRate >= 1) return true;
        if (settings.fillRate <= 0) return false;
        return std::uniform_real_distribution<double>(0, 1)(rng) < settings.fillRate;
    }
    void Post(double delay, std::function<void()> fn) { scheduler.Post(delay, std::move(fn)); }
};

namespace {

using Core = LocalAdNetwork::Core;

// Visibility is worked out from the flags: loaded, not hidden and not destroyed. Must be owned by
// a shared_ptr, since the closures get their weak pointer from shared_from_this.
class LocalBanner : public BannerView, public std::enable_shared_from_this<LocalBanner> {
  public:
    LocalBanner(std::shared_ptr<Core> core, std::string unitId, AdSize size, AdPosition position)
        : core_(std::move(core)), unitId_(std::move(unitId)), size_(size), position_(position) {}

    void LoadAd(const AdRequest&) override {
        core_->Record("banner", unitId_);
        int generation;
        {
            std::lock_guard lock(mutex_);
            if (destroyed_) return;
            // A reload takes the banner off the screen until its answer arrives.
            loaded_ = false;
            // Numbers the load so that only the latest is answered. After two quick calls
            // generation_ is 2; the closure that captured 1 finds a mismatch and returns without
            // raising an event.
            generation = ++generation_;
            info_ = core_->Info();
        }
        std::weak_ptr<LocalBanner> weak = shared_from_this();
        auto core = core_;
        core_->Post(core_->Settings().loadDelay, [weak, core, generation] {
            auto self = weak.lock();
            if (!self) return;
            // Drawn before the generation check, so an outdated load still uses up a draw when the
            // rate is between 0 and 1.
            bool fill = core->DrawFill();
            {
                std::lock_guard lock(self->mutex_);
                if (self->destroyed_ || generation != self->generation_) return;
                self->loaded_ = fill;
                // Each answered load may record an impression of its own.
                self->impressionDone_ = false;
            }
            // Events are raised after the lock is released, so a handler can call the banner's
            // methods, which take the same lock.
            if (fill) {
                self->OnBannerAdLoaded.Raise();
                self->MaybeImpression();
            } else {
                self->OnBannerAdLoadFailed.Raise(AdError{3, core->Settings().noFillMessage});
            }
        });
    }

    void Show() override {
        {
            std::lock_guard lock(mutex_);
            hidden_ = false;
        }
        MaybeImpression();
    }
    void Hide() override {
        std::lock_guard lock(mutex_);
        hidden_ = true;
    }
    void Destroy() override {
        std::lock_guard lock(mutex_);
        // Permanent: no method resets it, later loads return early, and load answers or
        // impressions still pending find it set and raise nothing.
        destroyed_ = true;
    }

    bool isLoaded() const override {
        std::lock_guard lock(mutex_);
        return loaded_;
    }
    bool isVisible() const override {
        std::lock_guard lock(mutex_);
        return loaded_ && !hidden_ && !destroyed_;
    }
    bool isDestroyed() const override {
        std::lock_guard lock(mutex_);
        return destroyed_;
    }
    AdPosition position() const override { return position_; }
    AdSize size() const override { return size_; }
    AdResponseInfo responseInfo() const override {
        std::lock_guard lock(mutex_);
        return info_;
    }

    void Click() {
        if (!isVisible()) return;
        std::weak_ptr<LocalBanner> weak = shared_from_this();
        // Posted rather than raised here, so the handler runs on the worker like those of the
        // other events.
        core_->Post(0, [weak] {
            if (auto self = weak.lock()) self->OnAdClicked.Raise();
        });
    }

  private:
    // Called both when a load fills and when the banner is shown, whichever completes the
    // conditions. A load that fills while hidden records nothing; the next Show claims the
    // impression, and a second Show finds impressionDone_ set.
    void MaybeImpression() {
        {
            std::lock_guard lock(mutex_);
            if (!loaded_ || hidden_ || destroyed_ || impressionDone_) return;
            impressionDone_ = true;
        }
        std::weak_ptr<LocalBanner> weak = shared_from_this();
        // Copied when the impression is scheduled, so the paid value and currency do not change if
        // the settings do during the delay.
        auto s = core_->Settings();
        core_->Post(s.impressionDelay, [weak, s] {
            auto self = weak.lock();
            if (!self || self->isDestroyed()) return;
            self->OnAdImpressionRecorded.Raise();
            self->OnAdPaid.Raise(AdValue{s.paidValue, s.currencyCode});
        });
    }

    std::shared_ptr<Core> core_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    mutable std::mutex mutex_;
    // hidden_ starts false, so a banner appears once loaded without a call to Show.
    bool loaded_ = false, hidden_ = false, destroyed_ = false, impressionDone_ = false;
    int generation_ = 0;
    AdResponseInfo info_;
};

// Good for one showing: shown_ stays set after a successful Show, while showing_ falls back to
// false on Close or Destroy. Like the banner, it must be owned by a shared_ptr.
class LocalInterstitial : public InterstitialAd, public std::enable_shared_from_this<LocalInterstitial> {
  public:
    LocalInterstitial(std::shared_ptr<Core> core, AdResponseInfo info)
        : core_(std::move(core)), info_(info) {}

    void Show() override {
        auto s = core_->Settings();
        std::string failure;
        {
            std::lock_guard lock(mutex_);
            // The first matching reason wins, so an ad that was shown and then destroyed reports
            // the destruction. A show refused by failShows leaves shown_ unset, so the ad can be
            // tried again once the setting is off.
            if (destroyed_)
                failure = "The ad has been destroyed.";
            else if (shown_)
                failure = "The ad has already been shown.";
            else if (s.failShows)
                failure = s.showFailureMessage;
            else
                shown_ = showing_ = true;
        }
        std::weak_ptr<LocalInterstitial> weak = shared_from_this();
        if (!failure.empty()) {
            core_->Post(0, [weak, failure] {
                if (auto self = weak.lock()) self->OnAdFullScreenContentFailed.Raise(AdError{1, failure});
            });
            return;
        }
        {
            std::lock_guard lock(core_->mutex);
            // Weak, so the network does not keep the ad alive. A later show replaces this entry.
            core_->showing = weak;
        }
        // Posted before the impression so that, with an impression delay of 0 and equal due times,
        // the opened event still comes first.
        core_->Post(0, [weak] {
            if (auto self = weak.lock()) self->OnAdFullScreenContentOpened.Raise();
        });
        core_->Post(s.impressionDelay, [weak, s] {
            auto self = weak.lock();
            // An ad closed early earns nothing: with autoCloseAfter 0.1 and impressionDelay 0.2,
            // showing_ is already false when this runs.
            if (!self || !self->isShowing()) return;
            self->OnAdImpressionRecorded.Raise();
            self->OnAdPaid.Raise(AdValue{s.paidValue, s.currencyCode});
        });
        if (s.autoCloseAfter >= 0)
            core_->Post(s.autoCloseAfter, [weak] {
                if (auto self = weak.lock()) self->Close();
            });
    }

    void Destroy() override {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
        // Clearing this makes a later Close return early, so destroying an ad on screen does not
        // raise the closed event.
        showing_ = false;
    }
    bool isShowing() const override {
        std::lock_guard lock(mutex_);
        return showing_;
    }
    AdResponseInfo responseInfo() const override { return info_; }

    // Reached from the auto-close closure and from CloseInterstitial. Testing and clearing the
    // flag under one lock lets only the first of them post the closed event.
    void Close() {
        {
            std::lock_guard lock(mutex_);
            if (!showing_) return;
            showing_ = false;
        }
        std::weak_ptr<LocalInterstitial> weak = shared_from_this();
        core_->Post(0, [weak] {
            if (auto self = weak.lock()) self->OnAdFullScreenContentClosed.Raise();
        });
    }
    void Click() {
        if (!isShowing()) return;
        std::weak_ptr<LocalInterstitial> weak = shared_from_this();
        core_->Post(0, [weak] {
            if (auto self = weak.lock()) self->OnAdClicked.Raise();
        });
    }

  private:
    std::shared_ptr<Core> core_;
    AdResponseInfo info_;
    mutable std::mutex mutex_;
    bool shown_ = false, showing_ = false, destroyed_ = false;
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings) : core_(std::make_shared<Core>()) {
    core_->settings = std::move(settings);
    // The only place that seeds: SetSettings stores a new seed without restarting the draws.
    core_->rng.seed(core_->settings.seed);
}

LocalAdNetwork::~LocalAdNetwork() {
    // Queued closures may hold the core, which owns the queue; clearing the queue breaks that
    // cycle. Ads that live on can still post, but the work is dropped.
    core_->scheduler.Stop();
}

LocalAdSettings LocalAdNetwork::settings() const {
    return core_->Settings();
}

// A delay is read when its work is posted, the fill rate when the load is answered. A load already
// waiting 3 s keeps that wait but is decided by the new rate.
void LocalAdNetwork::SetSettings(const LocalAdSettings& settings) {
    std::lock_guard lock(core_->mutex);
    core_->settings = settings;
}

void LocalAdNetwork::SetRequestConfiguration(const RequestConfiguration& config) {
    std::lock_guard lock(core_->mutex);
    core_->config = config;
}

RequestConfiguration LocalAdNetwork::requestConfiguration() const {
    std::lock_guard lock(core_->mutex);
    return core_->config;
}

void LocalAdNetwork::Initialize(InitializeCallback done) {
    auto core = core_;
    core_->Post(core_->Settings().initializeDelay, [core, done] {
        {
            std::lock_guard lock(core->mutex);
            // Set before the callback, which runs on the worker, so initialized() is already true
            // inside it.
            core->initialized = true;
        }
        if (done) done(InitializationStatus{{{"local", true}}});
    });
}

bool LocalAdNetwork::initialized() const {
    std::lock_guard lock(core_->mutex);
    return core_->initialized;
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
    auto banner = std::make_shared<LocalBanner>(core_, unitId, size, position);
    std::lock_guard lock(core_->mutex);
    // Dropped banners are cleared out at each creation, which keeps the list from growing with
    // them. New ones go to the back, the order displayedBanner relies on.
    std::erase_if(core_->banners, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    core_->banners.push_back(banner);
    return banner;
}

void LocalAdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest&,
                                      InterstitialCallback done) {
    core_->Record("interstitial", unitId);
    auto core = core_;
    // Taken at the request, so a configuration change before the answer does not alter this ad.
    AdResponseInfo info = core_->Info();
    core_->Post(core_->Settings().loadDelay, [core, done, info] {
        if (!done) return;
        if (core->DrawFill())
            done(std::make_shared<LocalInterstitial>(core, info), std::nullopt);
        else
            done(nullptr, AdError{3, core->Settings().noFillMessage});
    });
}

std::vector<AdRequestRecord> LocalAdNetwork::requests() const {
    std::lock_guard lock(core_->mutex);
    return core_->requests;
}

std::shared_ptr<BannerView> LocalAdNetwork::displayedBanner() const {
    // Strong pointers are gathered under the core's lock and asked for visibility after it is
    // released. LoadAd locks the banner first and the core second; asking inside the lock would
    // reverse that order and could deadlock.
    std::vector<std::shared_ptr<BannerView>> all;
    {
        std::lock_guard lock(core_->mutex);
        for (auto& w : core_->banners)
            if (auto b = w.lock()) all.push_back(b);
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isVisible()) return *it;
    return nullptr;
}

std::shared_ptr<InterstitialAd> LocalAdNetwork::showingInterstitial() const {
    std::shared_ptr<InterstitialAd> ad;
    {
        std::lock_guard lock(core_->mutex);
        ad = core_->showing.lock();
    }
    // The entry is not cleared on closing, so it may still name an ad that has left the screen.
    return ad && ad->isShowing() ? ad : nullptr;
}

void LocalAdNetwork::AnswerOnFrames(Engine& engine) {
    core_->scheduler.Follow([] {
        return std::chrono::duration<double>(WallClock::NowFromAnyThread().time_since_epoch()).count();
    });
    std::weak_ptr<Core> weak = core_;
    // The handler holds the core weakly, so it does nothing once the network and its ads are gone.
    engine.AddPhaseHandler(Phase::Input, [weak] {
        if (auto core = weak.lock()) {
            // The main thread blocks here until the worker has finished, so an answer must not
            // wait for the main thread. With loadDelay 0.5, a load made at clock time 10.0 is
            // answered in the first frame whose clock reads 10.5 or more.
            core->scheduler.RunDue();
            ContinuationQueue::Get().Drain();  // after the inbox's own handler: used this frame
        }
    });
}

void LocalAdNetwork::ClickBanner() {
    // The cast holds because CreateBannerView is the only place that fills the list, and it makes
    // LocalBanner objects.
    if (auto b = displayedBanner()) static_cast<LocalBanner&>(*b).Click();
}

void LocalAdNetwork::ClickInterstitial() {
    // Only LocalInterstitial::Show sets the entry this comes from, so the cast holds here and in
    // CloseInterstitial.
    if (auto ad = showingInterstitial()) static_cast<LocalInterstitial&>(*ad).Click();
}

void LocalAdNetwork::CloseInterstitial() {
    if (auto ad = showingInterstitial()) static_cast<LocalInterstitial&>(*ad).Close();
}

void LocalAdNetwork::WaitIdle() {
    core_->scheduler.WaitIdle();
}

}  // namespace pb
