// How the menus scale with the size of the library: the whole game (headless host, drawing
// included) over a copy of the packaged resources whose Classic, Figured and Biology1 lists hold
// N levels each (12 words of 6 letters), every level with a preview picture (a packaged
// 256 x 256 PNG). N = 100, 1,000 and 10,000.
//
// Every measurement runs in a process of its own (forked), started from a fresh data folder,
// so that a first open is really the first one and peak memory belongs to that run alone.
//
//   BM_Boot/N               from the start of the host to the first frame of the idle main
//                           menu (the intro, the curtain and every frame drawn), in a fresh
//                           process; counters: peak_mb (that process's peak resident memory),
//                           heap_mb (heap in use at the main menu)
//   BM_Open<List>_First/N   engine work (no drawing, as a player's device spends it apart from
//                           the frames it shows) from a press on the collection button (for Biology1: its theme button on
//                           the thematic screen) up to the levels screen's idle state, the first
//                           time in the run
//   BM_Open<List>_Repeat/N  the same press again, after going back to the main menu (mean of 4)
//   BM_ScrollStep/N         the classic levels list moved by a quarter row, then one frame
//                           (update, layout, drawing); mean of 240 steps from the top down
//   BM_ShippedFiguredFirst  the first open of the figured list as it ships
//   BM_Ratio_<row>          the row above at 100 and 10,000 levels in turns (SCALE_PAIRS
//                           pairs, 9 by default); counter ratio: the median of the pairs'
//                           ratios, the figure the goals are set in
//
// The N-level lists are written with their index (LevelListWriter::Options::Indexed), as a
// library that large would be packaged; SCALE_WHOLE_LISTS=1 writes them without it.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchLevels.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "game/Flow/GameApp.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/LoadMenuState.h"
#include "game/UI/CategoryButton.h"
#include "game/Main/MainMenu/MainMenuView.h"
#include "game/Flow/Components.h"
#include "game/Menu/MenuScreen.h"
#include "game/Flow/SideFeatures.h"
#include "game/Menu/LevelsView.h"
#include "game/Menu/ThematicView.h"
#include "game/Menu/ScrollExample.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/host/MediaComponents.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/LayoutResource.h"
#include "platform/ui/UiSystem.h"
#include "platform/host/AppHost.h"
#include "platform/host/AdsStandIn.h"
#include "platform/sdk/FileAnalyticsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/ScrollView.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

fs::path BenchRoot() {
    // Never destroyed: the clean-up at exit still needs it.
    static const fs::path* root = new fs::path(fs::temp_directory_path() / ("scale-bench-" + std::to_string(::getpid())));
    return *root;
}

struct Cleanup {
    Cleanup() { BenchRoot(); }  // named by the benchmark's own process, not by a child
    ~Cleanup() {
        std::error_code ec;
        fs::remove_all(BenchRoot(), ec);
    }
} cleanup;

using bench_levels::MakeLevel;

// Mirrors a resource tree with symbolic links to its files (an existing link wins).
void Mirror(const fs::path& from, const fs::path& to) {
    if (!fs::is_directory(from)) return;
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        fs::path target = to / fs::relative(it->path(), from);
        if (it->is_directory()) {
            fs::create_directories(target);
        } else if (it->is_regular_file() && !fs::exists(fs::symlink_status(target))) {
            fs::create_directories(target.parent_path());
            fs::create_symlink(it->path(), target);
        }
    }
}

void WriteList(const fs::path& res, const std::string& list, const std::string& prefix, int count) {
    std::vector<std::shared_ptr<LevelData>> levels;
    for (int i = 1; i <= count; ++i) levels.push_back(MakeLevel(prefix + std::to_string(i), list));
    fs::path previews = res / "Previews" / list;
    fs::remove_all(previews);
    fs::create_directories(previews);
    fs::path picture = fs::path(CROSSWORD_SOURCE_DIR) / "bench" / "data" / "preview.png";
    for (auto& level : levels) {
        fs::path to = previews / (level->LevelName + ".png");
        std::error_code ec;
        fs::create_hard_link(picture, to, ec);  // a file system's link limit: copy instead
        if (ec) fs::copy_file(picture, to);
    }
    // Lists are written with their index (read level by level); SCALE_WHOLE_LISTS=1 writes
    // them without it (decoded whole on every load), for comparison.
    LevelListWriter::Options options;
    options.Indexed = std::getenv("SCALE_WHOLE_LISTS") == nullptr;
    auto bytes = LevelListWriter::Write(levels, options);
    fs::path file = res / (list + "LevelData.bytes");
    fs::remove(file);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    fs::path countDir = res / "CrosswordData" / list / "count";
    fs::create_directories(countDir);
    for (auto& e : fs::directory_iterator(countDir)) fs::remove(e.path());
    std::ofstream(countDir / "count.txt") << count;
}

