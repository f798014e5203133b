#pragma once
// A CUPS scheduler of the test's own: its configuration, spool and socket in one folder,
// chosen with CUPS_SERVER, so the machine's printers are never touched. The scheduler
// keeps every document as it was sent, so a test can read back what the program printed.

#include <QProcess>
#include <string>
#include <vector>

class CupsServer {
public:
    explicit CupsServer(std::string folder);
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Starts the scheduler and points this process at it; false, with the reason in
    // Problem, when no print system can be started here.
    bool Start();
    // Adds a PDF queue and makes it the default. With cupsPdf it prints through cups-pdf
    // where its backend can run (as root, into this server's folder), otherwise into
    // nothing with the same driver: the scheduler keeps the document either way.
    bool AddDefaultQueue(const std::string& name, bool cupsPdf);
    bool UsesCupsPdf() const { return CupsPdf; }
    // The queue takes no more jobs.
    bool RejectJobs(const std::string& name);

    // The document of a job exactly as the program sent it; empty until it is there.
    std::string SpooledDocument(int job) const;
    // Waits until the queue has no job left; false when that takes too long.
    bool WaitUntilIdle(int ms);
    // The files that cups-pdf wrote whose names hold the token (it names them after the
    // job's title).
    std::vector<std::string> CupsPdfOutputs(const std::string& token);

    // The logs of the scheduler and of cups-pdf, to show why a job did not complete.
    std::string Log() const;

    std::string Problem;

private:
    // The queues' driver, cups-pdf's own with its folders set; its path.
    std::string Driver();
    // Runs a CUPS tool against this server, within a time limit.
    bool Run(const char* tool, const QStringList& args, std::string* output = nullptr);

    std::string Folder;
    std::string Socket;
    QProcess Daemon;
    QByteArray SavedServer;
    bool HadSavedServer = false;
    bool CupsPdf = false;
};
