// The Structure window on files of 1 GiB, as a user opens it and as it follows a change:
//   hexlark_structure_bench [ROUNDS]
// Two files are made in a temporary folder (TMPDIR) from the machine's own programs and
// libraries, in the formats of bench/structure/, which a format folder of the benchmark's
// own holds: `records`, 64-byte records (more nodes than a parse may make, so the parse stops
// at its budget), and `chunks`, chunks in chunks, each body a substream. For each file and
// page-cache state the dump window is opened, then Edit > Structure, and it prints:
//   first level: the milliseconds from the command to the tree's first level drawn (goal 100);
//   whole: the seconds until the whole parse is shown;
//   stall: the longest the GUI thread did not answer a 1 ms timer from the command's return
//          until the whole parse is shown, and then, with rows opened, a page of the array
//          loaded and a field selected, from a change of the file until its re-parse is shown
//          and the opened rows restored (goal 16 ms each), with how many of the timer's
//          ticks came later than the goal.
// Exits 1 when a case misses a goal.

#include "app/DumpFrame.h"
#include "bench/BenchSession.h"
#include "bench/BenchTiming.h"
#include "core/CommandIds.h"
#include "structure/StructureModel.h"
#include "structure/StructureWindow.h"
#include "view/DumpWindow.h"

#include <QApplication>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr double FirstLevelGoalMs = 100;
constexpr double StallGoalMs = 16;
constexpr std::uintmax_t GiB = std::uintmax_t{1} << 30;

// The longest time between two ticks of a 1 ms timer on this thread, less the 1 ms.
class StallWatch {
public:
    StallWatch() {
        Tick.setTimerType(Qt::PreciseTimer);
        Tick.setInterval(1);
        QObject::connect(&Tick, &QTimer::timeout, [this] { Note(); });
    }
    void Start() {
        Longest = 0;
        Late = 0;
        Last = BenchClock::now();
        Tick.start();
    }
    double StopMs() {
        Note();
        Tick.stop();
        return Longest;
    }
    int LateTicks() const { return Late; }

private:
    void Note() {
        const auto now = BenchClock::now();
        const double gap = std::chrono::duration<double, std::milli>(now - Last).count() - 1;
        Longest = std::max(Longest, gap);
        Late += gap > StallGoalMs;
        Last = now;
    }
    QTimer Tick;
    BenchClock::time_point Last;
    double Longest = 0;
    int Late = 0;
};

