/*
 * Shows made-up adverts inside the engine's own object tree and raises the events an ad SDK would:
 * impression, reward earned, advert closed. The first presentation builds two hidden trees, a
 * full-screen overlay and a banner strip, which are then switched on and off and refilled. A
 * component on the overlay passes each frame to Tick, which runs the countdown and redraws it
 * through Refresh. Full-screen adverts end in Hide, whether by the close button or by
 * CompleteCurrent and CloseCurrent. Events run synchronously, so state is settled before they are
 * raised.
 */
#include "platform/host/AdsStandIn.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextLabel.h"

namespace platform {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0xFF9F1C gives 255, 159 and 28, or about 1, 0.62 and
// 0.11. Alpha is passed separately.
Color Hex(std::uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
}

// Runs the stand-in's countdowns from the engine's frame.
class AdsStandInFrame : public ComponentT<AdsStandInFrame> {
public:
    AdsStandIn* owner = nullptr;
    void Update(float dt) override {
        if (owner) owner->Tick(dt);
    }
    void OnDestroyed() override {
        if (owner) owner->OverlayDestroyed();
        owner = nullptr;
    }
};

// One advert's texts and its two gradient colours as 0xRRGGBB; FillCreative copies them into
// either the banner or the card.
struct Creative {
    const char* title;
    const char* tagline;
    const char* letter;
    std::uint32_t top, bottom;
};

// Made-up products; nothing here advertises anything real.
const Creative kCreatives[] = {
    {"Сад головоломок", "Собирай цветы в ряды по три!", "С", 0x34C77B, 0x1B8F6A},
    {"Звёздный пасьянс", "Тысяча раскладов под звёздами", "З", 0x5B6CFF, 0x9B5CF6},
    {"Кулинарный остров", "Готовь, угощай, открывай рецепты", "К", 0xFF9F1C, 0xFF5A67},
    {"Морские загадки", "Найди сокровища на дне океана", "М", 0x22B8E6, 0x2563EB},
};
// Taken from the array, so a new entry joins the rotation without another edit.
constexpr int kCreativeCount = sizeof(kCreatives) / sizeof(kCreatives[0]);

// Adds a child with its layout fields set. With equal anchors size is the size itself; where the
// anchors span the parent it is added to the span, so the progress track's -96 in the 624 wide
// card gives 528.
GameObject* Box(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                Vec2 size) {
    GameObject* o = parent->CreateChild(name);
    o->rect.AnchorMin = anchorMin;
    o->rect.AnchorMax = anchorMax;
    o->rect.Pivot = pivot;
    o->rect.AnchoredPosition = pos;
    o->rect.SizeDelta = size;
    return o;
}

TextLabel* Label(GameObject* o, const std::string& text, float size, Color color, TextAlignment align, bool bold) {
    auto* t = o->AddComponent<TextLabel>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->bold = bold;
    return t;
}

// A radius of half the height rounds the ends fully: 52 on the 104 high Install button, 38 on the
// 76 square close button, which becomes a circle.
Shape* Rounded(GameObject* o, Color fill, float radius) {
    auto* s = o->AddComponent<Shape>();
    s->fillColor = fill;
    s->cornerRadius = radius;
    return s;
}

}  // namespace

// Builds nothing yet; the object trees wait for the first advert or banner.
AdsStandIn::AdsStandIn(Engine& engine) : _engine(engine) {}

AdsStandIn::~AdsStandIn() {
    // Only touch the engine's objects while that engine is still the live one.
    if (Engine::Current() == &_engine) {
        if (_overlay) {
            if (auto* f = _overlay->GetComponent<AdsStandInFrame>()) f->owner = nullptr;
            _engine.Destroy(_overlay);
        }
        if (_banner) _engine.Destroy(_banner);
    }
}

AdsStandIn* AdsStandIn::ShowingIn(const Engine& engine) {
    for (const auto& root : engine.Roots())
        if (auto* frame = root->GetComponent<AdsStandInFrame>(); frame && frame->owner && frame->owner->IsShowing())
            return frame->owner;
    return nullptr;
}

// Reports success inside the call, before it returns. It does not touch the loaded flag, which
// decides whether adverts can be presented.
void AdsStandIn::Initialize(std::function<void(bool, const std::string&)> onInitialized) {
    if (onInitialized) onInitialized(true, "");
}

// Forgets every pointer into the trees, as they would dangle. With _overlay null the next
// EnsureOverlay builds everything anew.
void AdsStandIn::OverlayDestroyed() {
    _overlay = nullptr;
    _banner = nullptr;
    _showing = false;
    _countdown = _closeLabel = _title = _tagline = _heroLetter = _bannerTitle = _bannerTagline = _bannerLetter =
        nullptr;
    _closeButton = nullptr;
    _closeShape = _progress = _hero = _bannerIcon = nullptr;
    _closeIcon = _progressBar = nullptr;
}

