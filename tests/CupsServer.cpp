/*
 * Runs a private cupsd from one folder and drives it with the CUPS command-line tools over a Unix
 * socket in that folder. Start has to succeed first, since the queue and job calls all go to that
 * socket. AddDefaultQueue then writes a driver file and registers it, after which printed
 * documents are read back from the spool folder and cups-pdf's results from the pdf folder. When
 * Start or AddDefaultQueue returns false, Problem says why.
 */
#include "tests/CupsServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <cups/cups.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* CupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* CupsPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// A limit in milliseconds for one tool's run and for the daemon's launch; the socket wait and the
// lpstat polling after it share a single allowance of this length.
constexpr int CommandMs = 20000;

// Searches these folders only and not PATH, so the administration tools are found even when a
// user's PATH leaves out the sbin folders. The result is empty when the tool is in none of them.
QString Tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                           QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

} // namespace

CupsServer::CupsServer(std::string folder) : Folder(std::move(folder)) {
    // Built from the member, because the parameter has been moved from by now.
    Socket = Folder + "/cups.sock";
}

CupsServer::~CupsServer() {
    if (Daemon.state() != QProcess::NotRunning) {
        // SIGTERM gives the scheduler five seconds to end in order before SIGKILL; the second wait
        // reaps it, so the QProcess is not destroyed over a running child.
        Daemon.terminate();
        if (!Daemon.waitForFinished(5000)) {
            Daemon.kill();
            Daemon.waitForFinished(5000);
        }
    }
    if (HadSavedServer)
        qputenv("CUPS_SERVER", SavedServer);
    else
        qunsetenv("CUPS_SERVER");
    // Drops the name set in Start, so libcups goes back to finding its server by its defaults.
    cupsSetServer(nullptr);
}

// The tools and the driver are checked before anything is written, so a machine without them is
// left with no folders and no process.
bool CupsServer::Start() {
    const QString cupsd = Tool("cupsd");
    if (cupsd.isEmpty() || Tool("lpadmin").isEmpty()) {
        Problem = "no CUPS scheduler here (Debian packages cups and cups-client)";
        return false;
    }
    if (!fs::exists(CupsPdfDriver)) {
        Problem = "no cups-pdf driver here (Debian package printer-driver-cups-pdf)";
        return false;
    }
    const bool root = geteuid() == 0;
    for (const char* sub : {"spool", "cache", "state", "log", "tmp"})
        fs::create_directories(Folder + "/" + sub);
    if (root) {
        // The scheduler runs its filters as lp, who must reach the folders.
        if (!getpwnam("lp")) {
            Problem = "no user lp for the scheduler's filters";
            return false;
        }
        chmod(Folder.c_str(), 0755);
        // and through the test's own folder above it, which they may pass but not list.
        const fs::path parent = fs::path(Folder).parent_path();
        // Only adds the search bits, keeping whatever the parent folder already allowed.
        fs::permissions(parent, fs::perms::others_exec | fs::perms::group_exec,
                        fs::perm_options::add);
        // World-writable with the sticky bit: root and lp can both create files here, but an
        // ordinary user cannot remove another's.
        chmod((Folder + "/tmp").c_str(), 01777);
    }
    // This unnamed stream closes at the end of the statement, so the file is complete before cupsd
    // reads it. PreserveJobFiles keeps documents after their jobs finish, which SpooledDocument
    // relies on.
    std::ofstream(Folder + "/cupsd.conf") << "Listen " << Socket << "\n"
                                          << "LogLevel warn\n"
                                             "PreserveJobFiles Yes\n"
                                             "PreserveJobHistory Yes\n"
                                             "Browsing No\n"
                                             "WebInterface No\n"
                                             "DefaultAuthType None\n"
                                             "<Location />\n  Order allow,deny\n  Allow all\n"
                                             "</Location>\n"
                                             "<Policy default>\n  <Limit All>\n"
                                             "    Order deny,allow\n  </Limit>\n</Policy>\n";
    std::ofstream files(Folder + "/cups-files.conf");
    // FileDevice Yes permits file: devices, which AddDefaultQueue needs for its /dev/null queue.
    files << "ServerRoot " << Folder << "\nRequestRoot " << Folder << "/spool\nCacheDir " << Folder
          << "/cache\nStateDir " << Folder << "/state\nTempDir " << Folder
          << "/tmp\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nErrorLog " << Folder
          << "/log/error_log\nAccessLog " << Folder << "/log/access_log\nPageLog " << Folder
          << "/log/page_log\nFileDevice Yes\n";
    if (root)
        files << "User lp\nGroup lp\nSystemGroup root\n";
    // A named stream would stay open until Start returns, so it is closed here to flush the text
    // before the daemon starts.
    files.close();

    // Error output joins standard output, so the readAll below picks up cupsd's complaints too.
    Daemon.setProcessChannelMode(QProcess::MergedChannels);
    // The backends start here, and cups-pdf's folders are named from here (see Driver).
    Daemon.setWorkingDirectory(QString::fromStdString(Folder));
    // The scheduler ends with the test, however the test ends.
    Daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With -f the scheduler stays in the foreground, so Daemon remains the serving process that
    // state() and terminate() refer to.
    Daemon.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                         QString::fromStdString(Folder + "/cupsd.conf"), QStringLiteral("-s"),
                         QString::fromStdString(Folder + "/cups-files.conf")});
    if (!Daemon.waitForStarted(CommandMs)) {
        Problem = "cupsd does not start";
        return false;
    }
    QElapsedTimer t;
    t.start();
    // Also stops when the daemon exits early, for example over a bad configuration, instead of
    // using up the whole time.
    while (!fs::exists(Socket) && Daemon.state() == QProcess::Running && t.elapsed() < CommandMs)
        QThread::msleep(20);
    if (!fs::exists(Socket)) {
        Problem = "cupsd did not open its socket: " + Daemon.readAll().toStdString();
        return false;
    }
    // Kept apart from the value, because qgetenv alone does not plainly tell an unset variable
    // from an empty one.
    HadSavedServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    SavedServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QByteArray::fromStdString(Socket));
    // Names in the user's own defaults would point elsewhere.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    // The environment reaches child processes; this call covers libcups in the current thread,
    // which may already have settled on a server.
    cupsSetServer(Socket.c_str());
    // The scheduler answers once it has read its configuration.
    while (!Run("lpstat", {QStringLiteral("-r")}) && t.elapsed() < CommandMs)
        QThread::msleep(50);
    return true;
}