template <class F>
void RunUntil(F done) {
    // Wakes the loop to look again when nothing else does.
    QTimer wake;
    wake.start(5);
    while (!done())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void RunFor(double seconds) {
    const auto start = BenchClock::now();
    RunUntil([&] { return SecondsSince(start) >= seconds; });
}

// The payload both files are made of.
std::vector<char> Fill(const std::string& path) {
    WriteBinaries(path, 16 * BenchMiB);
    std::ifstream in(path, std::ios::binary);
    std::vector<char> fill((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    if (fill.size() < BenchMiB)
        fill.assign(BenchMiB, '\x5a');
    return fill;
}

class Taker {
public:
    explicit Taker(const std::vector<char>& fill) : F(fill) {}
    void Put(std::string& out, std::size_t n) {
        if (At + n > F.size())
            At = 0;
        out.append(F.data() + At, n);
        At += n;
    }

private:
    const std::vector<char>& F;
    std::size_t At = 0;
};

template <class T>
void Put(std::string& out, T v, bool le) {
    for (std::size_t i = 0; i < sizeof v; ++i)
        out += static_cast<char>(static_cast<std::uint64_t>(v) >> (8 * (le ? i : sizeof v - 1 - i)));
}

void WriteRecords(const std::string& path, std::uintmax_t size, const std::vector<char>& fill) {
    std::ofstream out(path, std::ios::binary);
    Taker take(fill);
    std::string block = "REC1";
    for (std::uint64_t i = 0; i < (size - 4) / 64; ++i) {
        Put(block, std::uint64_t{1'700'000'000'000} + i * 13, true);
        Put(block, static_cast<std::uint32_t>(i), true);
        Put(block, static_cast<std::uint8_t>(1 + i % 3), true);
        Put(block, static_cast<std::uint8_t>(i), true);
        Put(block, std::uint16_t{48}, true);
        take.Put(block, 48);
        if (block.size() >= BenchMiB) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

std::string Chunk(const char* tag, const std::string& body) {
    std::string c = tag;
    Put(c, static_cast<std::uint32_t>(body.size()), false);
    return c + body;
}

void WriteChunks(const std::string& path, std::uintmax_t size, const std::vector<char>& fill) {
    std::ofstream out(path, std::ios::binary);
    Taker take(fill);
    for (std::uintmax_t written = 0, i = 0; written < size; i += 256) {
        std::string inner;
        for (int k = 0; k < 16; ++k) {
            std::string items;
            for (int j = 0; j < 16; ++j) {
                std::string body;
                Put(body, std::uint16_t{16}, false);
                take.Put(body, 32);
                take.Put(body, 440 + (i + static_cast<std::uintmax_t>(k * 16 + j)) % 32);
                items += Chunk("DATA", body);
            }
            inner += Chunk("LIST", items);
        }
        const std::string top = Chunk("LIST", inner);
        out.write(top.data(), static_cast<std::streamsize>(top.size()));
        written += top.size();
    }
}

// Changes one byte of the file in place, as a program writing it would.
void ChangeByte(const std::string& path, std::uintmax_t at) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekg(static_cast<std::streamoff>(at));
    const char was = static_cast<char>(f.get());
    f.seekp(static_cast<std::streamoff>(at));
    f.put(static_cast<char>(was ^ 0x5A));
}

struct Case {
    const char* Name;
    std::string File;
    std::vector<std::string> Opened; // rows opened before the change, parents first
    std::string Selected;
    std::uintmax_t Changed; // the byte the change writes
};

struct Figures {
    double FirstMs = 0, WholeS = 0, OpenStallMs = 0, ReparseMs = 0, ReparseStallMs = 0;
    int OpenLate = 0, ReparseLate = 0;
    bool Restored = false;
};

Figures RunCase(DumpFrame& frame, const Case& c) {
    Figures f;
    StallWatch watch;
    DumpWindow* dump = frame.OpenDumpWindow(c.File);
    QApplication::processEvents();
    const auto start = BenchClock::now();
    frame.Command(CM_STRUCTURE);
    watch.Start();
    StructureWindow* view = frame.Structure();
    StructureModel* model = view->Model();
    RunUntil([&] { return model->rowCount() > 0; });
    view->View()->viewport()->repaint();
    f.FirstMs = 1000 * SecondsSince(start);
    RunUntil([&] { return view->Idle(); });
    f.WholeS = SecondsSince(start);
    RunFor(0.1);
    f.OpenStallMs = watch.StopMs();
    f.OpenLate = watch.LateTicks();

    for (const std::string& path : c.Opened)
        view->View()->expand(model->IndexOfPath(path));
    // A page of the first opened array beyond its first.
    const QModelIndex list = model->IndexOfPath(c.Opened.front());
    const QModelIndex more = model->index(model->rowCount(list) - 1, 0, list);
    if (model->IsMoreRow(more))
        model->LoadMore(more);
    view->View()->setCurrentIndex(model->IndexOfPath(c.Selected));
    RunFor(0.1);

    int shown = 0;
    const QMetaObject::Connection counting = QObject::connect(view, &StructureWindow::Shown, [&] { ++shown; });
    watch.Start();
    const auto changed = BenchClock::now();
    ChangeByte(c.File, c.Changed);
    frame.RefreshAllDumps();
    RunUntil([&] { return shown > 0 && view->Idle(); });
    f.ReparseMs = 1000 * SecondsSince(changed);
    RunFor(0.1);
    f.ReparseStallMs = watch.StopMs();
    f.ReparseLate = watch.LateTicks();
    QObject::disconnect(counting);
    const kaitai::NodeId current = model->NodeAt(view->View()->currentIndex());
    f.Restored = kaitai::IsNode(current) && model->GetTree()->Path(current) == c.Selected;
    for (const std::string& path : c.Opened)
        f.Restored = f.Restored && view->View()->isExpanded(model->IndexOfPath(path));

    // The next round opens the window anew.
    delete view;
    dump->close();
    QApplication::processEvents();
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // The formats are the benchmark's own folder's, found as the user's would be.
    const QTemporaryDir data;
    const std::string formats = data.path().toStdString() + "/hexlark/formats";
    std::filesystem::create_directories(formats);
    for (const char* name : {"records.ksy", "chunks.ksy"})
        std::filesystem::copy_file(std::string(HEXLARK_BENCH_FORMATS) + "/" + name, formats + "/" + name);
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (data.path() + QStringLiteral("/none")).toLocal8Bit());
    BenchProgram program(argc, argv, 1);
    const BenchFolder folder;
    const std::vector<char> fill = Fill(folder / "fill");
    const std::string records = folder / "records.rec", chunks = folder / "chunks.chk";
    WriteRecords(records, GiB, fill);
    WriteChunks(chunks, GiB, fill);
    const Case cases[] = {
        {"records", records, {"records", "records[10]"}, "records[10].serial", 4 + 64 * 10 + 8},
        {"chunks", chunks, {"top", "top[1]", "top[1].body", "top[1].body.items"}, "top[1].body.items[2]", 30},
    };
    std::printf("\n%-8s %-7s %9s %8s %9s %5s %11s %11s %5s %9s %s\n", "file", "cache", "first ms", "whole s",
                "stall ms", "late", "re-parse s", "re-stall ms", "late", "restored", "goals");
    bool missed = false;
    for (int r = 0; r < program.Rounds; ++r)
        for (CacheState state : {CacheState::Written, CacheState::Read})
            for (const Case& c : cases) {
                PutInCacheState(state, c.File);
                const Figures f = RunCase(program.Frame, c);
                const bool ok = f.FirstMs <= FirstLevelGoalMs && f.OpenStallMs <= StallGoalMs &&
                                f.ReparseStallMs <= StallGoalMs && f.Restored;
                missed = missed || !ok;
                std::printf("%-8s %-7s %9.1f %8.2f %9.1f %5d %11.2f %11.1f %5d %9s %s\n", c.Name,
                            CacheStateName(state), f.FirstMs, f.WholeS, f.OpenStallMs, f.OpenLate,
                            f.ReparseMs / 1000, f.ReparseStallMs, f.ReparseLate, f.Restored ? "yes" : "NO",
                            ok ? "ok" : "MISSED");
                std::fflush(stdout);
            }
    return missed ? 1 : 0;
}