std::vector<double> InChild(const std::function<std::vector<double>()>& fn);

// The packaged resources with three lists of n levels (made once per n). They are written by a
// process of their own: the measured runs are forked from this one, and a heap that had held
// the writing would be theirs too, shared until written (each first write a page copy), which
// no player's game has.
fs::path Library(int n) {
    static std::map<int, fs::path> made;
    if (auto it = made.find(n); it != made.end()) return it->second;
    fs::path res = BenchRoot() / ("library-" + std::to_string(n));
    auto done = InChild([&] {
        Mirror(CROSSWORD_GENERATED_RESOURCES, res);
        Mirror(CROSSWORD_SOURCE_RESOURCES, res);
        WriteList(res, "Classic", "Кроссворд ", n);
        WriteList(res, "Figured", "Фигурный ", n);
        WriteList(res, "Biology1", "Биология ", n);
        return std::vector<double>{1};
    });
    if (done.empty()) std::fprintf(stderr, "bench_scale: the library of %d levels could not be written\n", n);
    return made[n] = res;
}

fs::path FreshDataDir() {
    static int runs = 0;
    fs::path dir = BenchRoot() / ("data-" + std::to_string(++runs));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs fn in a child process and returns what it reports; empty when the child failed.
std::vector<double> InChild(const std::function<std::vector<double>()>& fn) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::vector<double> out = fn();
        std::size_t n = out.size();
        (void)!::write(fds[1], &n, sizeof n);
        (void)!::write(fds[1], out.data(), n * sizeof(double));
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::vector<double> out;
    std::size_t n = 0;
    if (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n) && n < 64) {
        out.resize(n);
        std::size_t want = n * sizeof(double), got = 0;
        while (got < want) {
            ssize_t r = ::read(fds[0], reinterpret_cast<char*>(out.data()) + got, want - got);
            if (r <= 0) break;
            got += static_cast<std::size_t>(r);
        }
        if (got < want) out.clear();
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    return out;
}

// One run of the game, headless. drawn: the host's real frame (drawing included); otherwise
// the engine's frames alone, as the game's engine work (the resource types, the toolkit and
// the game registered as the host does).
class Session {
public:
    Session(std::optional<fs::path> resources, bool drawn) {
        fs::path data = FreshDataDir();
        if (drawn) {
            platform::AppHostOptions options;
            options.headless = true;
            options.dataDir = data;
            options.resources = std::move(resources);
            host = std::make_unique<platform::AppHost>(options, &engine);
            host->Init();
            analytics = std::make_unique<platform::FileAnalyticsSdk>(host->DataDir());
            engine.Services().Analytics = analytics.get();  // the host put in its store and resources
        } else {
            platform::SetLogSink([](std::string_view) {});
            prefs = std::make_unique<platform::PreferenceStore>(data);
            res = std::make_unique<platform::Resources>(
                resources ? std::vector<fs::path>{*resources} : platform::Resources::DefaultRoots());
            platform::RegisterLayoutType(*res);
            platform::RegisterMediaResources(*res);
            platform::RegisterMediaComponents();
            platform::RegisterRenderResources(*res);
            RegisterComponents();
            engine.SetFixedStep(1.0 / 60);
            ui = std::make_unique<platform::UiSystem>(engine);
            analytics = std::make_unique<platform::FileAnalyticsSdk>(data);
            engine.Services().Prefs = prefs.get();
            engine.Services().Assets = res.get();
            engine.Services().Analytics = analytics.get();
        }
        ads = std::make_unique<platform::AdsStandIn>(engine);
        engine.Services().Ads = ads.get();
        GameApp::Register(engine);
        GameApp::Boot(engine);
    }