// Builds both trees once, inactive, and keeps pointers to the parts that change later. Must run
// before FillCreative, which uses those pointers unchecked.
void AdsStandIn::EnsureOverlay() {
    if (_overlay) return;
    const Color ink = Hex(0x1F2340), inkSoft = Hex(0x5E6488), white = Hex(0xFFFFFF);

    // ---- full-screen advert ----
    _overlay = _engine.CreateObject("AdsStandIn");
    _engine.DontDestroyOnLoad(_overlay);
    _overlay->AddComponent<DrawLayer>()->order = 1000;
    // Updates run only on active objects, so sitting on the overlay ties the countdown to its
    // being shown.
    _overlay->AddComponent<AdsStandInFrame>()->owner = this;
    {
        GameObject* scrim = Box(_overlay, "Scrim", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        scrim->AddComponent<Image>()->color = Hex(0x0E1030, 0.94f);

        GameObject* card = Box(_overlay, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {624, 960});
        auto* cs = Rounded(card, white, 44);
        cs->shadowColor = Hex(0x000000, 0.35f);
        cs->shadowBlur = 40;
        cs->shadowOffset = {0, 16};

        // Spans the card's width less 32, so 592 of 624, which leaves a margin of 16 at each side,
        // as at the top.
        GameObject* hero = Box(card, "Hero", {0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 520});
        _hero = Rounded(hero, Hex(0x5B6CFF), 32);
        _hero->gradient = true;
        GameObject* icon = Box(hero, "AppIcon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {220, 220});
        auto* is = Rounded(icon, Hex(0xFFFFFF, 0.22f), 56);
        is->borderColor = Hex(0xFFFFFF, 0.5f);
        is->borderWidth = 4;
        _heroLetter = Label(Box(icon, "Letter", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "С", 140, white,
                            TextAlignment::MiddleCenter, true);
        GameObject* stars = Box(hero, "Rating", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 36}, {400, 50});
        Label(stars, "4,9  ·  1 млн игроков", 28, Hex(0xFFFFFF, 0.92f), TextAlignment::MiddleCenter, true);

        // Title and tagline stay empty until FillCreative sets them.
        _title = Label(Box(card, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -570}, {-64, 64}), "", 46, ink,
                       TextAlignment::MiddleCenter, true);
        _tagline = Label(Box(card, "Tagline", {0, 1}, {1, 1}, {0.5f, 1}, {0, -644}, {-80, 90}), "", 30, inkSoft,
                         TextAlignment::UpperCenter, false);

        GameObject* install = Box(card, "Install", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 96}, {460, 104});
        auto* ins = Rounded(install, Hex(0xFF9F1C), 52);
        ins->gradient = true;
        ins->gradientColor = Hex(0xFF8A00);
        ins->shadowColor = Hex(0xE06C00, 0.45f);
        ins->shadowOffset = {0, 8};
        ins->shadowBlur = 14;
        // No handler is added, so a tap here leaves the advert as it is.
        install->AddComponent<Button>();
        Label(Box(install, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Установить", 36, white,
              TextAlignment::MiddleCenter, true);

        GameObject* track = Box(card, "Progress", {0, 0}, {1, 0}, {0, 0}, {48, 44}, {-96, 12});
        Rounded(track, Hex(0xE6E9F7), 6);
        // Both horizontal anchors are at the left edge, so SizeDelta.x is the bar's width; Refresh
        // grows it from 0.
        _progressBar = Box(track, "Bar", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
        _progress = Rounded(_progressBar, Hex(0x2CC47F), 6);

        GameObject* top = Box(_overlay, "Countdown", {0, 1}, {1, 1}, {0, 1}, {40, -44}, {-200, 60});
        _countdown = Label(top, "Реклама", 28, Hex(0xFFFFFF, 0.9f), TextAlignment::MiddleLeft, true);

        GameObject* close = Box(_overlay, "Close", {1, 1}, {1, 1}, {1, 1}, {-32, -32}, {76, 76});
        _closeShape = Rounded(close, Hex(0xFFFFFF, 0.18f), 38);
        _closeShape->borderColor = Hex(0xFFFFFF, 0.45f);
        _closeShape->borderWidth = 3;
        _closeButton = close->AddComponent<Button>();
        // Holds a bare this; the button belongs to the overlay, which the destructor has the
        // engine destroy.
        _closeButton->onClick.Add([this] { PressClose(); });
        _closeLabel = Label(Box(close, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "", 34, white,
                            TextAlignment::MiddleCenter, true);
        _closeIcon = Box(close, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
        auto* img = _closeIcon->AddComponent<Image>();
        img->sprite = ResolveSprite(_engine.Services().Sprites, "Art/Icons/close");
        img->raycastTarget = false;
        // Without the icon (no art in the resources) the button shows a multiplication sign.
        _closeIconMissing = !img->sprite || !img->sprite->texture;
        // Only the image is disabled. Refresh still switches the icon object on and off, and reads
        // the flag to put the sign into the label instead.
        if (_closeIconMissing) img->enabled = false;
    }
    _overlay->SetActive(false);

    // ---- banner strip ----
    _banner = _engine.CreateObject("AdsBanner");
    _engine.DontDestroyOnLoad(_banner);
    _banner->AddComponent<DrawLayer>()->order = 900;
    {
        GameObject* strip = Box(_banner, "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, bannerHeight});
        auto* ss = Rounded(strip, white, 0);
        ss->shadowColor = Hex(0x141846, 0.18f);
        ss->shadowOffset = {0, -4};
        ss->shadowBlur = 16;
        strip->AddComponent<Button>();  // a tap on the banner does nothing, but does not fall through
        GameObject* icon = Box(strip, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {64, 64});
        _bannerIcon = Rounded(icon, Hex(0x5B6CFF), 18);
        _bannerIcon->gradient = true;
        _bannerLetter = Label(Box(icon, "Letter", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "С", 40, white,
                              TextAlignment::MiddleCenter, true);
        // Tag, title and tagline stacked to the right of the icon.
        _bannerTitle = Label(Box(strip, "Title", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {104, 4}, {-330, 34}), "", 27,
                             ink, TextAlignment::MiddleLeft, true);
        _bannerTagline = Label(Box(strip, "Tagline", {0, 0.5f}, {1, 0.5f}, {0, 1}, {104, -14}, {-330, 30}), "",
                               21, inkSoft, TextAlignment::UpperLeft, false);
        _bannerTitle->wrap = _bannerTagline->wrap = false;
        GameObject* tag = Box(strip, "Tag", {0, 1}, {0, 1}, {0, 1}, {104, -10}, {76, 22});
        Rounded(tag, Hex(0xFFC531), 6);
        Label(Box(tag, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Реклама", 14, ink,
              TextAlignment::MiddleCenter, true);
        GameObject* open = Box(strip, "Open", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {190, 64});
        auto* os = Rounded(open, Hex(0x5B6CFF), 32);
        os->gradient = true;
        os->gradientColor = Hex(0x4453E0);
        open->AddComponent<Button>();
        Label(Box(open, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Открыть", 26, white,
              TextAlignment::MiddleCenter, true);
    }
    _banner->SetActive(false);
}

// Wraps the index into the table, negative ones too: 5 gives 1, and -1 gives -1 + 4 = 3.
void AdsStandIn::FillCreative(int index, bool banner) {
    const Creative& c = kCreatives[((index % kCreativeCount) + kCreativeCount) % kCreativeCount];
    if (banner) {
        _bannerTitle->text = c.title;
        _bannerTagline->text = c.tagline;
        _bannerLetter->text = c.letter;
        _bannerIcon->fillColor = Hex(c.top);
        _bannerIcon->gradientColor = Hex(c.bottom);
    } else {
        _title->text = c.title;
        _tagline->text = c.tagline;
        _heroLetter->text = c.letter;
        _hero->fillColor = Hex(c.top);
        _hero->gradientColor = Hex(c.bottom);
    }
}

// Draws a made-up revenue from a range set by the format. The generator state must not be zero,
// since shifts and xors would keep it zero.
double AdsStandIn::NextRevenue(AdFormat format) {
    // xorshift64: the same run gives the same figures.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 7;
    _rng ^= _rng << 17;
    // The top 53 bits, as many as a double holds exactly, give a value from 0 up to but not
    // including 1.
    double u = double(_rng >> 11) / double(1ull << 53);
    double lo = 0.002, hi = 0.004;
    if (format == AdFormat::Interstitial) lo = 0.004, hi = 0.008;
    if (format == AdFormat::Rewarded) lo = 0.006, hi = 0.01;
    // Scales into the range and rounds to six decimals: u = 0.5 gives 0.003 for a banner and 0.008
    // for a rewarded advert.
    return std::round((lo + (hi - lo) * u) * 1e6) / 1e6;
}

// Counts the showing and raises its event. Callers do this last, so a handler finds the advert
// already on screen.
void AdsStandIn::Impression(AdFormat format) {
    ++_impressions;
    AdImpression imp;
    imp.Format = format;
    imp.Revenue = NextRevenue(format);
    imp.Network = "stand-in";
    OnImpression(imp);
}

// Does nothing until loaded is set. Each call moves to the next creative and counts another
// impression, even when the banner is already up.
void AdsStandIn::ActivateBanner() {
    if (!loaded) return;
    EnsureOverlay();
    if (!_banner) return;
    _bannerActive = true;
    FillCreative(_creative++, true);
    _banner->SetActive(true);
    Impression(AdFormat::Banner);
}

// Hides the strip but keeps its tree for the next activation; harmless before the banner is built.
void AdsStandIn::DeactivateBanner() {
    _bannerActive = false;
    if (_banner) _banner->SetActive(false);
}

void AdsStandIn::PresentInterstitial() { Show(AdFormat::Interstitial); }
void AdsStandIn::PresentRewarded() { Show(AdFormat::Rewarded); }

// A request while nothing is loaded or another full-screen advert is up is dropped without raising
// an event.
void AdsStandIn::Show(AdFormat format) {
    if (!loaded || _showing) return;
    EnsureOverlay();
    if (!_overlay) return;
    _showing = true;
    _format = format;
    _rewardEarned = false;
    // A negative setting counts as zero; an interstitial with no delay can be closed at once.
    _total = _left = std::max(0.0, format == AdFormat::Rewarded ? rewardedDuration : interstitialCloseDelay);
    _lastShownSecond = -1;
    // The counter is shared with the banner: if the banner took index 2, the next full-screen
    // advert takes 3.
    FillCreative(_creative++, false);
    _overlay->SetActive(true);  // DrawLayer 1000 puts it over everything, the banner included
    // Replaces the last advert's countdown text and bar now instead of at the first Tick. It needs
    // _showing set, hence its place here.
    Refresh();
    Impression(format);
}

void AdsStandIn::Refresh() {
    if (!_overlay || !_showing) return;
    // Rounds up, so 2.3 seconds left reads 3 and 0 appears only at the end. The small subtraction
    // keeps a rounding error just above 2 from reading 3.
    int secs = static_cast<int>(std::ceil(_left - 1e-9));
    bool done = _left <= 0;
    // An interstitial shows the seconds on its close button and locks it until they run out; a
    // rewarded advert can be closed at any time.
    if (_format == AdFormat::Interstitial) {
        _countdown->text = done ? "Реклама" : "Реклама · Закрыть через " + std::to_string(secs);
        _closeLabel->text = done ? (_closeIconMissing ? "×" : "") : std::to_string(secs);
        _closeIcon->SetActive(done);
        _closeButton->interactable = done;
    } else {
        _countdown->text = _rewardEarned ? "Реклама · Награда получена"
                                         : "Реклама · Награда через " + std::to_string(secs) + " с";
        _closeLabel->text = _closeIconMissing ? "×" : "";
        _closeIcon->SetActive(true);
        _closeButton->interactable = true;
    }
    // The watched share: 2 of 5 seconds left gives 0.6. A zero total counts as fully watched and
    // avoids a division by zero.
    float watched = _total > 0 ? static_cast<float>(1 - _left / _total) : 1.f;
    // The track has no measured width before its first layout pass; 528 is its designed width, so
    // a share of 0.6 gives 316.8.
    _progressBar->rect.SizeDelta.x = (_progressBar->parent()->rect.LocalRect.w > 0
                                          ? _progressBar->parent()->rect.LocalRect.w
                                          : 528.f) * std::clamp(watched, 0.f, 1.f);
}

void AdsStandIn::Tick(float dt) {
    if (!_showing) return;
    if (_left > 0) {
        // Clamped, so a long frame ends at exactly 0: 0.3 left less a step of 0.5.
        _left = std::max(0.0, _left - dt);
        if (_left <= 0 && _format == AdFormat::Rewarded && !_rewardEarned) {
            // Set before the event, so a handler that calls CompleteCurrent does not earn the
            // reward twice.
            _rewardEarned = true;
            OnRewardEarned();
        }
    }
    // The reward handler may have closed the advert; Refresh then returns at once.
    Refresh();
}

// The user's way out. Leaving a rewarded advert early raises only the closed event, without a
// reward.
void AdsStandIn::PressClose() {
    if (!_showing) return;
    if (_format == AdFormat::Interstitial && _left > 0) return;  // not closable yet
    Hide();
}

// Ends the advert as if watched to the end: the reward comes first if still due, then the closed
// event. Hide checks _showing again in case the reward handler has already closed it.
void AdsStandIn::CompleteCurrent() {
    if (!_showing) return;
    _left = 0;
    if (_format == AdFormat::Rewarded && !_rewardEarned) {
        _rewardEarned = true;
        OnRewardEarned();
    }
    Hide();
}

// Closes at once, even while an interstitial's close button is still locked, and grants no reward.
void AdsStandIn::CloseCurrent() {
    if (!_showing) return;
    Hide();
}

void AdsStandIn::Hide() {
    if (!_showing) return;
    // The flag and the overlay are settled before the event, so its handler can present the next
    // advert: Show would refuse it while the flag is set, and hiding afterwards would take the new
    // advert off screen.
    _showing = false;
    if (_overlay) _overlay->SetActive(false);
    OnAdvertClosed(_format);
}

}  // namespace platform