// True only for a normal exit with code 0. A tool that cannot start or overruns gives false and
// leaves output untouched, while one that exits with an error still fills it, so the caller can
// report the message.
bool CupsServer::Run(const char* tool, const QStringList& args, std::string* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Tool(tool), QStringList{QStringLiteral("-h"), QString::fromStdString(Socket)} + args);
    if (!p.waitForFinished(CommandMs)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = p.readAll().toStdString();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::string CupsServer::Driver() {
    // cups-pdf takes its settings from its configuration in /etc/cups, then from the
    // queue's driver. The driver's defaults cannot hold a '/', so they name folders of
    // the scheduler's working directory, this one: its log, its PDF files, its spool file
    // and Ghostscript's temporary files stay here instead of going to /var/log/cups, the
    // home folder and /var/spool/cups-pdf. cups-pdf makes no relative folder itself.
    fs::create_directories(Folder + "/pdf");
    const std::string driver = Folder + "/cups-pdf.ppd";
    std::ofstream out(driver);
    out << std::ifstream(CupsPdfDriver).rdbuf() << "\n";
    // Start has already made log and tmp. Each pair becomes an option with its default: {"Out",
    // "pdf"} adds the line "*DefaultOut: pdf".
    const std::pair<const char*, const char*> folders[] = {
        {"Log", "log"}, {"Out", "pdf"}, {"Spool", "tmp"}, {"GSTmp", "tmp"}};
    for (const auto& [key, folder] : folders)
        out << "*OpenUI *" << key << ": PickOne\n*Default" << key << ": " << folder
            << "\n*CloseUI: *" << key << "\n";
    // The stream closes on return, so lpadmin finds the whole driver on disk.
    return driver;
}

bool CupsServer::AddDefaultQueue(const std::string& name, bool cupsPdf) {
    // cups-pdf's backend runs only as root.
    CupsPdf = cupsPdf && geteuid() == 0 && access(CupsPdfBackend, X_OK) == 0;
    const std::string device = CupsPdf ? "cups-pdf:/" : "file:///dev/null";
    std::string out;
    // After -p, -E enables the queue and lets it accept jobs. The default is set only if the queue
    // was made.
    if (!Run("lpadmin",
             {QStringLiteral("-p"), QString::fromStdString(name), QStringLiteral("-E"),
              QStringLiteral("-v"), QString::fromStdString(device), QStringLiteral("-P"),
              QString::fromStdString(Driver())},
             &out) ||
        !Run("lpadmin", {QStringLiteral("-d"), QString::fromStdString(name)}, &out)) {
        Problem = "lpadmin failed: " + out;
        return false;
    }
    return true;
}

std::string CupsServer::SpooledDocument(int job) const {
    char name[32];
    // Job 7 gives /spool/d00007-001, the scheduler's name for the job's first document.
    std::snprintf(name, sizeof name, "/spool/d%05d-001", job);
    const std::string path = Folder + name;
    return fs::exists(path) ? path : std::string();
}

// A failed lpstat counts as busy, not idle. An empty list also results when no job has been
// submitted yet, so submit before waiting.
bool CupsServer::WaitUntilIdle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        std::string jobs;
        if (Run("lpstat", {QStringLiteral("-o")}, &jobs) &&
            QByteArray::fromStdString(jobs).trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

std::vector<std::string> CupsServer::CupsPdfOutputs(const std::string& token) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code a missing pdf folder yields an empty result instead of an exception. The
    // order of the files is unspecified.
    for (const auto& e : fs::directory_iterator(Folder + "/pdf", ec)) {
        const std::string file = e.path().filename().string();
        if (file.ends_with(".pdf") && file.find(token) != std::string::npos)
            out.push_back(e.path().string());
    }
    return out;
}

std::string CupsServer::Log() const {
    std::string log;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Folder + "/log", ec)) {
        std::ifstream in(e.path());
        log += e.path().filename().string() + ":\n" +
               std::string(std::istreambuf_iterator<char>(in), {});
    }
    return log;
}

bool CupsServer::RejectJobs(const std::string& name) {
    return Run("cupsreject", {QString::fromStdString(name)});
}