    void Frame() {
        if (host) host->RunFrame();
        else engine.Tick();
    }
    std::string State() { return GameApp::CurrentStateName(engine); }
    int RunUntil(const std::string& state) {
        int frames = 0;
        while (State() != state && frames < 5000) {
            Frame();
            ++frames;
        }
        return frames;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Click(platform::Button* b) {
        engine.Dispatch([&] { b->Click(); });
    }
    // Back on the main menu with the figured and thematic collections open.
    void UnlockedMenu() {
        auto& progress = ServiceLocator::GetService<IUserProgressService>()->UserProgress();
        progress.IsFiguredUnlocked = 1;
        progress.IsThematicUnlocked = 1;
        GameApp::StateMachine(engine)->Enter<LoadMenuState>();
        RunUntil("CategoryState");
    }
    // From a press on the collection's button to the levels screen's idle state.
    double Open(const std::string& list) {
        auto* menu = engine.FindObjectOfType<MainMenuView>();
        Clock::time_point start = Clock::now();
        if (list == "Classic" || list == "Figured") {
            Click((list == "Classic" ? menu->ClassicCrosswords : menu->FiguredCrosswords)->Button);
            RunUntil("MenuState");
            return Since(start);
        }
        Click(menu->ThematicCrosswords->Button);
        RunUntil("ThematicState");
        auto* themes = engine.FindObjectOfType<ThematicView>();
        Clock::time_point press = Clock::now();  // the thematic screen is not the levels screen
        Click(themes->ThemeButton(list)->Button);
        RunUntil("MenuState");
        return Since(press);
    }
    ScrollExample* List() { return engine.FindObjectOfType<MenuScreen>()->LevelsView->PlaceHolderExample; }

    platform::Engine engine;
    std::unique_ptr<platform::PreferenceStore> prefs;
    std::unique_ptr<platform::Resources> res;
    std::unique_ptr<platform::UiSystem> ui;
    std::unique_ptr<platform::AppHost> host;
    std::unique_ptr<platform::FileAnalyticsSdk> analytics;
    std::unique_ptr<platform::AdsStandIn> ads;
};

void Report(benchmark::State& state, const std::vector<double>& r, std::initializer_list<const char*> counters = {}) {
    if (r.empty()) {
        state.SkipWithError("the run failed");
        return;
    }
    state.SetIterationTime(r[0]);
    std::size_t i = 1;
    for (const char* name : counters)
        if (i < r.size()) state.counters[name] = r[i++];
}

// The boot itself, in a process of its own: this program started again with
// --boot-child LIBRARY FD, which writes its figures to FD. A forked child would share the
// parent's resident pages, so its peak would not be the boot's own.
// Peak resident memory of this process image in MB (VmHWM; getrusage's maximum would still
// hold the forking parent's).
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

int BootChild(const fs::path& lib, int fd) {
    Clock::time_point start = Clock::now();
    Session s(lib, true);
    s.RunUntil("CategoryState");
    double seconds = Since(start);
    struct mallinfo2 heap = ::mallinfo2();
    double out[3] = {seconds, PeakResidentMb(), static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0)};
    return ::write(fd, out, sizeof out) == static_cast<ssize_t>(sizeof out) ? 0 : 1;
}

std::vector<double> BootInFreshProcess(const fs::path& lib) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string fd = std::to_string(fds[1]), path = lib.string();
        ::execl("/proc/self/exe", "bench_scale", "--boot-child", path.c_str(), fd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    double in[3] = {};
    std::size_t got = 0;
    while (got < sizeof in) {
        ssize_t r = ::read(fds[0], reinterpret_cast<char*>(in) + got, sizeof in - got);
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (got < sizeof in || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {in[0], in[1], in[2]};
}

void BM_Boot(benchmark::State& state) {
    fs::path lib = Library(static_cast<int>(state.range(0)));
    for (auto _ : state) Report(state, BootInFreshProcess(lib), {"peak_mb", "heap_mb"});
}

// One measured open (first, or the mean of four repeats) in a process of its own.
std::vector<double> OpenRun(const fs::path& lib, const std::string& list, bool repeat) {
    return InChild([&] {
        Session s(lib, false);
        s.RunUntil("CategoryState");
        s.UnlockedMenu();
        double first = s.Open(list);
        if (!repeat) return std::vector<double>{first};
        double sum = 0;
        for (int i = 0; i < 4; ++i) {
            s.UnlockedMenu();
            sum += s.Open(list);
        }
        return std::vector<double>{sum / 4};
    });
}

void Open(benchmark::State& state, const std::string& list, bool repeat) {
    fs::path lib = Library(static_cast<int>(state.range(0)));
    for (auto _ : state) Report(state, OpenRun(lib, list, repeat));
}

void BM_OpenClassic_First(benchmark::State& state) { Open(state, "Classic", false); }
void BM_OpenClassic_Repeat(benchmark::State& state) { Open(state, "Classic", true); }
void BM_OpenFigured_First(benchmark::State& state) { Open(state, "Figured", false); }
void BM_OpenFigured_Repeat(benchmark::State& state) { Open(state, "Figured", true); }
void BM_OpenBiology1_First(benchmark::State& state) { Open(state, "Biology1", false); }
void BM_OpenBiology1_Repeat(benchmark::State& state) { Open(state, "Biology1", true); }

// The mean of 240 scroll steps of the classic list, in a process of its own.
std::vector<double> ScrollRun(const fs::path& lib) {
    return InChild([&] {
        Session s(lib, true);
        s.RunUntil("CategoryState");
        s.UnlockedMenu();
        s.Open("Classic");
        s.Frames(20);  // the snap to the current level
        ScrollExample* list = s.List();
        platform::ScrollView* scroll = list->scroll;
        auto* grid = scroll->content->GetComponent<platform::GridArrangement>();
        float step = (grid->cellSize.y + grid->spacing.y) / 4;
        float range = scroll->Range().y;
        float offset = 0;
        const int steps = std::getenv("SCALE_STEPS") ? std::atoi(std::getenv("SCALE_STEPS")) : 240;
        Clock::time_point start = Clock::now();
        for (int i = 0; i < steps; ++i) {
            offset += step;
            if (offset > range) offset = 0;  // a short list starts again from the top
            scroll->SetVerticalNormalizedPosition(range > 0 ? 1 - offset / range : 1);
            s.Frame();
        }
        return std::vector<double>{Since(start) / steps};
    });
}

void BM_ScrollStep(benchmark::State& state) {
    fs::path lib = Library(static_cast<int>(state.range(0)));
    for (auto _ : state) Report(state, ScrollRun(lib));
}

void BM_ShippedFiguredFirst(benchmark::State& state) {
    for (auto _ : state) {
        auto r = InChild([&] {
            Session s(std::nullopt, false);
            s.RunUntil("CategoryState");
            s.UnlockedMenu();
            return std::vector<double>{s.Open("Figured")};
        });
        Report(state, r);
    }
}

// The goals are ratios of 10,000 levels to 100, and a shared machine's speed can change by
// more than that ratio from one minute to the next; the rows above also run each size right
// after its library is written, which can slow the first size measured. So each BM_Ratio_*
// runs the measurement at 100 and at 10,000 levels in turns (each run in a process of its own,
// the order swapped every pair), and reports the median of the pairs' ratios beside the
// medians of each size.
// Counters: ratio, at100_ms, at10000_ms (peak_ratio for the boot's peak memory).
void Ratio(benchmark::State& state, const std::function<std::vector<double>(const fs::path&)>& run) {
    const int pairs = std::getenv("SCALE_PAIRS") ? std::max(1, std::atoi(std::getenv("SCALE_PAIRS"))) : 9;
    const fs::path small = Library(100), large = Library(10000);
    for (auto _ : state) {
        std::vector<double> ratios, at100, at10000, peaks;
        for (int i = 0; i < pairs; ++i) {
            std::vector<double> a, b;
            if (i % 2 == 0) a = run(small), b = run(large);
            else b = run(large), a = run(small);
            if (a.empty() || b.empty() || a[0] <= 0) {
                state.SkipWithError("a run failed");
                return;
            }
            ratios.push_back(b[0] / a[0]);
            at100.push_back(a[0]);
            at10000.push_back(b[0]);
            if (a.size() > 1 && b.size() > 1 && a[1] > 0) peaks.push_back(b[1] / a[1]);
        }
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        };
        state.SetIterationTime(median(at10000));
        state.counters["ratio"] = median(ratios);
        state.counters["at100_ms"] = median(at100) * 1000;
        state.counters["at10000_ms"] = median(at10000) * 1000;
        if (!peaks.empty()) state.counters["peak_ratio"] = median(peaks);
    }
}

void BM_Ratio_Boot(benchmark::State& state) { Ratio(state, BootInFreshProcess); }

// BM_Ratio_Open<List>_First and _Repeat for each list, registered by main after the rows above.
void RegisterRatioOpens() {
    for (const char* list : {"Classic", "Figured", "Biology1"}) {
        for (bool repeat : {false, true}) {
            std::string name = std::string("BM_Ratio_Open") + list + (repeat ? "_Repeat" : "_First");
            benchmark::RegisterBenchmark(name.c_str(), [list, repeat](benchmark::State& state) {
                Ratio(state, [&](const fs::path& lib) { return OpenRun(lib, list, repeat); });
            })->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("BM_Ratio_ScrollStep", [](benchmark::State& state) { Ratio(state, ScrollRun); })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

#define SCALE(fn, iters) \
    BENCHMARK(fn)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(iters)->UseManualTime()->Unit(benchmark::kMillisecond)

SCALE(BM_Boot, 3);
SCALE(BM_OpenClassic_First, 3);
SCALE(BM_OpenClassic_Repeat, 2);
SCALE(BM_OpenFigured_First, 3);
SCALE(BM_OpenFigured_Repeat, 2);
SCALE(BM_OpenBiology1_First, 3);
SCALE(BM_OpenBiology1_Repeat, 2);
SCALE(BM_ScrollStep, 2);
BENCHMARK(BM_ShippedFiguredFirst)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Ratio_Boot)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--boot-child") return BootChild(argv[2], std::atoi(argv[3]));
    RegisterRatioOpens();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
